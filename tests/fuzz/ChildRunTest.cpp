// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "ChildRun.h"

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using FuzzTest::ChildOutcome;
using FuzzTest::RunInChild;

TEST(ChildRun, TellsWhatTheWorkReturnedHowLongItTookAndItsMemory) {
    // 200 MiB, which is 209,715,200 bytes or 204,800 KiB, the figure the peak is held against
    // below.
    constexpr size_t kBytes = 200u << 20;
    const ChildOutcome outcome = RunInChild(
        [] {
            std::vector<char> block(kBytes);
            std::memset(block.data(), 1, block.size());
            // Reads back one of the bytes just set to 1, so the exit code is 1 + 6 = 7 and depends
            // on the block having really been filled.
            return block[kBytes / 2] + 6;
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(outcome.returned);
    EXPECT_EQ(outcome.exitCode, 7);
    EXPECT_FALSE(outcome.timedOut);
    // Only a lower bound can be held here, since the peak also counts what the child inherits from
    // the parent.
    EXPECT_GE(outcome.peakKilobytes, static_cast<long>(kBytes / 1024));
}

TEST(ChildRun, ACrashOrAHangIsAnOutcomeNotTheTestsEnd) {
    const ChildOutcome crashed = RunInChild(
        [] {
            std::abort();
            return 0;
        },
        std::chrono::seconds(60));
    EXPECT_FALSE(crashed.returned);
    EXPECT_EQ(crashed.signal, SIGABRT);

    const ChildOutcome hung = RunInChild(
        [] {
            // Never ends by itself, so the one-second limit is what stops this child.
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
            return 0;
        },
        std::chrono::seconds(1));
    EXPECT_TRUE(hung.timedOut);
    EXPECT_FALSE(hung.returned);
    // Far above the limit of 1 second, to leave a busy machine room to kill and collect the child.
    EXPECT_LT(hung.seconds, 30.0);
}

}  // namespace
