// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunPacer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "support/Becomes.h"

namespace {

using namespace std::chrono_literals;
using AV::FFmpeg::RunPacer;
using TestSupport::Becomes;

// Reads a run's pictures on a thread of its own, counting them; false once
// the pacer says the gate is cancelled.
class Reader {
public:
    Reader(RunPacer& pacer, AV::WorkGate& gate, size_t run, int pictures)
        : fDone(std::async(std::launch::async, [&pacer, &gate, run, pictures, this] {
              const AV::WorkGate::Member member(gate);
              for (int picture = 0; picture < pictures; ++picture) {
                  if (!pacer.Pace(run)) return false;
                  pacer.Advance(run);
                  ++fRead;
              }
              return true;
          })) {}

    int Read() const { return fRead; }
    // Whether the reader stays at a count for a while.
    bool StaysAt(int read) {
        if (!Becomes([&] { return fRead == read; })) return false;
        std::this_thread::sleep_for(100ms);
        return fRead == read;
    }
    std::future<bool>& Done() { return fDone; }

private:
    std::atomic<int> fRead{0};
    std::future<bool> fDone;
};

TEST(RunPacer, ARunAheadWaitsForThoseBehindWhileEnoughGoOn) {
    AV::WorkGate gate;
    const AV::WorkGate::Member member(gate);
    // Four runs of 100 pictures, two of which keep the cores busy.
    RunPacer pacer({100, 100, 100, 100}, 2, gate);
    Reader first(pacer, gate, 0, 30);
    // Eight pictures ahead of the others is allowed; the ninth waits.
    ASSERT_TRUE(first.StaysAt(9));
    // A second run that gets ahead goes on: with the first waiting, only two
    // others go on, which keeps the cores busy without it.
    Reader second(pacer, gate, 1, 30);
    ASSERT_TRUE(Becomes([&] { return second.Read() == 30; }));
    // The first goes on once every run behind is at most four pictures behind.
    for (int picture = 0; picture < 4; ++picture) {
        pacer.Advance(2);
        pacer.Advance(3);
    }
    EXPECT_TRUE(first.StaysAt(9));
    pacer.Advance(2);
    EXPECT_TRUE(first.StaysAt(9));
    pacer.Advance(3);
    EXPECT_TRUE(first.StaysAt(14));
    // A run that reads no more holds nobody back.
    pacer.Finish(2);
    pacer.Finish(3);
    ASSERT_TRUE(Becomes([&] { return first.Read() == 30; }));
    EXPECT_TRUE(first.Done().get());
    EXPECT_TRUE(second.Done().get());
}

TEST(RunPacer, NoRunWaitsWhenTooFewGoOnToFillTheCores) {
    AV::WorkGate gate;
    // Three others going on are just enough for the cores.
    RunPacer pacer({100, 100, 100, 100}, 3, gate);
    Reader first(pacer, gate, 0, 50);
    ASSERT_TRUE(Becomes([&] { return first.Read() == 50; }));
    EXPECT_TRUE(first.Done().get());
}

TEST(RunPacer, AWaitingRunIsHeldBySuspendAndFreedByCancel) {
    AV::WorkGate gate;
    RunPacer pacer({100, 100, 100}, 1, gate);
    Reader first(pacer, gate, 0, 30);
    ASSERT_TRUE(first.StaysAt(9));
    auto suspended = std::async(std::launch::async, [&] { gate.Suspend(); });
    ASSERT_EQ(suspended.wait_for(10s), std::future_status::ready);
    gate.Resume();
    gate.Cancel();
    ASSERT_EQ(first.Done().wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(first.Done().get());
    EXPECT_EQ(first.Read(), 9);
}

}  // namespace
