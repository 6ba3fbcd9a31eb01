// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FramePicture.h"

namespace AV {

// Checks the frame's form, size and buffer length in 64-bit arithmetic, then builds the array on
// the frame's own buffer pointer. Padded rows are refused because the bounds handed to the array
// carry no stride.
std::unique_ptr<Platform::SafeArray> PictureArrayOver(Frame& frame) {
    const int64_t width = frame.Width();
    const int64_t height = frame.Height();
    if ((frame.ColorSpace() & ColorSpaceBGRA) == 0 || width < 1 || height < 1 ||
        frame.Stride(0) != width * 4 || frame.BufferSize() < width * height * 4)
        return nullptr;
    return std::make_unique<Platform::SafeArray>(
        1,
        std::vector<Platform::SafeArray::Bound>{
            {4, 0}, {static_cast<uint32_t>(width), 0}, {static_cast<uint32_t>(height), 0}},
        frame.Buffer());
}

}  // namespace AV
