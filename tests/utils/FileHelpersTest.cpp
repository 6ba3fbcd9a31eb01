// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/FileHelpers.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeFileOps.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace ZEZEVIVE;

// root/            a.txt
// root/.hidden/    b.txt
// root/sub/        c.txt
// root/sub/deeper/ d.txt
// root/link-out -> outside/ (with keep.txt)
// root/cycle/loop -> root/
class Tree : public ::testing::Test {
protected:
    // Also called from a test to rebuild the tree. Creating a link fails if its name is taken, so
    // the root must be empty or gone by then.
    void SetUp() override {
        fs::create_directories(Root() / ".hidden");
        fs::create_directories(Root() / "sub" / "deeper");
        fs::create_directories(Root() / "cycle");
        fs::create_directories(Outside());
        // The four sizes under the root add up to 10 + 20 + 30 + 40 = 100, the total the size
        // checks expect. Following link-out would add the 5 bytes of keep.txt.
        Write(Root() / "a.txt", 10);
        Write(Root() / ".hidden" / "b.txt", 20);
        Write(Root() / "sub" / "c.txt", 30);
        Write(Root() / "sub" / "deeper" / "d.txt", 40);
        Write(Outside() / "keep.txt", 5);
        fs::create_directory_symlink(Outside(), Root() / "link-out");
        // This link points back at its own ancestor, so a walk that follows links would go round
        // in circles.
        fs::create_directory_symlink(Root(), Root() / "cycle" / "loop");
    }

    static void Write(const fs::path& path, size_t bytes) { std::ofstream(path) << std::string(bytes, 'x'); }
    fs::path Root() const { return fTemp.Path() / "root"; }
    fs::path Outside() const { return fTemp.Path() / "outside"; }
    std::string RootText() const { return Root().string(); }

    TestSupport::TempFolder fTemp;
};

TEST_F(Tree, DeleteDirectoryEmptiesOrRemovesTheFolderButNeverFollowsLinks) {
    // With true the folder itself stays and just its contents go; with false, below, it goes too.
    // A trailing slash makes no difference.
    EXPECT_TRUE(DeleteDirectory(RootText() + "/", true));
    EXPECT_TRUE(fs::is_directory(Root()));
    EXPECT_TRUE(fs::is_empty(Root()));
    EXPECT_TRUE(fs::exists(Outside() / "keep.txt"));

    // Builds the tree again for the second half; this works because the links were deleted with
    // the rest.
    SetUp();
    EXPECT_TRUE(DeleteDirectory(RootText(), false));
    EXPECT_FALSE(fs::exists(Root()));
    EXPECT_TRUE(fs::exists(Outside() / "keep.txt"));
}

// One file that cannot be removed must not stop the work: its siblings still go, and the result is
// false.
TEST_F(Tree, DeleteDirectoryTriesEverythingAndReportsAFailure) {
    TestSupport::FakeFileOps ops;
    ops.failing = {(Root() / "sub" / "c.txt").string()};
    EXPECT_FALSE(DeleteDirectory(RootText(), false, ops));
    EXPECT_TRUE(fs::exists(Root() / "sub" / "c.txt"));
    // symlink_status looks at the link itself. Following it instead would call a link with a
    // missing target gone although it is still there.
    for (const char* gone : {"a.txt", ".hidden", "sub/deeper", "link-out", "cycle"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(Root() / gone))) << gone;
    EXPECT_TRUE(fs::exists(Outside() / "keep.txt"));
}

TEST_F(Tree, DeleteDirectoryOfNothing) {
    // A missing folder is already as wanted, so this counts as success.
    EXPECT_TRUE(DeleteDirectory((Root() / "missing").string(), false));
    // A file is not a folder to empty.
    EXPECT_FALSE(DeleteDirectory((Root() / "a.txt").string(), false));
    EXPECT_TRUE(fs::exists(Root() / "a.txt"));
}

// Asks nothing of the real file system and records what it is asked.
class RecordingFileOps : public Platform::FileOps {
public:
    // Returning nullopt says that the folder could not be listed, which differs from an empty
    // list.
    std::optional<std::vector<Platform::FolderEntry>> List(const std::string& folder) override {
        asked.push_back("list " + folder);
        return std::nullopt;
    }
    bool RemoveFile(const std::string& path) override {
        asked.push_back("remove " + path);
        return false;
    }
    bool RemoveFolder(const std::string& path) override {
        asked.push_back("rmdir " + path);
        return false;
    }
    std::vector<std::string> asked;
};

// An empty name must reach the file system as it is. Were a slash added before listing, the calls
// would work on the root of the disk.
TEST(FileHelpers, AnEmptyFolderNameIsNeverTheRoot) {
    RecordingFileOps ops;
    // A folder that cannot be listed here ends as success with nothing removed.
    EXPECT_TRUE(DeleteDirectory("", false, ops));
    EXPECT_EQ(FileCount("", true, ops), 0);
    EXPECT_EQ(DirectorySize("", ops), 0);
    // One listing each from the three calls, with an empty path, and no removal at all.
    EXPECT_EQ(ops.asked, (std::vector<std::string>{"list ", "list ", "list "}));
}

TEST_F(Tree, CountersCountLinksAsEntries) {
    // Folders are not counted, but a link to a folder is.
    EXPECT_EQ(FileCount(RootText(), false), 2);  // a.txt, link-out
    // Four files and the two links, link-out and loop, each counted once and not entered.
    EXPECT_EQ(FileCount(RootText() + "/", true), 6);
    EXPECT_EQ(FileCount((Root() / "missing").string(), true), 0);
    // The links add nothing to the sum of the four files.
    EXPECT_EQ(DirectorySize(RootText()), 100);
    EXPECT_FALSE(IsDirectoryEmpty(RootText()));
    // The folder holds nothing but a link, and that is enough to make it not empty.
    EXPECT_FALSE(IsDirectoryEmpty((Root() / "cycle").string()));
    // A missing folder counts as empty, so this result does not prove that the folder exists.
    EXPECT_TRUE(IsDirectoryEmpty((Root() / "missing").string()));
    // A hidden folder with no files in it still makes its parent not empty.
    fs::create_directories(Root() / "empty" / ".cache");
    EXPECT_FALSE(IsDirectoryEmpty((Root() / "empty").string()));
    EXPECT_TRUE(IsDirectoryEmpty((Root() / "empty" / ".cache").string()));
}

TEST_F(Tree, CopyDirectoryCopiesLinksAsLinks) {
    // None of these folders exists yet, so the copy has to make the parents as well.
    const fs::path copy = fTemp.Path() / "copy" / "of" / "root";
    EXPECT_TRUE(CopyDirectory(RootText(), copy.string(), nullptr, nullptr, 0));
    EXPECT_EQ(FileCount(copy.string(), true), 6);
    EXPECT_EQ(DirectorySize(copy.string()), 100);
    EXPECT_TRUE(fs::is_symlink(copy / "cycle" / "loop"));
    // The link keeps its original target, so the copy still points at the outside folder and not
    // at a copy of it.
    EXPECT_EQ(fs::read_symlink(copy / "link-out"), Outside());
    EXPECT_EQ(fs::file_size(copy / ".hidden" / "b.txt"), 20u);

    // The target now exists from the first copy. With the flag that is a failure; without it, on
    // the next line, files and links are replaced.
    EXPECT_FALSE(CopyDirectory(RootText(), copy.string(), nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS));
    EXPECT_TRUE(CopyDirectory(RootText(), copy.string(), nullptr, nullptr, 0));
    EXPECT_FALSE(CopyDirectory((Root() / "missing").string(), copy.string(), nullptr, nullptr, 0));
    // A file stands where the target folder should be, so the copy fails.
    EXPECT_FALSE(CopyDirectory(RootText(), (Root() / "a.txt").string(), nullptr, nullptr, 0));
}

TEST(FileHelpers, CopyDirectoryReportsTheWholeTree) {
    const TestSupport::TempFolder folder;
    fs::create_directories(folder.Path() / "from" / "sub");
    for (const char* name : {"from/one", "from/two", "from/sub/three"}) folder.WriteFile(name, "0123456789");
    std::vector<int64_t> totals;
    std::vector<int64_t> transferred;
    // The total is known from the first report, 3 files of 10 bytes making 30, and done runs on
    // across files instead of starting again for each.
    const CopyProgress progress = [&](int64_t total, int64_t done) {
        totals.push_back(total);
        transferred.push_back(done);
    };
    EXPECT_TRUE(CopyDirectory((folder.Path() / "from").string(), (folder.Path() / "to").string(), progress,
                              nullptr, 0));
    // Stops the test when no progress was reported, since back() on an empty vector below would be
    // undefined.
    ASSERT_FALSE(totals.empty());
    for (const int64_t total : totals) EXPECT_EQ(total, 30);
    EXPECT_TRUE(std::is_sorted(transferred.begin(), transferred.end()));
    EXPECT_EQ(transferred.back(), 30);
    EXPECT_EQ(FileCount((folder.Path() / "to").string(), true), 3);
}

TEST(FileHelpers, ACancelledOrFailedCopyLeavesNoPartialFile) {
    const TestSupport::TempFolder folder;
    fs::create_directory(folder.Path() / "from");
    // 3 << 20 is 3145728 bytes, so that progress is reported while part of the file is still to
    // come.
    const std::string big = folder.WriteFile("from/big", std::string(3 << 20, 'b'));
    const std::string old = folder.WriteFile("old", "the old contents");
    std::atomic<bool> cancel = false;
    // A report of 0 bytes is ignored, so the cancel comes after some data has been written. It
    // sets the same flag that the copy is given to watch.
    const CopyProgress cancelAfterOneChunk = [&](int64_t, int64_t done) {
        if (done > 0) cancel = true;
    };

    // The target already exists, so a cancelled copy must leave the old contents in place, which
    // is checked below.
    EXPECT_FALSE(CopyFileA(big, old, cancelAfterOneChunk, &cancel, 0));
    // The flag is still set from the first copy; left so, the second could stop before writing
    // anything and the test would prove nothing.
    cancel = false;
    EXPECT_FALSE(CopyDirectory((folder.Path() / "from").string(), (folder.Path() / "to").string(),
                               cancelAfterOneChunk, &cancel, 0));
    std::ifstream kept(old);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "the old contents");
    // The target folder may have been made, but no part of the file may be in it.
    EXPECT_TRUE(fs::is_empty(folder.Path() / "to"));
    // Searches the whole folder, because a leftover work file could lie beside either target.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tessaly-copy"), std::string::npos) << entry.path();

    EXPECT_FALSE(CopyFileA(big, old, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS));
    EXPECT_FALSE(CopyFileA(folder.Path().string(), old + "2", nullptr, nullptr, 0));  // a folder
    // Without the flag and without a cancel, the old file is replaced by the whole of the big one.
    EXPECT_TRUE(CopyFileA(big, old, nullptr, nullptr, 0));
    EXPECT_EQ(fs::file_size(old), 3u << 20);
}

TEST(FileHelpers, FileExistsLooksAtTheExactName) {
    const TestSupport::TempFolder folder;
    // The star is part of the real name here, so a pattern match would be seen at once: "/a*" has
    // to give 0 although "a*b" exists.
    const std::string star = folder.WriteFile("a*b", "");
    const std::string base = folder.Path().string();
    // The answer is 0 for nothing, 1 for a file and 2 for a folder. A trailing slash is accepted
    // after a folder but not after a file.
    const std::pair<std::string, int> cases[] = {
        {star, 1}, {base, 2},       {base + "/", 2},  {"/", 2}, {base + "/a*", 0}, {base + "/missing", 0},
        {"", 0},   {star + "/", 0}, {star + "//", 0},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(FileExists(path), expected) << path;

    EXPECT_EQ(FileSize(star), 0);
    EXPECT_EQ(FileSize(folder.WriteFile("five", "12345")), 5);
    // A folder has size 0, the same as an empty file, so the size does not tell them apart.
    EXPECT_EQ(FileSize(base), 0);
    EXPECT_TRUE(DirectoryExists(base));
    EXPECT_FALSE(DirectoryExists(star));
}

TEST(FileHelpers, DiskFreeByKindOfPath) {
    const TestSupport::TempFolder folder;
    EXPECT_EQ(DiskFree(""), 0);
    // A network path gets a fixed answer of 200 * 1024 * 1024 bytes without being looked up; a
    // relative path or one with a drive letter gives -1.
    EXPECT_EQ(DiskFree("\\\\server\\share"), 209715200);
    EXPECT_EQ(DiskFree("relative/path"), -1);
    EXPECT_EQ(DiskFree("c:\\Program Files"), -1);
    EXPECT_GT(DiskFree(folder.Path().string()), 0);
    // A path that is not made yet still gets an answer, as an output folder may be created later.
    // GetDiskFreeSpaceA, below, refuses a missing folder.
    EXPECT_GT(DiskFree((folder.Path() / "not" / "made" / "yet").string()), 0);
    // Starts at -1, so the check for more than 0 shows that the call has written it.
    int64_t bytes = -1;
    EXPECT_TRUE(GetDiskFreeSpaceA(folder.Path().string(), bytes));
    EXPECT_GT(bytes, 0);
    EXPECT_FALSE(GetDiskFreeSpaceA((folder.Path() / "missing").string(), bytes));
}

TEST(FileHelpers, MinimizeFileSize) {
    // The pairs sit on each side of a change of unit, and values are cut, not rounded: 1048575 is
    // one byte short of 1 Mb and gives 1023 kb, and 1073741823 gives 1023.99 Mb rather than
    // 1024.00. The last is 5 Gb plus half a Gb.
    const std::pair<int64_t, std::string> cases[] = {
        {-5, "-5 bytes"},        {1023, "1023 bytes"},
        {1024, "1 kb"},          {1048575, "1023 kb"},
        {1101005, "1.05 Mb"},    {1073741823, "1023.99 Mb"},
        {1073741824, "1.00 Gb"}, {5LL << 30 | 1LL << 29, "5.50 Gb"},
    };
    for (const auto& [size, text] : cases) EXPECT_EQ(MinimizeFileSize(size), text) << size;
}

TEST(FileHelpers, NamesAndDrives) {
    // An empty name holds no forbidden character, so it passes; a caller that needs a name must
    // check for that itself.
    EXPECT_TRUE(CheckFileName(""));
    EXPECT_TRUE(CheckFileName("clip 01.mpg"));
    for (const char* bad : {"a\\b", "a/b", "c:", "*", "?", "\"", "<", ">", "|"})
        EXPECT_FALSE(CheckFileName(bad)) << bad;

    // The lowest set bit wins: 4 | 8 has bits 2 and 3 set and gives C. With none of the 26 drive
    // bits set the answer is '[', the character after 'Z'.
    const std::pair<uint32_t, char> masks[] = {
        {1, 'A'}, {4 | 8, 'C'}, {1u << 25, 'Z'}, {0, '['}, {1u << 26, '['}};
    for (const auto& [mask, drive] : masks) EXPECT_EQ(FirstDriveFromMask(mask), drive) << mask;

    struct Drive {
        std::string path, drive, rest;
    };
    // For a network path the drive is a single backslash and the rest starts after the share, so
    // the two parts do not join up to the path again. Without a share the rest is empty.
    const Drive drives[] = {
        {"C:\\Video\\a.mpg", "C", "\\Video\\a.mpg"},
        {"\\\\server\\share\\a.mpg", "\\", "\\a.mpg"},
        {"\\\\server", "\\", ""},
        {"/home/user", "", "/home/user"},
        {"", "", ""},
    };
    for (const Drive& d : drives) {
        EXPECT_EQ(ExtractDrive(d.path), d.drive) << d.path;
        EXPECT_EQ(ExcludeDrive(d.path), d.rest) << d.path;
    }
    // A time is invalid when both halves are zero; either half alone makes it valid.
    EXPECT_FALSE(ValidFileTime({}));
    EXPECT_TRUE(ValidFileTime({0, 1}));
    EXPECT_TRUE(ValidFileTime({1, 0}));
}

TEST(FileHelpers, GeneratesNamesThatAreFree) {
    const TestSupport::TempFolder folder;
    const std::string base = folder.Path().string();
    // The name is just proposed and no file is made, so the test has to write it before 002 comes
    // up.
    EXPECT_EQ(GenerateFileName(base, "clip", ".mpg"), base + "/clip_001.mpg");
    folder.WriteFile("clip_001.mpg", "");
    EXPECT_EQ(GenerateFileName(base + "/", "clip", ".mpg"), base + "/clip_002.mpg");
    EXPECT_EQ(GenerateFileName(base, "my.clip", ".mpg"), base + "/my.clip_001.mpg");
    // Takes the numbers 001 to 099, padded to three digits as the generated names are. The search
    // then gives up and returns an empty name instead of going on to 100.
    for (int n = 1; n <= 99; ++n)
        folder.WriteFile("full_" + std::string(n < 10 ? "00" : "0") + std::to_string(n), "");
    EXPECT_EQ(GenerateFileName(base, "full", ""), "");
}

TEST(FileHelpers, TemporaryFiles) {
    std::string folder;
    ASSERT_TRUE(GetTempPathA(folder));
    EXPECT_EQ(folder.back(), '/');
    std::string file;
    ASSERT_TRUE(GetTempFileNameA(file));
    // rfind with position 0 tests whether the name starts with the folder and "ORB".
    EXPECT_EQ(file.rfind(folder + "ORB", 0), 0u);
    // The file is really created, empty, which keeps its name from being given out again below.
    EXPECT_EQ(FileExists(file), 1);
    EXPECT_EQ(FileSize(file), 0);
    std::string second;
    ASSERT_TRUE(GetTempFileNameA(second));
    EXPECT_NE(file, second);
    // The files are left to the caller, so the test removes them.
    fs::remove(file);
    fs::remove(second);
}

}  // namespace
