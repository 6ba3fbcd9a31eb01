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
#include "support/TempFolder.h"
#include "support/VideoRate.h"

namespace {

constexpr double kRateTolerance = 0.05;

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

}  // namespace
