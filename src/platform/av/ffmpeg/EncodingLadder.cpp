// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/EncodingLadder.h"

namespace AV::FFmpeg {

void EncodingLadder::StartGroup() {
    if (fStep > 0 && fHeld >= kHeldBeforeEasing) {
        --fStep;
        fHeld = 0;
    }
    fFed.push_back(fStep);
}

void EncodingLadder::Held() {
    if (fFed.empty()) return;
    // A group fed before the last easing says nothing of the step in use.
    if (fStep > 0 && fFed.front() == fStep) ++fHeld;
    fFed.pop_front();
}

bool EncodingLadder::Failed() {
    if (!CanCoarsen()) return false;
    fStep = OldestIndex() + 1;
    fHeld = 0;
    fFed.clear();
    return true;
}

void EncodingLadder::Again() {
    fStep = OldestIndex();
    fFed.clear();
}

void EncodingLadder::EaseFully() {
    fStep = 0;
    fHeld = 0;
}

bool EncodingLadder::CanCoarsen() const {
    return OldestIndex() + 1 < kSteps.size();
}

size_t EncodingLadder::OldestIndex() const {
    return fFed.empty() ? fStep : fFed.front();
}

}  // namespace AV::FFmpeg
