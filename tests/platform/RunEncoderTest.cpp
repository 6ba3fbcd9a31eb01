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
#include "support/PictureQuantisers.h"
#include "support/TempFolder.h"

namespace {

using AV::FFmpeg::PacketPtr;
using TestSupport::PictureQuantiser;

constexpr int32_t kGroup = 12;
constexpr double kPictureSeconds = 1.0 / 25;
// The non-linear scale's coarsest step libavcodec takes on its own.
constexpr int32_t kCoarsestNonLinearStep = 88;

AV::DvdFormat Pal(int32_t width, int32_t averageRate, int32_t peakRate = 8000000) {
    AV::DvdFormat format;
    format.width = width;
    format.wide = true;
    format.videoBitrate = averageRate;
    format.videoMaxBitrate = peakRate;
    return format;
}

struct EncodedRun {
    bool encoded = false;
    AV::FFmpeg::RunEncoding encoding;
    double tooBusyAt = -1;
    int64_t bits = 0;
    // Every picture of the spool, in decoding order.
    std::vector<PictureQuantiser> pictures;
};

// The pictures (the amplitudes of their noise) encoded as the run of the
// title from picture `first` on, in groups of kGroup, and what the spool
// then holds.
EncodedRun EncodeRun(const AV::DvdFormat& format, const std::vector<int>& noise, bool oversized,
                     int64_t first = 0) {
    const TestSupport::TempFolder folder;
    const std::string path = (folder.Path() / "run.spool").string();
    std::set<int64_t> groupStarts;
    const int64_t end = first + static_cast<int64_t>(noise.size());
    for (int64_t start = first; start < end; start += kGroup) groupStarts.insert(start);
    AV::FFmpeg::PacketSpoolWriter spool;
    EXPECT_TRUE(spool.Open(path));
    AV::FFmpeg::RunEncoder encoder(format, first, end, end, groupStarts, spool, oversized);
    EncodedRun run;
    run.encoded = encoder.Open();
    std::mt19937 random(7);
    for (const int amplitude : noise)
        run.encoded = run.encoded && encoder.Encode(*TestSupport::NoisyPicture(format.width, format.height,
                                                                               amplitude, random));
    run.encoded = run.encoded && encoder.Finish() && spool.Close();
    run.encoding = encoder.Encoding();
    run.tooBusyAt = encoder.TooBusyAt();
    if (!run.encoded) return run;
    AV::FFmpeg::PacketSpoolReader reader;
    EXPECT_TRUE(reader.Open(path));
    const PacketPtr packet(av_packet_alloc());
    while (reader.Read(*packet)) {
        run.bits += int64_t{packet->size} * 8;
        run.pictures.push_back(
            TestSupport::ReadPictureQuantiser(packet->data, static_cast<size_t>(packet->size)));
        av_packet_unref(packet.get());
    }
    EXPECT_FALSE(reader.Failed());
    return run;
}

double Seconds(const std::vector<int>& noise) {
    return static_cast<double>(noise.size()) * kPictureSeconds;
}

int64_t CountPictures(const EncodedRun& run, bool nonLinear, int32_t leastStep = 0) {
    return std::count_if(run.pictures.begin(), run.pictures.end(), [&](const PictureQuantiser& picture) {
        return picture.nonLinear == nonLinear && picture.step >= leastStep;
    });
}

// Noise over the whole of a 704 × 576 picture takes far more than 1 Mbit/s
// even at the coarsest quantiser of either scale, though not so much that
// it runs a player's buffer dry: its groups are encoded again coarser, and
// softened at last, and the run keeps its average. Softening is for
// pictures the coarsest quantiser cannot fit, so every softened picture is
// quantised at the coarsest step, never finer to spend what softening saved.
TEST(RunEncoder, KeepsTheAverageWhereTheCoarsestQuantiserCannotAndSoftensOnlyThere) {
    const AV::DvdFormat format = Pal(704, 1000000);
    std::vector<int> noise(8 * kGroup, 0);
    std::fill(noise.begin() + kGroup, noise.begin() + 5 * kGroup, 128);
    const EncodedRun run = EncodeRun(format, noise, false);
    ASSERT_TRUE(run.encoded);
    ASSERT_EQ(run.pictures.size(), noise.size());
    EXPECT_GT(run.encoding.groupsEncodedAgain, 0);
    EXPECT_LE(static_cast<double>(run.bits), 1.03 * format.videoBitrate * Seconds(noise));
    ASSERT_GT(run.encoding.picturesSoftened, 0);
    EXPECT_GE(CountPictures(run, true, kCoarsestNonLinearStep), run.encoding.picturesSoftened);
}

// A first encoding at the finest quantiser (as a test may force it) that
// spends three times the average without running the buffer dry: the
// encoder could still go coarser on its own, so the group is encoded again
// at the average on the same scale, neither at the non-linear scale nor
// softened.
TEST(RunEncoder, EncodesAGroupOverTheAverageAgainAtTheAimBeforeAnyCoarserStep) {
    const AV::DvdFormat format = Pal(352, 1500000, 9800000);
    const std::vector<int> noise(4 * kGroup, 12);
    const EncodedRun run = EncodeRun(format, noise, true);
    ASSERT_TRUE(run.encoded);
    ASSERT_EQ(run.pictures.size(), noise.size());
    EXPECT_GE(run.encoding.groupsEncodedAgain, 1);
    EXPECT_EQ(run.encoding.picturesSoftened, 0);
    EXPECT_EQ(CountPictures(run, true), 0) << "a picture at the non-linear scale";
}

// Guards that a run of one group shorter than the encoder's delay, which
// gives no packet before its flush, has the group measured at the flush
// like any other: it runs the buffer dry there and is encoded again from
// the packets the flush gave.
TEST(RunEncoder, EncodesAgainAGroupThatRunsDryAtTheFlush) {
    const EncodedRun run = EncodeRun(Pal(720, 8000000), {256, 256}, true);
    ASSERT_TRUE(run.encoded);
    EXPECT_EQ(run.pictures.size(), 2u);
    EXPECT_GE(run.encoding.groupsEncodedAgain, 1);
    EXPECT_EQ(run.encoding.picturesEncodedAgain, 2 * run.encoding.groupsEncodedAgain);
}

// Heavy noise in the first groups takes the encoder to the non-linear scale;
// the calm groups after it hold there, so the encoder eases back to the
// linear scale, which opens it again between two groups: every picture is
// still there once, the last ones at the linear scale.
TEST(RunEncoder, EasesBackToTheLinearScaleAndOpensTheEncoderAgain) {
    const AV::DvdFormat format = Pal(704, 2500000);
    std::vector<int> noise(10 * kGroup, 0);
    std::fill(noise.begin(), noise.begin() + 3 * kGroup, 96);
    const EncodedRun run = EncodeRun(format, noise, false);
    ASSERT_TRUE(run.encoded);
    ASSERT_EQ(run.pictures.size(), noise.size());
    EXPECT_GT(CountPictures(run, true), 0) << "never at the non-linear scale";
    EXPECT_FALSE(run.pictures.back().nonLinear);
    EXPECT_GE(run.encoding.reopenings, 2) << "to the non-linear scale and back";
}

// The run's last group is judged like the others: calm groups, then one of
// heavy noise that takes the run beyond its average, measured only at the
// flush, is encoded again and the run keeps its average.
TEST(RunEncoder, JudgesTheRunsLastGroupLikeTheOthers) {
    const AV::DvdFormat format = Pal(704, 1500000);
    std::vector<int> noise(6 * kGroup, 0);
    std::fill(noise.end() - kGroup, noise.end(), 128);
    const EncodedRun run = EncodeRun(format, noise, false);
    ASSERT_TRUE(run.encoded);
    EXPECT_GE(run.encoding.groupsEncodedAgain, 1);
    EXPECT_LE(static_cast<double>(run.bits), 1.03 * format.videoBitrate * Seconds(noise));
}

// A player's buffer filled at 10 kbit/s takes in less than any picture: the
// run fails at its first picture, and says when that picture is shown (its
// first, 10 s into the title), not when it leaves the buffer, a picture
// earlier.
TEST(RunEncoder, TellsWhenThePictureThatRunsTheBufferDryIsShown) {
    const EncodedRun run = EncodeRun(Pal(720, 10000, 10000), std::vector<int>(kGroup, 64), false, 250);
    EXPECT_FALSE(run.encoded);
    EXPECT_DOUBLE_EQ(run.tooBusyAt, 10.0);
}

}  // namespace
