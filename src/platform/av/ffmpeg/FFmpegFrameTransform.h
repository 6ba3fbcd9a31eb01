// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/FrameTransform.h"
#include "platform/av/ffmpeg/ScalerPicture.h"

namespace AV::FFmpeg {

// Frame transforms with libswscale; keeps the scaler and the source picture
// between calls. One thread at a time.
class FFmpegFrameTransform final : public FrameTransformEngine {
public:
    FFmpegFrameTransform();

    std::shared_ptr<Frame> Transform(const Frame& frame, const VideoFormat& target) override;
    void SetThreads(int32_t threads) override { fScaler.SetThreads(threads); }

private:
    FramePtr fSource{av_frame_alloc()};
    PictureScaler fScaler;
};

}  // namespace AV::FFmpeg
