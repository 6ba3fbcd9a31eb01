// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/BuildWorker.h"

#include <utility>

// Runs build steps one at a time on a thread that lives until End. Start queues a code under a new
// serial, Execute takes the starts in order, and RunStep runs one only if its serial is still the
// latest. Hold keeps further starts waiting and stops a running step at its next Checkpoint, until
// Release.
TBuildWorker::TBuildWorker(StepRunner runStep, const std::atomic<bool>& stopPending)
    : fRunStep(std::move(runStep)), fStopPending(stopPending) {
    fThread = std::thread([this] { Execute(); });
}

TBuildWorker::~TBuildWorker() {
    End();
}

void TBuildWorker::Start(uint32_t code) {
    {
        const std::lock_guard wake(fWakeMutex);
        fStepSerial = ++fLastSerial;
        fStarts.push_back({fLastSerial, code});
    }
    fWake.notify_all();
}

void TBuildWorker::DropStarts() {
    {
        const std::lock_guard wake(fWakeMutex);
        fStarts.clear();
    }
    // Clearing the queue misses a start the worker has already taken; changing the serial makes
    // RunStep drop that one too.
    fStepSerial = 0;
}

void TBuildWorker::Hold() {
    const std::lock_guard wake(fWakeMutex);
    fHeld = true;
}

void TBuildWorker::Release() {
    {
        const std::lock_guard wake(fWakeMutex);
        fHeld = false;
    }
    fWake.notify_all();
}

void TBuildWorker::Checkpoint() {
    std::unique_lock wake(fWakeMutex);
    // The stop flag is set elsewhere and read again only on a wake-up, so setting it needs a
    // notify as well, such as Release gives.
    fWake.wait(wake, [this] { return !fHeld || fStopPending || fTerminated; });
}

void TBuildWorker::End() {
    if (!fThread.joinable()) return;
    {
        const std::lock_guard wake(fWakeMutex);
        fTerminated = true;
    }
    fWake.notify_all();
    fThread.join();
}

void TBuildWorker::Execute() {
    std::unique_lock wake(fWakeMutex);
    for (;;) {
        fWake.wait(wake, [this] { return fTerminated || (!fStarts.empty() && !fHeld); });
        if (fTerminated) return;
        const StepStart start = fStarts.front();
        fStarts.pop_front();
        // Unlocked during the step, so that other threads can queue or hold and the step itself
        // can enter Checkpoint, which takes this mutex.
        wake.unlock();
        RunStep(start);
        wake.lock();
    }
}

void TBuildWorker::RunStep(const StepStart& start) {
    const std::lock_guard lock(fLock);
    // A start of a build that was stopped before the worker came to it.
    if (start.serial != fStepSerial) return;
    fRunStep(start.code);
}
