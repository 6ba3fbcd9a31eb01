// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Staging.h"
#include "platform/av/dvdauthor/Dvdauthor.h"
#include "platform/av/ffmpeg/FFmpegConverter.h"
#include "support/TempFolder.h"
#include "support/VideoRate.h"

namespace {

constexpr double kRateTolerance = 0.05;
// The peak rate Best Quality streams declared before their peak was held
// under 9.8 Mbit in every second: 9.5 Mbit/s less 192 kbit/s of sound.
constexpr int64_t kFormerPeak = 9308000;
// Runs this short make many joins in a small clip.
constexpr double kShortRun = 3.0;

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
// the title's VOB keeps a DVD player's limits with one run as with four, by
// what it declares and in a 224 KiB buffer filled at the former peak rate.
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

    const std::string vob = output + "/VTS_01_1.VOB";
    const TestSupport::VideoRate declared = TestSupport::MeasureVideoRate(vob);
    EXPECT_EQ(declared.streams, 1);
    EXPECT_EQ(declared.declaredMaxBitsPerSecond, join.peak);
    EXPECT_EQ(declared.declaredBufferBits, AV::kDvdVbvBits);
    TestSupport::ExpectWithinDvdLimits(declared, join.name);
    const TestSupport::VideoRate player = TestSupport::MeasureVideoRateAt(vob, kFormerPeak, AV::kDvdVbvBits);
    EXPECT_EQ(player.underflows, 0) << "lowest fill " << player.lowestBufferBits << " bits";
}

INSTANTIATE_TEST_SUITE_P(Converter, TitleJoins,
                         ::testing::Values(JoinCase{"PalFourRuns", "joins_pal.xml", 4, 8296800},
                                           JoinCase{"PalOneRun", "joins_pal.xml", 1, 8296800},
                                           JoinCase{"NtscFourRuns", "joins_ntsc.xml", 4, 8231200},
                                           JoinCase{"NtscOneRun", "joins_ntsc.xml", 1, 8231200}),
                         [](const ::testing::TestParamInfo<JoinCase>& info) {
                             return std::string(info.param.name);
                         });

// A profile whose peak rate (100 kbit/s) noisy pictures overdraw even at
// the coarsest quantiser: the title fails, saying when and by how much,
// and leaves nothing staged.
TEST(TitleRateCheck, FailsATitleThatWouldStallAPlayer) {
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    std::filesystem::create_directories(folder.Path() / "disc");
    const std::shared_ptr<AV::Converter> converter = AV::MakeDefaultBackend()->CreateConverter();
    EXPECT_EQ(ConversionTest::Convert(*converter, ConversionTest::TaskText("starved_pal.xml", output)),
              (std::vector<std::string>{"error", "stop"}));
    const std::string error = converter->lastErrorText();
    EXPECT_EQ(error.rfind("the title's video breaks a DVD player's limits: at ", 0), 0u) << error;
    EXPECT_NE(error.find(" s the video buffer runs "), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(AV::StagingFolder(output) + "/titleset-01.mpg"));
}

}  // namespace
