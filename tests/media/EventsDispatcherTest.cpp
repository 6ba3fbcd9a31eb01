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

TEST_F(EventsDispatcher, ARemovedReceiverIsNeverCalledAgainFromAnotherThread) {
    TimeLineEditing::VideoFilesCacheEventsDispatcher dispatcher;
    struct Counter : TimeLineEditing::IVideoFilesCacheEventsReceiver {
        std::vector<int> calls = std::vector<int>(64, 0);
        void ProcessVideoFile(int32_t, int32_t percent, int16_t* cancel) override {
            ++calls[percent % 64];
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
    for (int round = 0; round < 2000; ++round) {
        auto receiver = std::make_unique<Counter>();
        dispatcher.AddReceiver(receiver.get(), round % 2 == 0);
        auto other = std::make_unique<Counter>();
        dispatcher.AddReceiver(other.get(), false);
        dispatcher.RemoveReceiver(receiver.get());
        receiver.reset();
        dispatcher.RemoveReceiver(other.get());
    }
    done = true;
    worker.join();
}

}  // namespace
