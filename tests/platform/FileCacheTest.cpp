// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FileCache.h"

#include <unistd.h>

#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "support/MediaClips.h"
#include "support/TempFolder.h"

namespace {

// Each test makes its own cache, so no stored setting or idle file of one test can answer for
// another.
std::shared_ptr<AV::FileCache> MakeCache() {
    return AV::MakeDefaultBackend()->CreateVideoFilesCache();
}

// How many files under the folder this process has open.
int OpenFilesUnder(const std::filesystem::path& folder) {
    // Linux shows each open descriptor as a symbolic link in /proc/self/fd. A file opened twice
    // therefore counts twice, and a file in a subfolder does not count.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a link that cannot be read is skipped; without one, read_symlink
        // would throw and end the test.
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.parent_path() == folder) ++count;
    }
    return count;
}

// seek.mkv: the luma of frame n is 2n.
int NumberOf(const std::shared_ptr<AV::Frame>& frame) {
    // A missing frame gives -1, which no real frame can give, so a failed read shows up as a wrong
    // number.
    return frame ? frame->PlaneData(0)[0] / 2 : -1;
}

// The time is in milliseconds and a frame lasts 40 of them: 1000 gives frame 25, whose luma is 50.
// The read moves the file on, so the next one gives the frame after.
int LumaFrameAt(AV::MediaFile& file, double time) {
    file.seek(time);
    return NumberOf(file.readVideoFrame());
}

TEST(FileCache, ScansProgramStreamsWithRisingProgressAndCachesTheResult) {
    const std::shared_ptr<AV::FileCache> cache = MakeCache();
    std::vector<int32_t> percents;
    std::vector<int32_t> ids;
    cache->setProgressCallback([&](int32_t id, int32_t percent, int16_t& cancel) {
        ids.push_back(id);
        percents.push_back(percent);
        // The flag has to come in cleared at every report; the callback asks for a stop by setting
        // it.
        EXPECT_EQ(cancel, 0);
    });
    const std::string path = TestSupport::MediaClip("pal_dvd.mpg");
    ASSERT_TRUE(cache->getFileSetting(path));
    ASSERT_GE(percents.size(), 3u);
    EXPECT_EQ(percents.back(), 100);
    // Each report must be higher than the one before, not just equal, and all of them must carry
    // the same id, since they belong to one scan.
    for (size_t i = 1; i < percents.size(); ++i) {
        EXPECT_GT(percents[i], percents[i - 1]);
        EXPECT_EQ(ids[i], ids[0]);
    }

    // A second question, and a lent file, are answered from the cache.
    percents.clear();
    // Starting from a failure shows that the S_OK checked below was written by the call.
    int32_t result = AV::E_FAIL;
    const std::shared_ptr<AV::MediaFile> file = cache->lockVideoFile(path, result);
    ASSERT_TRUE(cache->getFileSetting(path));
    EXPECT_EQ(result, AV::S_OK);
    // The list was emptied after the first scan, so a single further report, from the lending or
    // from the second question, would fail here.
    EXPECT_TRUE(percents.empty());
    EXPECT_EQ(cache->unlockVideoFile(file), AV::S_OK);

    // Files whose container knows its durations need no scan.
    ASSERT_TRUE(cache->getFileSetting(TestSupport::MediaClip("h264_aac.mp4")));
    EXPECT_TRUE(percents.empty());
}

TEST(FileCache, ACancelledScanFailsAndLeavesNothingCached) {
    const std::shared_ptr<AV::FileCache> cache = MakeCache();
    int reports = 0;
    cache->setProgressCallback([&](int32_t, int32_t, int16_t& cancel) {
        ++reports;
        // Set at the first report, the flag must stop the scan there: the count stays at 1.
        cancel = -1;
    });
    const std::string path = TestSupport::MediaClip("pal_dvd.mpg");
    int32_t result = AV::S_OK;
    EXPECT_EQ(cache->lockVideoFile(path, result), nullptr);
    EXPECT_EQ(result, AV::E_CANCELLED);
    EXPECT_EQ(reports, 1);
    // The cancelled scan must not be remembered as an answer. Asking again starts a new scan,
    // which is cancelled at its first report and brings the count to 2.
    EXPECT_EQ(cache->getFileSetting(path), nullptr);
    EXPECT_EQ(reports, 2);

    // Without a callback nothing cancels, so this scan runs to its end. The counting callback set
    // afterwards then stays silent, because the answer is cached.
    cache->setProgressCallback({});
    ASSERT_TRUE(cache->getFileSetting(path));
    cache->setProgressCallback([&](int32_t, int32_t, int16_t&) { ++reports; });
    EXPECT_TRUE(cache->getFileSetting(path));
    EXPECT_EQ(reports, 2);
}

TEST(FileCache, AsksAgainWhenTheFileChanges) {
    const TestSupport::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "clip.mpg";
    std::filesystem::copy_file(TestSupport::MediaClip("truncated.mpg"), path);
    const std::shared_ptr<AV::FileCache> cache = MakeCache();
    const std::shared_ptr<AV::FileSetting> before = cache->getFileSetting(path.string());
    ASSERT_TRUE(before);
    // The path stays the same and only the content changes, so a cache that went by the path alone
    // would give the old length.
    std::filesystem::copy_file(TestSupport::MediaClip("pal_dvd.mpg"), path,
                               std::filesystem::copy_options::overwrite_existing);
    const std::shared_ptr<AV::FileSetting> after = cache->getFileSetting(path.string());
    ASSERT_TRUE(after);
    EXPECT_LT(before->videoDuration(0), 1500);
    EXPECT_NEAR(after->videoDuration(0), 2000, 1);

    // The lent file must follow the change as well: one still open on the old content would report
    // less than 1500 ms.
    int32_t result = AV::E_FAIL;
    const std::shared_ptr<AV::MediaFile> file = cache->lockVideoFile(path.string(), result);
    ASSERT_TRUE(file);
    file->selectVideoTrack(0);
    EXPECT_NEAR(file->videoDuration(), 2000, 1);
    cache->unlockVideoFile(file);
}

// The limit counts idle files only. With 12 files and a limit of 10, one lent and ten idle files
// make 11 open, so one of the other eleven has been closed.
TEST(FileCache, KeepsAtMostTheLimitOfIdleFilesOpenButNeverClosesALentOne) {
    const TestSupport::TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back((folder.Path() / ("clip" + std::to_string(i) + ".mkv")).string());
        std::filesystem::copy_file(TestSupport::MediaClip("seek.mkv"), paths.back());
    }
    const std::shared_ptr<AV::FileCache> cache = MakeCache();
    cache->setMaxFilesCount(10);
    int32_t result = AV::E_FAIL;
    std::shared_ptr<AV::MediaFile> lent = cache->lockVideoFile(paths[0], result);
    ASSERT_TRUE(lent);
    lent->selectVideoTrack(0);
    EXPECT_EQ(LumaFrameAt(*lent, 1000), 25);

    for (const std::string& path : paths) ASSERT_TRUE(cache->getFileSetting(path)) << path;
    EXPECT_EQ(OpenFilesUnder(folder.Path()), 11);
    // The lent file was the first one opened, and it still seeks and reads after all the others
    // have passed through the cache.
    EXPECT_EQ(LumaFrameAt(*lent, 2000), 50);

    EXPECT_EQ(cache->unlockVideoFile(lent), AV::S_OK);
    // The test lets go of its own reference too; otherwise it could hold the file open after the
    // cache had dropped it.
    lent.reset();
    EXPECT_EQ(OpenFilesUnder(folder.Path()), 10);
    // A lower limit takes effect at once, without waiting for the next file to be lent or given
    // back.
    cache->setMaxFilesCount(3);
    EXPECT_EQ(OpenFilesUnder(folder.Path()), 3);
    cache->setMaxFilesCount(0);
    EXPECT_EQ(OpenFilesUnder(folder.Path()), 0);
}

TEST(FileCache, LendsEachBorrowerItsOwnFile) {
    const std::shared_ptr<AV::FileCache> cache = MakeCache();
    const std::string path = TestSupport::MediaClip("seek.mkv");
    int32_t result = AV::E_FAIL;
    const std::shared_ptr<AV::MediaFile> first = cache->lockVideoFile(path, result);
    const std::shared_ptr<AV::MediaFile> second = cache->lockVideoFile(path, result);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    first->selectVideoTrack(0);
    second->selectVideoTrack(0);
    first->seek(400);
    second->seek(3000);
    // At 40 ms a frame, 400 ms is frame 10 and 3000 ms is frame 75. The reads take turns, so a
    // position shared by the two files would break the second pair.
    EXPECT_EQ(NumberOf(first->readVideoFrame()), 10);
    EXPECT_EQ(NumberOf(second->readVideoFrame()), 75);
    EXPECT_EQ(NumberOf(first->readVideoFrame()), 11);
    EXPECT_EQ(NumberOf(second->readVideoFrame()), 76);

    // A file given back comes out again as if newly opened.
    first->selectAudioTrack(-1);
    EXPECT_EQ(cache->unlockVideoFile(first), AV::S_OK);
    // The file is no longer lent, so giving it back a second time fails.
    EXPECT_EQ(cache->unlockVideoFile(first), AV::E_FAIL);
    const std::shared_ptr<AV::MediaFile> again = cache->lockVideoFile(path, result);
    // The same object is lent again, but its track choice and its position, which was past frame
    // 11, are gone: no video track is selected and reading begins at time 0.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->videoTrackNumber(), -1);
    again->selectVideoTrack(0);
    EXPECT_EQ(again->readVideoFrame()->TimeStamp(), 0);

    EXPECT_EQ(cache->unlockVideoFile(nullptr), AV::E_POINTER);
    // A file lent by another cache is refused, just like one that is not lent.
    EXPECT_EQ(cache->unlockVideoFile(MakeCache()->lockVideoFile(path, result)), AV::E_FAIL);
    cache->unlockVideoFile(again);
    cache->unlockVideoFile(second);
}

TEST(FileCache, ServesThreadsAtOnce) {
    const std::shared_ptr<AV::FileCache> cache = MakeCache();
    const std::string seek = TestSupport::MediaClip("seek.mkv");
    const std::string other = TestSupport::MediaClip("h264_aac.mp4");
    // Each worker counts in its own element, so the threads share no counter and need no lock for
    // it.
    std::vector<int> wrong(3, 0);
    const auto grab = [&](int worker, const std::string& path) {
        for (int round = 0; round < 6; ++round) {
            int32_t result = AV::E_FAIL;
            const std::shared_ptr<AV::MediaFile> file = cache->lockVideoFile(path, result);
            if (!file || file->selectVideoTrack(0) != AV::S_OK) {
                ++wrong[worker];
                continue;
            }
            // The remainder keeps the frame inside the clip: 125 frames of 40 ms in seek.mkv, and
            // times below 2000 ms in the other. Worker 1 in round 4 gets 159 % 125 = 34, seeks to
            // 1360 ms and expects luma 68.
            const int frame = (round * 37 + worker * 11) % (path == seek ? 125 : 50);
            file->seek(frame * 40.0);
            const std::shared_ptr<AV::Frame> read = file->readVideoFrame();
            // Only seek.mkv has frames that tell their number; for the other clip the width shows
            // that the frame came from the right file.
            if (!read || (path == seek && read->PlaneData(0)[0] != 2 * frame) ||
                (path == other && read->Width() != 320)) {
                ++wrong[worker];
            }
            cache->unlockVideoFile(file);
        }
    };
    std::thread a(grab, 0, seek);
    std::thread b(grab, 1, seek);
    std::thread c(grab, 2, other);
    // The counts may be read only once all three threads have ended.
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(wrong, std::vector<int>(3, 0));
}

TEST(FileCache, OpensPathsOnlyAsLocalFiles) {
    const TestSupport::TempFolder folder;
    // Read as FFmpeg's protocol syntax, this name would give the first byte of clip.mkv.
    const std::string name = "subfile,,start,0,end,1,,:clip.mkv";
    std::filesystem::copy_file(TestSupport::MediaClip("seek.mkv"), folder.Path() / name);
    std::filesystem::copy_file(TestSupport::MediaClip("seek.mkv"), folder.Path() / "clip.mkv");
    // The name has to be given without a folder, since a path in front would hide the protocol
    // prefix. The current folder belongs to the whole process, so it is put back before the
    // assertion, which leaves the test when it fails.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const std::shared_ptr<AV::FileSetting> setting = MakeCache()->getFileSetting(name);
    std::filesystem::current_path(saved);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->videoDuration(0), 5000);
}

}  // namespace
