// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameTransform.h"

#include <array>

#include "platform/av/ffmpeg/Handles.h"
#include "platform/av/ffmpeg/Log.h"

namespace AV {
namespace {

AVPixelFormat PixelFormatOf(uint32_t colorSpace) {
    if (colorSpace == ColorSpaceI420) return AV_PIX_FMT_YUV420P;
    if ((colorSpace & ~0x80000000u) == ColorSpaceBGRA) return AV_PIX_FMT_BGRA;
    return AV_PIX_FMT_NONE;
}

int PlaneCount(AVPixelFormat format) {
    return format == AV_PIX_FMT_YUV420P ? 3 : 1;
}

// The planes as swscale reads them: from the top line down. BGRA stores the
// bottom line first, so it starts at the last stored row and steps back.
// Empty when a plane does not fit in the buffer.
struct ScalerPlanes {
    std::array<uint8_t*, 4> data{};
    std::array<int, 4> stride{};
};

bool PlanesOf(const Frame& frame, AVPixelFormat format, ScalerPlanes& planes) {
    const int64_t size = frame.BufferSize();
    for (int plane = 0; plane < PlaneCount(format); ++plane) {
        const bool chroma = plane > 0;
        const int64_t rows = chroma ? (frame.Height() + 1) / 2 : frame.Height();
        const int64_t rowBytes = format == AV_PIX_FMT_BGRA ? int64_t{frame.Width()} * 4
                                 : chroma                  ? (frame.Width() + 1) / 2
                                                           : frame.Width();
        const int64_t stride = frame.Stride(plane);
        const uint8_t* start = frame.PlaneData(plane);
        if (start == nullptr || stride < rowBytes || (start - frame.Buffer()) + stride * rows > size)
            return false;
        uint8_t* data = const_cast<uint8_t*>(start);
        if (format == AV_PIX_FMT_BGRA) {
            planes.data[plane] = data + stride * (rows - 1);
            planes.stride[plane] = static_cast<int>(-stride);
        } else {
            planes.data[plane] = data;
            planes.stride[plane] = static_cast<int>(stride);
        }
    }
    return true;
}

}  // namespace

FrameTransform::FrameTransform() {
    FFmpeg::RouteLog();
}

FrameTransform::~FrameTransform() {
    sws_freeContext(fScaler);
}

std::shared_ptr<Frame> FrameTransform::Transform(const Frame& frame) {
    const AVPixelFormat from = PixelFormatOf(frame.ColorSpace());
    const AVPixelFormat to = PixelFormatOf(fTarget.ColorSpace);
    if (from == AV_PIX_FMT_NONE || to == AV_PIX_FMT_NONE || frame.Width() < 1 || frame.Height() < 1)
        return nullptr;

    auto result = std::make_shared<Frame>();
    result->SetWidth(fTarget.Width > 0 ? fTarget.Width : frame.Width());
    result->SetHeight(fTarget.Height > 0 ? fTarget.Height : frame.Height());
    const bool keepAspect = fTarget.AspectRatioX <= 0 || fTarget.AspectRatioY <= 0;
    result->SetAspectRatioX(keepAspect ? frame.AspectRatioX() : fTarget.AspectRatioX);
    result->SetAspectRatioY(keepAspect ? frame.AspectRatioY() : fTarget.AspectRatioY);
    result->SetColorSpace(fTarget.ColorSpace);
    result->SetTimeStamp(frame.TimeStamp());
    result->SetDuration(frame.Duration());
    if (!result->DerivePlanes() || !result->Allocate(-1)) return nullptr;

    ScalerPlanes source;
    ScalerPlanes target;
    if (!PlanesOf(frame, from, source) || !PlanesOf(*result, to, target)) return nullptr;
    fScaler = sws_getCachedContext(fScaler, frame.Width(), frame.Height(), from, result->Width(),
                                   result->Height(), to, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                   nullptr, nullptr, nullptr);
    if (fScaler == nullptr) return nullptr;
    const int rows = sws_scale(fScaler, source.data.data(), source.stride.data(), 0, frame.Height(),
                               target.data.data(), target.stride.data());
    if (rows != result->Height()) return nullptr;
    return result;
}

}  // namespace AV
