// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/PictureHandover.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "support/Becomes.h"

namespace {

using namespace std::chrono_literals;

// A picture told apart by its time stamp.
std::shared_ptr<AV::Frame> Picture(double stamp) {
    auto picture = std::make_shared<AV::Frame>();
    picture->SetTimeStamp(stamp);
    return picture;
}

// Whether the future is ready well within a test's patience.
template <class T>
bool Ends(std::future<T>& result) {
    // Waiting leaves the result in the future, so the caller can still get it afterwards, and a
    // stuck thread shows as a timeout instead of blocking in get.
    return result.wait_for(10s) == std::future_status::ready;
}

TEST(PictureHandover, PicturesArriveInOrderAndTheGiverWaitsForRoom) {
    AV::WorkGate gate;
    AV::PictureHandover pictures(2, gate);
    std::atomic<int> given{0};
    // The future is declared after the gate and the handover, so its destructor waits for the
    // thread while both still exist.
    auto giver = std::async(std::launch::async, [&] {
        const AV::WorkGate::Member member(gate);
        for (int stamp = 0; stamp < 5; ++stamp) {
            if (!pictures.Give(Picture(stamp))) return false;
            // Counted only once Give has returned, so a picture still waiting for room is not in
            // the count.
            ++given;
        }
        pictures.End();
        return true;
    });
    // Two wait; the third waits for room, however late the giver starts.
    EXPECT_TRUE(TestSupport::Becomes([&] { return given >= 2; }));
    // Time for a third Give to slip through, if it did not wait; without it the count of 2 could
    // be read too early.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(given, 2);
    const AV::WorkGate::Member member(gate);
    for (int stamp = 0; stamp < 5; ++stamp) {
        const std::shared_ptr<AV::Frame> picture = pictures.Take();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->TimeStamp(), stamp);
    }
    // Null after the five pictures is how the taker learns of the End.
    EXPECT_EQ(pictures.Take(), nullptr);
    ASSERT_TRUE(Ends(giver));
    EXPECT_TRUE(giver.get());
}

TEST(PictureHandover, AQuitOrACancelEndsEveryWait) {
    for (const bool cancel : {false, true}) {
        AV::WorkGate gate;
        AV::PictureHandover pictures(1, gate);
        auto giver = std::async(std::launch::async, [&] {
            const AV::WorkGate::Member member(gate);
            // There is room for one picture, so the second Give waits, as nobody takes the first.
            return pictures.Give(Picture(0)) && pictures.Give(Picture(1));
        });
        std::this_thread::sleep_for(100ms);
        if (cancel) {
            gate.Cancel();
        } else {
            pictures.Quit();
        }
        ASSERT_TRUE(Ends(giver)) << cancel;
        // False is right even if the thread started late and met the quit or cancel at its first
        // Give.
        EXPECT_FALSE(giver.get()) << cancel;
    }
    // A taker waiting for a picture that never comes.
    AV::WorkGate gate;
    AV::PictureHandover pictures(1, gate);
    auto taker = std::async(std::launch::async, [&] {
        const AV::WorkGate::Member member(gate);
        return pictures.Take();
    });
    std::this_thread::sleep_for(100ms);
    gate.Cancel();
    ASSERT_TRUE(Ends(taker));
    EXPECT_EQ(taker.get(), nullptr);
}

TEST(PictureHandover, ASuspendHoldsBothSidesWhileTheyWait) {
    AV::WorkGate gate;
    // Two handovers, because a single one cannot be full and empty at once.
    AV::PictureHandover full(1, gate);
    AV::PictureHandover empty(1, gate);
    // One member waits for room, the other for a picture.
    auto giver = std::async(std::launch::async, [&] {
        const AV::WorkGate::Member member(gate);
        return full.Give(Picture(0)) && full.Give(Picture(1));
    });
    auto taker = std::async(std::launch::async, [&] {
        const AV::WorkGate::Member member(gate);
        return empty.Take();
    });
    std::this_thread::sleep_for(100ms);
    // Suspend gets a thread of its own so that, if it never returned, the timed wait below would
    // report it.
    auto suspended = std::async(std::launch::async, [&] { gate.Suspend(); });
    // Both members are blocked inside the handovers by now, so Suspend can return only if a
    // waiting member counts as held.
    ASSERT_TRUE(Ends(suspended));
    gate.Resume();
    // The handover is empty and has room for one, so this does not block the test's own thread.
    empty.Give(Picture(7));
    ASSERT_TRUE(Ends(taker));
    EXPECT_EQ(taker.get()->TimeStamp(), 7);
    // Taking picture 0 makes the room that picture 1 is waiting for, which lets the giver end.
    EXPECT_EQ(full.Take()->TimeStamp(), 0);
    ASSERT_TRUE(Ends(giver));
    EXPECT_TRUE(giver.get());
    EXPECT_EQ(full.Take()->TimeStamp(), 1);
}

}  // namespace
