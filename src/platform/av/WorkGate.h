// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Lets a piece of background work be held and ended from outside. Its
// threads pass the gate between units of work (a frame, a packet, a look at
// a child program); a suspend holds each at its next pass and returns once
// all are held, a cancel fails every pass from then on and frees the held.
// Suspend, Resume and Cancel may come from any thread that is not a member.
namespace AV {

class WorkGate {
public:
    // A thread of the work, from before its first pass until after its last.
    class Member {
    public:
        explicit Member(WorkGate& gate);
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        WorkGate& fGate;
    };

    // Holds the calling member while the work is suspended; false once cancelled.
    bool Pass();
    // Waits on `changed`, under `lock`, until ready() holds, passing the gate
    // now and then so that a suspend holds the member meanwhile; false once
    // cancelled.
    template <class Ready>
    bool WaitPassing(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Ready ready) {
        while (!changed.wait_for(lock, kPassInterval, ready)) {
            lock.unlock();
            const bool passed = Pass();
            lock.lock();
            if (!passed) return false;
        }
        return true;
    }
    // Returns once every member is held at a pass or gone.
    void Suspend();
    void Resume();
    void Cancel();
    bool Cancelled() const;
    bool Suspended() const;

private:
    // How long a waiting member goes without passing the gate.
    static constexpr auto kPassInterval = std::chrono::milliseconds(20);

    mutable std::mutex fMutex;
    std::condition_variable fChanged;
    int fMembers = 0;
    int fHeld = 0;
    bool fSuspended = false;
    bool fCancelled = false;
};

}  // namespace AV
