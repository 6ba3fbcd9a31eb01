// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QObject;

namespace Platform {

// A worker thread run once: created suspended, started by Resume, ended
// cooperatively through Terminate. When Execute returns, OnTerminate is
// posted to the GUI thread. Made, started, waited for and destroyed on the
// GUI thread; Terminate and Terminated may be called from any thread.
class TThread {
public:
    TThread();
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Starts Execute on its own thread; once.
    void Resume();
    void Terminate() { fTerminated = true; }
    bool Terminated() const { return fTerminated; }
    // Joins the thread; an OnTerminate still pending runs at once and the
    // posted one is dropped.
    void WaitFor();

    // Set before Resume.
    std::function<void()> OnTerminate;

protected:
    virtual void Execute() = 0;
    // Terminates and joins, dropping a pending OnTerminate. A derived class
    // calls it first in its destructor, while the fields Execute uses live.
    void Halt();

private:
    void RunOnTerminate();

    std::atomic<bool> fTerminated = false;
    std::atomic<bool> fTerminatePending = false;
    // The posted OnTerminate goes with it.
    std::unique_ptr<QObject> fReceiver;
    std::thread fThread;
};

}  // namespace Platform
