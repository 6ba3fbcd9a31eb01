// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/Frame.h"
#include "platform/av/MediaFormat.h"

// Converts video frames between I420 and the BGRA forms and scales them to the
// target format's size. Owned by its user; one thread at a time.
namespace AV {

class FrameTransform {
public:
    FrameTransform();
    ~FrameTransform();
    FrameTransform(const FrameTransform&) = delete;
    FrameTransform& operator=(const FrameTransform&) = delete;

    // Width and height 0 keep the source's size; aspect 0 keeps the source's aspect.
    void SetTargetFormat(const VideoFormat& format) { fTarget = format; }
    const VideoFormat& TargetFormat() const { return fTarget; }

    // A new frame in the target colour space and size, with the source's
    // time. From a form without alpha the alpha bytes are 255. Null when
    // either colour space is not I420, BGRA or the bitmap form, or the
    // source has no pixels.
    std::shared_ptr<Frame> Transform(const Frame& frame);

private:
    // The scaler and its pictures, kept between calls.
    struct Pictures;

    VideoFormat fTarget;
    std::unique_ptr<Pictures> fPictures;
};

}  // namespace AV
