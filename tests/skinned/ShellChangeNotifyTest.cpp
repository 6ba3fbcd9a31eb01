// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/ShellChangeNotify.h"
#include "support/Patience.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Long past, so any later write moves a file's time.
constexpr time_t kOldSeconds = 1'000'000'000;

// Sets access and modification time together, to a whole second. It has to return void because
// ASSERT_EQ leaves the function with a plain return; a failure therefore ends this helper but not
// the test that called it.
void SetTime(const std::string& name, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0) << name;
}

// Written and closed, as an editor saves.
void Rewrite(const std::string& name) {
    // The temporary stream is closed at the end of the statement, so truncation, write and close
    // have all happened when this returns, and the file's time has moved from kOldSeconds to now.
    std::ofstream(name, std::ios::binary | std::ios::trunc) << "saved";
}

// The kernel's inotify watches of this process, all descriptors together.
int KernelWatches() {
    // Linux lists an inotify descriptor's watches in its fdinfo file, one "inotify wd:" line per
    // watch. Other parts of the process may hold watches too, so tests compare with an earlier
    // count instead of a fixed number. A descriptor closed since the listing gives no lines.
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fdinfo")) {
        std::ifstream info(entry.path());
        for (std::string line; std::getline(info, line);) count += line.rfind("inotify wd:", 0) == 0;
    }
    return count;
}

// Both handlers turn what they hear into short strings in one list, so a test checks kind, path,
// reference count and order in a single comparison. A change to d/a.wav, registered twice, reads
// "dir d/" and then "file d/ d/a.wav x2".
class ShellChangeNotifyTest : public ::testing::Test {
protected:
    ShellChangeNotifyTest() {
        notify.OnDirChange = [this](TNCTShellChangeNotify* sender, const std::string& dir) {
            Heard(sender, "dir " + Short(dir));
        };
        notify.OnFileChange = [this](TNCTShellChangeNotify* sender, const std::string& dir,
                                     const std::string& file, int refCount) {
            Heard(sender, "file " + Short(dir) + " " + Short(file) + " x" + std::to_string(refCount));
        };
    }

    void TearDown() override { EXPECT_TRUE(onMainThreadOnly) << "every handler runs on the main thread"; }

    // Ends in a slash, which is also the form GetPath() returns.
    std::string Dir(const std::string& relative) const { return fRoot + relative + "/"; }

    // A file under the temporary folder with an old time; its folders are made too.
    std::string Make(const std::string& relative) const {
        const std::string name = fRoot + relative;
        fs::create_directories(fs::path(name).parent_path());
        std::ofstream(name) << "first";
        // Set after the stream has closed, since the write would otherwise move the time again.
        SetTime(name, kOldSeconds);
        return name;
    }

    // Makes all the files first, so that making one raises no event, then
    // registers them in order.
    template <size_t N>
    std::array<std::string, N> MakeWatched(const char* const (&relatives)[N]) {
        // N comes from the braced list, and an array of known size lets the tests unpack the names
        // with structured bindings.
        std::array<std::string, N> names;
        for (size_t i = 0; i < N; ++i) names[i] = Make(relatives[i]);
        for (const std::string& name : names) EXPECT_TRUE(notify.AddFile(name)) << name;
        return names;
    }

    // Handles events until as many reports came, two seconds at most, and then
    // a little longer so that a surplus report shows; compares and forgets them.
    void ExpectReports(const std::vector<std::string>& expected) {
        // With nothing expected the condition holds at once, so the wait below is then the whole
        // time in which an unwanted report can show up.
        EXPECT_TRUE(TestSupport::WaitFor([&] { return reports.size() >= expected.size(); }));
        QTest::qWait(200);
        EXPECT_EQ(reports, expected);
        reports.clear();
    }

    // Declared first and so destroyed last: the temporary folder is removed while this object,
    // with any registrations left, still exists.
    TNCTShellChangeNotify notify;
    std::vector<std::string> reports;
    bool onMainThreadOnly = true;

private:
    void Heard(TNCTShellChangeNotify* sender, std::string report) {
        EXPECT_EQ(sender, &notify);
        // One call on another thread makes this false for the rest of the test; TearDown checks it
        // once.
        onMainThreadOnly =
            onMainThreadOnly && QThread::currentThread() == QCoreApplication::instance()->thread();
        reports.push_back(std::move(report));
    }
    // Cuts the temporary root off the front, so that expected reports do not depend on its random
    // name. A name that does not start with the root is kept whole and would show in the
    // comparison.
    std::string Short(const std::string& name) const {
        return name.rfind(fRoot, 0) == 0 ? name.substr(fRoot.size()) : name;
    }

    // Must be declared before fRoot, whose initializer reads its path.
    QTemporaryDir fTemp;
    std::string fRoot = fTemp.path().toStdString() + "/";
};

TEST_F(ShellChangeNotifyTest, CountsRegistrationsAndDropsTheDirectoryWithItsLastFile) {
    const std::string a = Make("d/a.wav");
    ASSERT_TRUE(notify.AddFile(a));
    // The same name again adds a reference, not a second element.
    ASSERT_TRUE(notify.AddFile(a));
    ASSERT_EQ(notify.GetDirElementsCount(), 1);
    // Used until the first release and then fetched anew, because releasing a directory's last
    // file removes its element.
    const TNCTDirElement* dir = notify.GetDirElement(0);
    EXPECT_EQ(dir->GetPath(), Dir("d"));
    EXPECT_EQ(notify.FindDirElement(fs::path(Dir("d")).parent_path()), 0) << "found without the trailing /";
    // GetFileCount() counts registrations, here 2, while GetFileElementsCount() counts distinct
    // files, here 1.
    EXPECT_EQ(dir->GetFileCount(), 2);
    ASSERT_EQ(dir->GetFileElementsCount(), 1);
    EXPECT_EQ(dir->GetFileElement(0)->GetRefCount(), 2);
    // File times are kept in nanoseconds: 10^9 seconds times 10^9 is 10^18, which still fits in 64
    // signed bits.
    EXPECT_EQ(dir->GetFileElement(0)->GetFileTime(), int64_t{kOldSeconds} * 1'000'000'000);

    EXPECT_TRUE(notify.ReleaseFile(a));
    ASSERT_EQ(notify.GetDirElementsCount(), 1) << "one registration is left";
    EXPECT_EQ(notify.GetDirElement(0)->GetFileElement(0)->GetRefCount(), 1);
    EXPECT_TRUE(notify.ReleaseFile(a));
    EXPECT_EQ(notify.GetDirElementsCount(), 0);
    EXPECT_FALSE(notify.ReleaseFile(a));
}

TEST(ShellChangeDirElement, TakesOnlyFilesOfItsOwnDirectory) {
    // Given without a trailing slash and stored with one. The slash is what keeps
    // /music/setlist/a.wav from passing as a file of /music/set. The other refused names are a
    // file one level up, one a level down, the directory itself and a bare file name.
    TNCTDirElement dir("/music/set");
    EXPECT_EQ(dir.GetPath(), "/music/set/");
    EXPECT_TRUE(dir.AddFile("/music/set/a.wav"));
    for (const std::string other :
         {"/music/a.wav", "/music/set/inner/a.wav", "/music/setlist/a.wav", "/music/set/", "a.wav"}) {
        EXPECT_FALSE(dir.AddFile(other)) << other;
        EXPECT_FALSE(dir.ReleaseFile(other)) << other;
    }
    EXPECT_FALSE(dir.ReleaseFile("/music/set/b.wav")) << "never registered";
    // The refused calls have left the one valid registration as it was.
    EXPECT_EQ(dir.GetFileCount(), 1);
    EXPECT_EQ(dir.GetFileElementsCount(), 1);
}

TEST_F(ShellChangeNotifyTest, ASavedFileIsReportedOnceAndNothingElseIs) {
    const std::string unwatched = Make("d/c.wav");
    const auto [a, sibling] = MakeWatched({"d/a.wav", "d/b.wav"});
    // A second registration of the same file: it raises the reported count to 2 but must not
    // produce a second report.
    ASSERT_TRUE(notify.AddFile(a));

    // Saving truncates, writes and closes, which can raise several events, yet one directory
    // report and one file report are expected.
    Rewrite(a);
    ExpectReports({"dir d/", "file d/ d/a.wav x2"});

    // Both mode changes touch the watched directory without changing a file's modification time,
    // so they must stay silent, for the registered file as well as for the other.
    ASSERT_EQ(chmod(sibling.c_str(), 0600), 0);
    ASSERT_EQ(chmod(unwatched.c_str(), 0600), 0);
    ExpectReports({});  // a mode change moves no file time

    // Nothing is written here: moving the time by one second is enough for a report.
    SetTime(sibling, kOldSeconds + 1);
    ExpectReports({"dir d/", "file d/ d/b.wav x1"});
}

TEST_F(ShellChangeNotifyTest, ReportsTheLastRegisteredFileFirst) {
    const auto [first, second] = MakeWatched({"d/first.wav", "d/second.wav"});

    // Both changes wait in one batch: no event is handled in between.
    Rewrite(first);
    // Saved in the order first, second, but reported the other way round: the order follows the
    // registrations, latest first. The directory is reported once for both files.
    Rewrite(second);
    ExpectReports({"dir d/", "file d/ d/second.wav x1", "file d/ d/first.wav x1"});
}

TEST_F(ShellChangeNotifyTest, RefusesNamesWhoseDirectoryCannotBeWatched) {
    const std::string file = Make("d/a.wav");
    // The names are, in turn, a file in a directory that does not exist, a file used as a
    // directory, a name without a directory, and a directory without a file name. A refused name
    // must not leave an empty directory element behind.
    for (const std::string& name :
         {Dir("missing") + "a.wav", file + "/a.wav", std::string("a.wav"), Dir("d")}) {
        EXPECT_FALSE(notify.AddFile(name)) << name;
        EXPECT_EQ(notify.GetDirElementsCount(), 0) << name;
    }
}

TEST_F(ShellChangeNotifyTest, NamesDifferingInCaseAreTwoFiles) {
    const auto [upper, lower] = MakeWatched({"d/A.wav", "d/a.wav"});
    ASSERT_EQ(notify.GetDirElementsCount(), 1);
    EXPECT_EQ(notify.GetDirElement(0)->GetFileElementsCount(), 2);

    // Needs a file system that tells upper from lower case; on one that does not, both names would
    // be the same file.
    Rewrite(lower);
    ExpectReports({"dir d/", "file d/ d/a.wav x1"});
}

TEST_F(ShellChangeNotifyTest, ADeletedDirectoryKeepsTheOthersInStep) {
    const auto [gone, kept] = MakeWatched({"first/a.wav", "second/b.wav"});

    // The removal itself brings no report, not even for the registered file that vanished with the
    // directory. What counts is that the change in the second directory is still matched to the
    // right element.
    fs::remove_all(Dir("first"));
    Rewrite(kept);
    ExpectReports({"dir second/", "file second/ second/b.wav x1"});

    // Made again, the directory is watched again for a file added to it.
    const std::string again = Make("first/again.wav");
    ASSERT_TRUE(notify.AddFile(again));
    // The deleted file was never released, so its directory element is still there and the new
    // file joins it: two elements, not three.
    ASSERT_EQ(notify.GetDirElementsCount(), 2);
    Rewrite(again);
    ExpectReports({"dir first/", "file first/ first/again.wav x1"});

    // Both files hold the first directory, the deleted one included, so both releases are needed
    // before its element goes and the second directory moves to index 0.
    EXPECT_TRUE(notify.ReleaseFile(gone));
    EXPECT_TRUE(notify.ReleaseFile(again));
    ASSERT_EQ(notify.GetDirElementsCount(), 1);
    EXPECT_EQ(notify.GetDirElement(0)->GetPath(), Dir("second"));
    // This sets the time back, from the moment of the save to the old value. It is still reported,
    // so a file counts as changed when its time differs, not just when it is later.
    SetTime(kept, kOldSeconds);
    ExpectReports({"dir second/", "file second/ second/b.wav x1"});
}

TEST_F(ShellChangeNotifyTest, TwoSpellingsOfOneDirectoryShareTheKernelWatchUntilBothAreReleased) {
    // Taken after the fixture has built its notifier, so the differences below come from the two
    // registrations.
    const int before = KernelWatches();
    const std::string plain = Make("d/a.wav");
    const std::string dotted = Dir("d") + "./a.wav";
    ASSERT_TRUE(notify.AddFile(plain));
    ASSERT_TRUE(notify.AddFile(dotted));
    EXPECT_EQ(notify.GetDirElementsCount(), 2);
    // The two spellings are separate elements, but inotify returns the same watch descriptor when
    // one instance adds the same directory again.
    EXPECT_EQ(KernelWatches(), before + 1);

    EXPECT_TRUE(notify.ReleaseFile(plain));
    // Removing the kernel watch with the first release would silence the spelling that is still
    // registered.
    EXPECT_EQ(KernelWatches(), before + 1);
    Rewrite(plain);
    // The file is saved under its plain name and reported under the dotted one, the spelling that
    // is still registered.
    ExpectReports({"dir d/./", "file d/./ d/./a.wav x1"});

    EXPECT_TRUE(notify.ReleaseFile(dotted));
    EXPECT_EQ(notify.GetDirElementsCount(), 0);
    EXPECT_EQ(KernelWatches(), before);
}

}  // namespace
