// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/PictureSoftener.h"

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
}

namespace AV::FFmpeg {
namespace {

// A side shrunk by the factor, even so that the chroma planes keep whole samples.
int Shrunk(int side, int factor) {
    return std::max(2, side / factor / 2 * 2);
}

}  // namespace

bool PictureSoftener::Soften(const AVFrame& picture, int factor, AVFrame& target) {
    const auto format = static_cast<AVPixelFormat>(picture.format);
    const AVFrame* small =
        fShrink.Scale(picture, format, Shrunk(picture.width, factor), Shrunk(picture.height, factor));
    const AVFrame* grown =
        small != nullptr ? fGrow.Scale(*small, format, picture.width, picture.height) : nullptr;
    // The scaler writes its next picture over this one.
    return grown != nullptr && FitPicture(target, format, grown->width, grown->height) &&
           av_frame_copy(&target, grown) >= 0;
}

}  // namespace AV::FFmpeg
