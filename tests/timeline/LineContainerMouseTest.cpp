// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/skin/ScreenCursors.h"
#include "support/Patience.h"
#include "timeline/LineContainerMouseSupport.h"
#include "timeline/Marker.h"

using namespace TestSupport;
using Log = std::vector<std::string>;

namespace {

// "G L L T": the group over 0 to 20 with its button at x 5 to 14, y 6 to
// 15; lines L0 (20 to 80), L1 (80 to 140), L2 the top-level line (140 to
// 200). Clip a lies on L0 over track pixels 100 to 160 (client x 181 to 241).
struct Rows : MouseScene {
    Rows() : MouseScene("G L L T") { a = AddClip(0, 100, 160, "a"); }

    TORBSelection2* a = nullptr;
};

// A bar of 0 to 200 in steps of 10, standing at value, that the container
// scrolls with.
QScrollBar* GiveBar(TORBLineContainer2& container, int value = 50) {
    // The container is the bar's parent and deletes it, so callers may keep the pointer as long as
    // the container lives.
    auto* bar = new QScrollBar(Qt::Vertical, &container);
    bar->setRange(0, 200);
    bar->setSingleStep(10);
    // The range is set earlier because Qt clamps a value to it. The value follows once the
    // container has the bar, so the change comes from a bar already in use. A value of 0 changes
    // nothing, as a new bar stands there already.
    container.SetVertScrollBar(bar);
    bar->setVisible(true);
    bar->setValue(value);
    return bar;
}

}  // namespace

TEST(LineContainerMouse, HitCodesFollowTheirOrder) {
    struct Case {
        const char* what;
        int x, y, row;
        TORBTLLineHeadType headStyle;
        bool resizeLine;
        bool hidden;
        int code;
    };
    // The row is an index in the list, 0 for G0, 1 for L0 and 3 for L2. Neighbouring points pin
    // the limits: L0 ends at 80, so y 77 is in its bottom strip and 76 is not. Where zones overlap
    // the order decides: (80, 78) lies in both the strip and the header edge and gives 7, the
    // strip.
    const Case cases[] = {
        {"left border", 1, 50, 1, lhtNone, true, false, 0},
        {"top border", 200, 1, 0, lhtNone, true, false, 0},
        {"right border", 399, 50, 1, lhtNone, true, false, 0},
        {"bottom border, even off every row", 200, 299, 3, lhtNone, true, false, 0},
        {"inside the control's edge", 2, 50, 1, lhtNone, true, false, 2},
        {"another row", 200, 50, 0, lhtNone, true, false, 1},
        {"a hidden row", 200, 170, 3, lhtNone, true, true, 1},
        {"the line's bottom strip", 200, 77, 1, lhtNone, true, false, 7},
        {"just above the strip", 200, 76, 1, lhtNone, true, false, 3},
        {"the strip without ResizeLine", 200, 77, 1, lhtNone, false, false, 3},
        {"the strip before the header edge", 80, 78, 1, lhtMouse, true, false, 7},
        {"the group's bottom strip", 200, 18, 0, lhtNone, true, false, 7},
        {"the group's button", 9, 10, 0, lhtNone, true, false, 5},
        {"the group's left strip", 20, 10, 0, lhtNone, true, false, 4},
        {"the group right of the strip", 25, 10, 0, lhtNone, true, false, 6},
        {"the group under the header edge", 80, 10, 0, lhtAll, true, false, 6},
        {"the header edge, left end", 74, 50, 1, lhtMouse, true, false, 8},
        {"left of the edge", 73, 50, 1, lhtMouse, true, false, 2},
        {"the header edge, right end", 84, 50, 1, lhtAll, true, false, 8},
        {"right of the edge", 85, 50, 1, lhtAll, true, false, 3},
        {"no edge with lhtNone", 78, 50, 1, lhtNone, true, false, 2},
        {"no edge with lhtAuto", 78, 50, 1, lhtAuto, true, false, 2},
        {"no edge with lhtNone, right of it", 82, 50, 1, lhtNone, true, false, 3},
        {"the top-level line's header", 40, 150, 3, lhtNone, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets new rows, as a head style or a hidden row would otherwise carry over to
        // the next one.
        Rows rows;
        rows.container.SetHeadStyle(c.headStyle);
        rows.container.ResizeLine = c.resizeLine;
        if (c.hidden) rows.container.GetRow(c.row)->SetVisible(false);
        // The row is handed in rather than looked up from the point, which lets a case ask about a
        // row that is not under it: (200, 50) lies on L0, so asking for row 0 gives 1.
        EXPECT_EQ(rows.container.HitTest(c.x, c.y, c.row), c.code);
    }
}

TEST(LineContainerMouse, ThePressPicksTheStateAndTheObject) {
    // pressed: PressedItem/PressedSelection; log: the entries joined by "; ".
    struct Case {
        const char* what;
        // An empty function means the press comes without any preparation, not even a hover.
        std::function<void(Rows&)> before;
        int x, y;
        Qt::MouseButton button;
        TORBTLMouseState state;
        const char* pressed;
        const char* selected;
        const char* log;
    };
    const auto edgeStyle = [](Rows& r) { r.container.SetHeadStyle(lhtMouse); };
    // The inner function copies x and y, since it runs in the loop long after the call that made
    // it has returned.
    const auto hover = [](int x, int y) { return [x, y](Rows& r) { r.Move(x, y); }; };
    const auto refusing = [](int x, int y) {
        return [x, y](Rows& r) {
            // The head style has to be set before the hover, or there would be no header edge to
            // refuse. The refusal is set before it too, because the press cases rely on the answer
            // given during the hover.
            r.container.SetHeadStyle(lhtMouse);
            r.acceptCursor = false;
            r.Move(x, y);
        };
    };
    const auto disable = [](Rows& r) { r.container.GetLine(1)->SetEnabled(false); };
    constexpr auto left = Qt::LeftButton;
    // A selected line brings its active clip; the line opens an edge change
    // on a clip whose edge is pressed.
    const Case cases[] = {
        {"the border starts nothing", nullptr, 1, 50, left, msIdle, "-/-", "", "MouseDown - 1,50"},
        {"a line's header", nullptr, 40, 50, left, msRowPressed, "L0/-", "L0 a", "MouseDown L0 40,50"},
        {"a header, right button", nullptr, 40, 50, Qt::RightButton, msRowPressedRight, "L0/-", "L0 a",
         "MouseDown(right) L0 40,50"},
        {"the group's strip", nullptr, 20, 10, left, msRowPressed, "G0/-", "G0", "MouseDown G0 20,10"},
        {"the group's title", nullptr, 200, 10, left, msRowPressed, "G0/-", "G0", "MouseDown G0 200,10"},
        {"the group's button closes it at once", nullptr, 9, 10, left, msExpandButton, "-/-", "",
         "GroupExpand G0 0; MouseDown G0 9,10"},
        {"a bottom strip", nullptr, 200, 78, left, msRowHeight, "L0/-", "", "MouseDown L0 200,78"},
        {"the header edge", edgeStyle, 80, 50, left, msHeadWidth, "L0/-", "L0 a", "MouseDown L0 80,50"},
        {"a clip's body after a hover", hover(200, 50), 200, 50, left, msSelectionPressed, "L0/a", "L0 a",
         "MouseDown a 200,50"},
        {"a clip's start edge after a hover", hover(182, 50), 182, 50, left, msLineWork, "L0/a", "L0 a",
         "SelectionChangeing 0 a 100-160; MouseDown a 182,50"},
        {"a clip's edge just outside it", hover(178, 50), 178, 50, left, msLineWork, "L0/a", "L0 a",
         "SelectionChangeing 0 a 100-160; MouseDown L0 178,50"},
        {"the empty track", nullptr, 300, 50, left, msLineWork, "L0/-", "L0 a", "MouseDown L0 300,50"},
        {"a disabled line", disable, 40, 100, left, msIdle, "L1/-", "", "MouseDown L1 40,100"},
        {"the header edge refused while hovering", refusing(80, 50), 80, 50, left, msIdle, "L0/-", "",
         "MouseDown - 80,50"},
        {"a bottom strip refused while hovering", refusing(200, 78), 200, 78, left, msIdle, "L0/-", "",
         "MouseDown - 200,78"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows;
        if (c.before) c.before(rows);
        // Entries from the preparation are dropped here, so the expected log starts with the
        // press. For an edge at x 178, three pixels before the clip's start at 181, the change is
        // opened on the clip while MouseDown names L0, the item under the point.
        rows.TakeLog();
        rows.Down(c.x, c.y, {}, c.button);
        EXPECT_EQ(rows.container.MouseState, c.state);
        // The pressed object and the state are checked apart because they can disagree: a refused
        // edge or a disabled line leaves the state idle but still records the line.
        EXPECT_EQ(rows.Name(rows.container.PressedItem) + "/" + rows.Name(rows.container.PressedSelection),
                  c.pressed);
        EXPECT_EQ(rows.Selected(), c.selected);
        EXPECT_EQ(Joined(rows.TakeLog()), c.log);
        // The flag has to be down again after every kind of press, also after those that start
        // nothing.
        EXPECT_FALSE(rows.container.InMouseDown);
    }
}

TEST(LineContainerMouse, HoveringSetsTheZoneCursors) {
    struct Case {
        const char* what;
        int x, y;
        bool accept;
        bool disabled;
        // The expected number is the cursor after the second hover. Where the zone asks and is
        // refused, it stays at 13 from the first hover instead of going back to the default.
        int32_t cursor;
        Log log;
    };
    // Every case starts from the row-height cursor, so a refusal shows.
    const Case cases[] = {
        {"the header edge", 80, 50, true, false, 11, {"TryCursor L0 0", "Hover L0 80,50"}},
        {"the header edge refused", 80, 50, false, false, 13, {"TryCursor L0 0", "Hover L0 80,50"}},
        {"a line's bottom", 200, 138, true, false, 13, {"TryCursor L1 1", "Hover L1 200,138"}},
        {"a group's bottom", 200, 18, true, false, 13, {"TryCursor G0 2", "Hover G0 200,18"}},
        {"a group's bottom refused", 200, 18, false, false, 13, {"TryCursor G0 2", "Hover G0 200,18"}},
        {"a disabled line's bottom",
         200,
         138,
         true,
         true,
         Skin::crDefault,
         {"TryCursor L1 1", "Hover L1 200,138"}},
        {"a header", 40, 50, true, false, Skin::crDefault, {"Hover L0 40,50"}},
        {"a clip's edge", 182, 50, true, false, 11, {"TryCursor a 3", "Hover a 182,50"}},
        {"a clip's body", 200, 50, true, false, Skin::crDefault, {"Hover L0 200,50"}},
        {"below the rows", 200, 250, true, false, Skin::crDefault, {"Hover - 200,250"}},
        {"the border", 1, 50, true, false, Skin::crDefault, {"Hover - 1,50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows;
        // This style gives the lines a header edge to hover over; the edge cases need it.
        rows.container.SetHeadStyle(lhtMouse);
        if (c.disabled) rows.container.GetLine(1)->SetEnabled(false);
        // This hover is on the bottom strip of L0 and is accepted, since acceptCursor is still
        // true. The disabled line is L1, so it does not disturb this step.
        rows.Move(200, 78);
        // If the start were not 13, a refused case could pass without showing anything, so the
        // case stops here.
        ASSERT_EQ(Skin::ScreenCursorNumber(rows.container), 13);
        rows.TakeLog();
        // The answer changes after the first hover, otherwise that one would be refused as well.
        rows.acceptCursor = c.accept;
        rows.Move(c.x, c.y);
        EXPECT_EQ(Skin::ScreenCursorNumber(rows.container), c.cursor);
        // Places that ask nothing, such as a header or the border, count as accepted. So does the
        // bottom of a disabled line, although its cursor is the default one.
        EXPECT_EQ(rows.container.HoverAccepted, c.accept);
        EXPECT_EQ(rows.TakeLog(), c.log);
    }
}

TEST(LineContainerMouse, AnEmptyContainerHoversWithTheDefaultCursor) {
    // An empty shape makes no rows, so each event has to cope with finding no item and reports
    // "-".
    MouseScene scene("");
    scene.Move(100, 100);
    EXPECT_EQ(Skin::ScreenCursorNumber(scene.container), Skin::crDefault);
    EXPECT_EQ(scene.TakeLog(), Log{"Hover - 100,100"});
    scene.Down(100, 100);
    scene.Up(100, 100);
    // The outer parentheses keep the comma between the entries from being read as a separator of
    // macro arguments.
    EXPECT_EQ(scene.TakeLog(), (Log{"MouseDown - 100,100", "MouseUp - 100,100"}));
}

TEST(LineContainerMouse, MovesAreIgnoredWhileUpdatingOrAtTheSamePoint) {
    Rows rows;
    rows.Move(40, 50);
    // The second move to the same point must not log a second hover.
    rows.Move(40, 50);
    // The point differs from the last one here, so the silence of the next three calls comes from
    // the update and not from an unchanged position.
    rows.container.BeginUpdate();
    rows.Move(40, 60);
    rows.Down(40, 60);
    rows.Up(40, 60);
    rows.container.EndUpdate();
    EXPECT_EQ(rows.TakeLog(), Log{"Hover L0 40,50"});
    // The press made during the update must not leave a drag waiting for the next move.
    EXPECT_EQ(rows.container.MouseState, msIdle);
}

TEST(LineContainerMouse, TheReleaseReportsTheObjectUnderThePointAndResetsTheState) {
    Rows rows;
    rows.Grab(200, 50);
    // There is no move between press and release, so no drag starts. The release names L2, which
    // covers y 140 to 200, and not the clip that was pressed.
    rows.Up(40, 150);
    EXPECT_EQ(rows.TakeLog(), (Log{"MouseDown a 200,50", "MouseUp L2 40,150"}));
    EXPECT_EQ(rows.container.MouseState, msIdle);
    EXPECT_EQ(rows.container.PressedSelection, nullptr);
    EXPECT_EQ(rows.container.MoveKind, 0);
    // No point inside the container has the coordinate -1, so no real position is left over from
    // the click.
    EXPECT_EQ(rows.container.LastMouseX, -1);
    EXPECT_EQ(rows.container.LastMouseY, -1);
    EXPECT_EQ(rows.container.EditMarks()->GetCount(), 0);
    // The line let go of its clip: hovering works again.
    rows.Move(182, 50);
    EXPECT_EQ(rows.TakeLog(), (Log{"TryCursor a 3", "Hover a 182,50"}));
}

TEST(LineContainerMouse, AutoScrollStepsTheBarAndTheDropPlace) {
    // Seven lines of 60 under one fixed line, scrolled by 50: L1 starts at 10.
    MouseScene scene("T T T T T T T");
    scene.container.SetFixedLines(1);
    QScrollBar* bar = GiveBar(scene.container);
    QPoint mouse;
    // The function reads the local variable by reference, so a step moves the pointer by assigning
    // to it, and the real mouse plays no part.
    scene.container.MousePosition = [&mouse] { return mouse; };
    // With the bar at 50, L1 covers 10 to 70, L2 70 to 130 and L3 130 to 190, so y 160 presses L3.
    scene.Down(40, 160);
    ASSERT_EQ(scene.Name(scene.container.PressedItem), "L3");
    auto* timer = scene.container.findChild<QTimer*>();
    // The press creates the timer as a child of the container. Without one the checks below would
    // follow a null pointer, so the test stops here.
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 50);
    scene.TakeLog();
    struct Step {
        QPoint mouse;
        int bar;
        int dropIndex;
        Log log;
    };
    // Near the top each tick takes 10 off the bar and moves the drop place up one, from 3 to 2, 1
    // and 0. The fourth tick still scrolls, but the place is already the first, so nothing is
    // asked. In the middle both stand still, and below the bottom edge both step the other way.
    const Step steps[] = {
        {{40, 30}, 40, 2, {"MoveLineDrag L3 - 2 -1 2"}},
        {{40, 30}, 30, 1, {"MoveLineDrag L3 - 1 -1 1"}},
        {{40, 30}, 20, 0, {"MoveLineDrag L3 - 0 -1 0"}},
        {{40, 30}, 10, 0, {}},
        {{40, 150}, 10, 0, {}},
        {{40, 310}, 20, 1, {"MoveLineDrag L3 - 1 -1 1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.bar);
        mouse = step.mouse;
        // The tick is called by hand, so the steps do not depend on how much time has passed.
        scene.container.OnTimer();
        EXPECT_TRUE(scene.container.CheckConsistency());
        EXPECT_EQ(bar->value(), step.bar);
        EXPECT_EQ(scene.container.DropIndex, step.dropIndex);
        EXPECT_EQ(scene.TakeLog(), step.log);
    }
    scene.Up(40, 150);
    // The release stops the timer but keeps the object, so the pointer found earlier can still be
    // asked.
    EXPECT_FALSE(timer->isActive());
}

TEST(LineContainerMouse, AutoScrollStepsAPressedClipToTheNextLine) {
    MouseScene scene("T T T T T T T");
    scene.AddClip(3, 100, 160, "a");
    scene.container.SetFixedLines(1);
    QScrollBar* bar = GiveBar(scene.container);
    scene.container.MousePosition = [] { return QPoint(200, 30); };
    // A clip has to be hovered before the press, hence Grab. The clip covers client x 181 to 241
    // on L3, so (200, 160) is on its body.
    scene.Grab(200, 160);
    ASSERT_EQ(scene.container.MouseState, msSelectionPressed);
    scene.TakeLog();
    scene.container.OnTimer();
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(scene.container.DropIndex, 2);
    EXPECT_TRUE(scene.container.DropAccepted);
    // Only the line changes, from L3 to L2. The range stays 100-160 because the tick steps the
    // clip vertically.
    EXPECT_EQ(scene.TakeLog(), Log{"MoveSelDrag a L2 100-160"});
    // A disabled line refuses the clip without asking.
    scene.container.GetLine(1)->SetEnabled(false);
    scene.container.OnTimer();
    EXPECT_EQ(scene.container.DropIndex, 1);
    // The drop place moves on to L1 even though that line is disabled. The refusal shows in
    // DropAccepted, and the handler gets no question.
    EXPECT_FALSE(scene.container.DropAccepted);
    EXPECT_EQ(scene.TakeLog(), Log{});
}

TEST(LineContainerMouse, AutoScrollWaitsOutARefusedDrag) {
    MouseScene scene("T T T T T T T");
    scene.container.SetFixedLines(1);
    QScrollBar* bar = GiveBar(scene.container);
    scene.container.MousePosition = [] { return QPoint(40, 30); };
    scene.acceptStart = false;
    scene.Down(40, 160);
    // The move turns the press into a drag, and the handler's no puts the container into the
    // refused state.
    scene.Move(40, 170);
    ASSERT_EQ(scene.container.MouseState, msRefused);
    scene.TakeLog();
    scene.container.OnTimer();
    // The pointer is at the height that scrolled the bar in the accepted drag, so the unchanged 50
    // is due to the refusal. The drop place stays at 3, the index of L3 itself.
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(scene.container.DropIndex, 3);
    EXPECT_EQ(scene.TakeLog(), Log{});
}

TEST(LineContainerMouse, ThePressStartsTheTimerOnlyForDragsWithABar) {
    struct Case {
        const char* what;
        bool bar;
        int x, y;
        bool timer;
    };
    const Case cases[] = {
        {"a row press with the bar", true, 40, 50, true},
        {"a row press without the bar", false, 40, 50, false},
        {"a press on the track", true, 300, 50, false},
        {"a press on a bottom strip", true, 200, 78, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows;
        // The bar stands at 0 so the rows keep the places the points were chosen for.
        if (c.bar) GiveBar(rows.container, 0);
        rows.Down(c.x, c.y);
        // The timer is made on demand, so its mere existence tells whether the press asked for
        // scrolling.
        EXPECT_EQ(rows.container.findChild<QTimer*>() != nullptr, c.timer);
    }
}

TEST(LineContainerMouse, TheWheelScrollsTenPositionsANotch) {
    struct Case {
        int delta;
        bool shown;
        int value;
    };
    // A notch is a delta of 120. From 50, a delta of 240 is two notches up and gives 30, and -120
    // gives 60. Half a notch moves nothing in either direction, and a hidden bar does not move at
    // all.
    const Case cases[] = {
        {240, true, 30}, {60, true, 50}, {-120, true, 60}, {-60, true, 50}, {240, false, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        MouseScene scene("T T T T T T T");
        QScrollBar* bar = GiveBar(scene.container);
        // The visibility is set after GiveBar, which shows the bar itself.
        bar->setVisible(c.shown);
        scene.container.MouseWheelHandler(c.delta);
        EXPECT_EQ(bar->value(), c.value);
        EXPECT_TRUE(scene.container.CheckConsistency());
    }
}

TEST(LineContainerMouse, EventsReportTimelinePointsAndTheMenuComesFromTheContainer) {
    Rows rows;
    // The offset makes the two coordinate systems differ: a container point (20, 30) has to be
    // reported as (27, 41), and (40, 50) as (47, 61).
    rows.container.move(7, 11);
    // The point (-1, -1) stands for a menu without a position and passes through without the
    // offset.
    rows.container.WMContextMenu({-1, -1});
    rows.container.WMContextMenu({20, 30});
    // A menu opened from the keyboard gives the same (-1, -1), whatever point its event carries;
    // here that is (5, 5).
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(&rows.container, &fromKeyboard);
    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, QPoint(20, 30), QPoint(20, 30));
    QApplication::sendEvent(&rows.container, &fromMouse);
    rows.Move(40, 50);
    rows.Down(40, 50);
    rows.Up(40, 50);
    bool accept = true;
    rows.container.DragOver(&rows.container, 20, 30, dsDragMove, accept);
    // A drop without a source is allowed and logs "-" in its place.
    rows.container.DragDrop(nullptr, 20, 30);
    rows.container.DoEndDrag(&rows.timeline, 20, 30);
    EXPECT_EQ(rows.TakeLog(),
              (Log{"ContextPopup -1,-1", "ContextPopup 27,41", "ContextPopup -1,-1", "ContextPopup 27,41",
                   "Hover L0 47,61", "MouseDown L0 47,61", "MouseUp L0 47,61", "DragOver c 27,41 2 1",
                   "DragDrop - 27,41", "EndDrag tl 27,41"}));
}

TEST(LineContainerMouse, ADoubleClickSelectsAndReportsTheRow) {
    struct Case {
        const char* what;
        int x, y;
        const char* selected;
        Log log;
    };
    // The number after the item is 1 for a line's header and 0 in the other reported cases. A
    // header or group title selects its row, while a double click on the track is reported without
    // selecting. The group's button gives no event at all.
    const Case cases[] = {
        {"a line's header", 40, 50, "L0 a", {"DblClick L0 1"}},
        {"a group's title", 200, 10, "G0", {"DblClick G0 0"}},
        {"the group's button", 9, 10, "", {}},
        {"a clip, through its line", 200, 50, "", {"DblClick a 0"}},
        {"the empty track, through the line", 300, 50, "", {"DblClick L0 0"}},
        {"the border", 1, 50, "", {"DblClick - 0"}},
        {"below the rows", 200, 250, "", {"DblClick - 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows;
        // Starting from a state other than idle shows that the double click itself resets it.
        rows.container.MouseState = msRefused;
        rows.container.WMDBLClick(c.x, c.y);
        EXPECT_EQ(rows.container.MouseState, msIdle);
        EXPECT_EQ(rows.Selected(), c.selected);
        EXPECT_EQ(rows.TakeLog(), c.log);
        // This matters for the case on the group's button: the double click must not close the
        // group.
        EXPECT_TRUE(rows.container.GetGroup(0)->Expanded);
    }
}

TEST(LineContainerMouse, KeysReachTheKeyEventsWithTheContainerAsSender) {
    Rows rows;
    // The event carries the text "A", so it gives a KeyPress after its KeyDown. The arrow has no
    // text and gives a KeyDown alone.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    QApplication::sendEvent(&rows.container, &letter);
    QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&rows.container, &arrow);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&rows.container, &release);
    // The modifier's number is taken from Qt instead of being written out, in the same form the
    // handler logs it.
    const std::string shift = std::to_string(Qt::KeyboardModifiers(Qt::ShiftModifier).toInt());
    EXPECT_EQ(rows.TakeLog(), (Log{"KeyDown 65 " + shift, "KeyPress 65",
                                   "KeyDown " + std::to_string(Qt::Key_Left) + " 0", "KeyUp 65 0"}));
}

TEST(LineContainerMouse, APlatformDragEntersOnlyWhenTheHandlerSaysSo) {
    struct Case {
        const char* what;
        bool handler;
        bool accept;
        Log log;
    };
    // The platform's drag brings no source object, so the entry shows "-". The final 1 is accept
    // as the container passes it in, so it is the same in the refused case.
    const Case cases[] = {
        {"accepted", true, true, {"DragOver - 20,30 0 1"}},
        {"refused", true, false, {"DragOver - 20,30 0 1"}},
        {"no handler", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows;
        rows.acceptDragOver = c.accept;
        // Without a handler nobody can say yes, and the drag has to be turned away.
        if (!c.handler) rows.container.OnDragOver = nullptr;
        // The event keeps a pointer to this data, so the data is declared first and outlives it.
        QMimeData data;
        QDragEnterEvent enter(QPoint(20, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&rows.container, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accept);
        EXPECT_EQ(rows.TakeLog(), c.log);
    }
}

TEST(LineContainerMouse, AnAcceptedPlatformDragMovesLeavesAndDrops) {
    Rows rows;
    QMimeData data;
    QDragEnterEvent enter(QPoint(20, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rows.container, &enter);
    // The enter was accepted and the next move is refused, which shows that each move is asked
    // anew. The refusal does not stick either: the leave still passes accept in as 1.
    rows.acceptDragOver = false;
    QDragMoveEvent move(QPoint(25, 35), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rows.container, &move);
    EXPECT_FALSE(move.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(&rows.container, &leave);
    rows.acceptDragOver = true;
    // The same enter event is sent again to begin a second drag after the leave, this time to end
    // in a drop.
    QApplication::sendEvent(&rows.container, &enter);
    QDropEvent drop(QPointF(20, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rows.container, &drop);
    Log log = rows.TakeLog();
    // The third entry is read by index below, so a shorter log has to stop the test first.
    ASSERT_EQ(log.size(), 5U);
    // The leave has no point of its own: the mouse's is taken.
    EXPECT_TRUE(log[2].starts_with("DragOver - ") && log[2].ends_with(" 1 1"));
    // The point of the leave depends on where the mouse really is. A fixed word replaces the entry
    // so the whole order can still be compared at once.
    log[2] = "leave";
    EXPECT_EQ(log, (Log{"DragOver - 20,30 0 1", "DragOver - 25,35 2 1", "leave", "DragOver - 20,30 0 1",
                        "DragDrop - 20,30"}));
}

TEST(LineContainerMouse, QtMouseEventsReachTheInput) {
    Rows rows;
    QScrollBar* bar = GiveBar(rows.container, 0);
    // Refusing the start keeps the log short: the drag is asked for once and no MoveLineDrag
    // entries follow.
    rows.acceptStart = false;
    rows.container.move(0, 0);
    rows.container.show();
    // The mouse steps below need a window that is really on the screen.
    ASSERT_TRUE(TestSupport::WaitExposed(&rows.container));
    // Showing the window may already have brought in events, so the log starts afresh here.
    rows.TakeLog();
    QTest::mouseMove(&rows.container, QPoint(40, 50));
    // The focus is taken away first, so having it after the press proves that the press gave it.
    rows.container.clearFocus();
    ASSERT_EQ(rows.container.focusWidget(), nullptr);
    QTest::mousePress(&rows.container, Qt::LeftButton, {}, QPoint(40, 50));
    // A tab stop takes the focus with the press.
    EXPECT_EQ(rows.container.focusWidget(), &rows.container);
    // The button is still down, so this move becomes a drag attempt on L0 and not a hover over L1.
    QTest::mouseMove(&rows.container, QPoint(40, 100));
    QTest::mouseRelease(&rows.container, Qt::LeftButton, {}, QPoint(40, 100));
    // A lone double-click event is built by hand, so no press or release entries mix with it. The
    // bar is still at 0, so y 150 is on L2.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(40, 150),
                            rows.container.mapToGlobal(QPointF(40, 150)), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(&rows.container, &doubleClick);
    // The bar moves only now, because scrolling earlier would have shifted the rows away from the
    // points used above.
    bar->setValue(50);
    // The turn is given as the angle, 240 upwards, which is two notches and takes the bar from 50
    // to 30.
    QWheelEvent wheel(QPointF(40, 50), rows.container.mapToGlobal(QPointF(40, 50)), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&rows.container, &wheel);
    EXPECT_EQ(rows.TakeLog(), (Log{"Hover L0 40,50", "MouseDown L0 40,50", "StartLineDrag L0",
                                   "MouseUp L1 40,100", "DblClick L2 1"}));
    EXPECT_EQ(bar->value(), 30);
}
