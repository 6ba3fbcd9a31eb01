// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Runs until terminated, or at once when told so.
class Worker final : public Platform::TThread {
public:
    explicit Worker(bool untilTerminated) : fUntilTerminated(untilTerminated) {}
    // The thread has to end here and not in the base destructor, because Execute uses members of
    // this class, which are gone by then.
    ~Worker() override { Halt(); }

    // Atomic because the worker's thread writes it while the test's thread may read it.
    std::atomic<bool> ran = false;

protected:
    void Execute() override {
        while (fUntilTerminated && !Terminated()) std::this_thread::yield();
        ran = true;
    }

private:
    const bool fUntilTerminated;
};

// Handles posted events until the condition holds, for at most 5 s.
bool ProcessEventsUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000) QCoreApplication::processEvents();
    // Asks once more, so that a condition met by the last events handled still counts when the
    // time is up.
    return condition();
}

struct Ends {
    int count = 0;
    std::thread::id thread;
};

void Count(Platform::TThread& worker, Ends& ends) {
    worker.OnTerminate = [&ends] {
        ++ends.count;
        ends.thread = std::this_thread::get_id();
    };
}

TEST(TThread, PostsOnTerminateToTheGuiThreadOnce) {
    Worker worker(false);
    Ends ends;
    Count(worker, ends);
    // Gives a worker that had started too early a chance to show itself before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(worker.ran) << "created suspended";
    worker.Resume();
    // Waits for the handler and not for ran, which is set before the thread ends and so before the
    // handler is called.
    ASSERT_TRUE(ProcessEventsUntil([&] { return ends.count > 0; }));
    EXPECT_TRUE(worker.ran);
    EXPECT_EQ(ends.thread, std::this_thread::get_id());
    worker.WaitFor();
    // A second call left in the queue by WaitFor would be handled here and raise the count to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.count, 1);
}

TEST(TThread, WaitForRunsThePendingOnTerminateAndDropsThePostedOne) {
    Worker worker(true);
    Ends ends;
    Count(worker, ends);
    worker.Resume();
    worker.Terminate();
    EXPECT_TRUE(worker.Terminated());
    worker.WaitFor();
    EXPECT_TRUE(worker.ran);
    // No events have been handled since Resume, so the one call was made within WaitFor.
    EXPECT_EQ(ends.count, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.count, 1);
}

TEST(TThread, DestructionEndsTheThreadAndDropsItsOnTerminate) {
    Ends ends;
    {
        Worker worker(true);
        Count(worker, ends);
        // Nothing here calls Terminate, so the scope can only be left if the destructor itself
        // stops the loop in Execute.
        worker.Resume();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.count, 0);

    Worker idle(false);
    Count(idle, ends);
    idle.WaitFor();
    EXPECT_EQ(ends.count, 0) << "never resumed";
}

}  // namespace
