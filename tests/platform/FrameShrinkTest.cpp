// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameShrink.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/MediaFormat.h"
#include "support/Frames.h"

namespace {

using Samples = std::vector<int>;

// An I420 frame whose planes hold the samples, row after row from the top.
std::shared_ptr<AV::Frame> I420(int32_t width, int32_t height, const Samples& luma, const Samples& u,
                                const Samples& v) {
    std::shared_ptr<AV::Frame> frame = TestSupport::MakeFrame(width, height, AV::ColorSpaceI420);
    const Samples* planes[] = {&luma, &u, &v};
    for (int plane = 0; plane < 3; ++plane) {
        const int32_t planeWidth = plane == 0 ? width : (width + 1) / 2;
        const Samples& samples = *planes[plane];
        for (size_t at = 0; at < samples.size(); ++at) {
            const auto row = static_cast<int32_t>(at) / planeWidth;
            const auto column = static_cast<int32_t>(at) % planeWidth;
            frame->PlaneData(plane)[row * frame->Stride(plane) + column] = static_cast<uint8_t>(samples[at]);
        }
    }
    return frame;
}

Samples PlaneOf(const AV::Frame& frame, int plane) {
    const int32_t width = plane == 0 ? frame.Width() : (frame.Width() + 1) / 2;
    const int32_t height = plane == 0 ? frame.Height() : (frame.Height() + 1) / 2;
    Samples samples;
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            samples.push_back(frame.PlaneData(plane)[row * frame.Stride(plane) + column]);
    return samples;
}

TEST(FrameShrink, EachSampleIsTheRoundedMeanOfTheBlockItCovers) {
    const struct {
        const char* what;
        int32_t width, height;
        Samples luma, u, v;
        int32_t toWidth, toHeight;
        Samples shrunkLuma, shrunkU, shrunkV;
    } cases[] = {
        {"2 × 2 blocks",
         4,
         4,
         {0, 2, 10, 20, 4, 6, 30, 40, 100, 100, 0, 0, 200, 201, 0, 1},
         {10, 20, 30, 41},
         {50, 50, 50, 50},
         2,
         2,
         {3, 25, 150, 0},
         {25},
         {50}},
        // Blocks of 2 and 3 columns over all 3 rows; chroma of 3 × 2 into 1 × 1.
        {"blocks of unequal width",
         5,
         3,
         {1, 1, 9, 9, 9, 1, 1, 9, 9, 9, 1, 2, 9, 9, 9},
         {0, 0, 90, 0, 0, 90},
         {1, 2, 3, 4, 5, 6},
         2,
         1,
         {1, 9},
         {30},
         {4}},
        {"the same size", 2, 2, {7, 8, 9, 10}, {11}, {12}, 2, 2, {7, 8, 9, 10}, {11}, {12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<AV::Frame> frame = I420(c.width, c.height, c.luma, c.u, c.v);
        frame->SetTimeStamp(120);
        frame->SetDuration(40);
        const std::shared_ptr<AV::Frame> shrunk = AV::ShrinkI420(*frame, c.toWidth, c.toHeight);
        ASSERT_NE(shrunk, nullptr);
        EXPECT_EQ(shrunk->ColorSpace(), AV::ColorSpaceI420);
        EXPECT_EQ(shrunk->Width(), c.toWidth);
        EXPECT_EQ(shrunk->Height(), c.toHeight);
        EXPECT_EQ(shrunk->TimeStamp(), 120);
        EXPECT_EQ(shrunk->Duration(), 40);
        EXPECT_EQ(PlaneOf(*shrunk, 0), c.shrunkLuma);
        EXPECT_EQ(PlaneOf(*shrunk, 1), c.shrunkU);
        EXPECT_EQ(PlaneOf(*shrunk, 2), c.shrunkV);
    }
}

TEST(FrameShrink, RefusesWhatItCannotShrink) {
    const std::shared_ptr<AV::Frame> i420 = TestSupport::MakeFrame(8, 6, AV::ColorSpaceI420);
    const std::shared_ptr<AV::Frame> bgra = TestSupport::MakeFrame(8, 6, AV::ColorSpaceBGRA);
    EXPECT_EQ(AV::ShrinkI420(*bgra, 4, 3), nullptr);
    EXPECT_EQ(AV::ShrinkI420(*i420, 9, 3), nullptr);
    EXPECT_EQ(AV::ShrinkI420(*i420, 4, 7), nullptr);
    EXPECT_EQ(AV::ShrinkI420(*i420, 0, 3), nullptr);
    EXPECT_EQ(AV::ShrinkI420(AV::Frame(), 1, 1), nullptr);
    // Rows that run past the buffer, or into each other.
    for (const int32_t stride : {64, 7, -8}) {
        SCOPED_TRACE(stride);
        const std::shared_ptr<AV::Frame> strided = TestSupport::MakeFrame(8, 6, AV::ColorSpaceI420);
        strided->SetStride(0, stride);
        EXPECT_EQ(AV::ShrinkI420(*strided, 4, 3), nullptr);
    }
}

}  // namespace
