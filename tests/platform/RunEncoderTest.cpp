// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunEncoder.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/ffmpeg/PacketSpool.h"
#include "support/Frames.h"
#include "support/TempFolder.h"

namespace {

using AV::FFmpeg::PacketPtr;

constexpr int32_t kGroup = 12;

AV::DvdFormat Pal(int32_t width, int32_t averageRate) {
    AV::DvdFormat format;
    format.width = width;
    format.wide = true;
    format.videoBitrate = averageRate;
    format.videoMaxBitrate = 8000000;
    return format;
}

// Noise of that amplitude about mid grey in every pixel, new in every
// picture; 0: one flat grey.
std::shared_ptr<AV::Frame> Picture(const AV::DvdFormat& format, int amplitude, std::mt19937& random) {
    std::shared_ptr<AV::Frame> picture =
        TestSupport::MakeFrame(format.width, format.height, AV::ColorSpaceI420);
    for (int plane = 0; plane < 3; ++plane) {
        const int32_t rows = plane == 0 ? format.height : format.height / 2;
        uint8_t* data = picture->PlaneData(plane);
        for (int64_t at = 0; at < int64_t{rows} * picture->Stride(plane); ++at)
            data[at] = static_cast<uint8_t>(amplitude > 0
                                                ? 128 - amplitude / 2 + static_cast<int>(random() % amplitude)
                                                : 128 - (plane == 0 ? 40 : 0));
    }
    return picture;
}

struct EncodedRun {
    bool encoded = false;
    AV::FFmpeg::RunEncoding encoding;
    int64_t packets = 0;
    int64_t bits = 0;
};

// The pictures (the amplitudes of their noise) encoded as one run from the
// title's start, in groups of kGroup, and what the spool then holds.
EncodedRun EncodeRun(const AV::DvdFormat& format, const std::vector<int>& noise, bool oversized) {
    const TestSupport::TempFolder folder;
    const std::string path = (folder.Path() / "run.spool").string();
    std::set<int64_t> groupStarts;
    const auto count = static_cast<int64_t>(noise.size());
    for (int64_t start = 0; start < count; start += kGroup) groupStarts.insert(start);
    AV::FFmpeg::PacketSpoolWriter spool;
    EXPECT_TRUE(spool.Open(path));
    AV::FFmpeg::RunEncoder encoder(format, 0, count, groupStarts, spool, oversized);
    EncodedRun run;
    run.encoded = encoder.Open();
    std::mt19937 random(7);
    for (const int amplitude : noise)
        run.encoded = run.encoded && encoder.Encode(*Picture(format, amplitude, random));
    run.encoded = run.encoded && encoder.Finish() && spool.Close();
    run.encoding = encoder.Encoding();
    AV::FFmpeg::PacketSpoolReader reader;
    EXPECT_TRUE(reader.Open(path));
    const PacketPtr packet(av_packet_alloc());
    while (reader.Read(*packet)) {
        ++run.packets;
        run.bits += int64_t{packet->size} * 8;
        av_packet_unref(packet.get());
    }
    EXPECT_FALSE(reader.Failed());
    return run;
}

// Noise over the whole of a 704 × 576 picture takes more than 2.5 Mbit/s
// even at the coarsest linear quantiser, though not so much that it runs
// a player's buffer dry: where it lasts long enough to take the run beyond
// its average, its groups are encoded again coarser, and the run keeps it.
TEST(RunEncoder, KeepsTheAverageWhereTheCoarsestLinearQuantiserCannot) {
    const AV::DvdFormat format = Pal(704, 2500000);
    std::vector<int> noise(8 * kGroup, 0);
    std::fill(noise.begin() + kGroup, noise.begin() + 5 * kGroup, 64);
    const EncodedRun run = EncodeRun(format, noise, false);
    ASSERT_TRUE(run.encoded);
    EXPECT_EQ(run.packets, 8 * kGroup);
    EXPECT_GT(run.encoding.groupsEncodedAgain, 0);
    const double seconds = 8.0 * kGroup / 25.0;
    EXPECT_LE(static_cast<double>(run.bits), 1.03 * format.videoBitrate * seconds);
}

// A run of one group shorter than the encoder's delay gives no packet before
// its flush: the group runs the buffer dry there and is encoded again from
// the packets the flush gave.
TEST(RunEncoder, EncodesAgainAGroupThatRunsDryAtTheFlush) {
    const EncodedRun run = EncodeRun(Pal(720, 8000000), {256, 256}, true);
    ASSERT_TRUE(run.encoded);
    EXPECT_EQ(run.packets, 2);
    EXPECT_GE(run.encoding.groupsEncodedAgain, 1);
    EXPECT_EQ(run.encoding.picturesEncodedAgain, 2 * run.encoding.groupsEncodedAgain);
}

// Groups that hold after one encoded again ease back to the encoder's own
// quantiser scale, which opens the encoder again between two groups: every
// picture is still there once.
TEST(RunEncoder, EasesBackToTheLinearScaleBetweenGroups) {
    std::vector<int> noise(6 * kGroup, 0);
    std::fill(noise.begin(), noise.begin() + kGroup, 256);
    const EncodedRun run = EncodeRun(Pal(720, 8000000), noise, true);
    ASSERT_TRUE(run.encoded);
    EXPECT_EQ(run.packets, 6 * kGroup);
    EXPECT_GE(run.encoding.groupsEncodedAgain, 1);
}

}  // namespace
