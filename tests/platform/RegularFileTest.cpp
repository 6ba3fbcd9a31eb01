// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/RegularFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <ios>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Links are followed, so a link counts as what it leads to: the one to the clip opens, the one to
// the FIFO does not. A path that cannot be resolved is simply not open.
TEST(RegularFile, OnlyARegularFileOrALinkToOneIs) {
    const TestSupport::TempFolder folder;
    const fs::path file = folder.WriteFile("clip.mpg", "x");
    const fs::path fifo = folder.Path() / "fifo.png";
    // Nobody ever writes to this FIFO. A plain blocking open for reading would wait for a writer,
    // so such an open would hang the test here instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(file, folder.Path() / "to-file");
    fs::create_symlink(fifo, folder.Path() / "to-fifo");
    // A symbolic link can be made without its target, which gives a name that exists in the folder
    // but leads nowhere.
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
    // Both objects must be opened before the path is removed: on POSIX systems an unlinked file
    // stays readable through descriptors already open. Two are needed because each is read to its
    // end in a different way.
    Platform::RegularFile stream(path);
    fs::remove(path);
    // The FIFO takes over the old name, so a read that went back to the path would not find the
    // text.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ASSERT_TRUE(whole.IsOpen());
    EXPECT_EQ(whole.Size(), text.size());
    EXPECT_EQ(whole.ReadAll(), text);
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(&stream), {}), text);
    // A fresh open goes by what the path names now, which is the FIFO.
    EXPECT_FALSE(Platform::RegularFile(path).IsOpen());
}

// As a stream the file tells where its reading stands, also after a byte
// put back, and reads on from wherever it is sent.
TEST(RegularFile, TellsAndSeeksItsReadingPosition) {
    const TestSupport::TempFolder folder;
    std::string text;
    // The letters repeat every 26 bytes, so a byte tells its position within the alphabet: 20000 %
    // 26 is 6, a 'g'. A constant text would hide a seek that landed a few bytes off.
    for (int i = 0; text.size() < 40000; ++i) text += static_cast<char>('a' + i % 26);
    Platform::RegularFile file(folder.WriteFile("text.rtf", text));
    ASSERT_TRUE(file.IsOpen());
    const auto tell = [&file] {
        // Moving by 0 from the current position changes nothing and returns where the reading
        // stands.
        return static_cast<long>(file.pubseekoff(0, std::ios_base::cur, std::ios_base::in));
    };
    EXPECT_EQ(tell(), 0);
    for (int i = 0; i < 5; ++i) file.sbumpc();
    file.sungetc();
    EXPECT_EQ(tell(), 4);
    // The seeks go forwards, far back, to the last byte and to the end itself, which is a valid
    // position with nothing left to read. A position before the start is refused with -1.
    const struct {
        long position;
        long expected;
    } seeks[] = {{20000, 20000}, {3, 3}, {39999, 39999}, {40000, 40000}, {-1, -1}};
    for (const auto& seek : seeks) {
        SCOPED_TRACE(seek.position);
        EXPECT_EQ(static_cast<long>(file.pubseekpos(seek.position, std::ios_base::in)), seek.expected);
        // A refused seek leaves no position to compare, so the reads below are skipped.
        if (seek.expected < 0) continue;
        EXPECT_EQ(tell(), seek.position);
        const int next = file.sbumpc();
        if (seek.position < static_cast<long>(text.size()))
            EXPECT_EQ(next, static_cast<unsigned char>(text[static_cast<size_t>(seek.position)]));
        else
            EXPECT_EQ(next, std::char_traits<char>::eof());
    }
    // Two bytes before the end of 40000 is 39998, and the byte read there must be the last but
    // one.
    EXPECT_EQ(static_cast<long>(file.pubseekoff(-2, std::ios_base::end, std::ios_base::in)), 39998);
    EXPECT_EQ(file.sbumpc(), static_cast<unsigned char>(text[39998]));
    // The file has a reading position only, so asking for the writing position fails even with an
    // offset of 0.
    EXPECT_EQ(static_cast<long>(file.pubseekoff(0, std::ios_base::cur, std::ios_base::out)), -1);
}

}  // namespace
