// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/skin/SkinPanel.h"
#include "player/FrameFixture.h"
#include "player/FramePlayerFullScreen.h"
#include "support/Patience.h"

namespace {

using PlayerTest::FrameFixture;
using Strings = std::vector<std::string>;

// Upper limit for one full-screen run, so that a window nobody closes fails the test instead of
// hanging it.
constexpr int kSafetyMs = 10000;

// Runs inside once the frame is shown full screen; inside must end the run.
// A run still open after the safety time is closed, and the test fails.
void WhileFullScreen(TFramePlayer& frame, const std::function<void()>& inside) {
    bool ran = false;
    // ToggleFullScreen returns only when the run is over, so inside has to be queued beforehand;
    // the event loop of the run then calls it. The captured locals are still alive at that point
    // because this function has not returned.
    QTimer::singleShot(0, [&] {
        ran = true;
        inside();
    });
    // Being local, the timer is destroyed on return and cannot fire into a later run.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        ADD_FAILURE() << "the full-screen window stayed open";
        // Closing the window ends the run and lets ToggleFullScreen return, so the test goes on to
        // report its failure.
        if (gFullScreen->Window() != nullptr) gFullScreen->Window()->close();
    });
    safety.start(kSafetyMs);
    frame.ToggleFullScreen();
    EXPECT_TRUE(ran);
}

// Full screen in the mode, with the fixture's observer leaving it to the frame.
void Enable(FrameFixture& fixture, uint8_t mode) {
    // Both settings are needed: the mode makes full screen available, and an observer that handled
    // the request would keep the window from opening.
    fixture.frame->fFullScreenMode = mode;
    fixture.receiver->handlesFullScreen = false;
}

// The last start of the player: "player play running" or "player play paused".
std::string LastStart(const FrameFixture& fixture) {
    // The trailing space limits the match to starts with a state after them. The result is empty
    // when nothing was started, which equals neither of the two expected texts.
    const Strings starts = fixture.Calls("player play ");
    return starts.empty() ? "" : starts.back();
}

// Counts the leave events a widget gets.
struct LeaveCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Leave) ++leaves;
        // Returning false passes the event on, so the widget behaves as it would without the
        // counter.
        return false;
    }
    int leaves = 0;
};

// A host that holds the frame between two labels, in a layout or placed by hand.
struct Host {
    Host(TFramePlayer& frame, bool laidOut) : frame(&frame) {
        auto* above = new QLabel(QStringLiteral("above"), &window);
        auto* below = new QLabel(QStringLiteral("below"), &window);
        frame.setParent(&window);
        if (laidOut) {
            layout = new QVBoxLayout(&window);
            layout->addWidget(above);
            // The frame sits at index 1, between the labels, so a frame put back at the end of the
            // layout would show up as index 2.
            layout->addWidget(&frame, 1);
            layout->addWidget(below);
        } else {
            above->setGeometry(0, 0, 100, 20);
            frame.setGeometry(10, 30, 480, 393);
            below->setGeometry(0, 430, 100, 20);
        }
        window.resize(520, 480);
        window.show();
        // Setting a parent hides a widget, so the frame is shown explicitly.
        frame.show();
    }
    // The frame is the fixture's to destroy.
    ~Host() {
        // Runs before the window member is destroyed. A frame still parented to the window would
        // be deleted with it and then a second time by the fixture.
        if (frame != nullptr) frame->setParent(nullptr);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Becomes null when the frame is destroyed first, which the destructor checks for.
    QPointer<TFramePlayer> frame;
    QWidget window;
    QVBoxLayout* layout = nullptr;
};

// Each case enters while playing at 12 s and leaves while paused at 20 s. The different states and
// times show that each move carries over what holds at that moment, not what was saved on the way
// in.
TEST(FramePlayerFullScreen, MovesTheFrameAndKeepsPlaybackAcrossEachMove) {
    const struct {
        const char* name;
        uint8_t mode;
        bool laidOut;
        bool statusHidden;
    } cases[] = {
        {"mode 1 in a layout", 1, true, false},
        {"mode 2 in a layout", 2, true, false},
        {"mode 2 placed by hand, status line hidden", 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        TFramePlayer& frame = *fixture.frame;
        // Declared after the fixture and so destroyed before it, which releases the frame while it
        // still exists.
        const Host host(frame, c.laidOut);
        Enable(fixture, c.mode);
        frame.pnlStatus->setHidden(c.statusHidden);
        const auto source = fixture.StartPaused();
        frame.Play();
        fixture.player->currentTime = 12000;
        fixture.Deliver();
        const QRect bounds = frame.geometry();
        // Stays -1 for the frame placed by hand, where the geometry alone has to be restored.
        const int index = host.layout != nullptr ? host.layout->indexOf(&frame) : -1;
        LeaveCounter counter;
        frame.btnPlay->installEventFilter(&counter);
        // Marks the end of the setup, so that the starts read below come from the moves.
        fixture.Mark();

        WhileFullScreen(frame, [&] {
            QWidget* window = gFullScreen->Window();
            // An ASSERT in here leaves just the lambda. The window then stays open until the
            // safety timer closes it.
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isFullScreen());
            EXPECT_EQ(frame.parentWidget(), window);
            EXPECT_EQ(frame.geometry(), window->rect());
            // Entered while playing at 12 s: the source is back at 12 s and plays.
            EXPECT_EQ(fixture.player->source, source);
            EXPECT_EQ(source->videoCurrentTime(), 12000);
            EXPECT_EQ(LastStart(fixture), "player play running");
            EXPECT_EQ(frame.fState, TFramePlayer::kPlaying);
            // Mode 1 hides all three panels and mode 2 keeps them, but a status line hidden
            // beforehand stays hidden: in the third case keep is true, statusHidden is true, and
            // the line is expected hidden.
            const bool keep = c.mode == 2;
            EXPECT_EQ(!frame.pnlStatus->isHidden(), keep && !c.statusHidden);
            EXPECT_EQ(!frame.pnlPosition->isHidden(), keep);
            EXPECT_EQ(!frame.pnlControls->isHidden(), keep);
            EXPECT_EQ(frame.aFullScreen->text(), "Exit full screen");
            EXPECT_GT(counter.leaves, 0);
            // Left while paused at 20 s.
            frame.Pause();
            fixture.player->currentTime = 20000;
            // Escape ends the run, so it comes last; the checks of the return follow once
            // WhileFullScreen is back.
            QTest::keyClick(&frame, Qt::Key_Escape);
        });

        EXPECT_EQ(gFullScreen->Window(), nullptr);
        EXPECT_FALSE(gFullScreen->IsActive());
        EXPECT_EQ(frame.parentWidget(), &host.window);
        EXPECT_EQ(frame.geometry(), bounds);
        if (host.layout != nullptr) {
            EXPECT_EQ(host.layout->indexOf(&frame), index);
        }
        EXPECT_FALSE(frame.isHidden());
        EXPECT_EQ(fixture.player->source, source);
        EXPECT_EQ(source->videoCurrentTime(), 20000);
        EXPECT_EQ(LastStart(fixture), "player play paused");
        EXPECT_EQ(frame.fState, TFramePlayer::kPaused);
        // The status line returns to its earlier state, not simply to visible, while the other two
        // panels are shown again in both modes.
        EXPECT_EQ(frame.pnlStatus->isHidden(), c.statusHidden);
        EXPECT_FALSE(frame.pnlPosition->isHidden());
        EXPECT_FALSE(frame.pnlControls->isHidden());
        EXPECT_EQ(frame.aFullScreen->text(), "Full screen");
        frame.btnPlay->removeEventFilter(&counter);
    }
}

TEST(FramePlayerFullScreen, AFrameWithoutASourceMovesAndStartsNothing) {
    FrameFixture fixture;
    TFramePlayer& frame = *fixture.frame;
    Enable(fixture, 1);
    fixture.Mark();
    WhileFullScreen(frame, [&] {
        EXPECT_EQ(frame.parentWidget(), gFullScreen->Window());
        // The key goes to the window here and to the frame in the test above; both must leave full
        // screen.
        QTest::keyClick(gFullScreen->Window(), Qt::Key_Escape);
    });
    // The frame had no parent before, so it becomes a top-level widget again.
    EXPECT_EQ(frame.parentWidget(), nullptr);
    EXPECT_EQ(fixture.Calls("player play"), Strings{});
    EXPECT_EQ(fixture.Calls("player set source"), Strings{});
}

TEST(FramePlayerFullScreen, TheFramesShortcutsWorkInTheWindowAndItsToggleLeaves) {
    FrameFixture fixture;
    TFramePlayer& frame = *fixture.frame;
    Enable(fixture, 1);
    fixture.StartPaused();
    WhileFullScreen(frame, [&] {
        // Shortcuts are delivered to the active window, so the keys must wait until it is active.
        ASSERT_TRUE(TestSupport::WaitActive(gFullScreen->Window()));
        EXPECT_TRUE(frame.aFullScreen->isEnabled());
        EXPECT_FALSE(frame.IsMuted());
        QTest::keyClick(&frame, Qt::Key_M, Qt::AltModifier);
        EXPECT_TRUE(frame.IsMuted());
        // Alt+Return triggers the frame's own toggle, which closes the window and so ends the run
        // that WhileFullScreen waits for.
        QTest::keyClick(&frame, Qt::Key_Return, Qt::AltModifier);
    });
    EXPECT_FALSE(gFullScreen->IsActive());
    EXPECT_EQ(frame.parentWidget(), nullptr);
}

// With mode 0 nobody is asked. In the other two cases the observers get the same pair of requests,
// whether one of them handles it or the window opens.
TEST(FramePlayerFullScreen, ObserversAreAskedFirstAndToldOfTheReturn) {
    const struct {
        const char* name;
        uint8_t mode;
        bool handled;
        Strings requests;
        bool window;
    } cases[] = {
        {"full screen unavailable", 0, false, {}, false},
        {"an observer handles it",
         1,
         true,
         {"OnFullScreenRequest frame 2 false", "OnFullScreenRequest frame 0 true"},
         false},
        {"the window opens",
         2,
         false,
         {"OnFullScreenRequest frame 2 false", "OnFullScreenRequest frame 0 true"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        TFramePlayer& frame = *fixture.frame;
        frame.fFullScreenMode = c.mode;
        fixture.receiver->handlesFullScreen = c.handled;
        fixture.Mark();
        bool opened = false;
        // When a window opens, this runs in its event loop and closes it; otherwise
        // ToggleFullScreen returns first and the call is still pending.
        QTimer::singleShot(0, [&] {
            opened = gFullScreen->Window() != nullptr;
            if (opened) gFullScreen->Window()->close();
        });
        frame.ToggleFullScreen();
        // Runs the pending call in the cases without a window, while the locals it refers to still
        // exist.
        QTest::qWait(0);
        EXPECT_EQ(opened, c.window);
        Strings requests;
        for (const std::string& line : fixture.Observed()) {
            if (line.starts_with("OnFullScreenRequest")) requests.push_back(line);
        }
        EXPECT_EQ(requests, c.requests);
    }
}

TEST(FramePlayerFullScreen, AToggleFromASecondFrameClosesTheFirstAndShowsTheSecond) {
    FrameFixture fixture;
    TFramePlayer& first = *fixture.frame;
    TFramePlayer second;
    Enable(fixture, 1);
    second.fFullScreenMode = 2;
    std::vector<TFramePlayer*> shown;
    WhileFullScreen(first, [&] {
        shown.push_back(gFullScreen->Window()->findChild<TFramePlayer*>());
        // Queued before the second toggle, so it runs once the second frame has taken over. It
        // must close that window, or the run would last until the safety time.
        QTimer::singleShot(0, [&] {
            ASSERT_NE(gFullScreen->Window(), nullptr);
            shown.push_back(gFullScreen->Window()->findChild<TFramePlayer*>());
            EXPECT_EQ(first.parentWidget(), nullptr);
            gFullScreen->Window()->close();
        });
        second.ToggleFullScreen();
    });
    // Finding each frame as a child of the window proves which one was shown, and in what order.
    EXPECT_EQ(shown, (std::vector<TFramePlayer*>{&first, &second}));
    EXPECT_FALSE(gFullScreen->IsActive());
    EXPECT_EQ(second.parentWidget(), nullptr);
}

TEST(FramePlayerFullScreen, AFrameDestroyedMeanwhileEndsTheRun) {
    FrameFixture fixture;
    auto frame = std::make_unique<TFramePlayer>();
    frame->fFullScreenMode = 1;
    TFramePlayer* shown = frame.get();
    // The frame is destroyed while its own ToggleFullScreen is still running. WhileFullScreen
    // therefore must not touch the frame after that call returns.
    WhileFullScreen(*shown, [&] { frame.reset(); });
    EXPECT_FALSE(gFullScreen->IsActive());
}

}  // namespace
