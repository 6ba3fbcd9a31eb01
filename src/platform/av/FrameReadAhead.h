// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <memory>
#include <thread>

#include "platform/av/Frame.h"
#include "platform/av/MediaFile.h"
#include "platform/av/PictureHandover.h"
#include "platform/av/WorkGate.h"

// The video frames of a file read on from where it stands, on a thread of
// their own and a few ahead of the reader, so that decoding goes on while
// the reader works on the frames it has. The file is the read-ahead's from
// construction until destruction.
namespace AV {

class FrameReadAhead {
public:
    // At most `depth` frames (at least one) wait for the reader.
    FrameReadAhead(MediaFile& file, size_t depth);
    // Waits for the frame being decoded; the frames read ahead are dropped.
    ~FrameReadAhead();
    FrameReadAhead(const FrameReadAhead&) = delete;
    FrameReadAhead& operator=(const FrameReadAhead&) = delete;

    // The next frame, waiting for it; null past the last one or when
    // decoding fails, as the file's own read.
    std::shared_ptr<Frame> Next();

private:
    void Read(MediaFile& file);

    // Never suspended: the handover wants one.
    WorkGate fGate;
    PictureHandover fFrames;
    std::thread fReader;
};

}  // namespace AV
