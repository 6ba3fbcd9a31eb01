// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/VideoPlayerRepeatableEvents.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/NumberText.h"
#include "platform/av/Result.h"
#include "player/EngineFixture.h"
#include "player/XMLSourcePlayer.h"

namespace {

using Platform::NumberText;
using PlayerTest::EngineFixture;

// Sets every callback but OnEvent30 to write its number and sender.
void RecordEvents(QM3::XMLSourcePlayer& engine, std::vector<std::string>& reached) {
    // The inner function keeps a reference to the caller's vector, so the vector must live as long
    // as events can arrive. The name is kept as a pointer, which is enough for string literals.
    const auto record = [&reached](const char* name) {
        return [&reached, name](QM3::XMLSourcePlayer* sender) {
            reached.push_back(std::string(name) + (sender ? " from the engine" : " from nobody"));
        };
    };
    engine.OnEvent10 = record("10");
    engine.OnEvent20 = record("20");
    engine.OnEvent40 = record("40");
    engine.OnEvent50 = record("50");
}

TEST(VideoPlayerRepeatableEvents, InvokeCallsTheEventsCallback) {
    const struct {
        int32_t dispid;
        int32_t result;
        std::vector<std::string> reached;
    } cases[] = {
        {10, AV::S_OK, {"10 from the engine"}},
        {20, AV::S_OK, {"20 from the engine"}},
        {30, AV::S_OK, {}},
        {40, AV::S_OK, {"40 from the engine"}},
        {50, AV::S_OK, {"50 from the engine"}},
        {60, AV::E_NOTIMPL, {}},
        {-1, AV::E_NOTIMPL, {}},
        {0, AV::E_NOTIMPL, {}},
    };
    EngineFixture fixture(false);
    std::vector<std::string> reached;
    RecordEvents(*fixture.engine, reached);
    QM3::VideoPlayerRepeatableEvents sink;
    // Never given an engine, so it shows what Invoke returns when there is nobody to call.
    QM3::VideoPlayerRepeatableEvents detached;
    sink.SetEngine(fixture.engine.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dispid);
        reached.clear();
        // Event 30 returns S_OK although its callback is unset, while 60, -1 and 0 give E_NOTIMPL.
        // The result thus depends on the number and not on whether anyone listens.
        EXPECT_EQ(sink.Invoke(c.dispid), c.result);
        EXPECT_EQ(reached, c.reached);
        // Without an engine a known event is dropped, still with S_OK.
        reached.clear();
        EXPECT_EQ(detached.Invoke(c.dispid), c.result);
        EXPECT_EQ(reached, std::vector<std::string>{});
    }
    int32_t thirty = 0;
    // The table shows only that 30 is accepted. Setting its callback now shows that the number
    // really leads to OnEvent30.
    fixture.engine->OnEvent30 = [&](QM3::XMLSourcePlayer*) { ++thirty; };
    EXPECT_EQ(sink.Invoke(30), AV::S_OK);
    EXPECT_EQ(thirty, 1);
}

TEST(VideoPlayerRepeatableEvents, ThePlayersEventsReachTheEngineUntilItLetsGo) {
    EngineFixture fixture;
    std::vector<std::string> reached;
    RecordEvents(*fixture.engine, reached);
    for (const int32_t event : {10, 20, 30, 40, 50, 60}) fixture.player->Fire(event);
    // Six events are fired and four arrive: 30 has no callback and 60 is not a known event.
    EXPECT_EQ(reached, (std::vector<std::string>{"10 from the engine", "20 from the engine",
                                                 "40 from the engine", "50 from the engine"}));
    reached.clear();
    // The engine and its callbacks stay alive here, so the silence that follows comes from letting
    // go of the player and not from destruction.
    fixture.engine->ReleasePlayer();
    fixture.player->Fire(10);
    EXPECT_EQ(reached, std::vector<std::string>{});
}

TEST(VideoPlayerRepeatableEvents, AnEngineWhosePlayerRefusedTheConnectionHearsNothing) {
    EngineFixture fixture;
    // Scripted before the next engine is made, so that it is the new engine whose connection
    // fails.
    fixture.backend->playerScript["advise"] = {{}, AV::E_FAIL};
    fixture.engine = std::make_unique<QM3::XMLSourcePlayer>();
    // Locked only after the engine has been replaced, because the player wanted is the one that
    // belongs to the new engine.
    const std::shared_ptr<TestSupport::FakeVideoPlayer> player = fixture.backend->player.lock();
    std::vector<std::string> reached;
    RecordEvents(*fixture.engine, reached);
    player->Fire(10);
    EXPECT_EQ(reached, std::vector<std::string>{});
    // It still plays.
    fixture.engine->SetVolume(1000);
    EXPECT_EQ(fixture.engine->GetVolume(), 1000);
}

// Events keep coming on the player's thread while the engine is destroyed:
// none may reach it once its destructor has returned, nor touch it freed.
TEST(VideoPlayerRepeatableEvents, NoEventReachesAnEngineBeingDestroyed) {
    // Whether an event meets the destructor depends on timing, so one round proves little and the
    // race is run many times.
    for (int32_t round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + NumberText(round));
        EngineFixture fixture;
        fixture.Attach();
        std::atomic<bool> destroyed = false;
        std::atomic<int32_t> reached = 0;
        std::atomic<int32_t> late = 0;
        fixture.engine->OnEvent50 = [&](QM3::XMLSourcePlayer* sender) {
            // destroyed is set only after the engine's destructor has returned, so an event
            // counted here came too late or carried no sender.
            if (destroyed || sender == nullptr) ++late;
            ++reached;
        };
        std::atomic<bool> stop = false;
        std::atomic<int32_t> fired = 0;
        // A reference of its own keeps the player alive for the thread after the engine is gone.
        const std::shared_ptr<TestSupport::FakeVideoPlayer> player = fixture.player;
        std::thread events([&] {
            while (!stop) {
                player->Fire(50);
                ++fired;
            }
        });
        while (reached == 0) std::this_thread::yield();
        // At least one event has arrived by now, so the thread is known to be firing while the
        // destructor runs.
        fixture.engine.reset();
        destroyed = true;
        // Two more events are awaited because one may already have been under way. If 7 is read
        // here, the eighth may have begun before destroyed was set, but the ninth began after it
        // and would be counted as late.
        const int32_t firedAtRelease = fired;
        while (fired < firedAtRelease + 2) std::this_thread::yield();
        stop = true;
        // The thread uses this round's local variables, so it has to end before they do.
        events.join();
        EXPECT_EQ(late, 0);
    }
}

}  // namespace
