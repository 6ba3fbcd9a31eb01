// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "platform/av/Staging.h"
#include "platform/av/TitlesetManifest.h"
#include "platform/av/ffmpeg/FFmpegConverter.h"
#include "support/TempFolder.h"
#include "support/VideoRate.h"

namespace {

struct RunsCase {
    const char* name;
    const char* task;
    int64_t frames;
    int longestGroup;
    // The DVD chapters' first frames: 0 and the one at 2.8 s.
    std::vector<int64_t> chapterFrames;
    // The first frames that show the source's key frames at 1.92, 4.08 and 6 s.
    std::vector<int> runStarts;
};

void PrintTo(const RunsCase& runs, std::ostream* out) {
    *out << runs.name;
}

class TitleRuns : public ::testing::TestWithParam<RunsCase> {};

// 8 s whose key frames lie at 0, 1.92, 3.2, 4.08 and 6 s, cut into four
// runs of at least 1 s: the runs after the first start at the key frames
// next to their even shares (2, 4 and 6 s), each starting a group, and the
// title keeps every picture, its chapters and a DVD player's limits.
TEST_P(TitleRuns, StartAtTheSourcesKeyFrames) {
    const RunsCase& runs = GetParam();
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "disc" / "VIDEO_TS").string();
    std::filesystem::create_directories(folder.Path() / "disc");
    AV::FFmpeg::FFmpegConverter converter({}, {4, 1.0});
    ASSERT_EQ(ConversionTest::Convert(converter, ConversionTest::TaskText(runs.task, output)),
              std::vector<std::string>{"stop"})
        << converter.lastErrorText();

    const std::string staging = AV::StagingFolder(output);
    const ConversionTest::StreamFacts facts = ConversionTest::Probe(staging + "/titleset-01.mpg");
    for (const int start : runs.runStarts) {
        EXPECT_TRUE(std::binary_search(facts.groupStarts.begin(), facts.groupStarts.end(), start))
            << "no group starts at frame " << start;
    }
    EXPECT_TRUE(
        std::binary_search(facts.groupStarts.begin(), facts.groupStarts.end(), runs.chapterFrames[1]));
    EXPECT_LE(facts.longestGroup, runs.longestGroup);

    std::string why;
    const std::optional<AV::TitlesetManifest> manifest = AV::ReadTitlesetManifest(staging, 1, why);
    ASSERT_TRUE(manifest) << why;
    EXPECT_EQ(manifest->frames, runs.frames);
    EXPECT_EQ(manifest->dvdChapterFrames, runs.chapterFrames);
    const TestSupport::VideoRate rate = TestSupport::MeasureVideoRate(staging + "/titleset-01.mpg");
    EXPECT_EQ(rate.pictures, runs.frames);
    TestSupport::ExpectWithinDvdLimits(rate, runs.name);
}

INSTANTIATE_TEST_SUITE_P(
    Converter, TitleRuns,
    ::testing::Values(RunsCase{"Pal", "keys_pal.xml", 200, 15, {0, 70}, {48, 102, 150}},
                      // 1.92 s lies 57.54 frames in: the run starts at the next.
                      RunsCase{"Ntsc", "keys_ntsc.xml", 240, 18, {0, 84}, {58, 123, 180}}),
    [](const ::testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

}  // namespace
