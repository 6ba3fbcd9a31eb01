// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <memory>

#include "platform/av/Frame.h"
#include "platform/av/MediaFormat.h"

// Converts video frames between I420 and the BGRA forms and scales them to the
// target format's size. Owned by its user; one thread at a time.
namespace AV {

// What a backend does for a FrameTransform; made once per transform, so it
// may keep its scaler and pictures between calls.
class FrameTransformEngine {
public:
    virtual ~FrameTransformEngine() = default;
    // As FrameTransform::Transform, to the target format.
    virtual std::shared_ptr<Frame> Transform(const Frame& frame, const VideoFormat& target) = 0;
    // As FrameTransform::SetThreads; an engine may keep to one thread.
    virtual void SetThreads(int32_t /*threads*/) {}
};

// Makes the engine of each new FrameTransform; may return null (every
// transform then fails).
using FrameTransformEngineMaker = std::function<std::unique_ptr<FrameTransformEngine>()>;

// Puts the maker of later transforms' engines in place and returns the
// previous one. The default backend's is there from the start. Any thread.
FrameTransformEngineMaker SetFrameTransformEngineMaker(FrameTransformEngineMaker maker);

class FrameTransform {
public:
    FrameTransform();
    ~FrameTransform();
    FrameTransform(const FrameTransform&) = delete;
    FrameTransform& operator=(const FrameTransform&) = delete;

    // Width and height 0 keep the source's size; aspect 0 keeps the source's aspect.
    void SetTargetFormat(const VideoFormat& format) { fTarget = format; }
    const VideoFormat& TargetFormat() const { return fTarget; }

    // Threads that may share the work on each picture: 0 as many as the
    // machine has cores; 1, the default, only the caller's.
    void SetThreads(int32_t threads);

    // A new frame in the target colour space and size, with the source's
    // time. From a form without alpha the alpha bytes are 255. Null when
    // either colour space is not I420, BGRA or the bitmap form, or the
    // source has no pixels.
    std::shared_ptr<Frame> Transform(const Frame& frame);

private:
    VideoFormat fTarget;
    std::unique_ptr<FrameTransformEngine> fEngine;
};

}  // namespace AV
