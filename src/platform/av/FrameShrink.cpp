// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameShrink.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/av/MediaFormat.h"

namespace AV {
namespace {

// Each target sample of a plane the mean of the source block it covers. The
// rows of a block are summed column by column first, a loop that vectorises.
void ShrinkPlane(const uint8_t* from, int32_t fromStride, int32_t fromWidth, int32_t fromHeight, uint8_t* to,
                 int32_t toStride, int32_t toWidth, int32_t toHeight) {
    // Target sample x covers the source columns from entry x up to, but not including, entry x +
    // 1; the extra entry closes the last block. Shrinking 10 columns to 4 gives 0, 2, 5, 7, 10, so
    // blocks of 2, 3, 2 and 3 columns.
    std::vector<int32_t> firstColumn(static_cast<size_t>(toWidth) + 1);
    for (int32_t x = 0; x <= toWidth; ++x)
        firstColumn[static_cast<size_t>(x)] = static_cast<int32_t>(int64_t{x} * fromWidth / toWidth);
    std::vector<uint32_t> columns(static_cast<size_t>(fromWidth));
    for (int32_t y = 0; y < toHeight; ++y) {
        // Each block of rows starts where the one above ended, so no row is skipped or counted
        // twice. The target must not be taller than the source, or a block could be empty and the
        // count below zero.
        const auto top = static_cast<int32_t>(int64_t{y} * fromHeight / toHeight);
        const auto bottom = static_cast<int32_t>(int64_t{y + 1} * fromHeight / toHeight);
        // The column sums belong to one row of blocks and start again for the next.
        std::fill(columns.begin(), columns.end(), 0U);
        for (int32_t row = top; row < bottom; ++row) {
            const uint8_t* line = from + static_cast<ptrdiff_t>(row) * fromStride;
            for (int32_t column = 0; column < fromWidth; ++column)
                columns[static_cast<size_t>(column)] += line[column];
        }
        uint8_t* out = to + static_cast<ptrdiff_t>(y) * toStride;
        for (int32_t x = 0; x < toWidth; ++x) {
            const auto first = columns.begin() + firstColumn[static_cast<size_t>(x)];
            const auto last = columns.begin() + firstColumn[static_cast<size_t>(x) + 1];
            const auto count = static_cast<uint32_t>((last - first) * (bottom - top));
            // Adding half the count rounds to the nearest level: a sum of 10 over 4 samples gives
            // (10 + 2) / 4 = 3, where plain division gives 2.
            out[x] = static_cast<uint8_t>((std::accumulate(first, last, 0U) + count / 2) / count);
        }
    }
}

// False when the plane's rows do not all lie in the frame's buffer.
bool HoldsPlane(const Frame& frame, int plane, int32_t width, int32_t height) {
    const uint8_t* data = frame.PlaneData(plane);
    const int64_t stride = frame.Stride(plane);
    // The plane's offset in the buffer counts too, and its last row needs only its width. A 2 × 2
    // plane with stride 2 at offset 16 ends at 16 + 2 + 2 = 20.
    return data != nullptr && stride >= width &&
           (data - frame.Buffer()) + stride * (height - 1) + width <= frame.BufferSize();
}

}  // namespace

std::shared_ptr<Frame> ShrinkI420(const Frame& frame, int32_t width, int32_t height) {
    if (frame.ColorSpace() != ColorSpaceI420 || width < 1 || height < 1 || width > frame.Width() ||
        height > frame.Height())
        return nullptr;
    auto shrunk = std::make_shared<Frame>();
    shrunk->SetWidth(width);
    shrunk->SetHeight(height);
    shrunk->SetAspectRatioX(frame.AspectRatioX());
    shrunk->SetAspectRatioY(frame.AspectRatioY());
    shrunk->SetColorSpace(ColorSpaceI420);
    shrunk->SetTimeStamp(frame.TimeStamp());
    shrunk->SetDuration(frame.Duration());
    if (!shrunk->DerivePlanes() || !shrunk->Allocate(-1)) return nullptr;
    for (int plane = 0; plane < 3; ++plane) {
        // Chroma planes have half the samples each way, rounded up.
        const int shift = plane > 0 ? 1 : 0;
        // A frame 5 wide has 5 luma columns and (5 + 1) >> 1 = 3 chroma columns. Source and target
        // round alike, so a chroma target never exceeds its source.
        const int32_t fromWidth = (frame.Width() + shift) >> shift;
        const int32_t fromHeight = (frame.Height() + shift) >> shift;
        // Must pass before ShrinkPlane, which reads without checking bounds.
        if (!HoldsPlane(frame, plane, fromWidth, fromHeight)) return nullptr;
        ShrinkPlane(frame.PlaneData(plane), frame.Stride(plane), fromWidth, fromHeight,
                    shrunk->PlaneData(plane), shrunk->Stride(plane), (width + shift) >> shift,
                    (height + shift) >> shift);
    }
    return shrunk;
}

}  // namespace AV
