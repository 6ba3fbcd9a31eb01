// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "build/BuildTestSupport.h"
#include "build/BuildWorker.h"

namespace {

using BuildTest::WaitFor;

// A worker whose steps record their codes and the thread they ran on.
class BuildWorker : public ::testing::Test {
protected:
    std::vector<uint32_t> Codes() {
        const std::lock_guard lock(fMutex);
        return fCodes;
    }

    bool WaitForCodes(size_t count) {
        return WaitFor([&] { return Codes().size() >= count; });
    }

    std::mutex fMutex;
    std::vector<uint32_t> fCodes;
    std::thread::id fStepThread;
    std::atomic<bool> fStopPending = false;
    // Code 1 holds the worker and passes a checkpoint before it records.
    TBuildWorker fWorker{[this](uint32_t code) {
                             if (code == 1) {
                                 fWorker.Hold();
                                 fWorker.Checkpoint();
                             }
                             const std::lock_guard lock(fMutex);
                             fCodes.push_back(code);
                             fStepThread = std::this_thread::get_id();
                         },
                         fStopPending};
};

TEST_F(BuildWorker, AStartRunsOnTheWorkerUnderTheStepLock) {
    {
        const std::lock_guard step(fWorker.StepLock());
        fWorker.Start(7);
        EXPECT_TRUE(Codes().empty());
    }
    ASSERT_TRUE(WaitForCodes(1));
    EXPECT_EQ(Codes(), std::vector<uint32_t>{7});
    const std::lock_guard lock(fMutex);
    EXPECT_NE(fStepThread, std::this_thread::get_id());
}

// Only the latest start is current: earlier and dropped ones never run.
TEST_F(BuildWorker, StaleStartsDoNotRun) {
    fWorker.Hold();
    fWorker.Start(2);
    fWorker.Start(3);
    fWorker.Release();
    ASSERT_TRUE(WaitForCodes(1));

    fWorker.Hold();
    fWorker.Start(4);
    {
        const std::lock_guard step(fWorker.StepLock());
        fWorker.DropStarts();
    }
    fWorker.Release();
    fWorker.Start(5);
    ASSERT_TRUE(WaitForCodes(2));
    fWorker.End();
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{3, 5}));
}

TEST_F(BuildWorker, AHeldWorkerStartsNothingAndEndsWithoutIt) {
    fWorker.Hold();
    fWorker.Start(6);
    fWorker.End();
    EXPECT_TRUE(Codes().empty());
}

// A stop in progress lets a held step through its checkpoints.
TEST_F(BuildWorker, AStoppingStepPassesAHeldCheckpoint) {
    fStopPending = true;
    fWorker.Start(1);
    ASSERT_TRUE(WaitForCodes(1));
    EXPECT_EQ(Codes(), std::vector<uint32_t>{1});
}

}  // namespace
