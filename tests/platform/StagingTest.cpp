// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/Staging.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/av/TitlesetManifest.h"
#include "platform/av/dvdauthor/Dvdauthor.h"
#include "support/TempFolder.h"

namespace {

// Checks the working files of a DVD build: the staging folder beside the output folder, the
// manifest kept for each titleset, and the chapter times made from it. The staging tests put
// links, files and gaps where the folder belongs and watch that nothing outside it is touched. The
// manifest tests write one and read it back, then read damaged texts that must each be refused
// with a reason. All files lie in a temporary folder of the test's own.
TEST(Staging, LiesBesideTheOutputFolderAndIsTheUsersAlone) {
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "VIDEO_TS").string();
    const std::string staging = (folder.Path() / ".tessaly-staging").string();
    EXPECT_EQ(AV::StagingFolder(output), staging);
    // A path's parent taken plainly from "VIDEO_TS/" would be VIDEO_TS itself, and the staging
    // folder would land inside the output.
    EXPECT_EQ(AV::StagingFolder(output + "/"), staging);
    std::string why;
    ASSERT_TRUE(AV::MakeStagingFolder(output, why)) << why;
    struct stat info {};
    ASSERT_EQ(stat(staging.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Made once, found again.
    EXPECT_TRUE(AV::MakeStagingFolder(output, why)) << why;

    // What is in it goes, what a link in it leads to stays.
    const std::filesystem::path outside = folder.Path() / "outside";
    std::filesystem::create_directories(outside);
    folder.WriteFile("outside/kept.txt", "kept");
    std::filesystem::create_directory_symlink(outside, std::filesystem::path(staging) / "link");
    folder.WriteFile(".tessaly-staging/stream.mpg", "stream");
    EXPECT_TRUE(AV::removeStaging(output));
    EXPECT_FALSE(std::filesystem::exists(staging));
    EXPECT_TRUE(std::filesystem::exists(outside / "kept.txt"));
    // Nothing is left to remove by now, and that counts as success.
    EXPECT_TRUE(AV::removeStaging(output));
}

TEST(Staging, RefusesWhatIsInTheWay) {
    const TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "VIDEO_TS").string();
    const std::filesystem::path staging = AV::StagingFolder(output);
    std::string why;
    // A link to a folder, a link to nothing, a file, a missing parent.
    std::filesystem::create_directories(folder.Path() / "elsewhere");
    std::filesystem::create_directory_symlink(folder.Path() / "elsewhere", staging);
    EXPECT_FALSE(AV::MakeStagingFolder(output, why));
    EXPECT_NE(why.find(".tessaly-staging"), std::string::npos);
    // This removes the link itself, so "elsewhere" is still there for the last part of the test.
    std::filesystem::remove(staging);
    // A check that follows links finds nothing behind this one and would take the place for free.
    std::filesystem::create_symlink(folder.Path() / "nothing", staging);
    EXPECT_FALSE(AV::MakeStagingFolder(output, why));
    std::filesystem::remove(staging);
    folder.WriteFile(".tessaly-staging", "a file");
    EXPECT_FALSE(AV::MakeStagingFolder(output, why));
    // Emptied so that the reason found below can only come from the call with the missing parent.
    why.clear();
    EXPECT_FALSE(AV::MakeStagingFolder((folder.Path() / "missing" / "VIDEO_TS").string(), why));
    EXPECT_FALSE(why.empty());
    // Removing the staging folder removes a link in its place, never what it leads to.
    std::filesystem::remove(staging);
    std::filesystem::create_directory_symlink(folder.Path() / "elsewhere", staging);
    folder.WriteFile("elsewhere/kept.txt", "kept");
    EXPECT_TRUE(AV::removeStaging(output));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "elsewhere" / "kept.txt"));
}

TEST(TitlesetManifest, ComesBackAsWrittenAndRefusesDamage) {
    const TestSupport::TempFolder folder;
    AV::TitlesetManifest manifest;
    // The number goes into the file name with at least two digits: 12 gives titleset-12.xml, and 1
    // further down titleset-01.xml.
    manifest.number = 12;
    // The characters &, < and > have a meaning in XML, so the name survives only if they are
    // escaped on writing and restored on reading.
    manifest.stream = "titleset-12 & <more>.mpg";
    manifest.ntsc = true;
    manifest.wide = true;
    manifest.frames = 300;
    manifest.dvdChapterFrames = {0, 50, 103};
    // Pairs of a chapter's index and its DVD chapter, counted from 1 in the list above. They need
    // not ascend, and two may share one, as 2 and 3 do here.
    manifest.chapters = {{0, 2}, {1, 1}, {2, 3}, {3, 3}};
    std::string why;
    ASSERT_TRUE(AV::WriteTitlesetManifest(folder.Path().string(), manifest, why)) << why;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "titleset-12.xml"));
    EXPECT_EQ(AV::ReadTitlesetManifest(folder.Path().string(), 12, why), manifest) << why;
    EXPECT_FALSE(AV::ReadTitlesetManifest(folder.Path().string(), 13, why));
    EXPECT_NE(why.find("13"), std::string::npos);

    // Apart from the first, each text is well-formed XML with a single thing wrong. Frames count
    // from 0, so with 9 of them a chapter at frame 9 is already past the end; and with one DVD
    // chapter listed, number 2 does not exist.
    const struct {
        const char* what;
        const char* text;
    } damaged[] = {
        {"not XML", "<titleset"},
        {"another number",
         R"(<titleset number="2" stream="s.mpg" format="pal" aspect="4:3" frames="9"><dvdchapter frame="0"/></titleset>)"},
        {"no format",
         R"(<titleset number="1" stream="s.mpg" aspect="4:3" frames="9"><dvdchapter frame="0"/></titleset>)"},
        {"a stream elsewhere",
         R"(<titleset number="1" stream="../s.mpg" format="pal" aspect="4:3" frames="9"><dvdchapter frame="0"/></titleset>)"},
        {"no chapter at 0",
         R"(<titleset number="1" stream="s.mpg" format="pal" aspect="4:3" frames="9"><dvdchapter frame="3"/></titleset>)"},
        {"chapters out of order",
         R"(<titleset number="1" stream="s.mpg" format="pal" aspect="4:3" frames="9"><dvdchapter frame="0"/><dvdchapter frame="5"/><dvdchapter frame="4"/></titleset>)"},
        {"a chapter past the end",
         R"(<titleset number="1" stream="s.mpg" format="pal" aspect="4:3" frames="9"><dvdchapter frame="0"/><dvdchapter frame="9"/></titleset>)"},
        {"an unknown DVD chapter",
         R"(<titleset number="1" stream="s.mpg" format="pal" aspect="4:3" frames="9"><dvdchapter frame="0"/><chapter index="0" dvdchapter="2"/></titleset>)"},
        {"an index twice",
         R"(<titleset number="1" stream="s.mpg" format="pal" aspect="4:3" frames="9"><dvdchapter frame="0"/><chapter index="0" dvdchapter="1"/><chapter index="0" dvdchapter="1"/></titleset>)"},
    };
    for (const auto& d : damaged) {
        // Overwrites the text of the case before; the name has to be the one that number 1 is
        // looked up under.
        folder.WriteFile("titleset-01.xml", d.text);
        why.clear();
        EXPECT_FALSE(AV::ReadTitlesetManifest(folder.Path().string(), 1, why)) << d.what;
        EXPECT_FALSE(why.empty()) << d.what;
    }
}

TEST(TitlesetManifest, GivesDvdauthorChapterTimesNeverAfterTheirFrames) {
    AV::TitlesetManifest manifest;
    manifest.dvdChapterFrames = {0, 50, 103, 1799};
    // At 25 frames per second a frame lasts 40 ms: frame 103 begins at 4120 ms.
    EXPECT_EQ(AV::Dvdauthor::ChapterList(manifest), "0.000,2.000,4.120,71.960");
    // 30000/1001 frames per second: frame 50 begins at 1668.33 ms.
    manifest.ntsc = true;
    // Times are cut to whole milliseconds, not rounded: frame 103 begins at 3436.77 ms, and 3.437
    // would lie after it. Frame 1799 likewise begins at 60026.63 ms and gives 60.026.
    EXPECT_EQ(AV::Dvdauthor::ChapterList(manifest), "0.000,1.668,3.436,60.026");
}

}  // namespace
