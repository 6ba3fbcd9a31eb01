// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/TimeLineEditing.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "media/EffectTables.h"
#include "support/FakeFileCache.h"

namespace {

using Log = std::vector<std::string>;
using TestSupport::FakeBackend;
using TestSupport::ScopedBackend;

// Checks the shared editing services, which live as long as some Init object does: their start and
// stop, the lock around a cache, and the progress reports that go from a cache through its
// dispatcher to the receivers and come back as a cancel value. The services are globals, so a test
// that needs them installs a ScopedBackend first and creates its Init after it. The receiver here
// records what it is told and answers -1 while its flag is set. The effect tables are plain
// lookups and need no Init.
class Receiver : public TimeLineEditing::IVideoFilesCacheEventsReceiver {
public:
    void ProcessVideoFile(int32_t ID, int32_t Percent, int16_t* Cancel) override {
        reports.push_back({ID, Percent});
        // Written only to cancel. Otherwise the value stays as it came, so this receiver cannot
        // undo a cancel set by another.
        if (cancel) *Cancel = -1;
    }
    std::vector<std::pair<int32_t, int32_t>> reports;
    bool cancel = false;
};

TEST(TimeLineEditing, TheFirstInitStartsTheServicesAndTheLastStopsThem) {
    const auto backend = std::make_shared<FakeBackend>();
    const ScopedBackend scope(backend);
    // The count is global, so an Init still alive from elsewhere would spoil every count below.
    ASSERT_EQ(TimeLineEditing::InitCount, 0);
    // The optional lets reset() end this Init in the middle of the test, so that the state after
    // the last one can be checked.
    std::optional<TimeLineEditing::Init> first;
    first.emplace();
    EXPECT_EQ(*backend->log, (Log{"video cache made", "video cache keeps 10 files", "image cache made"}));
    ASSERT_TRUE(TimeLineEditing::VideoFilesCacheInstance);
    ASSERT_TRUE(TimeLineEditing::ImageFilesCacheInstance);
    ASSERT_TRUE(TimeLineEditing::GlobalEventsDispatcherInstance);
    EXPECT_TRUE(TimeLineEditing::VideoFilesCacheInstance->IsAvailable());
    EXPECT_TRUE(TimeLineEditing::ImageFilesCacheInstance->IsAvailable());
    // Kept only to compare addresses: a second Init must share this cache, not replace it. The
    // pointer is not used after the last Init has gone.
    TimeLineEditing::VideoFilesCache* cache = TimeLineEditing::VideoFilesCacheInstance.get();

    {
        const TimeLineEditing::Init second;
        EXPECT_EQ(TimeLineEditing::InitCount, 2);
        EXPECT_EQ(TimeLineEditing::VideoFilesCacheInstance.get(), cache);
    }
    EXPECT_EQ(TimeLineEditing::InitCount, 1);
    EXPECT_EQ(TimeLineEditing::VideoFilesCacheInstance.get(), cache);
    // Still the three entries from the start: the nested Init neither made nor destroyed a cache.
    EXPECT_EQ(backend->log->size(), 3u);

    first.reset();
    EXPECT_EQ(TimeLineEditing::InitCount, 0);
    EXPECT_FALSE(TimeLineEditing::VideoFilesCacheInstance);
    EXPECT_FALSE(TimeLineEditing::ImageFilesCacheInstance);
    EXPECT_FALSE(TimeLineEditing::GlobalEventsDispatcherInstance);
    EXPECT_EQ(*backend->log, (Log{"video cache made", "video cache keeps 10 files", "image cache made",
                                  "video cache gone", "image cache gone"}));
}

TEST(TimeLineEditing, WithoutComponentsBothCachesAreUnavailable) {
    // The first round installs a null backend, the second one that reports both caches as
    // unavailable. In both the instances exist and can be asked, but Lock() gives null.
    for (const bool fakeWithout : {false, true}) {
        std::shared_ptr<FakeBackend> backend;
        if (fakeWithout) {
            backend = std::make_shared<FakeBackend>();
            backend->videoAvailable = false;
            backend->imageAvailable = false;
        }
        const ScopedBackend scope(backend);
        const TimeLineEditing::Init init;
        EXPECT_FALSE(TimeLineEditing::VideoFilesCacheInstance->IsAvailable());
        EXPECT_FALSE(TimeLineEditing::ImageFilesCacheInstance->IsAvailable());
        EXPECT_EQ(TimeLineEditing::VideoFilesCacheInstance->Lock(), nullptr);
        EXPECT_EQ(TimeLineEditing::ImageFilesCacheInstance->Lock(), nullptr);
        if (backend) {
            EXPECT_TRUE(backend->log->empty());
        }
    }
}

TEST(TimeLineEditing, CacheLockNestsOnOneThreadAndExcludesOthers) {
    const ScopedBackend scope(std::make_shared<FakeBackend>());
    const TimeLineEditing::Init init;
    TimeLineEditing::VideoFilesCache& cache = *TimeLineEditing::VideoFilesCacheInstance;
    ASSERT_TRUE(cache.Lock());
    // The lock is now held twice by this thread, so it takes two calls of Unlock() to let another
    // thread in.
    ASSERT_TRUE(cache.Lock());
    std::atomic<bool> entered = false;
    std::thread other([&] {
        if (cache.Lock()) {
            entered = true;
            cache.Unlock();
        }
    });
    // Gives the other thread time to reach Lock(). A thread that starts late leaves the flag false
    // too, so slowness cannot fail the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered);
    cache.Unlock();
    EXPECT_FALSE(entered);
    cache.Unlock();
    // The join makes the other thread's write visible, so the last check needs no further wait.
    other.join();
    EXPECT_TRUE(entered);
}

TEST(TimeLineEditing, ProgressReachesTheReceiversAndTheirCancelReachesTheCache) {
    const auto backend = std::make_shared<FakeBackend>();
    const ScopedBackend scope(backend);
    // Declared outside the inner scope to keep the cache alive after Init has ended, when one more
    // report is made.
    std::shared_ptr<TestSupport::FakeFileCache> fake;
    Receiver first;
    Receiver second;
    {
        const TimeLineEditing::Init init;
        fake = backend->video.lock();
        ASSERT_TRUE(fake);
        TimeLineEditing::VideoFilesCacheEventsDispatcher* dispatcher =
            TimeLineEditing::VideoFilesCacheInstance->GetEventsDispatcher();
        EXPECT_EQ(fake->ReportProgress(1, 5), 0);
        dispatcher->AddReceiver(&first, false);
        dispatcher->AddReceiver(&second, false);
        EXPECT_EQ(fake->ReportProgress(7, 50), 0);
        second.cancel = true;
        // Both receivers get this report; the cancel of one is enough to give -1.
        EXPECT_EQ(fake->ReportProgress(7, 60), -1);
        dispatcher->RemoveReceiver(&second);
        // The earlier cancel does not stick: with its receiver removed, the answer is 0 again.
        EXPECT_EQ(fake->ReportProgress(7, 70), 0);
    }
    // The cache outlives the services; it no longer reports to anyone.
    EXPECT_EQ(fake->ReportProgress(7, 80), 0);
    using Reports = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(first.reports, (Reports{{7, 50}, {7, 60}, {7, 70}}));
    EXPECT_EQ(second.reports, (Reports{{7, 50}, {7, 60}}));
}

TEST(TimeLineEditing, EffectTablesMapIdentifiersToKeysAndNames) {
    int keys = 0;
    int names = 0;
    // The range starts below and ends above the identifiers in the rows, so the totals also catch
    // an unknown identifier that begins to give text.
    for (int32_t id = -1; id < 1000; ++id) {
        keys += !TimeLineEditing::EffectIDToKey(id).empty();
        names += !TimeLineEditing::EffectIDToName(id).empty();
    }
    // There is one key more than there are names; 314 below has a key but an empty name.
    EXPECT_EQ(keys, 105);
    EXPECT_EQ(names, 104);
    const struct {
        int32_t id;
        const char* key;
        const char* name;
    } rows[] = {
        {100, "ImageTransform-AdjustBrightness", "Brightness"},
        {203, "ImageTransform-EffectGaussianBlur", "Gaussian Blur"},
        {213, "ImageTransform-EffectCinema", "Old Movie"},
        {224, "ImageTransform-EffectTVSimulation", "TV Simulation"},
        {311, "ImageTransform-TransformZoomLinear", "Zoom Linear"},
        {314, "ImageTransform-TransformRotateSpecial", ""},
        {408, "ImageTransform-FilterCanny", "Canny"},
        {510, "ImagePaint-DrawSimpleSector", "Simple Sector"},
        {512, "ImagePaint-DrawTextSimple", "Text"},
        {516, "ImagePaint-DrawAnimatedText", "Text"},
        {912, "AudioTransform-PitchShift", "Pitch Shift"},
        {917, "AudioTransform-WahWah", "WahWah"},
        {920, "AudioTransform-Equalizer", "Equalizer"},
        {115, "", ""},
        {921, "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TimeLineEditing::EffectIDToKey(row.id), row.key) << row.id;
        EXPECT_EQ(TimeLineEditing::EffectIDToName(row.id), row.name) << row.id;
    }
}

}  // namespace
