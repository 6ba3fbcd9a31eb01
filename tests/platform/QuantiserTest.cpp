// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/Quantiser.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/av/ffmpeg/Handles.h"

namespace {

using AV::FFmpeg::LambdaForStep;
using AV::FFmpeg::StepOfLambda;

// A step asked for becomes the finest code of the scale that reaches it,
// the coarsest code at most, and reads back as that code's step; the
// non-linear scale reaches its steps by its own table.
TEST(Quantiser, AStepBecomesTheFinestCodeThatReachesIt) {
    const struct {
        int32_t asked;
        bool nonLinear;
        int32_t step;
    } cases[] = {
        {1, false, 2}, {47, false, 48}, {62, false, 62}, {300, false, 62}, {5, true, 5},
        {9, true, 10}, {62, true, 64},  {88, true, 88},  {300, true, 88},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked) + (c.nonLinear ? " non-linear" : " linear"));
        EXPECT_EQ(StepOfLambda(LambdaForStep(c.asked, c.nonLinear), c.nonLinear), c.step);
    }
    EXPECT_EQ(AV::FFmpeg::CoarsestStep(false), 62);
    EXPECT_EQ(AV::FFmpeg::CoarsestStep(true), 88);
    // A factor beyond what the encoder chooses on its own reads as its coarsest.
    EXPECT_EQ(StepOfLambda(32 * FF_QP2LAMBDA, true), 88);
}

// What libavcodec's encoder says of a packet's picture, and nothing where it says nothing.
TEST(Quantiser, ReadsWhatTheEncoderSaysOfAPicture) {
    const AV::FFmpeg::PacketPtr packet(av_packet_alloc());
    ASSERT_TRUE(packet);
    EXPECT_EQ(AV::FFmpeg::ReadEncodedPicture(*packet).lambda, 0);
    uint8_t* stats = av_packet_new_side_data(packet.get(), AV_PKT_DATA_QUALITY_STATS, 8);
    ASSERT_NE(stats, nullptr);
    const uint8_t said[8] = {0x42, 0x0E, 0, 0, AV_PICTURE_TYPE_P, 0, 0, 0};
    std::copy(std::begin(said), std::end(said), stats);
    const AV::FFmpeg::EncodedPicture picture = AV::FFmpeg::ReadEncodedPicture(*packet);
    EXPECT_EQ(picture.lambda, 0x0E42);
    EXPECT_EQ(picture.type, AV_PICTURE_TYPE_P);
}

}  // namespace
