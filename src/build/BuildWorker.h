// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The build's own thread: runs the steps the converter does not run, one at
// a time and each under the step lock, in the order they were started. A
// start carries a serial; dropping the starts makes a queued one stale, so a
// stopped build's step never runs. Paused builds hold the worker at its
// checkpoints. Started, held and ended on the main thread.
class TBuildWorker {
public:
    // Runs the step of that code on the worker; it must not throw.
    using StepRunner = std::function<void(uint32_t code)>;

    // The thread starts at once; stopPending releases a held checkpoint.
    TBuildWorker(StepRunner runStep, const std::atomic<bool>& stopPending);
    ~TBuildWorker();
    TBuildWorker(const TBuildWorker&) = delete;
    TBuildWorker& operator=(const TBuildWorker&) = delete;

    // Queues a step as the current one.
    void Start(uint32_t code);
    // Held while a step runs and while a stop cleans up after one.
    std::mutex& StepLock() { return fLock; }
    // Forgets every queued start; with the step lock held.
    void DropStarts();
    // Holds the worker before its next step and at its checkpoints.
    void Hold();
    void Release();
    // On the worker: waits while held, until released, stopping or ending.
    void Checkpoint();
    // Ends the thread after the step it runs; once.
    void End();

private:
    struct StepStart {
        uint64_t serial;
        uint32_t code;
    };

    void Execute();
    void RunStep(const StepStart& start);

    const StepRunner fRunStep;
    const std::atomic<bool>& fStopPending;
    std::mutex fLock;
    std::mutex fWakeMutex;
    std::condition_variable fWake;
    std::deque<StepStart> fStarts;
    // The serial of the current step's start; a start of another serial is stale.
    std::atomic<uint64_t> fStepSerial = 0;
    uint64_t fLastSerial = 0;
    bool fHeld = false;
    bool fTerminated = false;
    std::thread fThread;
};
