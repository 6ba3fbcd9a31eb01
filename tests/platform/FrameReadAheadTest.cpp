// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameReadAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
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
        while (held) std::this_thread::sleep_for(1ms);
        busy = false;
        if (fFrames && n >= *fFrames) return nullptr;
        auto frame = std::make_shared<AV::Frame>();
        frame->SetTimeStamp(n);
        return frame;
    }

    std::atomic<int> reads{0};
    std::atomic<bool> busy{false};
    std::atomic<bool> overlapped{false};
    // While set, a read under way does not end.
    std::atomic<bool> held{false};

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

TEST(FrameReadAhead, GoingAwayWaitsForTheFrameBeingRead) {
    SlowFile file(std::nullopt, 1ms);
    file.held = true;
    std::optional<AV::FrameReadAhead> frames(std::in_place, file, 2);
    ASSERT_TRUE(TestSupport::Becomes([&] { return file.busy.load(); }));
    auto gone = std::async(std::launch::async, [&] { frames.reset(); });
    EXPECT_EQ(gone.wait_for(100ms), std::future_status::timeout) << "gone while a read is under way";
    file.held = false;
    ASSERT_EQ(gone.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(file.busy);
}

}  // namespace
