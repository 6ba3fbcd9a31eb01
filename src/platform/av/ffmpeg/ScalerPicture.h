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
    // The picture in the pixel format and size, valid until the next call; null on failure.
    const AVFrame* Scale(const AVFrame& picture, AVPixelFormat format, int width, int height);

private:
    ScalerPtr fScaler;
    FramePtr fScaled{av_frame_alloc()};
};

}  // namespace AV::FFmpeg
