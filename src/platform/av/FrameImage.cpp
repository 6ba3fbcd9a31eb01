// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameImage.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/BgraImage.h"
#include "platform/av/MediaFormat.h"

// Turns a frame into a QImage by way of BGRA rows. An I420 frame goes through the transform, whose
// target format is overwritten for it, and the function then calls itself on the result. A BGRA or
// bitmap frame is measured against its buffer, packed if its rows are padded, and passed on as
// bottom-up rows.
QImage FrameImage(const AV::Frame& frame, AV::FrameTransform& transform) {
    if (frame.ColorSpace() == AV::ColorSpaceI420) {
        AV::VideoFormat bgra;
        bgra.ColorSpace = AV::ColorSpaceBGRA;
        transform.SetTargetFormat(bgra);
        const std::shared_ptr<AV::Frame> converted = transform.Transform(frame);
        return converted ? FrameImage(*converted, transform) : QImage();
    }
    if (frame.ColorSpace() != AV::ColorSpaceBGRA && frame.ColorSpace() != AV::ColorSpaceBitmap) return {};
    const int32_t width = frame.Width();
    const int32_t height = frame.Height();
    const int64_t row = int64_t{width} * 4;
    const int64_t stride = frame.Stride(0);
    // The last row needs its pixels but not its padding: width 2, height 3 and stride 12 need 12 ×
    // 2 + 8 = 32 bytes.
    if (width < 1 || height < 1 || stride < row || frame.BufferSize() < stride * (height - 1) + row)
        return {};
    const uint8_t* rows = frame.Buffer();
    // A decoder may pad its rows; the image wants them packed.
    std::vector<uint8_t> packed;
    if (stride != row) {
        packed.resize(row * height);
        for (int32_t line = 0; line < height; ++line)
            std::memcpy(packed.data() + line * row, rows + line * stride, row);
        rows = packed.data();
    }
    // Video has no transparency: the fourth byte is not looked at.
    return Platform::BottomUpBgraToImage(rows, width, height, false);
}
