// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameReadAhead.h"

namespace AV {

// Runs Read on a thread that passes decoded frames through the handover to Next. The thread is the
// last member, so the gate and the handover exist before it starts.
FrameReadAhead::FrameReadAhead(MediaFile& file, size_t depth)
    : fFrames(depth, fGate), fReader([this, &file] { Read(file); }) {}

FrameReadAhead::~FrameReadAhead() {
    // Comes before the join, which waits until Read returns; a refused Give makes it return.
    fFrames.Quit();
    fReader.join();
}

std::shared_ptr<Frame> FrameReadAhead::Next() {
    return fFrames.Take();
}

void FrameReadAhead::Read(MediaFile& file) {
    while (std::shared_ptr<Frame> frame = file.readVideoFrame()) {
        if (!fFrames.Give(std::move(frame))) return;
    }
    fFrames.End();
}

}  // namespace AV
