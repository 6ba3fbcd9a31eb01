// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/Frames.h"

#include <cstdlib>

namespace TestSupport {

// Builds frames in memory and checks their bytes against expected levels. The noisy pictures start
// from the plain frame made here, and both the filling and the checking walk planes by their
// stride, as rows may be longer than the picture is wide. A stride given by the caller replaces
// that of plane 0 and sets the allocated size, stride times height.
std::shared_ptr<AV::Frame> MakeFrame(int32_t width, int32_t height, uint32_t colorSpace, int32_t stride) {
    auto frame = std::make_shared<AV::Frame>();
    frame->SetWidth(width);
    frame->SetHeight(height);
    frame->SetColorSpace(colorSpace);
    frame->DerivePlanes();
    if (stride != 0) frame->SetStride(0, stride);
    frame->Allocate(stride != 0 ? int64_t{stride} * height : -1);
    return frame;
}

std::shared_ptr<AV::Frame> NoisyPicture(int32_t width, int32_t height, int amplitude, std::mt19937& random) {
    std::shared_ptr<AV::Frame> picture = MakeFrame(width, height, AV::ColorSpaceI420);
    for (int plane = 0; plane < 3; ++plane) {
        const int32_t rows = plane == 0 ? height : height / 2;
        uint8_t* data = picture->PlaneData(plane);
        // Fills whole rows, padding included, with one draw a byte, so the stride affects how far
        // the generator advances. Amplitude 40 gives 108 to 147; amplitude 0 draws nothing and
        // gives luma 88 and chroma 128.
        for (int64_t at = 0; at < int64_t{rows} * picture->Stride(plane); ++at)
            data[at] = static_cast<uint8_t>(amplitude > 0
                                                ? 128 - amplitude / 2 + static_cast<int>(random() % amplitude)
                                                : 128 - (plane == 0 ? 40 : 0));
    }
    return picture;
}

int64_t BytesOff(const AV::Frame& frame, const std::array<int, 4>& levels, int tolerance) {
    const bool yuv = frame.ColorSpace() == AV::ColorSpaceI420;
    int64_t off = 0;
    for (int plane = 0; plane < (yuv ? 3 : 1); ++plane) {
        // Chroma rounds up, so a picture 33 wide has 17 chroma bytes a row; BGRA has four bytes a
        // pixel.
        const int32_t width =
            yuv ? (plane == 0 ? frame.Width() : (frame.Width() + 1) / 2) : frame.Width() * 4;
        const int32_t rows = yuv && plane > 0 ? (frame.Height() + 1) / 2 : frame.Height();
        for (int32_t row = 0; row < rows; ++row) {
            const uint8_t* line = frame.PlaneData(plane) + int64_t{row} * frame.Stride(plane);
            // Stops at the picture's width, so padding is never counted. With level 128 and
            // tolerance 2, 126 to 130 pass.
            for (int32_t at = 0; at < width; ++at)
                off += std::abs(line[at] - levels[yuv ? plane : at % 4]) > tolerance;
        }
    }
    return off;
}

}  // namespace TestSupport
