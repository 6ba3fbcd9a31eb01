// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegFrameTransform.h"

#include "platform/av/ffmpeg/Log.h"

namespace AV::FFmpeg {

// Makes a new frame in the size, aspect and colour space asked for. Transform lays out the result
// first, then brings the input into fSource, has fScaler convert it and copies the outcome into
// the result's planes.
FFmpegFrameTransform::FFmpegFrameTransform() {
    RouteLog();
}

std::shared_ptr<Frame> FFmpegFrameTransform::Transform(const Frame& frame, const VideoFormat& target) {
    const AVPixelFormat to = PixelFormatOf(target.ColorSpace);
    if (to == AV_PIX_FMT_NONE || frame.Width() < 1 || frame.Height() < 1 || !fSource) return nullptr;

    auto result = std::make_shared<Frame>();
    // Each side is decided alone: a target of 720 by 0 for a frame of 1920 by 1080 gives 720 by
    // 1080.
    result->SetWidth(target.Width > 0 ? target.Width : frame.Width());
    result->SetHeight(target.Height > 0 ? target.Height : frame.Height());
    // The aspect is taken as a pair: with 16 and 0, both values come from the frame.
    const bool keepAspect = target.AspectRatioX <= 0 || target.AspectRatioY <= 0;
    result->SetAspectRatioX(keepAspect ? frame.AspectRatioX() : target.AspectRatioX);
    result->SetAspectRatioY(keepAspect ? frame.AspectRatioY() : target.AspectRatioY);
    result->SetColorSpace(target.ColorSpace);
    result->SetTimeStamp(frame.TimeStamp());
    result->SetDuration(frame.Duration());
    if (!result->DerivePlanes() || !result->AllocateUncleared(-1)) return nullptr;

    if (!FrameToPicture(frame, *fSource)) return nullptr;
    const AVFrame* scaled = fScaler.Scale(*fSource, to, result->Width(), result->Height());
    if (scaled == nullptr || !PictureToFrame(*scaled, *result)) return nullptr;
    return result;
}

}  // namespace AV::FFmpeg
