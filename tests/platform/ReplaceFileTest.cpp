// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/NothingWritten.h"
#include "support/TempFolder.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t Mode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(ReplaceFile, WritesNewFilesWithTheUsualPermissionsAndKeepsThoseOfAReplacedOne) {
    TestSupport::TempFolder folder;
    const std::filesystem::path fresh = folder.Path() / "fresh.dvdprj";
    const mode_t mask = umask(022);
    ASSERT_TRUE(Platform::ReplaceFile(fresh, "one"));
    EXPECT_EQ(Read(fresh), "one");
    EXPECT_EQ(Mode(fresh), 0644u);

    const std::filesystem::path shared = folder.Path() / "shared.dvdprj";
    ASSERT_TRUE(Platform::ReplaceFile(shared, "old"));
    ASSERT_EQ(chmod(shared.c_str(), 0664), 0);
    ASSERT_TRUE(Platform::ReplaceFile(shared, "new"));
    umask(mask);
    EXPECT_EQ(Read(shared), "new");
    EXPECT_EQ(Mode(shared), 0664u);
    // Nothing is left beside the files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

// The temporary file's name does not grow with the target's, so a name as
// long as the file system takes is written and replaced, and a failed write
// still leaves nothing beside it.
TEST(ReplaceFile, SavesNamesAsLongAsTheFileSystemTakes) {
    TestSupport::TempFolder folder;
    const std::string plain(255, 'n');
    std::string accented;
    while (accented.size() + 2 <= 248) accented += "\xC3\xA9";
    accented += ".dvdprj";
    for (const std::string& name : {plain, accented}) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        const std::filesystem::path path = folder.Path() / name;
        ASSERT_TRUE(Platform::ReplaceFile(path, "old"));
        ASSERT_TRUE(Platform::ReplaceFile(path, "new"));
        EXPECT_EQ(Read(path), "new");
        {
            const TestSupport::NothingWritten nothing(0);
            EXPECT_FALSE(Platform::ReplaceFile(path, "lost"));
        }
        EXPECT_EQ(Read(path), "new");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
        std::filesystem::remove(path);
    }

    // One byte more than the file system takes says why.
    std::error_code error;
    EXPECT_FALSE(Platform::ReplaceFile(folder.Path() / (plain + "n"), "text", error));
    EXPECT_EQ(error, std::errc::filename_too_long);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0);
}

TEST(ReplaceFile, FailsIntoAMissingFolder) {
    TestSupport::TempFolder folder;
    const std::filesystem::path missing = folder.Path() / "gone" / "x.dvdprj";
    EXPECT_FALSE(Platform::ReplaceFile(missing, "text"));
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

// A write that neither writes nor says why must not pass on an errno left
// by some earlier call, nor none at all.
TEST(ReplaceFile, AWriteOfNothingIsAnInputOutputError) {
    TestSupport::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "x.dvdprj";
    ASSERT_TRUE(Platform::ReplaceFile(path, "old"));
    for (const int stale : {0, EEXIST}) {
        SCOPED_TRACE(stale);
        std::error_code error;
        {
            const TestSupport::NothingWritten nothing(stale);
            EXPECT_FALSE(Platform::ReplaceFile(path, "new", error));
        }
        EXPECT_EQ(error, std::errc::io_error);
        EXPECT_EQ(Read(path), "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    }
}

}  // namespace
