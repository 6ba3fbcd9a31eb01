// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <deque>

#include "platform/av/ffmpeg/Handles.h"

// The pictures of an MPEG-2 encoding that was given up, decoded again one by
// one in display order, so that they can be encoded once more without their
// source pictures having been kept. The packets must make a closed whole:
// groups of pictures that start with a sequence header and refer to no
// picture before them. Owned by its user; one thread at a time.
namespace AV::FFmpeg {

class PictureReplay {
public:
    // The packets in decoding order, one per picture.
    explicit PictureReplay(std::deque<PacketPtr> packets);

    // The next picture in display order; null when none is left or the
    // packets do not decode.
    FramePtr Next();
    int64_t Left() const { return fLeft; }

private:
    bool Open();

    std::deque<PacketPtr> fPackets;
    int64_t fLeft;
    CodecContextPtr fDecoder;
    bool fDrained = false;
};

}  // namespace AV::FFmpeg
