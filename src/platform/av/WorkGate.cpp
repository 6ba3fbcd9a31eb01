// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/WorkGate.h"

namespace AV {

// Counts members and how many of them are held, with one mutex and one condition variable carrying
// each change between them and the controlling threads. Pass parks a member and counts it as held,
// while Suspend waits for the held count to reach the member count. A member's end wakes that wait
// too, since it lowers the count to reach. Cancel is permanent: nothing here resets it.
WorkGate::Member::Member(WorkGate& gate) : fGate(gate) {
    const std::lock_guard lock(gate.fMutex);
    ++gate.fMembers;
}

WorkGate::Member::~Member() {
    const std::lock_guard lock(fGate.fMutex);
    --fGate.fMembers;
    fGate.fChanged.notify_all();
}

bool WorkGate::Pass() {
    std::unique_lock lock(fMutex);
    if (fSuspended && !fCancelled) {
        ++fHeld;
        fChanged.notify_all();
        fChanged.wait(lock, [this] { return !fSuspended || fCancelled; });
        --fHeld;
    }
    return !fCancelled;
}

void WorkGate::Suspend() {
    std::unique_lock lock(fMutex);
    fSuspended = true;
    // Without members 0 >= 0 holds and this returns at once. A cancel must end the wait as well,
    // because cancelled members leave Pass without being held.
    fChanged.wait(lock, [this] { return fCancelled || fHeld >= fMembers; });
}

void WorkGate::Resume() {
    const std::lock_guard lock(fMutex);
    fSuspended = false;
    fChanged.notify_all();
}

void WorkGate::Cancel() {
    const std::lock_guard lock(fMutex);
    fCancelled = true;
    fChanged.notify_all();
}

bool WorkGate::Cancelled() const {
    const std::lock_guard lock(fMutex);
    return fCancelled;
}

bool WorkGate::Suspended() const {
    const std::lock_guard lock(fMutex);
    return fSuspended;
}

}  // namespace AV
