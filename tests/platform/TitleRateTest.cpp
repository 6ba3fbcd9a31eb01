// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "platform/av/dvdauthor/Dvdauthor.h"
#include "platform/av/ffmpeg/FFmpegConverter.h"
#include "support/FramePsnr.h"
#include "support/MediaClips.h"
#include "support/TempFolder.h"
#include "support/VideoRate.h"

namespace {

constexpr double kRateTolerance = 0.05;
// Runs this short make many joins in a small clip.
constexpr double kShortRun = 3.0;
// "DVD PAL Long Play" at 16:9: 704 × 576 at 2.5 Mbit/s.
constexpr double kLongPlayRate = 2500000;
constexpr int32_t kLongPlayWidth = 704;

struct RateCase {
    const char* name;
    const char* task;
    int32_t bitrate;
    int64_t pictures;
};

void PrintTo(const RateCase& profile, std::ostream* out) {
    *out << profile.name;
}

class TitleRate : public ::testing::TestWithParam<RateCase> {};

// 20 s of noisy, moving 1280 × 720 pictures, so the encoder is short of bits at every profile.
TEST_P(TitleRate, KeepsTheProfilesAverageWithinTheDvdLimits) {
    const RateCase& profile = GetParam();
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    std::filesystem::create_directories(folder.Path() / "disc");
    std::string task = ConversionTest::TaskText(profile.task, output);
    task.replace(task.find("{bitrate}"), 9, std::to_string(profile.bitrate));
    const std::shared_ptr<AV::Converter> converter = AV::MakeDefaultBackend()->CreateConverter();
    ASSERT_EQ(ConversionTest::Convert(*converter, task), std::vector<std::string>{"stop"})
        << converter->lastErrorText();

    const TestSupport::VideoRate rate =
        TestSupport::MeasureVideoRate(AV::StagingFolder(output) + "/titleset-01.mpg");
    EXPECT_EQ(rate.pictures, profile.pictures);
    EXPECT_EQ(rate.streams, 1);
    EXPECT_NEAR(rate.averageBitsPerSecond, profile.bitrate, kRateTolerance * profile.bitrate);
    TestSupport::ExpectWithinDvdLimits(rate, profile.name);
}

INSTANTIATE_TEST_SUITE_P(Converter, TitleRate,
                         ::testing::Values(RateCase{"PalStandard", "rate_pal.xml", 4500000, 500},
                                           RateCase{"PalHigh", "rate_pal.xml", 6000000, 500},
                                           RateCase{"PalBest", "rate_pal.xml", 8000000, 500},
                                           RateCase{"NtscStandard", "rate_ntsc.xml", 4500000, 600},
                                           RateCase{"NtscHigh", "rate_ntsc.xml", 6000000, 600},
                                           RateCase{"NtscBest", "rate_ntsc.xml", 8000000, 600}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             return std::string(info.param.name);
                         });

struct JoinCase {
    const char* name;
    const char* task;
    // Runs encoded side by side.
    int32_t workers;
    // The peak rate the stream declares.
    int64_t peak;
};

void PrintTo(const JoinCase& join, std::ostream* out) {
    *out << join.name;
}

class TitleJoins : public ::testing::TestWithParam<JoinCase> {};

// 12 s of heavy noise switched on and off every 1.1 s, in runs of 3 s, so
// that runs join in hard footage after easy footage, authored into a disc:
// the title's VOB keeps a DVD player's limits with one run as with four.
TEST_P(TitleJoins, KeepTheDvdLimitsWhereRunsJoin) {
    const JoinCase& join = GetParam();
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "VIDEO_TS").string();
    std::filesystem::create_directories(output);
    AV::FFmpeg::FFmpegConverter converter({AV::Dvdauthor::CanAuthorAs, AV::Dvdauthor::AuthorTitleset},
                                          {join.workers, kShortRun});
    converter.setAuthorTitleSet(true);
    ASSERT_EQ(ConversionTest::Convert(converter, ConversionTest::TaskText(join.task, output)),
              std::vector<std::string>{"stop"})
        << converter.lastErrorText();

    EXPECT_EQ(converter.lastEncodedAgain().runs, join.workers);
    const std::string vob = output + "/VTS_01_1.VOB";
    const TestSupport::VideoRate declared = TestSupport::MeasureVideoRate(vob);
    EXPECT_EQ(declared.streams, 1);
    EXPECT_EQ(declared.declaredMaxBitsPerSecond, join.peak);
    EXPECT_EQ(declared.declaredBufferBits, AV::kDvdVbvBits);
    TestSupport::ExpectWithinDvdLimits(declared, join.name);
}

INSTANTIATE_TEST_SUITE_P(Converter, TitleJoins,
                         ::testing::Values(JoinCase{"PalFourRuns", "joins_pal.xml", 4, 8296800},
                                           JoinCase{"PalOneRun", "joins_pal.xml", 1, 8296800},
                                           JoinCase{"NtscFourRuns", "joins_ntsc.xml", 4, 8231200},
                                           JoinCase{"NtscOneRun", "joins_ntsc.xml", 1, 8231200}),
                         [](const ::testing::TestParamInfo<JoinCase>& info) {
                             return std::string(info.param.name);
                         });

struct BusyCase {
    const char* name;
    const char* task;
    int32_t workers;
    int64_t pictures;
};

void PrintTo(const BusyCase& busy, std::ostream* out) {
    *out << busy.name;
}

class BusyTitle : public ::testing::TestWithParam<BusyCase> {};

// 7 s of a soft, slowly moving picture cut to a sharp pattern that changes
// every frame, under bursts of heavy noise, at the best DVD quality: as
// libavcodec's rate control alone encodes them, its pictures run a player's
// buffer dry within two seconds. The title converts in one run and in
// three, its groups that would run the buffer dry encoded again, and its
// stream keeps a player's limits.
TEST_P(BusyTitle, KeepsTheDvdLimitsWithGroupsEncodedAgain) {
    const BusyCase& busy = GetParam();
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    std::filesystem::create_directories(folder.Path() / "disc");
    AV::FFmpeg::FFmpegConverter converter({}, {busy.workers, kShortRun});
    ASSERT_EQ(ConversionTest::Convert(converter, ConversionTest::TaskText(busy.task, output)),
              std::vector<std::string>{"stop"})
        << converter.lastErrorText();

    const TestSupport::VideoRate rate =
        TestSupport::MeasureVideoRate(AV::StagingFolder(output) + "/titleset-01.mpg");
    EXPECT_EQ(rate.pictures, busy.pictures);
    EXPECT_EQ(rate.streams, 1);
    TestSupport::ExpectWithinDvdLimits(rate, busy.name);
    EXPECT_GT(converter.lastEncodedAgain().groupsEncodedAgain, 0);
}

INSTANTIATE_TEST_SUITE_P(Converter, BusyTitle,
                         ::testing::Values(BusyCase{"PalOneRun", "busy_pal.xml", 1, 175},
                                           BusyCase{"PalThreeRuns", "busy_pal.xml", 3, 175},
                                           BusyCase{"NtscOneRun", "busy_ntsc.xml", 1, 210},
                                           BusyCase{"NtscThreeRuns", "busy_ntsc.xml", 3, 210}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) {
                             return std::string(info.param.name);
                         });

// The busy clip at PAL Long Play 16:9 (704 × 576 at 2.5 Mbit/s): its noise
// takes far more than the average even at the encoder's coarsest linear
// quantiser, so its groups are encoded again coarser; the title keeps its
// average within 3 % and a player's limits.
TEST(TitleRateCheck, KeepsTheAverageWhereTheEncodersQuantiserCannot) {
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    std::filesystem::create_directories(folder.Path() / "disc");
    const std::shared_ptr<AV::Converter> converter = AV::MakeDefaultBackend()->CreateConverter();
    ASSERT_EQ(ConversionTest::Convert(*converter, ConversionTest::TaskText("busy_pal_long_play.xml", output)),
              std::vector<std::string>{"stop"})
        << converter->lastErrorText();

    const TestSupport::VideoRate rate =
        TestSupport::MeasureVideoRate(AV::StagingFolder(output) + "/titleset-01.mpg");
    EXPECT_EQ(rate.pictures, 175);
    EXPECT_LE(rate.averageBitsPerSecond, 1.03 * kLongPlayRate);
    TestSupport::ExpectWithinDvdLimits(rate, "Long Play");
    // The build tells a title over its average from these figures.
    const AV::EncodedAgain again = converter->lastEncodedAgain();
    EXPECT_EQ(again.aimedBitsPerSecond, static_cast<int64_t>(kLongPlayRate));
    EXPECT_NEAR(again.writtenBitsPerSecond, rate.averageBitsPerSecond, 0.01 * rate.averageBitsPerSecond);
}

// A stretch of a title, in seconds, and how much worse its PSNR may be in
// runs side by side than in one run.
struct Stretch {
    double from;
    double to;
    double decibels;
};

struct SideBySideCase {
    const char* name;
    const char* task;
    const char* clip;
    std::vector<Stretch> stretches;
    // Whether the title takes its whole average in one run, so that it must
    // in runs side by side too.
    bool takesTheAverage;
};

void PrintTo(const SideBySideCase& sideBySide, std::ostream* out) {
    *out << sideBySide.name;
}

// A Long Play title converted in runs encoded side by side or in one.
struct ConvertedTitle {
    AV::EncodedAgain encoding;
    TestSupport::VideoRate rate;
    std::vector<double> meanSquares;
};

ConvertedTitle ConvertInRuns(const SideBySideCase& sideBySide, int32_t runs) {
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    std::filesystem::create_directories(folder.Path() / "disc");
    AV::FFmpeg::FFmpegConverter converter({}, {runs, kShortRun});
    ConvertedTitle title;
    const std::vector<std::string> events =
        ConversionTest::Convert(converter, ConversionTest::TaskText(sideBySide.task, output));
    EXPECT_EQ(events, std::vector<std::string>{"stop"}) << converter.lastErrorText();
    const std::string stream = AV::StagingFolder(output) + "/titleset-01.mpg";
    title.encoding = converter.lastEncodedAgain();
    title.rate = TestSupport::MeasureVideoRate(stream);
    title.meanSquares =
        TestSupport::FrameMeanSquares(stream, TestSupport::MediaClip(sideBySide.clip), kLongPlayWidth, 576);
    return title;
}

class RunsSideBySide : public ::testing::TestWithParam<SideBySideCase> {};

// A title cut into four runs at Long Play, whose first run starts with a
// full buffer and every later one with libavcodec's own start, is encoded
// as well as in one run: its average as close to the profile's, each
// stretch about as like its source, and no picture softened where one run
// softens none.
TEST_P(RunsSideBySide, EncodeAsWellAsOneRun) {
    const SideBySideCase& sideBySide = GetParam();
    const ConvertedTitle one = ConvertInRuns(sideBySide, 1);
    const ConvertedTitle four = ConvertInRuns(sideBySide, 4);
    ASSERT_EQ(four.encoding.runs, 4);
    ASSERT_EQ(one.meanSquares.size(), 300u);
    ASSERT_EQ(four.meanSquares.size(), 300u);
    EXPECT_LE(four.rate.averageBitsPerSecond, 1.03 * kLongPlayRate);
    if (sideBySide.takesTheAverage) {
        EXPECT_GE(four.rate.averageBitsPerSecond, 0.97 * kLongPlayRate);
    }
    for (const Stretch& stretch : sideBySide.stretches) {
        const auto from = static_cast<size_t>(stretch.from * 25);
        const auto to = static_cast<size_t>(stretch.to * 25);
        EXPECT_GE(TestSupport::PsnrOf(four.meanSquares, from, to),
                  TestSupport::PsnrOf(one.meanSquares, from, to) - stretch.decibels)
            << stretch.from << " to " << stretch.to << " s";
    }
    if (one.encoding.picturesSoftened == 0) {
        EXPECT_EQ(four.encoding.picturesSoftened, 0);
    }
    TestSupport::ExpectWithinDvdLimits(four.rate, sideBySide.name);
}

INSTANTIATE_TEST_SUITE_P(
    Converter, RunsSideBySide,
    ::testing::Values(
        SideBySideCase{"SteadyGrain", "grain_pal_long_play.xml", "grain.mp4", {{0, 12, 0.5}}, true},
        SideBySideCase{
            "CalmAroundABurst", "burst_pal_long_play.xml", "burst.mp4", {{0, 4, 1.0}, {6, 12, 1.0}}, false}),
    [](const ::testing::TestParamInfo<SideBySideCase>& info) { return std::string(info.param.name); });

// An encoder set, for the test, to give each run oversized pictures until
// they run the buffer dry: in every run the group where they do is encoded
// again, and what is written keeps a player's limits.
TEST(TitleRateCheck, EncodesAgainTheGroupsThatWouldRunTheBufferDry) {
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    std::filesystem::create_directories(folder.Path() / "disc");
    AV::FFmpeg::RunPlan plan{2, kShortRun};
    plan.oversized = true;
    AV::FFmpeg::FFmpegConverter converter({}, plan);
    ASSERT_EQ(ConversionTest::Convert(converter, ConversionTest::TaskText("joins_pal.xml", output)),
              std::vector<std::string>{"stop"})
        << converter.lastErrorText();

    const TestSupport::VideoRate rate =
        TestSupport::MeasureVideoRate(AV::StagingFolder(output) + "/titleset-01.mpg");
    EXPECT_EQ(rate.pictures, 300);
    TestSupport::ExpectWithinDvdLimits(rate, "oversized first encodings");
    const AV::EncodedAgain again = converter.lastEncodedAgain();
    EXPECT_GT(again.runs, 1);
    EXPECT_EQ(again.runsEncodedAgain, again.runs);
    EXPECT_GE(again.groupsEncodedAgain, again.runsEncodedAgain);
    EXPECT_GT(again.picturesEncodedAgain, again.groupsEncodedAgain);
}

// A profile whose peak rate (10 kbit/s) takes in less than even the softest
// pictures need: the title fails for its footage, saying from which second,
// and leaves nothing staged.
TEST(TitleRateCheck, FailsATitleTooBusyForItsProfile) {
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    std::filesystem::create_directories(folder.Path() / "disc");
    const std::shared_ptr<AV::Converter> converter = AV::MakeDefaultBackend()->CreateConverter();
    const ConversionTest::Events events(*converter);
    ASSERT_EQ(converter->start(ConversionTest::TaskText("starved_pal.xml", output)), AV::S_OK);
    ASSERT_TRUE(events.WaitForStop());
    EXPECT_EQ(events.ErrorCode(), AV::E_CONVERT_TOO_BUSY);
    const std::string error = converter->lastErrorText();
    EXPECT_EQ(error.rfind("at ", 0), 0u) << error;
    EXPECT_TRUE(error.ends_with(" s even softened pictures would run a DVD player's video buffer dry"))
        << error;
    EXPECT_FALSE(std::filesystem::exists(AV::StagingFolder(output) + "/titleset-01.mpg"));
}

}  // namespace
