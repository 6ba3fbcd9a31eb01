// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "platform/av/ffmpeg/Handles.h"
#include "platform/av/ffmpeg/ScalerPicture.h"

// Softened pictures: shrunk by a factor and grown back to their size, a
// low-pass whose strength rises with the factor, for pictures an encoder
// cannot fit into a player's buffer even at its coarsest quantiser. Owned by
// its user; one thread at a time.
namespace AV::FFmpeg {

class PictureSoftener {
public:
    // The picture softened by the factor (2 or more) into the target, whose
    // buffer is written over when it has one of that form; false when
    // swscale fails.
    bool Soften(const AVFrame& picture, int factor, AVFrame& target);

private:
    PictureScaler fShrink;
    PictureScaler fGrow;
};

}  // namespace AV::FFmpeg
