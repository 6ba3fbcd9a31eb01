// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/VersionInfo.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

using ZEZEVIVE::FileVersion;
using ZEZEVIVE::GetVersionInfo;

const std::string kSelf = std::filesystem::read_symlink("/proc/self/exe").string();

TEST(VersionInfo, ReadsTheBlockOfThisExecutable) {
    const std::pair<const char*, std::string> cases[] = {
        {"ProductName", "Tessaly"},
        {"CompanyName", "VELTRIX"},
        {"FileDescription", "Tessaly DVD authoring"},
        {"LegalCopyright", "2026 The Tessaly developers"},
        {"InternalName", "utils_tests"},
        {"OriginalFileName", "utils_tests"},
        {"LegalTrademarks", ""},
        {"Comments", ""},
        {"Language", "English"},
        {"fileversion", "0.0.0.0"},
        {"Translation", "0.0.0.0"},
        {"", "0.0.0.0"},
    };
    for (const auto& [key, value] : cases) EXPECT_EQ(GetVersionInfo(kSelf, key), value) << key;

    const std::string version = FileVersion(kSelf);
    EXPECT_EQ(GetVersionInfo(kSelf, "ProductVersion"), version);
    EXPECT_EQ(FileVersion(kSelf, 2), TESSALY_PROJECT_VERSION);
    // Searching backwards from position 0 tests for a prefix. The added dot keeps 1.2.3 from
    // matching 1.2.30.
    EXPECT_EQ(version.rfind(FileVersion(kSelf, 3) + ".", 0), 0u) << version;
    EXPECT_EQ(FileVersion(kSelf, 4), version);
    EXPECT_EQ(FileVersion(kSelf, 1), version.substr(0, version.find('.')));
}

// Blocks are put together at run time: a whole block in this file's text
// would be found in the test program before its own.
std::string Block(const std::string& lines) {
    return std::string("Tessaly") + "VersionBlock/1\n" + lines;
}

TEST(VersionInfo, ReadsTheBlockOfAnyFile) {
    const TestSupport::TempFolder folder;
    // The literal is split after \x7F because E is a hex digit and would be read as part of the
    // escape.
    const std::string german =
        folder.WriteFile("german.bin", std::string("\x7F"
                                                   "ELF",
                                                   4) +
                                           Block("Translation=04070000\n04070000\\FileVersion=2.10.3.7\n") +
                                           std::string(1, '\0') + "rest of the file");
    // The language comes from the Translation line; the block has no Language key.
    EXPECT_EQ(GetVersionInfo(german, "Language"), "German ");
    EXPECT_EQ(GetVersionInfo(german, "FileVersion"), "2.10.3.7");
    EXPECT_EQ(GetVersionInfo(german, "ProductName"), "0.0.0.0");
    EXPECT_EQ(FileVersion(german, 1), "2");
    EXPECT_EQ(FileVersion(german, 3), "2.10.3");
}

TEST(VersionInfo, GivesNothingForFilesWithoutAWholeBlock) {
    const TestSupport::TempFolder folder;
    // The explicit length is needed because the text would otherwise end at its first zero byte.
    const std::string plain = folder.WriteFile("plain.bin", std::string("MZ\0\0 not a program", 19));
    // Without the closing zero byte even the complete Translation line must not count.
    const std::string cut =
        folder.WriteFile("cut.bin", Block("Translation=040904b0\n040904b0\\ProductName=Tess"));
    // This block is closed but names no translation, so its ProductName is not found.
    const std::string untranslated =
        folder.WriteFile("untranslated.bin", Block("040904b0\\ProductName=Tessaly\n") + std::string(1, '\0'));
    const std::string empty = folder.WriteFile("empty.bin", "");
    for (const std::string& path :
         {plain, cut, untranslated, empty, folder.Path().string(), folder.Path().string() + "/missing"}) {
        EXPECT_EQ(GetVersionInfo(path, "ProductName"), "0.0.0.0") << path;
        EXPECT_EQ(GetVersionInfo(path, "Language"), "0.0.0.0") << path;
        EXPECT_EQ(FileVersion(path, 2), "0.0") << path;
    }
}

}  // namespace
