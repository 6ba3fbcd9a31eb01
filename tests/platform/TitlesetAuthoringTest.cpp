// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Titles converted and authored with dvdauthor, as a build of titles without
// menus makes them, read back through libdvdread and libdvdnav.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "platform/av/Converter.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "platform/av/TitlesetManifest.h"
#include "support/DiscTestSupport.h"
#include "support/TempFolder.h"

namespace {

using ConversionTest::TaskText;

class TitlesetAuthoring : public ::testing::Test {
protected:
    TitlesetAuthoring() {
        std::filesystem::create_directories(Disc());
        fConverter->setAuthorTitleSet(true);
    }
    std::string Disc() const { return (fFolder.Path() / "disc").string(); }
    std::string Output() const { return Disc() + "/VIDEO_TS"; }
    // Converts and authors the task; the events it raised other than progress.
    std::vector<std::string> Author(const std::string& task) {
        return ConversionTest::Convert(*fConverter, TaskText(task, Output()));
    }

    TestSupport::TempFolder fFolder;
    std::shared_ptr<AV::Converter> fConverter = AV::MakeDefaultBackend()->CreateConverter();
};

TEST_F(TitlesetAuthoring, ChaptersStartOnTheirFrames) {
    // Chapters at 0, 2000, 2100.5 (written "2100,5"), 4120, 4000 and 9000 ms
    // of two 3 s pieces joined by a 100 ms cross-fade: 5.9 s, 148 frames.
    ASSERT_EQ(Author("chapters.xml"), (std::vector<std::string>{"stop"})) << fConverter->lastErrorText();
    std::string why;
    const std::optional<AV::TitlesetManifest> manifest =
        AV::ReadTitlesetManifest(AV::StagingFolder(Output()), 1, why);
    ASSERT_TRUE(manifest) << why;
    EXPECT_EQ(manifest->frames, 148);
    // 2000 and 2100.5 share a chapter, as 4120 and 4000 do; 9000 lies past
    // the end and lands on the last frame.
    EXPECT_EQ(manifest->dvdChapterFrames, (std::vector<int64_t>{0, 50, 103, 147}));
    EXPECT_EQ(manifest->chapters, (std::map<int32_t, int32_t>{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
    // The authored title set holds the stream; staging keeps only the manifest.
    EXPECT_FALSE(std::filesystem::exists(AV::StagingFolder(Output()) + "/" + manifest->stream));

    const std::vector<DiscTest::Title> titles = DiscTest::ReadTitles(Disc());
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].titleSet, 1);
    EXPECT_NEAR(titles[0].length, 5900, 40);
    const std::vector<double> starts = {0, 2000, 4120, 5880};
    ASSERT_EQ(titles[0].chapterStarts.size(), starts.size());
    for (size_t chapter = 0; chapter < starts.size(); ++chapter)
        EXPECT_NEAR(titles[0].chapterStarts[chapter], starts[chapter], 20) << chapter;
}

TEST_F(TitlesetAuthoring, TitleSetsBecomeTitlesThatEachEndPlayback) {
    // Set 2 cannot come before set 1: refused, and nothing is left behind.
    ASSERT_EQ(Author("titles_two.xml"), (std::vector<std::string>{"error", "stop"}));
    EXPECT_FALSE(fConverter->lastErrorText().empty());
    EXPECT_FALSE(std::filesystem::exists(Output() + "/VTS_02_0.IFO"));

    ASSERT_EQ(Author("titles_one.xml"), (std::vector<std::string>{"stop"})) << fConverter->lastErrorText();
    ASSERT_EQ(Author("titles_two.xml"), (std::vector<std::string>{"stop"})) << fConverter->lastErrorText();
    const std::vector<DiscTest::Title> titles = DiscTest::ReadTitles(Disc());
    ASSERT_EQ(titles.size(), 2u);
    for (int title = 0; title < 2; ++title) {
        EXPECT_EQ(titles[title].titleSet, title + 1);
        EXPECT_EQ(titles[title].chapterStarts.size(), 2u) << title;
        EXPECT_NEAR(titles[title].length, 1000, 40) << title;
    }
    EXPECT_NEAR(titles[0].chapterStarts[1], 480, 20);
    EXPECT_NEAR(titles[1].chapterStarts[1], 600, 20);

    // The disc starts title 1 and stops at its end; title 2 plays on its own.
    using Passed = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(DiscTest::Play(Disc()), (Passed{{1, 1}, {1, 2}}));
    EXPECT_EQ(DiscTest::Play(Disc(), 2), (Passed{{2, 1}, {2, 2}}));
}

TEST_F(TitlesetAuthoring, TheFirstTitleSetTakesThePlaceOfAnEarlierDisc) {
    // A disc of three title sets, and the user's notes beside it.
    std::filesystem::create_directories(Output());
    for (const char* name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_1.VOB", "VTS_02_0.IFO",
                             "VTS_03_0.BUP", "VTS_03_1.VOB", "notes.txt"})
        fFolder.WriteFile(std::string("disc/VIDEO_TS/") + name, "earlier");
    ASSERT_EQ(Author("titles_one.xml"), (std::vector<std::string>{"stop"})) << fConverter->lastErrorText();
    ASSERT_EQ(DiscTest::ReadTitles(Disc()).size(), 1u);
    for (const auto& entry : std::filesystem::directory_iterator(Output())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.starts_with("VIDEO_TS.") || name.starts_with("VTS_01_") || name == "notes.txt")
            << name;
    }
    EXPECT_TRUE(std::filesystem::exists(Output() + "/notes.txt"));
}

}  // namespace
