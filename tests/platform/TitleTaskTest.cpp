// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/TitleTask.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"

namespace {

using AV::FFmpeg::ChapterPlacement;
using AV::FFmpeg::PlaceChapters;
using AV::FFmpeg::PlanGroups;

// Checks how a title's task is read and how its pictures are divided for a DVD. Chapter points in
// milliseconds become frames at which DVD chapters start, and such frames in turn are fixed points
// for planning the groups of pictures. The last test joins the groups to a model of how the muxer
// starts VOBUs, since a chapter is only reachable where a VOBU begins. The minimum VOBU length, 10
// frames for PAL and 12 for NTSC, therefore matters both when chapters are placed and when groups
// are planned.
TEST(TitleTask, ChapterPointsLandOnDvdChapters) {
    const struct {
        const char* what;
        std::vector<double> times;
        bool ntsc;
        // Begins with 0 in each case, even when there are no points.
        std::vector<int64_t> dvdChapterFrames;
        // From a point's place in the list to its DVD chapter, counted from 1. A point merged into
        // a near one gets no entry and takes no number: of 4000, 1000, 1200 and 0, the 1200 drops
        // out, so 0 has place 2 and maps to chapter 1.
        std::map<int32_t, int32_t> chapters;
    } cases[] = {
        {"none", {}, false, {0}, {}},
        {"list order is not time order",
         {4000, 1000, 1200, 0},
         false,
         {0, 25, 100},
         {{0, 3}, {1, 2}, {2, 1}}},
        {"before the start and past the end", {-500, 60000}, false, {0, 149}, {{0, 1}, {1, 2}}},
        // Each point is near one before it, so 1800 joins the chapter of 1000.
        {"a chain of near points", {1000, 1250, 1500, 1800}, false, {0, 25}, {{0, 2}}},
        // 1000 and 1350 ms are apart as chapter points, but 9 frames are no VOBU.
        {"closer than a VOBU", {1000, 1350, 200}, false, {0, 25}, {{0, 2}, {1, 2}, {2, 1}}},
        {"an NTSC VOBU is 12 frames", {1000, 1350}, true, {0, 30}, {{0, 2}, {1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double rate = c.ntsc ? 30000.0 / 1001.0 : 25.0;
        // With 150 frames the last is 149, where a point past the end lands. 1000 and 1350 ms fall
        // on frames 25 and 34 in PAL, 9 apart, and on 30 and 40 in NTSC, 10 apart, both less than
        // a VOBU.
        const ChapterPlacement placement = PlaceChapters(c.times, 150, rate, c.ntsc ? 12 : 10);
        EXPECT_EQ(placement.dvdChapterFrames, c.dvdChapterFrames);
        EXPECT_EQ(placement.chapters, c.chapters);
    }
}

TEST(TitleTask, ReadsItsSourcesFromTheTextOnceInTheDvdForm) {
    const struct {
        const char* task;
        // One fade for each source piece, in order, so the length of the list also checks the
        // number of pieces.
        std::vector<double> fades;
        int32_t height;
        int32_t aspectX;
        double frameRate;
        int32_t channels;
    } cases[] = {
        {"chapters.xml", {0, 100}, 576, 4, 25.0, 2},
        {"hd_pal_wide.xml", {0}, 576, 16, 25.0, 2},
        {"ntsc_44k.xml", {0}, 480, 4, 30000.0 / 1001.0, 2},
        {"surround.xml", {0}, 576, 4, 25.0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        const std::string text = ConversionTest::TaskText(c.task, "/nowhere/VIDEO_TS");
        // The counter keeps growing from case to case, so only the difference across the one call
        // tells how often the text was parsed.
        const int64_t parsed = AV::FFmpeg::DescriptionTextsParsed();
        std::string why;
        const std::optional<AV::FFmpeg::TitleTask> task = AV::FFmpeg::ReadTitleTask(text, why);
        ASSERT_TRUE(task) << why;
        EXPECT_EQ(AV::FFmpeg::DescriptionTextsParsed() - parsed, 1);
        const AV::FFmpeg::SourceDescription& source = task->source;
        std::vector<double> fades;
        for (const AV::FFmpeg::SourcePiece& piece : source.pieces) fades.push_back(piece.fade);
        EXPECT_EQ(fades, c.fades);
        EXPECT_NE(text.find(source.pieces.front().path), std::string::npos);
        EXPECT_EQ(source.video.Width, 720);
        EXPECT_EQ(source.video.Height, c.height);
        EXPECT_EQ(source.video.AspectRatioX, c.aspectX);
        EXPECT_EQ(source.video.AspectRatioY, c.aspectX == 16 ? 9 : 3);
        // Compared exactly, so the NTSC rate has to be the quotient 30000 / 1001 and not a rounded
        // 29.97.
        EXPECT_EQ(source.video.FrameRate, c.frameRate);
        EXPECT_EQ(source.video.ColorSpace, AV::ColorSpaceI420);
        EXPECT_EQ(source.audio.SampleRate, 48000);
        EXPECT_EQ(source.audio.SampleSize, 16);
        EXPECT_EQ(source.audio.Channels, c.channels);
    }
}

// Where the DVD muxer starts VOBUs: at a group's first picture that lies at
// least a VOBU after the start of the last one.
std::vector<int64_t> VobuStarts(const std::vector<int64_t>& groups, int32_t minVobuFrames) {
    // With groups at 0, 8, 15 and 25 and a minimum of 10, the result is 0, 15 and 25: the group at
    // 8 stays inside the first VOBU, and 15 is measured from 0, not from 8.
    std::vector<int64_t> vobus;
    for (const int64_t start : groups) {
        if (vobus.empty() || start - vobus.back() >= minVobuFrames) vobus.push_back(start);
    }
    return vobus;
}

TEST(TitleTask, EveryChapterStartsAVobuAndNoGroupIsTooLong) {
    for (const bool ntsc : {false, true}) {
        const int32_t longest = ntsc ? 18 : 15;
        const int32_t vobu = ntsc ? 12 : 10;
        // Chapter gaps of every length a VOBU allows, up to several groups.
        for (int64_t gap = vobu; gap <= 4 * longest; ++gap) {
            SCOPED_TRACE(::testing::Message() << (ntsc ? "NTSC" : "PAL") << " gap " << gap);
            // The second gap is one frame longer than the first, so each round tries two
            // neighbouring lengths.
            const std::vector<int64_t> chapters = {0, gap, 2 * gap + 1};
            // Leaves gap + 6 frames after the last chapter; at a gap of 10 that is 16, already too
            // long for one PAL group.
            const int64_t frames = 3 * gap + 7;
            const std::vector<int64_t> groups = PlanGroups(frames, chapters, longest);
            ASSERT_TRUE(std::is_sorted(groups.begin(), groups.end()));
            ASSERT_EQ(groups.front(), 0);
            for (size_t g = 0; g < groups.size(); ++g) {
                const int64_t end = g + 1 < groups.size() ? groups[g + 1] : frames;
                // Sorted starts may still repeat; this rules out empty groups.
                EXPECT_GT(end - groups[g], 0);
                EXPECT_LE(end - groups[g], longest);
            }
            const std::vector<int64_t> vobus = VobuStarts(groups, vobu);
            // Starting a group at the chapter is not enough. For a PAL gap of 16, a cut at 15
            // would start a VOBU there and leave the chapter at 16 without one, while a cut at 8
            // starts none and the chapter gets its own.
            for (const int64_t chapter : chapters)
                EXPECT_TRUE(std::binary_search(vobus.begin(), vobus.end(), chapter)) << chapter;
        }
    }
}

}  // namespace
