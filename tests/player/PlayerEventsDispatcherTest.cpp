// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/PlayerEventsDispatcher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/RecordingReceiver.h"

namespace {

using PlayerTest::Frame;
using PlayerTest::kPoints;
using PlayerTest::RecordingReceiver;

// One dispatcher and three receivers that write to the same list, so the order of calls between
// receivers can be compared too. The list is declared before the receivers because they are
// constructed with it. No receiver is registered at first; each test adds those it needs.
struct Observers {
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    PlayerEventsDispatcher dispatcher;
    RecordingReceiver a{"A", calls};
    RecordingReceiver b{"B", calls};
    RecordingReceiver c{"C", calls};

    // Sends one event and returns what it caused. The list is cleared first and returned as a
    // copy, so a later call does not change an earlier result.
    std::vector<std::string> Notify() {
        calls->clear();
        dispatcher.OnPositionChanged(Frame());
        return *calls;
    }
};

// Calls each operation on the dispatcher and reads what its only receiver wrote down. The numbers
// within a row mostly differ, so swapped or dropped arguments show up in the text.
TEST(PlayerEventsDispatcher, ForwardsEveryOperationWithItsArguments) {
    Observers observers;
    ASSERT_TRUE(observers.dispatcher.AddReceiver(&observers.a, false));
    // The rows capture both flags by reference, so they have to be declared before the table and
    // live as long as it does.
    bool handled = false;
    bool accept = true;
    const struct {
        // The text the receiver records, without the "A " that names the receiver.
        std::string call;
        // Takes the interface, which the dispatcher implements itself: callers notify it just as
        // they would a single receiver.
        std::function<void(IPlayerEventsReceiver&)> make;
    } operations[] = {
        {"OnPlayerEvent10 frame", [&](IPlayerEventsReceiver& r) { r.OnPlayerEvent10(Frame()); }},
        {"OnPlayerPaused frame", [&](IPlayerEventsReceiver& r) { r.OnPlayerPaused(Frame()); }},
        {"OnPlayerStopped frame", [&](IPlayerEventsReceiver& r) { r.OnPlayerStopped(Frame()); }},
        {"OnSourceChanged frame", [&](IPlayerEventsReceiver& r) { r.OnSourceChanged(Frame()); }},
        {"OnControlsUpdated frame", [&](IPlayerEventsReceiver& r) { r.OnControlsUpdated(Frame()); }},
        {"OnFullScreenRequest frame 2 false",
         [&](IPlayerEventsReceiver& r) { r.OnFullScreenRequest(Frame(), 2, &handled); }},
        {"OnPositionChanged frame", [&](IPlayerEventsReceiver& r) { r.OnPositionChanged(Frame()); }},
        {"OnInsertSelection frame 1", [&](IPlayerEventsReceiver& r) { r.OnInsertSelection(Frame(), 1); }},
        {"OnDeleteSelection frame 1", [&](IPlayerEventsReceiver& r) { r.OnDeleteSelection(Frame(), 1); }},
        {"OnChangeSelection frame 1", [&](IPlayerEventsReceiver& r) { r.OnChangeSelection(Frame(), 1); }},
        {"OnChangingSelection frame 1 3 2 3 4 5 true",
         [&](IPlayerEventsReceiver& r) { r.OnChangingSelection(Frame(), 1, scFadeIn, 2, 3, 4, 5, accept); }},
        {"OnEndChangingValue frame", [&](IPlayerEventsReceiver& r) { r.OnEndChangingValue(Frame()); }},
        {"OnLastChange frame", [&](IPlayerEventsReceiver& r) { r.OnLastChange(Frame()); }},
        {"OnStillFrameShown frame", [&](IPlayerEventsReceiver& r) { r.OnStillFrameShown(Frame()); }},
        {"OnViewFocusLost frame", [&](IPlayerEventsReceiver& r) { r.OnViewFocusLost(Frame()); }},
        {"OnViewMouseDown frame 1 2 1.5 2.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewMouseDown(Frame(), 1, 2, 1.5, 2.5); }},
        {"OnViewMouseMove frame 1 2 1.5 2.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewMouseMove(Frame(), 1, 2, 1.5, 2.5); }},
        {"OnViewMouseUp frame 1 2 1.5 2.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewMouseUp(Frame(), 1, 2, 1.5, 2.5); }},
        {"OnViewMouseDblClick frame 1 2 1.5 2.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewMouseDblClick(Frame(), 1, 2, 1.5, 2.5); }},
        {"OnViewChangeBackBuffer frame 77",
         [&](IPlayerEventsReceiver& r) { r.OnViewChangeBackBuffer(Frame(), intptr_t{77}); }},
        {"OnViewTrackChange frame 1 2",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackChange(Frame(), 1, 2); }},
        {"OnViewTrackCircle frame 1 1.5 2.5 3.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackCircle(Frame(), 1, 1.5, 2.5, 3.5); }},
        {"OnViewTrackEllipse frame 1 1.5 2.5 3.5 4.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackEllipse(Frame(), 1, 1.5, 2.5, 3.5, 4.5); }},
        {"OnViewTrackEllipseInRectangle frame 1 1.5 2.5 3.5 4.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackEllipseInRectangle(Frame(), 1, 1.5, 2.5, 3.5, 4.5); }},
        {"OnViewTrackLine frame 1 1.5 2.5 3.5 4.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackLine(Frame(), 1, 1.5, 2.5, 3.5, 4.5); }},
        {"OnViewTrackPie frame 1 1.5 2.5 3.5 4.5 5.5 6.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackPie(Frame(), 1, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5); }},
        {"OnViewTrackPoint frame 1 1.5 2.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackPoint(Frame(), 1, 1.5, 2.5); }},
        {"OnViewTrackPolygon frame 1 points 5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackPolygon(Frame(), 1, kPoints); }},
        {"OnViewTrackPolyline frame 1 points 5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackPolyline(Frame(), 1, kPoints); }},
        {"OnViewTrackRectangle frame 1 1.5 2.5 3.5 4.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackRectangle(Frame(), 1, 1.5, 2.5, 3.5, 4.5); }},
        {"OnViewTrackRectangleFixedAspect frame 1 1.5 2.5 3.5 4.5",
         [&](IPlayerEventsReceiver& r) {
             // The same arguments as for the plain rectangle, so only the name at the start of the
             // text shows a call forwarded to the wrong operation.
             r.OnViewTrackRectangleFixedAspect(Frame(), 1, 1.5, 2.5, 3.5, 4.5);
         }},
        {"OnViewTrackRectangleFixedSize frame 1 1.5 2.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackRectangleFixedSize(Frame(), 1, 1.5, 2.5); }},
        {"OnViewTrackRectangleRotatable frame 1 1.5 2.5 3.5 4.5 5.5",
         [&](IPlayerEventsReceiver& r) {
             r.OnViewTrackRectangleRotatable(Frame(), 1, 1.5, 2.5, 3.5, 4.5, 5.5);
         }},
        {"OnViewTrackRectangleRotatableFixedAspect frame 1 1.5 2.5 3.5 4.5 5.5",
         [&](IPlayerEventsReceiver& r) {
             // Differs from the row above in nothing but the name, for the same reason.
             r.OnViewTrackRectangleRotatableFixedAspect(Frame(), 1, 1.5, 2.5, 3.5, 4.5, 5.5);
         }},
        {"OnViewTrackSector frame 1 1.5 2.5 3.5 4.5 5.5 6.5 7.5",
         [&](IPlayerEventsReceiver& r) {
             // The longest run of coordinates, seven from 1.5 to 7.5, each with its own value to
             // give away a wrong order.
             r.OnViewTrackSector(Frame(), 1, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5);
         }},
        {"OnViewTrackSimplePie frame 1 1.5 2.5 3.5 4.5 5.5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackSimplePie(Frame(), 1, 1.5, 2.5, 3.5, 4.5, 5.5); }},
        {"OnViewTrackSimpleSector frame 1 1.5 2.5 3.5 4.5 5.5 6.5",
         [&](IPlayerEventsReceiver& r) {
             r.OnViewTrackSimpleSector(Frame(), 1, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5);
         }},
        {"OnViewTrackText frame 1 1.5 2.5 3.5 4.5 \"Tx\"",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackText(Frame(), 1, 1.5, 2.5, 3.5, 4.5, "Tx"); }},
        {"OnViewTrackTextRotatable frame 1 1.5 2.5 3.5 4.5 5.5 \"Tx\"",
         [&](IPlayerEventsReceiver& r) {
             // One number more than the text row above, placed before the string.
             r.OnViewTrackTextRotatable(Frame(), 1, 1.5, 2.5, 3.5, 4.5, 5.5, "Tx");
         }},
        {"OnViewTrackTrajectoryPolyline frame 1 points 5",
         [&](IPlayerEventsReceiver& r) { r.OnViewTrackTrajectoryPolyline(Frame(), 1, kPoints); }},
    };
    // Guards the table against a lost row. An operation added to it needs this count raised as
    // well.
    ASSERT_EQ(std::size(operations), 40u);
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.call);
        // The receiver changes both flags when it answers, and the expected texts name their
        // values on entry: handled false, accept true. Setting them anew keeps each row
        // independent of those before it.
        handled = false;
        accept = true;
        observers.calls->clear();
        operation.make(observers.dispatcher);
        // The whole list is compared, so the operation must arrive exactly once and bring no other
        // call with it.
        EXPECT_EQ(*observers.calls, std::vector<std::string>{"A " + operation.call});
    }
}

TEST(PlayerEventsDispatcher, ReceiversAnswerThroughTheCallersFlags) {
    Observers observers;
    bool handled = false;
    // With no receivers the flag stays as the caller set it, and nothing is recorded.
    observers.dispatcher.OnFullScreenRequest(Frame(), 2, &handled);
    EXPECT_FALSE(handled);

    ASSERT_TRUE(observers.dispatcher.AddReceiver(&observers.a, false));
    ASSERT_TRUE(observers.dispatcher.AddReceiver(&observers.b, false));
    // The flag is still false here. A records false and sets it, so B already records true.
    observers.dispatcher.OnFullScreenRequest(Frame(), 2, &handled);
    EXPECT_TRUE(handled);
    bool accept = true;
    // This flag goes the other way: it starts true, and a receiver clears it to refuse the change.
    // A records true, B false.
    observers.dispatcher.OnChangingSelection(Frame(), 0, scStart, 10, 20, 0, 0, accept);
    EXPECT_FALSE(accept);
    // Each receiver sees what the one before it left.
    EXPECT_EQ(*observers.calls, (std::vector<std::string>{
                                    "A OnFullScreenRequest frame 2 false",
                                    "B OnFullScreenRequest frame 2 true",
                                    "A OnChangingSelection frame 0 1 10 20 0 0 true",
                                    "B OnChangingSelection frame 0 1 10 20 0 0 false",
                                }));
}

TEST(PlayerEventsDispatcher, KeepsEachReceiverOnceInTheOrderAsked) {
    Observers observers;
    PlayerEventsDispatcher& list = observers.dispatcher;
    // A null receiver is refused, so the list holds nothing that could not be called.
    EXPECT_FALSE(list.AddReceiver(nullptr, false));
    // The second argument chooses the end of the list: true puts the receiver in front, false
    // behind the others. In an empty list both give position 0.
    EXPECT_TRUE(list.AddReceiver(&observers.a, true));
    EXPECT_EQ(list.Find(&observers.a), 0);
    EXPECT_TRUE(list.AddReceiver(&observers.b, false));
    EXPECT_FALSE(list.AddReceiver(&observers.a, false));
    // A receiver already in the list is refused and also keeps its place. B asks for the front
    // here, yet the next notification still runs A, then B.
    EXPECT_FALSE(list.AddReceiver(&observers.b, true));
    EXPECT_EQ(observers.Notify(),
              (std::vector<std::string>{"A OnPositionChanged frame", "B OnPositionChanged frame"}));

    EXPECT_TRUE(list.AddReceiver(&observers.c, true));
    EXPECT_EQ(observers.Notify(),
              (std::vector<std::string>{"C OnPositionChanged frame", "A OnPositionChanged frame",
                                        "B OnPositionChanged frame"}));
    list.RemoveReceiver(&observers.a);
    // Removing a receiver that is no longer in the list does nothing.
    list.RemoveReceiver(&observers.a);
    EXPECT_EQ(observers.Notify(),
              (std::vector<std::string>{"C OnPositionChanged frame", "B OnPositionChanged frame"}));
}

TEST(PlayerEventsDispatcher, ReceiversMayChangeTheListWhileTheyAreCalled) {
    Observers observers;
    PlayerEventsDispatcher& list = observers.dispatcher;
    ASSERT_TRUE(list.AddReceiver(&observers.a, false));
    ASSERT_TRUE(list.AddReceiver(&observers.b, false));
    // While A is called the list changes from A, B to C, B. Going on with the next index would
    // skip C, and working through a copy made at the start would miss it, so the dispatcher has to
    // go by who has had a turn in the current list.
    observers.a.onPositionChanged = [&](RecordingReceiver& self) {
        list.RemoveReceiver(&self);
        list.AddReceiver(&observers.c, true);
    };
    // C, added in front while A is called, still has its turn; A is gone for good.
    EXPECT_EQ(observers.Notify(),
              (std::vector<std::string>{"A OnPositionChanged frame", "C OnPositionChanged frame",
                                        "B OnPositionChanged frame"}));
    // The change lasts: A is not called again, and C keeps the front place it asked for.
    EXPECT_EQ(observers.Notify(),
              (std::vector<std::string>{"C OnPositionChanged frame", "B OnPositionChanged frame"}));

    // B removes C, which has had its turn, and A, whose turn is still to come.
    list.AddReceiver(&observers.a, false);
    // Without this A would again remove itself and add C if it were called. The list is now C, B,
    // A.
    observers.a.onPositionChanged = nullptr;
    // Leaves only B in the list while B itself is being called. Removing C also moves B from
    // position 1 to 0, which must not give B a second turn.
    observers.b.onPositionChanged = [&](RecordingReceiver&) {
        list.RemoveReceiver(&observers.c);
        list.RemoveReceiver(&observers.a);
    };
    // A is missing although it was in the list when the notification began: a removal counts at
    // once, so a removed receiver is not called later in the same round.
    EXPECT_EQ(observers.Notify(),
              (std::vector<std::string>{"C OnPositionChanged frame", "B OnPositionChanged frame"}));
}

}  // namespace
