// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/EventsDispatcher.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "media/TimeLineEditing.h"

namespace {

using TimeLineEditing::GlobalEventsDispatcher;
using TimeLineEditing::IGlobalEventsReceiver;

// Writes its name into the shared log when notified, then runs its action.
class Receiver : public IGlobalEventsReceiver {
public:
    Receiver(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(log) {}
    void GlobalEvent(int32_t a, int32_t b) override {
        fLog.push_back(fName + ":" + std::to_string(a) + "," + std::to_string(b));
        if (action) action();
    }
    std::function<void()> action;

private:
    std::string fName;
    std::vector<std::string>& fLog;
};

class EventsDispatcher : public ::testing::Test {
protected:
    std::vector<std::string> fLog;
    Receiver fA{"a", fLog};
    Receiver fB{"b", fLog};
    Receiver fC{"c", fLog};
    Receiver fR{"r", fLog};
    GlobalEventsDispatcher fDispatcher;

    std::vector<int32_t> Positions() {
        return {fDispatcher.Find(&fA), fDispatcher.Find(&fB), fDispatcher.Find(&fC), fDispatcher.Find(&fR)};
    }
};

TEST_F(EventsDispatcher, AddsReceiversAtEitherEndOnlyOnce) {
    EXPECT_TRUE(fDispatcher.AddReceiver(&fR, true));
    EXPECT_EQ(Positions(), (std::vector<int32_t>{-1, -1, -1, 0}));
    fDispatcher.RemoveReceiver(&fR);

    EXPECT_TRUE(fDispatcher.AddReceiver(&fA, false));
    EXPECT_TRUE(fDispatcher.AddReceiver(&fB, false));
    EXPECT_TRUE(fDispatcher.AddReceiver(&fR, true));
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 2, -1, 0}));

    EXPECT_FALSE(fDispatcher.AddReceiver(&fA, false));
    EXPECT_FALSE(fDispatcher.AddReceiver(&fA, true));
    EXPECT_FALSE(fDispatcher.AddReceiver(nullptr, false));
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 2, -1, 0}));

    fDispatcher.RemoveReceiver(&fC);
    fDispatcher.RemoveReceiver(&fA);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{-1, 1, -1, 0}));
}

TEST_F(EventsDispatcher, NotifiesEachReceiverOnceWhileTheListChanges) {
    fDispatcher.GlobalEvent(1, 2);
    EXPECT_TRUE(fLog.empty());

    fDispatcher.AddReceiver(&fA, false);
    fDispatcher.AddReceiver(&fB, false);
    fDispatcher.AddReceiver(&fC, false);
    // a removes itself and adds r; b moves c in front of everything.
    fA.action = [&] {
        fDispatcher.RemoveReceiver(&fA);
        fDispatcher.AddReceiver(&fR, false);
    };
    fB.action = [&] {
        fDispatcher.RemoveReceiver(&fC);
        fDispatcher.AddReceiver(&fC, true);
    };
    fDispatcher.GlobalEvent(3, 4);
    EXPECT_EQ(fLog, (std::vector<std::string>{"a:3,4", "b:3,4", "c:3,4", "r:3,4"}));

    // c removes b before b's turn.
    fLog.clear();
    fB.action = nullptr;
    fC.action = [&] { fDispatcher.RemoveReceiver(&fB); };
    fDispatcher.GlobalEvent(5, 6);
    EXPECT_EQ(fLog, (std::vector<std::string>{"c:5,6", "r:5,6"}));
}

// Once RemoveReceiver has returned, no call to the receiver is running or
// starts: each receiver flags a call that is still under way, or begins,
// after its removal. Every receiver stays alive to the end, so a fault shows
// as a flag rather than only under the address sanitizer.
TEST_F(EventsDispatcher, ARemovedReceiverIsNeverCalledAgainFromAnotherThread) {
    TimeLineEditing::VideoFilesCacheEventsDispatcher dispatcher;
    struct Receiver : TimeLineEditing::IVideoFilesCacheEventsReceiver {
        std::atomic<int32_t> calls = 0;
        std::atomic<bool> removed = false;
        std::atomic<bool> calledAfterRemoval = false;
        void ProcessVideoFile(int32_t, int32_t, int16_t* cancel) override {
            if (removed) calledAfterRemoval = true;
            ++calls;
            // A call that lasts a while, so that a removal can overtake it.
            std::this_thread::yield();
            if (removed) calledAfterRemoval = true;
            *cancel = 0;
        }
    };
    std::atomic<bool> done = false;
    std::thread worker([&] {
        for (int32_t i = 0; !done; ++i) {
            int16_t cancel = 0;
            dispatcher.ProcessVideoFile(1, i, &cancel);
        }
    });
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int round = 0; round < 2000; ++round) {
        Receiver& receiver = *receivers.emplace_back(std::make_unique<Receiver>());
        Receiver& other = *receivers.emplace_back(std::make_unique<Receiver>());
        dispatcher.AddReceiver(&receiver, round % 2 == 0);
        dispatcher.AddReceiver(&other, false);
        // Removed while the worker is busy calling it.
        while (receiver.calls == 0) std::this_thread::yield();
        dispatcher.RemoveReceiver(&receiver);
        receiver.removed = true;
        dispatcher.RemoveReceiver(&other);
        other.removed = true;
    }
    done = true;
    worker.join();
    int32_t flagged = 0;
    for (const auto& receiver : receivers) flagged += receiver->calledAfterRemoval ? 1 : 0;
    EXPECT_EQ(flagged, 0);
}

}  // namespace
