// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameReadAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include "platform/av/Result.h"
#include "support/Becomes.h"

namespace {

using namespace std::chrono_literals;

// A file whose frame n has time stamp n, each read taking its time; it notes
// how many reads began and whether two ever ran at once.
class SlowFile : public AV::MediaFile {
public:
    SlowFile(std::optional<int> frames, std::chrono::milliseconds decoding)
        : AV::MediaFile(std::make_shared<AV::MediaInfo>()), fFrames(frames), fDecoding(decoding) {}
    int32_t seek(double) override { return AV::S_OK; }
    std::shared_ptr<AV::AudioBuffer> readAudio(int32_t) override { return nullptr; }
    double audioCurrentTime() const override { return 0; }
    std::shared_ptr<AV::Frame> readVideoFrame() override {
        if (busy.exchange(true)) overlapped = true;
        const int n = reads++;
        std::this_thread::sleep_for(fDecoding);
        while (n >= heldFrom) std::this_thread::sleep_for(1ms);
        busy = false;
        if (fFrames && n >= *fFrames) return nullptr;
        auto frame = std::make_shared<AV::Frame>();
        frame->SetTimeStamp(n);
        return frame;
    }

    std::atomic<int> reads{0};
    std::atomic<bool> busy{false};
    std::atomic<bool> overlapped{false};
    static constexpr int kNoneHeld = std::numeric_limits<int>::max();
    // A read of frame heldFrom or later does not end while this stays.
    std::atomic<int> heldFrom{kNoneHeld};

private:
    std::optional<int> fFrames;
    std::chrono::milliseconds fDecoding;
};

TEST(FrameReadAhead, GivesEveryFrameInOrderThenNothing) {
    SlowFile file(10, 1ms);
    AV::FrameReadAhead frames(file, 2);
    for (int n = 0; n < 10; ++n) {
        const std::shared_ptr<AV::Frame> frame = frames.Next();
        ASSERT_NE(frame, nullptr) << n;
        EXPECT_EQ(frame->TimeStamp(), n);
    }
    EXPECT_EQ(frames.Next(), nullptr);
    EXPECT_EQ(frames.Next(), nullptr) << "the end stays the end";
    EXPECT_FALSE(file.overlapped);
}

TEST(FrameReadAhead, ReadsNoFurtherThanItsDepthAndLetsTheFileGoWhenItGoes) {
    SlowFile file(std::nullopt, 5ms);
    std::optional<AV::FrameReadAhead> frames(std::in_place, file, 3);
    ASSERT_EQ(frames->Next()->TimeStamp(), 0);
    ASSERT_EQ(frames->Next()->TimeStamp(), 1);
    std::this_thread::sleep_for(200ms);
    // The two taken, three waiting, one read that waits for room.
    EXPECT_LE(file.reads, 6);
    // Going, while a read waits for room or is under way.
    auto gone = std::async(std::launch::async, [&] { frames.reset(); });
    ASSERT_EQ(gone.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(file.busy) << "no read goes on after it is gone";
    const int reads = file.reads;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(file.reads, reads);
}

// The frames read ahead fill the room, so that no read may begin once the
// one held ends, whenever the going begins. The read-ahead goes on a thread
// that shares the file and is left behind, so that a going that never ends
// fails the test instead of hanging it.
TEST(FrameReadAhead, GoingAwayWaitsForTheFrameBeingRead) {
    constexpr int kDepth = 2;
    const auto file = std::make_shared<SlowFile>(std::nullopt, 1ms);
    file->heldFrom = kDepth;
    const auto frames = std::make_shared<std::optional<AV::FrameReadAhead>>(std::in_place, *file, kDepth);
    // Lets the held read end on every way out of the test, before the read-ahead goes.
    const std::unique_ptr<SlowFile, void (*)(SlowFile*)> release(
        file.get(), [](SlowFile* held) { held->heldFrom = SlowFile::kNoneHeld; });
    ASSERT_TRUE(TestSupport::Becomes([&] { return file->reads == kDepth + 1 && file->busy; }));
    std::promise<void> going;
    const std::future<void> gone = going.get_future();
    std::thread([file, frames, going = std::move(going)]() mutable {
        frames->reset();
        going.set_value();
    }).detach();
    EXPECT_EQ(gone.wait_for(100ms), std::future_status::timeout) << "gone while a read is under way";
    file->heldFrom = SlowFile::kNoneHeld;
    ASSERT_EQ(gone.wait_for(10s), std::future_status::ready) << "still going";
    EXPECT_FALSE(file->busy);
    EXPECT_EQ(file->reads, kDepth + 1) << "a read began after going away";
}

}  // namespace
