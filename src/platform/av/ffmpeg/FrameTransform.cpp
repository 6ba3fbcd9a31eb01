// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameTransform.h"

#include "platform/av/ffmpeg/Log.h"
#include "platform/av/ffmpeg/ScalerPicture.h"

namespace AV {

// Makes a new frame in the size, aspect and colour space that fTarget asks for, by way of FFmpeg's
// scaler. Transform shapes and allocates the result first, then passes the input through the
// source picture and the scaler, which are both kept from call to call, and copies the scaled
// picture into the result. A null result stands for failure at whichever step.
struct FrameTransform::Pictures {
    FFmpeg::FramePtr source{av_frame_alloc()};
    FFmpeg::PictureScaler scaler;
};

FrameTransform::FrameTransform() : fPictures(std::make_unique<Pictures>()) {
    FFmpeg::RouteLog();
}

FrameTransform::~FrameTransform() = default;

std::shared_ptr<Frame> FrameTransform::Transform(const Frame& frame) {
    const AVPixelFormat to = FFmpeg::PixelFormatOf(fTarget.ColorSpace);
    if (to == AV_PIX_FMT_NONE || frame.Width() < 1 || frame.Height() < 1 || !fPictures->source)
        return nullptr;

    auto result = std::make_shared<Frame>();
    result->SetWidth(fTarget.Width > 0 ? fTarget.Width : frame.Width());
    result->SetHeight(fTarget.Height > 0 ? fTarget.Height : frame.Height());
    // The aspect is taken as a pair: with 16 and 0 in the target, both values come from the frame.
    const bool keepAspect = fTarget.AspectRatioX <= 0 || fTarget.AspectRatioY <= 0;
    result->SetAspectRatioX(keepAspect ? frame.AspectRatioX() : fTarget.AspectRatioX);
    result->SetAspectRatioY(keepAspect ? frame.AspectRatioY() : fTarget.AspectRatioY);
    result->SetColorSpace(fTarget.ColorSpace);
    result->SetTimeStamp(frame.TimeStamp());
    result->SetDuration(frame.Duration());
    // The size and colour space must be set before this.
    if (!result->DerivePlanes() || !result->Allocate(-1)) return nullptr;

    if (!FFmpeg::FrameToPicture(frame, *fPictures->source)) return nullptr;
    const AVFrame* scaled =
        fPictures->scaler.Scale(*fPictures->source, to, result->Width(), result->Height());
    if (scaled == nullptr || !FFmpeg::PictureToFrame(*scaled, *result)) return nullptr;
    return result;
}

}  // namespace AV
