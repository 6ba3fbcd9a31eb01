// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/DiscFiles.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets up an earlier disc among files with similar names, removes it and compares what is left
// with a list derived from the same table. Names sorts because a directory is read in no
// particular order, and it lists folders and links as well as files.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DiscFiles, AnEarlierDiscGoesByItsNamesAndEverythingElseStays) {
    const TestSupport::TempFolder folder;
    const fs::path output = folder.Path() / "VIDEO_TS";
    fs::create_directories(output);
    const struct {
        const char* name;
        // Whether the name counts as a disc file. The false entries come close on purpose: one or
        // three digits for the set, a letter among the digits, lower case, or something in front.
        bool disc;
    } files[] = {
        {"VIDEO_TS.IFO", true}, {"VIDEO_TS.BUP", true},   {"VIDEO_TS.VOB", true},   {"VTS_01_1.VOB", true},
        {"VTS_03_1.VOB", true}, {"VTS_04_0.IFO", true},   {"VTS_04_0.BUP", true},   {"VTS_99_", true},
        {"notes.txt", false},   {"VTS_4_0.IFO", false},   {"VTS_123_0.IFO", false}, {"vts_03_1.vob", false},
        {"VIDEO_TS", false},    {"VIDEO_TSX.IFO", false}, {"xVTS_03_1.VOB", false}, {"VTS_0A_1.VOB", false},
    };
    // The files of the new disc, which take the place of the earlier ones.
    const std::set<std::string> replaced = {"VIDEO_TS.IFO", "VTS_01_1.VOB"};
    for (const auto& file : files) folder.WriteFile(std::string("VIDEO_TS/") + file.name, "x");
    // A folder with a disc file's name stays; a link goes, what it leads to stays.
    fs::create_directory(output / "VTS_05_1.VOB");
    fs::create_directory(folder.Path() / "elsewhere");
    const std::string target = folder.WriteFile("elsewhere/VTS_06_1.VOB", "x");
    fs::create_symlink(target, output / "VTS_06_1.VOB");

    AV::RemoveEarlierDiscFiles(output.string(), replaced);

    // Begins with the folder, which is not in the table. The link is left out, so it is expected
    // to be gone.
    std::vector<std::string> left = {"VTS_05_1.VOB"};
    for (const auto& file : files) {
        EXPECT_EQ(AV::IsDiscFileName(file.name), file.disc) << file.name;
        // VTS_04_0.IFO is a disc file the new disc does not replace, so it goes; VTS_01_1.VOB is
        // in the replaced set and stays.
        if (!file.disc || replaced.count(file.name) != 0) left.push_back(file.name);
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(output), left);
    EXPECT_TRUE(fs::exists(target));
}

}  // namespace
