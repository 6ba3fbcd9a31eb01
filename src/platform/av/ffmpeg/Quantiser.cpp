// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/Quantiser.h"

#include <algorithm>
#include <array>

extern "C" {
#include <libavutil/avutil.h>
}

namespace AV::FFmpeg {
namespace {

constexpr int32_t kLinearCoarsestCode = 31;
// libavcodec takes no finer non-linear code than this, nor the codes beyond
// it except for a picture that would overflow the buffer.
constexpr int32_t kNonLinearCoarsestCode = 28;
// The non-linear scale's steps by code (ISO/IEC 13818-2, table 7-6).
constexpr std::array<int32_t, 32> kNonLinearSteps = {0,  1,  2,  3,  4,  5,  6,  7,  8,   10, 12,
                                                     14, 16, 18, 20, 22, 24, 28, 32, 36,  40, 44,
                                                     48, 52, 56, 64, 72, 80, 88, 96, 104, 112};
// libavcodec's own rounding of a Lagrange factor to a code.
constexpr int32_t kLambdaToCode = 139;

int32_t StepOfCode(int32_t code, bool nonLinear) {
    const int32_t clamped = std::clamp<int32_t>(code, 1, CoarsestCode(nonLinear));
    return nonLinear ? kNonLinearSteps[static_cast<size_t>(clamped)] : 2 * clamped;
}

}  // namespace

int32_t CoarsestCode(bool nonLinear) {
    return nonLinear ? kNonLinearCoarsestCode : kLinearCoarsestCode;
}

int32_t CoarsestStep(bool nonLinear) {
    return StepOfCode(CoarsestCode(nonLinear), nonLinear);
}

int32_t StepOfLambda(int32_t lambda, bool nonLinear) {
    return StepOfCode((lambda * kLambdaToCode + FF_LAMBDA_SCALE * 64) >> (FF_LAMBDA_SHIFT + 7), nonLinear);
}

int32_t LambdaForStep(int32_t step, bool nonLinear) {
    int32_t code = 1;
    while (code < CoarsestCode(nonLinear) && StepOfCode(code, nonLinear) < step) ++code;
    return code * FF_QP2LAMBDA;
}

EncodedPicture ReadEncodedPicture(const AVPacket& packet) {
    // Four bytes of the factor in little-endian order, then the picture type.
    size_t size = 0;
    const uint8_t* stats = av_packet_get_side_data(&packet, AV_PKT_DATA_QUALITY_STATS, &size);
    if (stats == nullptr || size < 5) return {};
    EncodedPicture picture;
    picture.lambda =
        static_cast<int32_t>(static_cast<uint32_t>(stats[0]) | static_cast<uint32_t>(stats[1]) << 8 |
                             static_cast<uint32_t>(stats[2]) << 16 | static_cast<uint32_t>(stats[3]) << 24);
    picture.type = static_cast<AVPictureType>(stats[4]);
    return picture;
}

}  // namespace AV::FFmpeg
