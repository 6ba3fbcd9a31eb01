// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "platform/av/Frame.h"
#include "platform/av/ffmpeg/Handles.h"

// Pictures that swscale works on. Its vector code reads and writes whole
// vectors past the end of a line, so it only ever sees buffers laid out as
// FFmpeg's own frames (aligned strides, padding after the last line), never a
// Frame's buffer, whose lines are exactly as long as the picture's.
namespace AV::FFmpeg {

// The pixel format of a colour space: I420, BGRA or the bitmap form; none for any other.
AVPixelFormat PixelFormatOf(uint32_t colorSpace);

// Gives the picture a buffer for the format and size unless it has one of
// them; a new buffer is zeroed, padding included, so that what swscale reads
// past a line's end is defined. False when it cannot be had.
bool FitPicture(AVFrame& picture, AVPixelFormat format, int width, int height);

// Copies the frame into the picture, which gets a buffer for the frame's form
// and size, top line first. False when the form is unknown or a plane does
// not fit in the frame's buffer.
bool FrameToPicture(const Frame& frame, AVFrame& picture);
// Copies the picture into the frame's planes, which must have its form and size.
bool PictureToFrame(const AVFrame& picture, Frame& frame);

// Scales pictures, keeping the scaler and the output buffer between calls.
// Owned by its user; one thread at a time.
class PictureScaler {
public:
    // Threads that share each picture, in slices of its lines: 0 as many as
    // the machine has cores. 1, the default, keeps it on the caller's thread;
    // so does a picture of few lines. The pictures are the same either way.
    void SetThreads(int threads) { fThreads = threads; }

    // The picture in the pixel format and size, valid until the next call; null on failure.
    const AVFrame* Scale(const AVFrame& picture, AVPixelFormat format, int width, int height);

private:
    // What the scaler was made for.
    struct Shape {
        int fromWidth = 0;
        int fromHeight = 0;
        int fromFormat = AV_PIX_FMT_NONE;
        int toWidth = 0;
        int toHeight = 0;
        int toFormat = AV_PIX_FMT_NONE;
        int slices = 0;
        bool operator==(const Shape&) const = default;
    };

    int fThreads = 1;
    ScalerPtr fScaler;
    Shape fShape;
    FramePtr fScaled{av_frame_alloc()};
};

}  // namespace AV::FFmpeg
