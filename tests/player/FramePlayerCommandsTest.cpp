// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/Result.h"
#include "player/FrameFixture.h"
#include "player/FramePlayerSceneDetect.h"
#include "player/ImageView.h"
#include "player/VideoPanel.h"
#include "skinned/MultyTrim.h"
#include "support/Patience.h"
#include "support/Watchdog.h"

namespace {

using PlayerTest::FrameFixture;
using PlayerTest::RecordingReceiver;
using TestSupport::FakeAnswer;
using Strings = std::vector<std::string>;

// Tests how the frame's commands, the player's events, the position bar and the still picture act
// on the engine and on the frame's state. Most tests bring a FrameFixture to a start with Prepare,
// call Mark, run one command and compare the logged player calls, fState and the observer calls.
// What the frame posts to itself shows only after Deliver, so checks before and after it tell
// direct effects from posted ones. ForeignLock plays the worker that keeps the frame's lock from
// the commands.
bool Contains(const Strings& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Holds the frame lock on another thread, as a worker reading a frame does.
class ForeignLock {
public:
    // Returns only when the other thread has the frame lock, so a command run next is sure to meet
    // it. The lock is recursive: taken on the test's own thread it would not stop the command at
    // all.
    explicit ForeignLock(std::recursive_mutex& lock)
        : fThread([this, frameLock = &lock] {
              const std::unique_lock held(*frameLock);
              std::unique_lock state(fMutex);
              fHeld = true;
              fChanged.notify_all();
              // Waiting gives up fMutex but not the frame lock, which stays held until Release
              // sets the flag. The predicate also covers a Release that comes before the wait and
              // any spurious wakeup.
              fChanged.wait(state, [this] { return fRelease; });
          }) {
        std::unique_lock state(fMutex);
        fChanged.wait(state, [this] { return fHeld; });
    }
    ~ForeignLock() { Release(); }
    // Returns after the thread has ended, and so after the frame lock is free. A second call, such
    // as the destructor's after an explicit Release, finds the thread no longer joinable and does
    // nothing more.
    void Release() {
        {
            std::lock_guard state(fMutex);
            fRelease = true;
        }
        fChanged.notify_all();
        if (fThread.joinable()) fThread.join();
    }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    bool fHeld = false;
    bool fRelease = false;
    // Declared last because the thread starts during construction and uses the mutex, the
    // condition and both flags, which must be initialised by then.
    std::thread fThread;
};

enum class Start { Detached, Paused, Playing };

// Brings the frame to the state a case starts from. Playing is reached through the paused start,
// so its log already holds a paused and a running play; callers mark the log afterwards to leave
// these out.
void Prepare(FrameFixture& fixture, Start start) {
    if (start == Start::Detached) return;
    fixture.StartPaused();
    if (start == Start::Playing) fixture.frame->Play();
}

// Each row gives the start, the player's scripted failures, a last setup, the command and what
// must follow. The states are fState's numbers: 0 without playback, 1 playing, 2 paused. A command
// that fails must leave the state as it was and refresh no controls.
TEST(FramePlayerCommands, DriveTheEngineAndTheState) {
    const struct {
        const char* name;
        Start start;
        std::map<std::string, FakeAnswer> script;
        std::function<void(FrameFixture&)> setup;
        std::function<void(TFramePlayer&)> command;
        std::string prefix;
        Strings calls;
        int32_t state;
        bool refreshed;
    } cases[] = {
        {"play",
         Start::Paused,
         {},
         nullptr,
         [](TFramePlayer& f) { f.Play(); },
         "player play",
         Strings{"player play running"},
         1,
         true},
        {"play failing",
         Start::Paused,
         {{"play", {{AV::E_FAIL}}}},
         nullptr,
         [](TFramePlayer& f) { f.Play(); },
         "player play",
         Strings{"player play running"},
         2,
         false},
        {"play without a source",
         Start::Detached,
         {},
         nullptr,
         [](TFramePlayer& f) { f.Play(); },
         "player play",
         Strings{},
         0,
         false},
        {"pause",
         Start::Playing,
         {},
         nullptr,
         [](TFramePlayer& f) { f.Pause(); },
         "player pause",
         Strings{"player pause false"},
         2,
         true},
        {"pause failing",
         Start::Playing,
         {{"pause", {{AV::E_FAIL}}}},
         nullptr,
         [](TFramePlayer& f) { f.Pause(); },
         "player pause",
         Strings{"player pause false"},
         1,
         false},
        {"stop rewinds to 0 when the range is open",
         Start::Playing,
         {},
         [](FrameFixture& x) {
             x.player->currentTime = 4000;
             // Stop polls the engine until it reports 2. The script answers playing twice and then
             // paused, so the rewind comes after a wait that really had to go round.
             x.engine->states = {1, 1, 2};
         },
         [](TFramePlayer& f) { f.Stop(); },
         "player current time put",
         Strings{"player current time put 0"},
         2,
         true},
        {"stop rewinds to the range's begin",
         Start::Playing,
         {},
         [](FrameFixture& x) {
             // With a begin of 3000 the rewind must go there and not to 0, though the player
             // stands at 4000.
             x.player->playbackBegin = 3000;
             x.player->currentTime = 4000;
             x.engine->states = {1, 1, 2};
         },
         [](TFramePlayer& f) { f.Stop(); },
         "player current time put",
         Strings{"player current time put 3000"},
         2,
         true},
        {"stop whose pause fails",
         Start::Playing,
         {{"pause", {{AV::E_FAIL}}}},
         nullptr,
         [](TFramePlayer& f) { f.Stop(); },
         "player current time put",
         Strings{},
         1,
         false},
        {"next frame while playing only pauses",
         Start::Playing,
         {},
         nullptr,
         [](TFramePlayer& f) { f.NextFrame(); },
         "player ",
         Strings{"player pause false"},
         2,
         true},
        {"next frame while paused steps",
         Start::Paused,
         {},
         [](FrameFixture& x) { x.player->state = 2; },
         [](TFramePlayer& f) { f.NextFrame(); },
         "player current time put",
         Strings{"player current time put 40"},
         2,
         false},
        {"previous frame while paused steps back",
         Start::Paused,
         {},
         [](FrameFixture& x) {
             x.player->state = 2;
             // One picture at 25 fps lasts 40 ms, so a step back from 400 ends at 360.
             x.player->currentTime = 400;
         },
         [](TFramePlayer& f) { f.PrevFrame(); },
         "player current time put",
         Strings{"player current time put 360"},
         2,
         false},
        {"next frame while stopped",
         Start::Detached,
         {},
         nullptr,
         [](TFramePlayer& f) { f.NextFrame(); },
         "player ",
         Strings{},
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        Prepare(fixture, c.start);
        // Scripted only after Prepare, or the failure meant for the command would already hit the
        // play calls of the setup.
        fixture.player->script = c.script;
        fixture.player->calls.clear();
        if (c.setup) c.setup(fixture);
        // The polls made during Prepare would otherwise have used up the first scripted states.
        fixture.engine->statePolls = 0;
        fixture.Mark();
        c.command(*fixture.frame);
        Strings calls = fixture.Calls(c.prefix);
        // Reads of the player are left out, so a row with the wide prefix "player " lists only the
        // calls that change something.
        std::erase_if(calls, [](const std::string& call) { return call.find(" get") != std::string::npos; });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(fixture.frame->fState, c.state);
        // The observer call stands for the refresh of the controls; stepping a paused frame moves
        // the picture but must not cause one.
        EXPECT_EQ(Contains(fixture.Observed(), "OnControlsUpdated frame"), c.refreshed);
    }
}

TEST(FramePlayerCommands, StopWaitsForThePausedState) {
    FrameFixture fixture;
    Prepare(fixture, Start::Playing);
    // The last 1 must stay unread: three polls are enough to see the paused state, and a Stop that
    // polled once more would count 4.
    fixture.engine->states = {1, 1, 2, 1};
    fixture.engine->statePolls = 0;
    fixture.frame->Stop();
    EXPECT_EQ(fixture.engine->statePolls, 3);
    EXPECT_EQ(fixture.frame->fState, 2);
    EXPECT_EQ(fixture.frame->aPlay->text(), "Play");
}

// The first NextFrame on a playing frame is spent on the pause and moves nothing. Only the second
// one steps, from 0 to 40.
TEST(FramePlayerCommands, NextFramePausesThenSteps) {
    FrameFixture fixture;
    Prepare(fixture, Start::Playing);
    fixture.Mark();
    fixture.frame->NextFrame();
    EXPECT_EQ(fixture.frame->fState, 2);
    EXPECT_TRUE(fixture.Calls("player current time put").empty());
    // Sets the fake player's own state by hand, so that the engine reports paused when the second
    // command asks for it.
    fixture.player->state = 2;
    fixture.frame->NextFrame();
    EXPECT_EQ(fixture.Calls("player current time put"), Strings{"player current time put 40"});
}

// Action 1 starts running and action 2 starts paused. A running start that fails is tried again as
// paused, while a paused start that fails has nothing left to try and the source is let go. So row
// 3 ends paused with its source, and row 5, where both tries fail, ends at state 0 without one.
TEST(FramePlayerCommands, StartSourceFollowsTheEndSourceAction) {
    const struct {
        int32_t actions;
        std::map<std::string, FakeAnswer> script;
        Strings starts;
        int32_t state;
        bool attached;
    } cases[] = {
        {1, {}, {"player play running"}, 1, true},
        {2, {}, {"player play paused"}, 2, true},
        {1, {{"play", {{AV::E_FAIL}}}}, {"player play running", "player play paused"}, 2, true},
        {2, {{"play", {{AV::E_FAIL}}}}, {"player play paused"}, 0, false},
        {1, {{"play", {{AV::E_FAIL, AV::E_FAIL}}}}, {"player play running", "player play paused"}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.actions) + " with " + std::to_string(c.starts.size()) + " starts");
        FrameFixture fixture;
        fixture.Attach();
        fixture.player->script = c.script;
        fixture.player->calls.clear();
        fixture.frame->SetEndSourceActions(c.actions);
        fixture.Mark();
        fixture.frame->StartSource();
        // Letting go of a source is followed by posted work, so the widgets are looked at only
        // after delivery.
        fixture.Deliver();
        EXPECT_EQ(fixture.Calls("player play "), c.starts);
        EXPECT_EQ(fixture.frame->fState, c.state);
        EXPECT_EQ(fixture.frame->GetSource() != nullptr, c.attached);
        // The timer, the video area and the transport actions must agree with the source: all on
        // while one is attached, all off once it is gone.
        EXPECT_EQ(fixture.frame->PositionTimer->isActive(), c.attached);
        EXPECT_EQ(fixture.frame->pnlPreview->isHidden(), !c.attached);
        EXPECT_EQ(fixture.frame->aPlay->isEnabled(), c.attached);
        EXPECT_EQ(fixture.frame->aStop->isEnabled(), c.attached);
        EXPECT_EQ(fixture.frame->aNextFrame->isEnabled(), c.attached);
        EXPECT_EQ(fixture.frame->lblStatus->text().toStdString(), c.state == 1   ? "Playing"
                                                                  : c.state == 2 ? "Paused"
                                                                                 : "");
    }
}

// User commands run on the GUI thread, which must not stand still for a worker. Each must give up
// at once when another thread has the lock. The lock is not released until the command returns, so
// a command that waited would hang this test.
TEST(FramePlayerCommands, UserCommandsDoNothingWhileAWorkerHoldsTheLock) {
    const struct {
        const char* name;
        std::function<void(TFramePlayer&)> command;
    } commands[] = {
        {"Play", [](TFramePlayer& f) { f.Play(); }},
        {"Pause", [](TFramePlayer& f) { f.Pause(); }},
        {"Stop", [](TFramePlayer& f) { f.Stop(); }},
        {"NextFrame", [](TFramePlayer& f) { f.NextFrame(); }},
        {"PrevFrame", [](TFramePlayer& f) { f.PrevFrame(); }},
        {"IncreaseSpeed", [](TFramePlayer& f) { f.IncreaseSpeed(); }},
        {"DecreaseSpeed", [](TFramePlayer& f) { f.DecreaseSpeed(); }},
        {"SetMute", [](TFramePlayer& f) { f.SetMute(true); }},
        {"SetVolume", [](TFramePlayer& f) { f.SetVolume(100); }},
        {"SetEndSourceActions", [](TFramePlayer& f) { f.SetEndSourceActions(1); }},
        {"StartSceneSearch", [](TFramePlayer& f) { f.StartSceneSearch(); }},
        {"TakeSnapshot", [](TFramePlayer& f) { f.TakeSnapshot(); }},
        {"the speed slider", [](TFramePlayer& f) { f.ssSpeed->setValue(6); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        // Starting from paused with an empty log means that even a partly done command shows,
        // either as a player call or as a state other than 2.
        Prepare(fixture, Start::Paused);
        fixture.Mark();
        {
            // The inner scope ends the worker's hold before the checks, which call into the frame
            // from this thread.
            const ForeignLock worker(fixture.frame->fLock);
            c.command(*fixture.frame);
        }
        EXPECT_EQ(fixture.Calls(), Strings{});
        EXPECT_EQ(fixture.frame->fState, 2);
        EXPECT_FALSE(fixture.frame->IsSceneSearching());
    }
}

// A host goes on as if its pause or play took effect, so it waits the worker out.
TEST(FramePlayerCommands, HostCommandsWaitForAWorkersHold) {
    const struct {
        const char* name;
        Start start;
        std::function<void(TFramePlayer&)> command;
        int32_t state;
    } commands[] = {
        {"Play", Start::Paused, [](TFramePlayer& f) { f.Play(TFramePlayer::LockWait::kWait); }, 1},
        {"Pause", Start::Playing, [](TFramePlayer& f) { f.Pause(TFramePlayer::LockWait::kWait); }, 2},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        Prepare(fixture, c.start);
        ForeignLock worker(fixture.frame->fLock);
        // The release has to come from a third thread because the command blocks this one. It
        // comes 50 ms later, so a command that gave up instead of waiting would return early and
        // leave the old state.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            worker.Release();
        });
        c.command(*fixture.frame);
        // Joined before worker goes out of scope, since the thread uses it by reference.
        release.join();
        EXPECT_EQ(fixture.frame->fState, c.state);
    }
}

// An event changes the state at once on the thread that fires it, but the observers and the
// captions hear of it only when the GUI thread handles the posted message.
TEST(FramePlayerEvents, PlayerEventsArriveAsPostedMessages) {
    FrameFixture fixture;
    Prepare(fixture, Start::Playing);
    // Joins before it returns, so the state can be read right after without a race, and anything
    // the observers still lack must be waiting as a message.
    const auto fire = [&](int32_t event) { std::thread([&] { fixture.player->Fire(event); }).join(); };

    fixture.Mark();
    fire(50);
    EXPECT_EQ(fixture.frame->fState, 2);
    EXPECT_EQ(fixture.Observed(), Strings{});
    fixture.Deliver();
    EXPECT_EQ(fixture.Observed(), (Strings{"OnControlsUpdated frame", "OnPlayerPaused frame"}));
    EXPECT_EQ(fixture.frame->aPlay->text(), "Play");

    // Playing again gives the next event a state to change: 20 must take it from 1 to 0, where 50
    // took it to 2.
    fixture.frame->Play();
    fixture.Mark();
    fire(20);
    EXPECT_EQ(fixture.frame->fState, 0);
    fixture.Deliver();
    EXPECT_EQ(fixture.Observed(), (Strings{"OnControlsUpdated frame", "OnPlayerStopped frame"}));

    fixture.frame->IncreaseSpeed();
    ASSERT_EQ(fixture.frame->ssSpeed->value(), 3);
    fixture.Mark();
    // The event puts the rate back from 8/4 to 4/4 without telling the observers. The slider stays
    // at 3 until the timer handler compares it with the engine.
    fire(40);
    fixture.Deliver();
    EXPECT_EQ(fixture.engine->GetRateNumerator(), 4);
    EXPECT_EQ(fixture.engine->GetRateDenominator(), 4);
    EXPECT_EQ(fixture.Observed(), Strings{});
    // The slider and the label follow at the next tick.
    EXPECT_EQ(fixture.frame->ssSpeed->value(), 3);
    fixture.frame->PositionTimerTimer();
    EXPECT_EQ(fixture.frame->ssSpeed->value(), 2);
    EXPECT_EQ(fixture.frame->lblSpeed->text(), "1x");

    fixture.Mark();
    // The frame passes this event on under its number and refreshes no controls for it.
    fire(10);
    fixture.Deliver();
    EXPECT_EQ(fixture.Observed(), Strings{"OnPlayerEvent10 frame"});
}

// Notes where the video area was when the source change reached it.
class LayoutWitness : public RecordingReceiver {
public:
    LayoutWitness(std::shared_ptr<std::vector<std::string>> calls, TFramePlayer* frame)
        : RecordingReceiver("W", std::move(calls), frame), fFrame(frame) {}

    // The geometry is read inside the call, before the base class records it. Read after delivery
    // it would look right even if the layout had come too late.
    void OnSourceChanged(TFramePlayer* Sender) override {
        preview = fFrame->pnlPreview->geometry();
        shown = !fFrame->pnlPreview->isHidden();
        RecordingReceiver::OnSourceChanged(Sender);
    }

    QRect preview;
    bool shown = false;

private:
    TFramePlayer* fFrame;
};

TEST(FramePlayerEvents, TheSourceChangeComesAfterTheLayout) {
    FrameFixture fixture;
    LayoutWitness witness(std::make_shared<Strings>(), fixture.frame.get());
    fixture.frame->GetEventsDispatcher()->AddReceiver(&witness, false);
    const auto source = fixture.OpenSource({.duration = 10000});
    fixture.frame->SetSource(source);
    // SetSource alone shows nothing yet; layout and notice both wait for the posted message.
    EXPECT_TRUE(fixture.frame->pnlPreview->isHidden());
    fixture.Deliver();
    // The square picture takes the full height of 313, and the 167 left over in the width are
    // halved to a left edge of 83.
    EXPECT_TRUE(witness.shown);
    // 16 × 16 pictures in the 480 × 313 area.
    EXPECT_EQ(witness.preview, QRect(83, 0, 313, 313));
    // The witness is destroyed before the fixture's frame, so the dispatcher must not keep a
    // pointer to it.
    fixture.frame->GetEventsDispatcher()->RemoveReceiver(&witness);
}

// An observer that reads the player when told of a move must find the new time. The bar therefore
// seeks first and tells afterwards, but only for moves the user makes.
TEST(FramePlayerPosition, AUserChangeSeeksBeforeTheObserversHearOfIt) {
    FrameFixture fixture;
    Prepare(fixture, Start::Paused);
    double seenTime = -1;
    // Notes the player's time at the moment of the call. A result of -1 would mean that no call
    // came, and the old time that it came before the seek.
    fixture.receiver->onPositionChanged = [&](RecordingReceiver&) { seenTime = fixture.player->currentTime; };
    fixture.Mark();
    fixture.frame->trPosition->SetValue(5000);
    EXPECT_EQ(fixture.Calls("player current time put"), Strings{"player current time put 5000"});
    EXPECT_EQ(seenTime, 5000);
    EXPECT_EQ(fixture.frame->lblCurrentTime->text(), "00:00:05.000");

    // Changes the frame makes itself only tell.
    fixture.player->currentTime = 7000;
    fixture.Mark();
    // The tick moves the bar to the player's 7000. A seek here would send the player back to a
    // time it has already reached and disturb playback on each tick.
    fixture.frame->PositionTimerTimer();
    EXPECT_EQ(fixture.frame->trPosition->Value(), 7000);
    fixture.frame->UpdatePositionRange(-1);
    EXPECT_TRUE(fixture.Calls("player current time put").empty());
    EXPECT_TRUE(Contains(fixture.Observed(), "OnPositionChanged frame"));
}

// A begin of -1 counts as 0. The end comes from the playback range, then from the duration given,
// then from the source, whose sound of 12000 outlasts its pictures of 10000. Fractions are cut, so
// 2500.7 becomes 2500. Without a source or a duration the range is 0 to 0.
TEST(FramePlayerPosition, RangeFromThePlaybackRangeOrTheDurations) {
    const struct {
        double begin;
        double end;
        double duration;
        bool attached;
        int32_t min;
        int32_t max;
    } cases[] = {
        {-1, -1, -1, true, 0, 12000},
        {2000, 8000, -1, true, 2000, 8000},
        {2500.7, -1, 5000, true, 2500, 5000},
        {-1, -1, 3000, false, 0, 3000},
        {-1, -1, -1, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.begin) + ".." + std::to_string(c.end) + " given " +
                     std::to_string(c.duration));
        FrameFixture fixture;
        if (c.attached) {
            fixture.frame->SetSource(fixture.OpenSource({.duration = 10000, .audioDuration = 12000}));
            fixture.Deliver();
        }
        fixture.player->playbackBegin = c.begin;
        fixture.player->playbackEnd = c.end;
        // Lies inside the range of each attached row, so the bar can show it unchanged.
        fixture.player->currentTime = 2600;
        fixture.Mark();
        fixture.frame->UpdatePositionRange(c.duration);
        EXPECT_EQ(fixture.frame->trPosition->MinValue(), c.min);
        EXPECT_EQ(fixture.frame->trPosition->MaxValue(), c.max);
        if (c.attached) {
            EXPECT_EQ(fixture.frame->trPosition->Value(), 2600);
        }
        EXPECT_TRUE(fixture.Calls("player current time put").empty());
    }
}

// The still picture is read from the source at the player's own time, here 400, and arrives later
// than the request. Play must both hide the view and make a late picture void.
TEST(FramePlayerStillFrame, APausedFrameShowsTheExactPicture) {
    FrameFixture fixture;
    Prepare(fixture, Start::Paused);
    fixture.frame->fStillFrameOnPause = true;
    fixture.player->currentTime = 400;
    fixture.Mark();
    fixture.frame->ShowStillFrame();
    // The request returns before the picture is there, so the test waits for the observer call
    // that follows its showing.
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return Contains(fixture.Observed(), "OnStillFrameShown frame"); }));
    EXPECT_FALSE(fixture.frame->ImageView->isHidden());
    EXPECT_EQ(fixture.frame->ImageView->Picture().size(), QSize(16, 16));
    EXPECT_TRUE(Contains(fixture.Calls("source "), "source read video 400"));

    // Playing hides it, and a picture still on its way stays hidden.
    fixture.frame->ShowStillFrame();
    fixture.frame->Play();
    EXPECT_TRUE(fixture.frame->ImageView->isHidden());
    // Gives the picture asked for just before Play time to arrive while events are handled;
    // checking only at once would miss one that shows up late.
    QTest::qWait(200);
    EXPECT_TRUE(fixture.frame->ImageView->isHidden());
}

TEST(FramePlayerStillFrame, ARefusedSourceHidesTheView) {
    FrameFixture fixture;
    Prepare(fixture, Start::Paused);
    fixture.frame->fStillFrameOnPause = true;
    fixture.frame->ShowStillFrame();
    // The view must be up first, or its being hidden at the end would prove nothing.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !fixture.frame->ImageView->isHidden(); }));
    // From here on the fake player does not hand out its source, so the second request has nothing
    // to read from.
    fixture.player->lendsSource = false;
    fixture.Mark();
    fixture.frame->ShowStillFrame();
    EXPECT_TRUE(TestSupport::WaitFor([&] { return fixture.frame->ImageView->isHidden(); }));
    EXPECT_FALSE(Contains(fixture.Observed(), "OnStillFrameShown frame"));
}

// A frame can go away while its request is still reading. The rounds repeat this because the
// outcome depends on how far the other thread has come.
TEST(FramePlayerLifetime, DestroyingAFrameDuringAStillFrameRequestIsSafe) {
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        auto fixture = std::make_unique<FrameFixture>();
        Prepare(*fixture, Start::Paused);
        fixture->frame->fStillFrameOnPause = true;
        fixture->frame->ShowStillFrame();
        // Waits of 0 to 4 ms let the destruction meet the request at different stages, ten rounds
        // for each.
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 5));
        // One that waits for the GUI thread never ends; one that waits for the request's read ends at once.
        TestSupport::MustEndWithin(std::chrono::seconds(60),
                                   "destroying a frame during a still frame request",
                                   [&] { fixture.reset(); });
        // What the thread queued for the frame is dropped with it.
        QCoreApplication::processEvents();
    }
}

}  // namespace
