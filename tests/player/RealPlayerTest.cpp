// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/Result.h"
#include "player/PlayerFixture.h"
#include "support/ClipDescription.h"
#include "support/FakeXmlVideoSource.h"
#include "support/Frames.h"

namespace {

using PlayerTest::Eventually;
using PlayerTest::PlayerFixture;
using PlayerTest::SeekClipFrame;

using Engine = QM3::XMLSourcePlayer;

// Attaches seek.mkv (frame n has luma 2n) to the engine.
void AttachSeekClip(PlayerFixture& fixture) {
    const std::shared_ptr<AV::XmlVideoSource> source =
        PlayerTest::OpenSource(TestSupport::ClipDescription("seek.mkv", 5000, false));
    // A fatal assertion leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(source);
    ASSERT_EQ(fixture.engine->SetSource(source), AV::S_OK);
}

// Waits until the surface shows the frame (give or take) and the engine is at the time.
void ExpectShown(const PlayerFixture& fixture, int32_t frame, int32_t frameTolerance, double time,
                 double timeTolerance) {
    // Picture and time must fit in the same poll, since the picture comes from another thread and
    // the old one may still be up. An empty surface counts as frame -1, which a tolerance of 0
    // keeps apart from frame 0.
    const bool reached = Eventually([&] {
        return std::abs(SeekClipFrame(fixture.surface.Newest()) - frame) <= frameTolerance &&
               std::abs(fixture.engine->GetCurrentTime() - time) <= timeTolerance;
    });
    EXPECT_TRUE(reached) << "shows frame " << SeekClipFrame(fixture.surface.Newest()) << " at "
                         << fixture.engine->GetCurrentTime();
}

// One fixture goes through all steps in order, so each starts in the state the one before left:
// "seek while playing" needs the playback of "play 400 ms". A frame lasts 40 ms, so time 1999
// still shows frame 49 and 2000 shows frame 50.
TEST(RealPlayer, ShowsTheExactFrameAfterEachMove) {
    PlayerFixture fixture;
    AttachSeekClip(fixture);
    // Pauses before changing the rate, so the seek and start that follow in the step begin from a
    // paused engine.
    const auto setSpeed = [](int32_t numerator) {
        return [numerator](PlayerFixture& f) {
            f.engine->Pause(false);
            f.engine->SetRateNumerator(numerator);
        };
    };
    // Expected values follow from the time played: 3000 + 40 = 3040 is frame 76, 400 ms at speed 2
    // reach 800 or frame 20, and 400 ms backward from 2000 reach 1600 or frame 40. Steps that
    // stand still must match exactly; those that play get a frame or two of slack, as the reading
    // thread runs beside the clock.
    const struct {
        const char* what;
        std::function<void(PlayerFixture&)> act;
        int32_t frame;
        int32_t frameTolerance;
        double time;
        double timeTolerance;
        // Whether sound (the clip's silence) went out.
        bool sounds;
    } steps[] = {
        {"start paused", [](PlayerFixture& f) { EXPECT_EQ(f.engine->Start(true), AV::S_OK); }, 0, 0, 0, 0,
         false},
        {"seek 1000", [](PlayerFixture& f) { f.engine->Seek(1000); }, 25, 0, 1000, 0, false},
        {"seek 1999", [](PlayerFixture& f) { f.engine->Seek(1999); }, 49, 0, 1999, 0, false},
        {"seek 2000", [](PlayerFixture& f) { f.engine->Seek(2000); }, 50, 0, 2000, 0, false},
        {"next frame", [](PlayerFixture& f) { f.engine->Seek(1000), f.engine->NextFrame(); }, 26, 0, 1040, 0,
         false},
        {"previous frame", [](PlayerFixture& f) { f.engine->Seek(2000), f.engine->PrevFrame(); }, 49, 0, 1960,
         0, false},
        {"seek before the start", [](PlayerFixture& f) { f.engine->Seek(-30); }, 0, 0, 0, 0, false},
        {"play 400 ms", [](PlayerFixture& f) { f.StartAndPlay(400); }, 10, 1, 400, 40, true},
        {"seek while playing", [](PlayerFixture& f) { f.engine->Seek(3000), f.Play(40); }, 76, 1, 3040, 40,
         true},
        {"speed 2 for 400 ms",
         [&](PlayerFixture& f) { setSpeed(2)(f), f.engine->Seek(0), f.StartAndPlay(400); }, 20, 1, 800, 80,
         false},
        {"speed -1 from 2000 for 400 ms",
         [&](PlayerFixture& f) { setSpeed(-1)(f), f.engine->Seek(2000), f.StartAndPlay(400); }, 40, 2, 1600,
         80, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Read before the step acts, so a silent step can be held to having added nothing at all.
        const int64_t taken = fixture.sound->Taken();
        step.act(fixture);
        ExpectShown(fixture, step.frame, step.frameTolerance, step.time, step.timeTolerance);
        if (step.sounds) {
            EXPECT_GT(fixture.sound->Taken(), 0);
        } else {
            EXPECT_EQ(fixture.sound->Taken(), taken);
        }
    }
    // Four steps start the engine: "start paused", "play 400 ms" and the two speeds. Seeks and
    // single frame moves must not add to the count of event 10.
    fixture.engine->Pause(false);
    // Only the starts raise the first-picture event; no speed ran into an end.
    EXPECT_EQ(fixture.Count(10), 4);
    EXPECT_EQ(fixture.Count(40), 0);
    EXPECT_EQ(fixture.Count(30), 0);
}

TEST(RealPlayer, RaisesItsEventsOnItsOwnThread) {
    PlayerFixture fixture;
    AttachSeekClip(fixture);
    fixture.engine->Start(true);
    ExpectShown(fixture, 0, 0, 0, 0);
    EXPECT_EQ(fixture.engine->GetState(), 2);
    // The engine is paused already, yet a pause is still accepted and reported. The start itself
    // reported only event 10, as the full list below shows.
    EXPECT_EQ(fixture.engine->Pause(false), AV::S_OK);
    ASSERT_TRUE(Eventually([&] { return fixture.Count(50) == 1; }));
    EXPECT_EQ(fixture.Events(), (std::vector<int32_t>{10, 50}));
    // Shows that no event came on the thread that gave the commands; handlers therefore have to
    // expect another one.
    for (const std::thread::id thread : fixture.EventThreads()) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(RealPlayer, EndsItsRangeAsTheEndActionsSay) {
    // Actions 2 and 0 pause on the last picture inside the range: the end at 2000 is not part of
    // it, so that is 2000 - 40 = 1960, frame 49. Action 1 stops instead and puts the position back
    // to the begin, 500.
    const struct {
        int32_t actions;
        int32_t state;
        int32_t event;
        double position;
    } cases[] = {
        {2, 2, 50, 1960},
        {0, 2, 50, 1960},
        {1, 0, 20, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.actions);
        // A new fixture for each case, so the event counts start at zero.
        PlayerFixture fixture;
        AttachSeekClip(fixture);
        fixture.engine->SetPlaybackBegin(500);
        fixture.engine->SetPlaybackEnd(2000);
        fixture.engine->SetEndSourceActions(c.actions);
        // Leaves 200 ms to the end while 400 are played, so the clock runs well past it.
        fixture.engine->Seek(1800);
        fixture.StartAndPlay(400);
        ASSERT_TRUE(Eventually([&] { return fixture.Count(c.event) == 1; }));
        EXPECT_EQ(fixture.engine->GetState(), c.state);
        EXPECT_EQ(fixture.engine->GetCurrentTime(), c.position);
        EXPECT_EQ(fixture.Count(40), 0);
        if (c.state == 2) ExpectShown(fixture, 49, 0, 1960, 0);
    }
}

TEST(RealPlayer, ReversePausesAtTheBeginAndGoesBackToNormalSpeed) {
    PlayerFixture fixture;
    AttachSeekClip(fixture);
    // The action that stops at the end of a forward run; the begin reached in reverse must pause
    // all the same.
    fixture.engine->SetEndSourceActions(1);
    // Only 200 ms lie before the begin and 400 are played, so the run reaches it.
    fixture.engine->Seek(200);
    fixture.engine->SetRateNumerator(-1);
    fixture.StartAndPlay(400);
    ASSERT_TRUE(Eventually([&] { return fixture.Count(40) == 1; }));
    // The pause is reported before event 40, so waiting for 40 is enough to have the whole list.
    EXPECT_EQ(fixture.Events(), (std::vector<int32_t>{10, 50, 40}));
    EXPECT_EQ(fixture.engine->GetState(), 2);
    EXPECT_EQ(fixture.engine->GetRateNumerator(), 1);
    EXPECT_EQ(fixture.engine->GetRateDenominator(), 1);
    ExpectShown(fixture, 0, 0, 0, 0);
}

TEST(RealPlayer, StartsWhereItsSourceWasSought) {
    PlayerFixture fixture;
    const std::shared_ptr<AV::XmlVideoSource> source =
        PlayerTest::OpenSource(TestSupport::ClipDescription("seek.mkv", 5000, false));
    ASSERT_TRUE(source);
    // Moves the source itself before the engine knows it. Attaching has to take this position
    // over, without showing a picture yet.
    source->seek(1000);
    fixture.engine->SetSource(source);
    EXPECT_EQ(fixture.engine->GetCurrentTime(), 1000);
    EXPECT_EQ(fixture.surface.Shown().size(), 0u);
    fixture.engine->Start(true);
    ExpectShown(fixture, 25, 0, 1000, 0);
}

TEST(RealPlayer, ShowsNothingWhileStoppedUntilAPause) {
    PlayerFixture fixture;
    AttachSeekClip(fixture);
    fixture.engine->Seek(2000);
    EXPECT_EQ(fixture.engine->GetCurrentTime(), 2000);
    // Nothing to wait for: give the player time to misbehave.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(fixture.surface.Shown().size(), 0u);
    // A pause from the stopped state is what brings up the picture of the earlier seek: 2000 / 40
    // = frame 50. It is reported as event 50 but is no start, so event 10 stays out.
    EXPECT_EQ(fixture.engine->Pause(false), AV::S_OK);
    ExpectShown(fixture, 50, 0, 2000, 0);
    EXPECT_EQ(fixture.engine->GetState(), 2);
    ASSERT_TRUE(Eventually([&] { return fixture.Count(50) == 1; }));
    EXPECT_EQ(fixture.Count(10), 0);
}

// A fake source whose pictures carry their time, 10 s at 25 fps.
std::shared_ptr<TestSupport::FakeXmlVideoSource> AttachFake(PlayerFixture& fixture,
                                                            const TestSupport::EventLog& log) {
    auto source = std::make_shared<TestSupport::FakeXmlVideoSource>(
        TestSupport::FakeSourcePlay{.duration = 10000}, log, nullptr);
    source->open("<MultiSource/>");
    fixture.engine->SetSource(source);
    return source;
}

TEST(RealPlayer, LeavesALentSourceAloneAndGoesOnFromItsOwnPosition) {
    PlayerFixture fixture;
    const auto log = std::make_shared<std::vector<std::string>>();
    const auto source = AttachFake(fixture, log);
    fixture.StartAndPlay(200);
    ASSERT_EQ(fixture.engine->LockSource(), AV::S_OK);
    // The source logs what is done to it, so an unchanged size means the player kept its hands off
    // while the clock moved.
    const size_t before = log->size();
    fixture.clock->Advance(400);
    // Nothing to wait for: give the player time to misbehave.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(log->size(), before);
    // Acts as the borrower and leaves the source far from where the engine was; after the unlock
    // the engine must go back to its own position.
    source->seek(8000);
    source->readVideo();
    // Taken before the unlock, so it is also the index of the first picture shown after it.
    const size_t shown = fixture.surface.Shown().size();
    fixture.engine->UnlockSource();
    const double position = fixture.engine->GetCurrentTime();
    EXPECT_GE(position, 200);
    ASSERT_TRUE(Eventually([&] { return fixture.surface.Shown().size() > shown; }));
    // A frame read on from the borrower's 8000 would lie far from the engine's own position; 40
    // allows one frame.
    EXPECT_NEAR(fixture.surface.Shown()[shown]->TimeStamp(), position, 40);
    fixture.engine->Stop();
}

// Holds the reads of a source back while it is shut.
class Gate {
public:
    // Called by the reading thread for each picture. Open, it lets the thread through at once;
    // shut, it blocks until Open. The waiting flag is set under the same lock, so once Waiting is
    // true the read stays held until the gate opens.
    void Pass() {
        std::unique_lock lock(fMutex);
        fWaiting = fShut;
        fChanged.notify_all();
        fChanged.wait(lock, [&] { return !fShut; });
        fWaiting = false;
    }
    void Shut() { Set(true); }
    void Open() { Set(false); }
    bool Waiting() {
        const std::lock_guard lock(fMutex);
        return fWaiting;
    }

private:
    void Set(bool shut) {
        const std::lock_guard lock(fMutex);
        fShut = shut;
        fChanged.notify_all();
    }

    std::mutex fMutex;
    std::condition_variable fChanged;
    bool fShut = false;
    bool fWaiting = false;
};

// Attaches a ten-second source whose pictures pass the gate returned.
std::shared_ptr<Gate> AttachGatedSource(PlayerFixture& fixture) {
    // Shared by the test and the picture callback, so it lives until both are done with it.
    const auto gate = std::make_shared<Gate>();
    auto source = std::make_shared<TestSupport::FakeXmlVideoSource>(
        TestSupport::FakeSourcePlay{.duration = 10000,
                                    .picture =
                                        [gate](double) {
                                            // Waits before the picture is made, which keeps the
                                            // player inside a read of the source for as long as
                                            // the gate is shut.
                                            gate->Pass();
                                            return TestSupport::MakeFrame(16, 16, AV::ColorSpaceBGRA);
                                        }},
        std::make_shared<std::vector<std::string>>(), nullptr);
    source->open("<MultiSource/>");
    fixture.engine->SetSource(source);
    return gate;
}

TEST(RealPlayer, AReadInFlightHoldsStopAndLendingBackNoLongerThanItLasts) {
    PlayerFixture fixture;
    const auto gate = AttachGatedSource(fixture);
    int32_t sleeps = 0;
    // Counts the engine's pauses between retries in place of sleeping, so using them all up takes
    // little time.
    fixture.engine->SetSleep([&](std::chrono::milliseconds) { ++sleeps; });
    fixture.StartAndPlay(100);
    gate->Shut();
    // Without this wait the stop could come between two reads and succeed at once.
    ASSERT_TRUE(Eventually([&] { return gate->Waiting(); }));
    // Each stop gives up after a short wait; the engine's retries run out.
    EXPECT_EQ(fixture.engine->Stop(), AV::E_FAIL);
    EXPECT_EQ(sleeps, 100);
    // The engine counts as stopped even though the call failed on the read still held.
    EXPECT_EQ(fixture.engine->GetState(), 0);
    // Runs on a thread of its own because the call may block on the held read, and this thread has
    // to open the gate.
    std::future<int32_t> lent = std::async(std::launch::async, [&] { return fixture.engine->LockSource(); });
    gate->Open();
    EXPECT_EQ(lent.get(), AV::S_OK);
    fixture.engine->UnlockSource();
    EXPECT_EQ(fixture.engine->Stop(), AV::S_OK);
    // The stop is reported on the player's thread.
    EXPECT_TRUE(Eventually([&] { return fixture.Count(20) == 1; }));
}

// A pause or stop its reading thread had no time to report yet is not
// reported after the next command: receivers would take it for the state.
TEST(RealPlayer, ANewStateDropsTheOneNotReportedYet) {
    const struct {
        const char* name;
        std::function<void(Engine&)> left;
        std::function<void(Engine&)> next;
    } cases[] = {
        {"pause, then play", [](Engine& e) { e.Pause(false); }, [](Engine& e) { e.Start(false); }},
        {"stop, then start paused", [](Engine& e) { e.Stop(); }, [](Engine& e) { e.Start(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        const auto gate = AttachGatedSource(fixture);
        fixture.engine->SetSleep([](std::chrono::milliseconds) {});
        fixture.StartAndPlay(100);
        // The held reading thread is the one that reports, so both commands below are given before
        // it can report the first.
        gate->Shut();
        ASSERT_TRUE(Eventually([&] { return gate->Waiting(); }));
        c.left(*fixture.engine);
        c.next(*fixture.engine);
        gate->Open();
        // Events come in order: once this pause is reported, an earlier one would have been.
        fixture.engine->Pause(false);
        ASSERT_TRUE(Eventually([&] { return fixture.Count(50) >= 1; }));
        // In the first case a pause that was not dropped would make this 2; in the second a stop
        // that was not dropped would show as event 20.
        EXPECT_EQ(fixture.Count(50), 1);
        EXPECT_EQ(fixture.Count(20), 0);
        fixture.engine->Stop();
    }
}

TEST(RealPlayer, DetachingTheSourceClearsTheSurface) {
    PlayerFixture fixture;
    const auto log = std::make_shared<std::vector<std::string>>();
    AttachFake(fixture, log);
    fixture.StartAndPlay(100);
    ASSERT_TRUE(fixture.surface.Newest());
    const int32_t clears = fixture.surface.Clears();
    EXPECT_EQ(fixture.engine->SetSource(nullptr), AV::S_OK);
    // Checked without waiting: the surface must be cleared by the time SetSource returns. The
    // count is compared with the one before, since earlier calls may have cleared it too.
    EXPECT_EQ(fixture.surface.Clears(), clears + 1);
    EXPECT_EQ(fixture.surface.Newest(), nullptr);
    EXPECT_EQ(fixture.engine->GetState(), 0);
    EXPECT_EQ(fixture.engine->Start(false), AV::E_FAIL);
}

// The tone of h264_aac.mp4 played for a while with the settings.
struct Sound {
    int32_t volume = 65535;
    bool muted = false;
    int32_t speed = 1;
};

struct Heard {
    int64_t taken;
    double peak;
    int32_t volume;
};

// Each call uses a new fixture and sets everything before the start, so the peak and the count
// belong to these settings alone.
Heard Hear(const Sound& sound, double milliseconds) {
    PlayerFixture fixture;
    const std::shared_ptr<AV::XmlVideoSource> source =
        PlayerTest::OpenSource(TestSupport::ClipDescription("h264_aac.mp4", 2000, true));
    // Not an ASSERT, which works only in functions that return void.
    EXPECT_TRUE(source);
    fixture.engine->SetSource(source);
    fixture.engine->SetVolume(sound.volume);
    fixture.engine->SetMute(sound.muted);
    fixture.engine->SetRateNumerator(sound.speed);
    fixture.StartAndPlay(milliseconds);
    fixture.engine->Pause(false);
    return {fixture.sound->Taken(), fixture.sound->Peak(), fixture.engine->GetVolume()};
}

TEST(RealPlayerSound, PlaysAtTheRateOfItsOutput) {
    // One second at 48 frames per millisecond is 48000 frames. With 200 ms or 9600 more written
    // ahead, at most 57600 are taken.
    const Heard heard = Hear({}, 1000);
    // The output holds at most 200 ms ahead of what it played.
    EXPECT_GE(heard.taken, 48000);
    EXPECT_LE(heard.taken, 48000 + 9600);
    EXPECT_GT(heard.peak, 0.05);
}

TEST(RealPlayerSound, FollowsVolumeMuteAndSpeed) {
    // Measures the tone at full volume first, so the cases compare shares of it and do not depend
    // on how loud the clip is. The check below also keeps the division from a zero peak.
    const double full = Hear({}, 300).peak;
    ASSERT_GT(full, 0.05);
    const struct {
        const char* what;
        Sound sound;
        double share;
        double tolerance;
    } cases[] = {
        {"half volume", {.volume = 32768}, 0.5, 0.005},
        {"muted", {.volume = 40000, .muted = true}, 0, 0},
        {"speed 2", {.speed = 2}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Heard heard = Hear(c.sound, 300);
        EXPECT_NEAR(heard.peak / full, c.share, c.tolerance);
        EXPECT_EQ(heard.volume, c.sound.volume);
        // Muted playback still writes sound, only silent; at speed 2 just the peak of 0 is asked
        // for.
        if (c.sound.speed == 1) {
            EXPECT_GT(heard.taken, 0);
        }
    }
}

}  // namespace
