// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/PictureHandover.h"

#include <algorithm>
#include <utility>

namespace AV {

// A bounded queue under one mutex. Giver and taker wait on the same condition variable, so each
// change wakes all waiters and each tests its own condition again.
PictureHandover::PictureHandover(size_t capacity, WorkGate& gate)
    : fCapacity(std::max<size_t>(1, capacity)), fGate(gate) {}

bool PictureHandover::Give(std::shared_ptr<Frame> picture) {
    std::unique_lock lock(fMutex);
    // Quit also ends the wait, with the gate still passing, so fQuit is tested once more before
    // the picture is queued.
    if (!fGate.WaitPassing(fChanged, lock, [this] { return fQuit || fPictures.size() < fCapacity; }) || fQuit)
        return false;
    fPictures.push_back(std::move(picture));
    fChanged.notify_all();
    return true;
}

void PictureHandover::End() {
    const std::lock_guard lock(fMutex);
    fEnded = true;
    fChanged.notify_all();
}

std::shared_ptr<Frame> PictureHandover::Take() {
    std::unique_lock lock(fMutex);
    // After End the pictures still queued are handed out first; null comes only when none is left
    // or the gate stops the wait.
    if (!fGate.WaitPassing(fChanged, lock, [this] { return fEnded || !fPictures.empty(); }) ||
        fPictures.empty())
        return nullptr;
    std::shared_ptr<Frame> picture = std::move(fPictures.front());
    fPictures.pop_front();
    fChanged.notify_all();
    return picture;
}

void PictureHandover::Quit() {
    const std::lock_guard lock(fMutex);
    fQuit = true;
    fPictures.clear();
    fChanged.notify_all();
}

}  // namespace AV
