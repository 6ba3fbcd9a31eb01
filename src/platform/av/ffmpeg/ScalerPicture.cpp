// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/ScalerPicture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace AV::FFmpeg {
namespace {

// Chroma at full width on the way in and out: at an odd width swscale
// otherwise mixes the last column's colour with grey.
constexpr int kScalerFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;

// Exact rounding where pictures go on to be encoded as they are. Pictures in
// BGRA are painted, on the screen or into a page, where a colour one step off
// is not seen; and swscale's exact YUV to RGB takes thirty times as long.
int ScalerFlags(AVPixelFormat target) {
    return target == AV_PIX_FMT_BGRA ? kScalerFlags & ~SWS_ACCURATE_RND : kScalerFlags;
}

// Each slice of a sliced picture gets at least this many lines: below that,
// waking the threads costs more than they save.
constexpr int kLinesPerSlice = 64;

int SliceCount(int threads, int lines) {
    const int cores = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(lines / kLinesPerSlice, 1, std::max(cores, 1));
}

// A scaler that shares each picture out over its slices' threads; one slice
// keeps it on the caller's. swscale slices only through a context made so.
ScalerPtr MakeScaler(const AVFrame& picture, AVPixelFormat format, int width, int height, int slices) {
    ScalerPtr scaler(sws_alloc_context());
    if (!scaler) return nullptr;
    SwsContext* context = scaler.get();
    const bool set = av_opt_set_int(context, "srcw", picture.width, 0) >= 0 &&
                     av_opt_set_int(context, "srch", picture.height, 0) >= 0 &&
                     av_opt_set_int(context, "src_format", picture.format, 0) >= 0 &&
                     av_opt_set_int(context, "dstw", width, 0) >= 0 &&
                     av_opt_set_int(context, "dsth", height, 0) >= 0 &&
                     av_opt_set_int(context, "dst_format", format, 0) >= 0 &&
                     av_opt_set_int(context, "sws_flags", ScalerFlags(format), 0) >= 0 &&
                     av_opt_set_int(context, "threads", slices, 0) >= 0;
    if (!set || sws_init_context(context, nullptr, nullptr) < 0) return nullptr;
    return scaler;
}

// A plane of a frame from its top line down. BGRA stores the bottom line
// first, so it starts at the last stored row and steps back.
struct PlaneView {
    uint8_t* top = nullptr;
    int stride = 0;
    int rowBytes = 0;
    int rows = 0;
};
using PlaneViews = std::array<PlaneView, Frame::kMaxPlanes>;

int PlaneCount(AVPixelFormat format) {
    return format == AV_PIX_FMT_YUV420P ? 3 : 1;
}

// False when a plane does not fit in the frame's buffer.
bool PlanesOf(const Frame& frame, AVPixelFormat format, PlaneViews& planes) {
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
        const bool bottomUp = format == AV_PIX_FMT_BGRA;
        planes[plane] = {const_cast<uint8_t*>(start) + (bottomUp ? stride * (rows - 1) : 0),
                         static_cast<int>(bottomUp ? -stride : stride), static_cast<int>(rowBytes),
                         static_cast<int>(rows)};
    }
    return true;
}

}  // namespace

AVPixelFormat PixelFormatOf(uint32_t colorSpace) {
    if (colorSpace == ColorSpaceI420) return AV_PIX_FMT_YUV420P;
    if ((colorSpace & ~0x80000000u) == ColorSpaceBGRA) return AV_PIX_FMT_BGRA;
    return AV_PIX_FMT_NONE;
}

bool FitPicture(AVFrame& picture, AVPixelFormat format, int width, int height) {
    if (picture.buf[0] != nullptr && picture.format == format && picture.width == width &&
        picture.height == height)
        return true;
    av_frame_unref(&picture);
    picture.format = format;
    picture.width = width;
    picture.height = height;
    // Alignment 0: the one FFmpeg picks for the widest vectors of this machine.
    if (av_frame_get_buffer(&picture, 0) < 0) return false;
    // swscale reads the padding as well: zeroed, what it reads is defined.
    for (const AVBufferRef* buffer : picture.buf) {
        if (buffer != nullptr) std::memset(buffer->data, 0, buffer->size);
    }
    return true;
}

bool FrameToPicture(const Frame& frame, AVFrame& picture) {
    const AVPixelFormat format = PixelFormatOf(frame.ColorSpace());
    PlaneViews planes;
    if (format == AV_PIX_FMT_NONE || !PlanesOf(frame, format, planes) ||
        !FitPicture(picture, format, frame.Width(), frame.Height()))
        return false;
    for (int plane = 0; plane < PlaneCount(format); ++plane) {
        const PlaneView& view = planes[plane];
        av_image_copy_plane(picture.data[plane], picture.linesize[plane], view.top, view.stride,
                            view.rowBytes, view.rows);
    }
    return true;
}

bool PictureToFrame(const AVFrame& picture, Frame& frame) {
    const AVPixelFormat format = PixelFormatOf(frame.ColorSpace());
    PlaneViews planes;
    if (format == AV_PIX_FMT_NONE || picture.format != format || picture.width != frame.Width() ||
        picture.height != frame.Height() || !PlanesOf(frame, format, planes))
        return false;
    for (int plane = 0; plane < PlaneCount(format); ++plane) {
        const PlaneView& view = planes[plane];
        av_image_copy_plane(view.top, view.stride, picture.data[plane], picture.linesize[plane],
                            view.rowBytes, view.rows);
    }
    return true;
}

const AVFrame* PictureScaler::Scale(const AVFrame& picture, AVPixelFormat format, int width, int height) {
    if (!fScaled || !FitPicture(*fScaled, format, width, height)) return nullptr;
    const int slices = SliceCount(fThreads, height);
    const Shape shape{picture.width, picture.height, picture.format, width, height, format, slices};
    if (!fScaler || !(fShape == shape)) {
        fScaler = MakeScaler(picture, format, width, height, slices);
        fShape = shape;
    }
    if (!fScaler || sws_scale_frame(fScaler.get(), fScaled.get(), &picture) < 0) return nullptr;
    return fScaled.get();
}

}  // namespace AV::FFmpeg
