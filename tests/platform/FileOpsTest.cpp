// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/FileOps.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/DriveInfo.h"
#include "support/TempFolder.h"

namespace {

using Kind = Platform::FolderEntry::Kind;
namespace fs = std::filesystem;

// Runs the real file system code against a temporary folder holding a file, a folder and symbolic
// links. The first test compares a listing with what lstat would report, so a link counts as a
// link and never as its target. The second asks the drive code for the mount point above the same
// kind of folder, then for link and read-only state. Everything is made on disk first and queried
// afterwards.
TEST(SystemFileOps, ListsEntriesAsLstatSeesThem) {
    const TestSupport::TempFolder folder;
    folder.WriteFile("file", "12345");
    fs::create_directory(folder.Path() / "sub");
    fs::create_directory_symlink(folder.Path() / "sub", folder.Path() / "to-sub");
    fs::create_symlink(folder.Path() / "file", folder.Path() / "to-file");

    auto entries = Platform::SystemFileOps::Instance().List(folder.Path().string());
    ASSERT_TRUE(entries);
    // Sorting by name keeps the comparison below independent of the order in which the folder
    // hands out its entries.
    std::sort(entries->begin(), entries->end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries->size(), 4u);
    // Only the file has a size, the 5 bytes of "12345". The link to it reports 0, so neither kind
    // nor size comes from following the link.
    const std::tuple<std::string, Kind, int64_t> expected[] = {{"file", Kind::File, 5},
                                                               {"sub", Kind::Folder, 0},
                                                               {"to-file", Kind::Link, 0},
                                                               {"to-sub", Kind::Link, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*entries)[i].name, std::get<0>(expected[i]));
        EXPECT_EQ((*entries)[i].kind, std::get<1>(expected[i]));
        EXPECT_EQ((*entries)[i].size, std::get<2>(expected[i]));
    }
    // A path that is no folder gives no list at all, which differs from the empty list of an empty
    // folder.
    EXPECT_FALSE(Platform::SystemFileOps::Instance().List((folder.Path() / "file").string()));
    EXPECT_FALSE(Platform::SystemFileOps::Instance().List((folder.Path() / "missing").string()));
}

TEST(SystemDriveInfo, FindsTheMountAndLinks) {
    const TestSupport::TempFolder folder;
    fs::create_directory_symlink(folder.Path(), folder.Path() / "link");
    const Platform::SystemDriveInfo drives;

    const std::string root = drives.DriveRoot(folder.Path().string());
    ASSERT_FALSE(root.empty());
    // The root must be a prefix of the folder's path: rfind with position 0 can match only at the
    // start.
    EXPECT_EQ(folder.Path().string().rfind(root, 0), 0u);
    EXPECT_NE(drives.TypeOf(root), Platform::DriveType::NoRootDir);
    EXPECT_EQ(drives.DriveRoot("/"), "/");

    EXPECT_TRUE(drives.IsLink((folder.Path() / "link").string()));
    EXPECT_FALSE(drives.IsLink(folder.Path().string()));
    EXPECT_FALSE(drives.IsReadOnly(folder.Path().string()));
    // /proc belongs to the kernel and takes no new files, so it serves as a read-only place on
    // Linux.
    EXPECT_TRUE(drives.IsReadOnly("/proc/1"));
}

}  // namespace
