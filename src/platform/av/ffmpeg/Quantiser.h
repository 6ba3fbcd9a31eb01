// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/avutil.h>
}

// MPEG-2's two quantiser scales and what libavcodec's encoder says of the
// pictures it quantised. A step is the quantiser's real size, which the
// two scales reach by different codes (the linear scale twice the code, the
// non-linear one by its table), so that a rate control's standing can move
// from one scale to the other. Free functions; any thread.
namespace AV::FFmpeg {

// The coarsest code the encoder chooses on its own, and its step: code 31
// of the linear scale, code 28 of the non-linear one (only a picture that
// would overflow the buffer goes beyond, to code 31).
int32_t CoarsestCode(bool nonLinear);
int32_t CoarsestStep(bool nonLinear);
// The step libavcodec quantises at for a Lagrange factor, within what it
// chooses on its own; and the factor of the finest code whose step reaches
// the step, the coarsest code at most.
int32_t StepOfLambda(int32_t lambda, bool nonLinear);
int32_t LambdaForStep(int32_t step, bool nonLinear);

// What the encoder said of the picture in an encoded packet: the Lagrange
// factor it quantised at (0 when the packet says nothing) and its type.
struct EncodedPicture {
    int32_t lambda = 0;
    AVPictureType type = AV_PICTURE_TYPE_NONE;
};
EncodedPicture ReadEncodedPicture(const AVPacket& packet);

}  // namespace AV::FFmpeg
