// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/RegularFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(RegularFile, OnlyARegularFileOrALinkToOneIs) {
    const TestSupport::TempFolder folder;
    const fs::path file = folder.WriteFile("clip.mpg", "x");
    const fs::path fifo = folder.Path() / "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(file, folder.Path() / "to-file");
    fs::create_symlink(fifo, folder.Path() / "to-fifo");
    fs::create_symlink(folder.Path() / "missing", folder.Path() / "dangling");
    const struct {
        fs::path path;
        bool regular;
    } cases[] = {
        {file, true},
        {folder.Path() / "to-file", true},
        {fifo, false},
        {folder.Path() / "to-fifo", false},
        {folder.Path(), false},
        {"/dev/null", false},
        {folder.Path() / "missing", false},
        {folder.Path() / "dangling", false},
        {file.string() + "/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::RegularFile(c.path).IsOpen(), c.regular) << c.path;
}

// Once open, what the path names no longer matters: the reads, whole or as a
// stream, come from the file that was opened.
TEST(RegularFile, ReadsTheFileItOpenedWhateverThePathNamesLater) {
    const TestSupport::TempFolder folder;
    const std::string text(40000, 'x');
    const fs::path path = folder.WriteFile("page.xml", text);
    Platform::RegularFile whole(path);
    Platform::RegularFile stream(path);
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ASSERT_TRUE(whole.IsOpen());
    EXPECT_EQ(whole.Size(), text.size());
    EXPECT_EQ(whole.ReadAll(), text);
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(&stream), {}), text);
    EXPECT_FALSE(Platform::RegularFile(path).IsOpen());
}

}  // namespace
