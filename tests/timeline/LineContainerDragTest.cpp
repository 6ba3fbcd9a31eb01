// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QPoint>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/skin/ScreenCursors.h"
#include "timeline/LineContainerMouseSupport.h"

using namespace TestSupport;
using Log = std::vector<std::string>;

// Checks what dragging with the mouse does to rows, row heights, the header width and clips, by
// comparing the container's state and the scene's event log with tables. The first tests set the
// drag state by hand and call a single step, such as MoveLine or SelectGroupHeader. The later ones
// play whole gestures in client pixels: a press, moves, then the release, since the first move
// decides what kind of drag it is. TakeLog also empties the log, so a check sees just the events
// since the last one.
TEST(LineContainerDrag, TheDropPlaceStepsOneShownRowAtATime) {
    struct Case {
        const char* what;
        const char* shape;
        // Hidden rows are given by row index, group rows included. Hiding one moves the rows below
        // it up.
        std::vector<int> hidden;
        bool collapse;
        int from;
        int y;
        int to;
    };
    // "T T T": rows over 0 to 60, 60 to 120, 120 to 180.
    const Case cases[] = {
        {"up one row", "T T T", {}, false, 2, 100, 1},
        {"only one row a step", "T T T", {}, false, 2, 10, 1},
        {"inside the row", "T T T", {}, false, 1, 90, 1},
        {"above the first row stays at 0", "T T T", {}, false, 0, -20, 0},
        {"down one row", "T T T", {}, false, 0, 70, 1},
        {"below the last row: after it", "T T T", {}, false, 2, 200, 3},
        {"after the last row stays there", "T T T", {}, false, 3, 250, 3},
        {"from after the last row, back up", "T T T", {}, false, 3, 100, 1},
        {"over a hidden row", "T T T", {1}, false, 2, 10, 0},
        {"the first row hidden: no way up", "T T T", {0}, false, 1, -20, 1},
        {"the last row hidden: no way down", "T T T", {2}, false, 1, 300, 1},
        {"over a closed group's lines", "G L L T", {}, true, 3, 5, 0},
        {"down past a closed group's lines", "G L L T", {}, true, 0, 30, 3},
        {"the last line closed: after it", "T G L", {}, true, 1, 300, 3},
        {"no drop place", "T T T", {}, false, -1, 100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseScene scene(c.shape);
        for (const int g : c.hidden) scene.container.GetRow(g)->SetVisible(false);
        if (c.collapse) scene.container.GetGroup(0)->ExpandCollapse(false);
        scene.container.DropIndex = c.from;
        // The result tells whether the place changed, so staying at an edge or inside the same row
        // gives false.
        EXPECT_EQ(scene.container.MoveLine(0, c.y), c.to != c.from);
        EXPECT_EQ(scene.container.DropIndex, c.to);
        EXPECT_TRUE(scene.container.CheckConsistency());
    }
}

TEST(LineContainerDrag, AnEmptyContainerHasNoDropPlace) {
    MouseScene scene("");
    scene.container.DropIndex = 0;
    // With no row to step to, the call reports no change and leaves the index as it was, not at
    // -1.
    EXPECT_FALSE(scene.container.MoveLine(0, 100));
    EXPECT_EQ(scene.container.DropIndex, 0);
}

TEST(LineContainerDrag, ADraggedLineTargetsAGroupThroughItsStripButtonOrLines) {
    struct Case {
        const char* what;
        // The row is passed in beside the point and not looked up from it. The list has rows 0 to
        // 3, so 4 stands for a place outside it.
        int row;
        int x, y;
        const char* before;
        const char* target;
        bool changed;
    };
    // "G L T G": G0 over 0 to 20, L0 20 to 80, L1 (top-level) 80 to 140, G1
    // 140 to 160; L0 is dragged.
    const Case cases[] = {
        {"the strip", 0, 20, 10, "-", "G0", true},
        {"the button", 0, 9, 10, "-", "G0", true},
        {"the title right of the strip", 0, 30, 10, "G0", "-", true},
        {"the title, no target before", 0, 30, 10, "-", "-", false},
        {"a line of the group", 1, 200, 50, "-", "G0", true},
        {"the same target again", 1, 200, 50, "G0", "G0", false},
        {"a top-level line", 2, 200, 100, "G0", "-", true},
        {"another group's strip", 3, 20, 150, "G0", "G1", true},
        {"outside the list", 4, 20, 150, "G0", "-", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseScene scene("G L T G");
        TORBLineContainer2& container = scene.container;
        // The method looks at what is being dragged: a line may go into a group, while a dragged
        // group finds no target.
        container.PressedItem = container.GetLine(0);
        // Held as a std::string so that the comparisons below compare text and not the addresses
        // of literals.
        const std::string before = c.before;
        if (before != "-") {
            // Sets the target and its highlight together, the state that an earlier move onto that
            // group would have left.
            container.TargetGroup = container.GetGroup(before == "G0" ? 0 : 1);
            container.TargetGroup->SelectHeader(true);
        }
        // The result says that the target changed, not that there is one: G0 to none and G0 to G1
        // both give true, G0 to G0 gives false.
        EXPECT_EQ(container.SelectGroupHeader(c.row, c.x, c.y), c.changed);
        EXPECT_EQ(scene.Name(container.TargetGroup), c.target);
        for (int g = 0; g < container.GetGroupCount(); ++g)
            EXPECT_EQ(container.GetGroup(g)->HeaderSelected, container.GetGroup(g) == container.TargetGroup);
    }
}

TEST(LineContainerDrag, ADraggedGroupTargetsNoGroup) {
    MouseScene scene("G L G");
    scene.container.PressedItem = scene.container.GetGroup(0);
    // Row 2 is the second group, over 80 to 100, and x 20 is on its strip. A dragged line would
    // target it there.
    EXPECT_FALSE(scene.container.SelectGroupHeader(2, 20, 90));
    EXPECT_EQ(scene.container.TargetGroup, nullptr);
}

namespace {

// "G L L T" as in the mouse tests: G0 over 0 to 20, L0 20 to 80, L1 80 to
// 140, L2 (top-level) 140 to 200, header 81 wide. Clip a lies on L0 over
// track pixels 100 to 160 (client x 181 to 241).
struct Drag : MouseScene {
    Drag() : MouseScene("G L L T") { a = AddClip(0, 100, 160, "a"); }

    // The corners of the dragged frame in client pixels. For clip a at its own place that is
    // "181,22 241,77": its track pixels plus the header's 81, and slightly less than the row's
    // height.
    std::string Frame() const {
        const Platform::RECT& r = container.DragRect;
        return At(r.left, r.top) + " " + At(r.right, r.bottom);
    }

    TORBSelection2* a = nullptr;
};

// "x,y x,y …" as points.
std::vector<QPoint> Points(const std::string& text) {
    std::vector<QPoint> points;
    std::istringstream in(text);
    int x = 0;
    int y = 0;
    // Any character is accepted in the comma's place. Reading stops at the first incomplete pair,
    // so an empty text gives no points.
    char comma = 0;
    while (in >> x >> comma >> y) points.emplace_back(x, y);
    return points;
}

}  // namespace

TEST(LineContainerDrag, ARowHeightStopsAtTheMinimumAndIsReportedAtTheRelease) {
    struct Step {
        int y;
        // What the handler sets the height to; 0 leaves the proposed height alone.
        int32_t answer;
        std::vector<std::pair<int32_t, int32_t>> spans;
        Log log;
    };
    // L0's minimum is the container's LineHeight, 60.
    const Step steps[] = {
        {100, 0, {{0, 20}, {20, 100}, {100, 160}, {160, 220}}, {"Resizing L0 80"}},
        {120, 90, {{0, 20}, {20, 110}, {110, 170}, {170, 230}}, {"Resizing L0 100"}},
        {50, 0, {{0, 20}, {20, 80}, {80, 140}, {140, 200}}, {"Resizing L0 60"}},
        {110, 40, {{0, 20}, {20, 80}, {80, 140}, {140, 200}}, {"Resizing L0 90"}},
    };
    for (const bool mouseUpHandler : {true, false}) {
        SCOPED_TRACE(mouseUpHandler);
        Drag drag;
        if (!mouseUpHandler) drag.container.OnMouseUp = nullptr;
        // Two pixels above the lower edge of L0, close enough to take hold of the edge instead of
        // the line.
        drag.Down(200, 78);
        ASSERT_EQ(drag.container.MouseState, msRowHeight);
        drag.TakeLog();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.y);
            drag.answerResizing = [&step](int32_t& height) {
                if (step.answer != 0) height = step.answer;
            };
            drag.Move(200, step.y);
            EXPECT_EQ(drag.test.Spans(), step.spans);
            EXPECT_EQ(drag.TakeLog(), step.log);
        }
        drag.Up(200, 110);
        // The release is reported for the row under the pointer, L1 by now, and the final height
        // for the row that was resized. The second must come even when nobody handles the first.
        const Log release = mouseUpHandler ? Log{"MouseUp L1 200,110", "Resize L0 60"} : Log{"Resize L0 60"};
        EXPECT_EQ(drag.TakeLog(), release);
        EXPECT_FALSE(drag.container.RowResized);
    }
}

TEST(LineContainerDrag, AGroupRowTakesItsNewHeightToo) {
    Drag drag;
    drag.Down(200, 18);
    drag.Move(200, 35);
    drag.Up(200, 35);
    // The height becomes 35 for the pointer at y 35, as the row starts at 0. The lines below are
    // pushed down by 15 and stay 60 high.
    EXPECT_EQ(drag.test.Spans(),
              (std::vector<std::pair<int32_t, int32_t>>{{0, 35}, {35, 95}, {95, 155}, {155, 215}}));
    EXPECT_EQ(drag.TakeLog(),
              (Log{"MouseDown G0 200,18", "Resizing G0 35", "MouseUp G0 200,35", "Resize G0 35"}));
}

TEST(LineContainerDrag, TheHeaderEdgeSetsTheHeaderWidth) {
    Drag drag;
    drag.container.SetHeadStyle(lhtMouse);
    std::vector<int32_t> widths;
    drag.container.OnLineHeaderChange = [&widths](int32_t width) { widths.push_back(width); };
    // The header is 81 wide, so x 80 is on its edge. From there the width equals the pointer's x
    // at each move.
    drag.Down(80, 50);
    drag.Move(120, 60);
    drag.Move(100, 60);
    drag.Up(100, 60);
    // A move after the release, which must leave the width at 100 and report nothing.
    drag.Move(150, 60);
    EXPECT_EQ(widths, (std::vector<int32_t>{120, 100}));
    EXPECT_EQ(drag.container.HeadWidth, 100);
    for (int n = 0; n < drag.container.GetLineCount(); ++n)
        EXPECT_EQ(drag.container.GetLine(n)->HeadWidth, 100);
}

TEST(LineContainerDrag, ARefusedStartGivesOnlyTheReleaseEvents) {
    struct Case {
        const char* what;
        int x, y;
        bool disable;
        Log log;
    };
    const Case cases[] = {
        {"a line", 40, 50, false, {"MouseDown L0 40,50", "StartLineDrag L0", "MouseUp L2 40,150"}},
        {"a group", 200, 10, false, {"MouseDown G0 200,10", "StartGroupDrag G0", "MouseUp L2 40,150"}},
        {"a clip", 200, 50, false, {"MouseDown a 200,50", "StartSelDrag L0 a", "MouseUp L2 40,150"}},
        {"a line disabled after the press", 40, 50, true, {"MouseDown L0 40,50", "MouseUp L2 40,150"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag drag;
        // The scene's start handlers now refuse, so the drag is asked for once and then given up.
        drag.acceptStart = false;
        drag.Grab(c.x, c.y);
        // A line disabled between the press and the first move is not even offered to the start
        // handler, hence the shorter log.
        if (c.disable) drag.container.GetLine(0)->SetEnabled(false);
        drag.Move(c.x, c.y + 60);
        // The refusal lasts until the button is released. The further move below neither asks
        // again nor reports a place.
        EXPECT_EQ(drag.container.MouseState, msRefused);
        drag.Move(40, 150);
        drag.Up(40, 150);
        EXPECT_EQ(drag.TakeLog(), c.log);
        EXPECT_EQ(drag.container.MouseState, msIdle);
        // Nothing stays pressed: the clip's edge answers a hover again.
        drag.container.GetLine(0)->SetEnabled(true);
        // One pixel inside the clip's left edge at 181. A press still remembered would keep the
        // edge cursor from being offered here.
        drag.Move(182, 50);
        EXPECT_EQ(drag.TakeLog(), (Log{"TryCursor a 3", "Hover a 182,50"}));
    }
}

TEST(LineContainerDrag, RowDragStepsFollowTheMouseAndTheTargetGroup) {
    Drag drag;
    // Presses L2, which is row 3. The log shows that a press alone starts no drag.
    drag.Grab(40, 170);
    EXPECT_EQ(drag.TakeLog(), Log{"MouseDown L2 40,170"});
    struct Step {
        int x, y;
        Qt::KeyboardModifiers shift;
        int dropIndex;
        const char* target;
        // The cursor follows Ctrl as it is held at the moment, 21 with it and 29 without, while
        // MoveKind stays 1: a row is moved in either case.
        int32_t cursor;
        Log log;
    };
    // MoveLineDrag names the line and the target group, then the line index at the place, the
    // index within the group and the row index, with -1 where there is none. An event is sent when
    // the place or the target changes: from x 30 to x 20 on the group's row the index stays 0 but
    // the group becomes the target. The last moves differ by a single pixel, yet the place steps
    // down a row with each until it is after the last row at 4.
    const Step steps[] = {
        {40, 100, {}, 2, "G0", 29, {"StartLineDrag L2", "MoveLineDrag L2 G0 1 1 2"}},
        {40, 50, Qt::ControlModifier, 1, "G0", 21, {"MoveLineDrag L2 G0 0 0 1"}},
        {40, 55, {}, 1, "G0", 29, {}},
        {30, 10, {}, 0, "-", 29, {"MoveLineDrag L2 - -1 -1 0"}},
        {20, 10, {}, 0, "G0", 29, {"MoveLineDrag L2 G0 -1 0 0"}},
        {9, 11, {}, 0, "G0", 29, {}},
        {40, 250, {}, 1, "G0", 29, {"MoveLineDrag L2 G0 0 0 1"}},
        {40, 251, {}, 2, "G0", 29, {"MoveLineDrag L2 G0 1 1 2"}},
        {40, 252, {}, 3, "-", 29, {"MoveLineDrag L2 - 2 -1 3"}},
        {40, 253, {}, 4, "-", 29, {"MoveLineDrag L2 - -1 -1 4"}},
        {40, 254, {}, 4, "-", 29, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.y);
        drag.Move(step.x, step.y, step.shift);
        EXPECT_EQ(drag.container.MouseState, msRowDrag);
        EXPECT_EQ(drag.container.MoveKind, 1);
        EXPECT_EQ(drag.container.DropIndex, step.dropIndex);
        EXPECT_EQ(drag.Name(drag.container.TargetGroup), step.target);
        // The group's header is highlighted exactly while it is the target.
        EXPECT_EQ(drag.container.GetGroup(0)->HeaderSelected, drag.container.TargetGroup != nullptr);
        EXPECT_EQ(Skin::ScreenCursorNumber(drag.container), step.cursor);
        EXPECT_EQ(drag.TakeLog(), step.log);
    }
}

TEST(LineContainerDrag, AGroupDragReportsGroupPlaces) {
    MouseScene scene("T G L T");
    // The rows of "T G L T" are L0 over 0 to 60, G0 60 to 80, L1 80 to 140 and L2 140 to 200, so
    // this presses the group.
    scene.Grab(200, 70);
    scene.Move(200, 50);
    // Still over L0, so no event is sent. The next two moves go far below but step one row at a
    // time, to 1 and then 2. The first number of MoveGroupDrag is the group index at the place, -1
    // over a line.
    scene.Move(200, 40);
    scene.Move(200, 200);
    scene.Move(200, 201);
    EXPECT_EQ(scene.TakeLog(), (Log{"MouseDown G0 200,70", "StartGroupDrag G0", "MoveGroupDrag G0 -1 0",
                                    "MoveGroupDrag G0 0 1", "MoveGroupDrag G0 -1 2"}));
    EXPECT_EQ(scene.container.TargetGroup, nullptr);
}

TEST(LineContainerDrag, ClipDragStepsReportThePlaceInsideTheView) {
    struct Step {
        const char* what;
        int x, y;
        // Stands in for the application's handler, which may change the range or refuse it;
        // without one the proposed place is taken.
        std::function<void(int64_t&, int64_t&, bool&)> answer;
        int dropIndex;
        bool accepted;
        const char* range;
        const char* frame;
        Log log;
    };
    const auto moveTo = [](int64_t start, int64_t end) {
        // The values are captured by copy, because the returned handler is called long after
        // moveTo has ended.
        return [start, end](int64_t& s, int64_t& e, bool&) {
            s = start;
            e = end;
        };
    };
    const auto refuse = [](int64_t&, int64_t&, bool& accept) { accept = false; };
    // Pressed at 200 and first moved at 220: the clip is held 39 pixels from
    // its left edge and 21 from its right.
    const Step steps[] = {
        {"the first move only starts",
         220,
         50,
         nullptr,
         1,
         false,
         "100-160",
         "181,22 241,77",
         {"StartSelDrag L0 a"}},
        {"along its own line",
         230,
         50,
         nullptr,
         1,
         true,
         "110-170",
         "191,22 251,77",
         {"MoveSelDrag a L0 110-170"}},
        {"to the next line",
         230,
         100,
         nullptr,
         2,
         true,
         "110-170",
         "191,82 251,137",
         {"MoveSelDrag a L1 110-170"}},
        {"the same place again", 230, 105, nullptr, 2, true, "110-170", "191,82 251,137", {}},
        {"before the view start",
         60,
         100,
         nullptr,
         2,
         true,
         "0-60",
         "81,82 141,137",
         {"MoveSelDrag a L1 0-60"}},
        {"past the view end",
         400,
         100,
         nullptr,
         2,
         true,
         "259-319",
         "340,82 400,137",
         {"MoveSelDrag a L1 259-319"}},
        {"the handler moves it",
         250,
         100,
         moveTo(50, 90),
         2,
         true,
         "50-90",
         "131,82 171,137",
         {"MoveSelDrag a L1 130-190"}},
        {"the handler refuses",
         260,
         100,
         refuse,
         2,
         false,
         "140-200",
         "131,82 171,137",
         {"MoveSelDrag a L1 140-200"}},
        {"over the top-level line",
         260,
         160,
         nullptr,
         3,
         true,
         "140-200",
         "221,142 281,197",
         {"MoveSelDrag a L2 140-200"}},
    };
    Drag drag;
    drag.Grab(200, 50);
    drag.TakeLog();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Set before the move, because the handler is asked during it.
        drag.answerMoveSel = step.answer;
        drag.Move(step.x, step.y);
        EXPECT_EQ(drag.container.MouseState, msSelectionDrag);
        EXPECT_EQ(drag.container.DropIndex, step.dropIndex);
        // False after the first move too, since no place has been offered yet.
        EXPECT_EQ(drag.container.DropAccepted, step.accepted);
        EXPECT_EQ(std::to_string(drag.container.DragStart) + "-" + std::to_string(drag.container.DragEnd),
                  step.range);
        // After a refusal the range already shows the new place, but the frame stays where the
        // last accepted one was, at 131 to 171.
        EXPECT_EQ(drag.Frame(), step.frame);
        EXPECT_EQ(drag.TakeLog(), step.log);
    }
}

TEST(LineContainerDrag, ADisabledLineRefusesTheClipWithoutAsking) {
    Drag drag;
    drag.container.GetLine(1)->SetEnabled(false);
    drag.Grab(200, 50);
    drag.Move(210, 50);
    drag.Move(210, 100);
    // The place still steps onto the disabled line. It is the acceptance that fails, and no
    // MoveSelDrag is sent for it.
    EXPECT_EQ(drag.container.DropIndex, 2);
    EXPECT_FALSE(drag.container.DropAccepted);
    EXPECT_EQ(drag.TakeLog(), (Log{"MouseDown a 200,50", "StartSelDrag L0 a"}));
}

TEST(LineContainerDrag, AClipOverAGroupRowIsNotOffered) {
    Drag drag;
    drag.Grab(200, 50);
    drag.Move(210, 50);
    // Y 10 is on the group's row. The place follows there, but a group cannot hold a clip, so the
    // handler is not asked.
    drag.Move(220, 10);
    EXPECT_EQ(drag.container.DropIndex, 0);
    EXPECT_EQ(drag.TakeLog(), (Log{"MouseDown a 200,50", "StartSelDrag L0 a"}));
}

TEST(LineContainerDrag, CtrlAtTheStartDecidesCopyOrMoveForTheWholeDrag) {
    struct Case {
        const char* what;
        bool copyByMouse;
        Qt::KeyboardModifiers atStart;
        Qt::KeyboardModifiers later;
        int kind;
        int32_t cursor;
    };
    const Case cases[] = {
        {"Ctrl at the start copies", true, Qt::ControlModifier, {}, 2, 21},
        {"Ctrl later still moves", true, {}, Qt::ControlModifier, 1, 29},
        {"no copying by mouse", false, Qt::ControlModifier, Qt::ControlModifier, 1, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag drag;
        drag.container.CopySelectionByMouse = c.copyByMouse;
        drag.Grab(200, 50);
        // The first move after the press settles the kind, 2 for a copy and 1 for a move. Ctrl on
        // the later moves changes nothing.
        drag.Move(210, 50, c.atStart);
        drag.Move(220, 100, c.later);
        drag.Move(230, 100, c.later);
        EXPECT_EQ(drag.container.MoveKind, c.kind);
        // Here the cursor shows the settled kind, unlike in a row drag, where it follows the key.
        EXPECT_EQ(Skin::ScreenCursorNumber(drag.container), c.cursor);
    }
}

TEST(LineContainerDrag, ThePlacementCheckFollowsTheSuperposition) {
    struct Case {
        const char* what;
        TORBTLSuperposition superposition;
        int row;
        int32_t left;
        // The pointer's x from the drag. With spInsertAndMove it picks the clip to insert at, not
        // the dragged rectangle.
        int lastDragX;
        bool dragB;
        // 1 is an ordinary place, 4 an insertion among the line's own clips and 0 no new place.
        int placement;
        int32_t placedLeft;
        int insertIndex;
    };
    // L0 holds a (track 100 to 160) and b (200 to 260), L1 (row 2) c (100 to
    // 160), L2 (row 3) e (100 to 160) and f (170 to 230); clips are 60 wide,
    // client x = track x + 81.
    const Case cases[] = {
        {"spNone shifts clear of a clip", spNone, 2, 200, 0, false, 1, 241, -9},
        {"spNone keeps the clip off the header", spNone, 2, 50, 0, false, 1, 81, -9},
        {"spNone refuses a place with no room", spNone, 3, 230, 0, false, 0, 230, -9},
        {"spNone on a free place", spNone, 3, 330, 0, false, 1, 330, -9},
        {"spBetween as spNone", spBetween, 2, 200, 0, false, 1, 241, -9},
        {"spInsertIn overlaps", spInsertIn, 3, 230, 0, false, 1, 230, -9},
        {"spInsertAndMove behind the next clip", spInsertAndMove, 1, 280, 311, false, 4, 280, 2},
        {"spInsertAndMove before an earlier clip", spInsertAndMove, 1, 180, 211, true, 4, 180, -1},
        {"spInsertAndMove at its own place", spInsertAndMove, 1, 180, 211, false, 0, 180, 1},
        {"spInsertAndMove over empty track", spInsertAndMove, 1, 300, 381, false, 0, 300, 1},
        {"spInsertAndMove to another line as spNone", spInsertAndMove, 2, 200, 0, false, 1, 241, -9},
        {"a group row", spNone, 0, 200, 0, false, 0, 200, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag drag;
        TORBSelection2* b = drag.AddClip(0, 200, 260, "b");
        drag.AddClip(1, 100, 160, "c");
        drag.AddClip(2, 100, 160, "e");
        drag.AddClip(2, 170, 230, "f");
        drag.container.SetSuperPosition(c.superposition);
        TORBSelection2* dragged = c.dragB ? b : drag.a;
        // No press is played, so the dragged clip and the pointer's place are set directly.
        drag.container.PressedSelection = dragged;
        drag.container.LastDragX = c.lastDragX;
        // A value that no case computes. Finding it again shows that the check did not touch the
        // index, as with spInsertAndMove onto another line.
        drag.container.InsertIndex = -9;
        int32_t left = c.left;
        int32_t right = c.left + 60;
        EXPECT_EQ(drag.container.CorrectSuperPos(left, right, drag.container.GetRow(c.row), dragged),
                  c.placement);
        EXPECT_EQ(left, c.placedLeft);
        // A shift moves both edges together; the clip must not be trimmed to fit.
        EXPECT_EQ(right - left, 60);
        EXPECT_EQ(drag.container.InsertIndex, c.insertIndex);
    }
}

TEST(LineContainerDrag, ARowDropMovesTheRowAndReportsItInOrder) {
    // moves: "x,y" points, the last one released at; log: joined by "; ".
    struct Case {
        const char* what;
        const char* shape;
        const char* moves;
        bool ctrl;
        bool acceptPlace;
        const char* order;
        const char* log;
    };
    // "G L L T" as above; "G L T T": G0, L0 (20 to 80), L1 (80 to 140), L2
    // (140 to 200); "T G L T": L0 (0 to 60), G0 (60 to 80), L1, L2.
    const Case cases[] = {
        {"a line into a group through its strip", "G L L T", "40,170 40,100 40,50 20,10", false, true,
         "G0 L2 L0 L1",
         "MouseDown L2 40,170; StartLineDrag L2; MoveLineDrag L2 G0 1 1 2; MoveLineDrag L2 G0 0 0 1; "
         "MoveLineDrag L2 G0 -1 0 0; MoveItem 1 - L2; MoveItem 6 G0 L2; EndLineDrag L2 - 2; MouseUp G0 "
         "20,10"},
        {"a line into a group through its button", "G L L T", "40,170 40,100 40,50 9,10", false, true,
         "G0 L2 L0 L1",
         "MouseDown L2 40,170; StartLineDrag L2; MoveLineDrag L2 G0 1 1 2; MoveLineDrag L2 G0 0 0 1; "
         "MoveLineDrag L2 G0 -1 0 0; MoveItem 1 - L2; MoveItem 6 G0 L2; EndLineDrag L2 - 2; MouseUp G0 9,10"},
        {"a line over a group's title lands before the group", "G L L T", "40,170 40,100 40,50 200,10", false,
         true, "L2 G0 L0 L1",
         "MouseDown L2 40,170; StartLineDrag L2; MoveLineDrag L2 G0 1 1 2; MoveLineDrag L2 G0 0 0 1; "
         "MoveLineDrag L2 - -1 -1 0; MoveItem 2 - L2; MoveItem 7 - L2; EndLineDrag L2 - 2; MouseUp L2 "
         "200,10"},
        {"a line below the last row lands after it", "G L T T", "40,100 40,250 40,251", false, true,
         "G0 L0 L2 L1",
         "MouseDown L1 40,100; StartLineDrag L1; MoveLineDrag L1 - 2 -1 3; MoveLineDrag L1 - -1 -1 4; "
         "MoveItem 2 - L1; MoveItem 7 - L1; EndLineDrag L1 - 1; MouseUp - 40,251"},
        {"a line dragged with Ctrl still moves", "G L L T", "40,170 40,100", true, true, "G0 L0 L2 L1",
         "MouseDown L2 40,170; StartLineDrag L2; MoveLineDrag L2 G0 1 1 2; MoveItem 1 - L2; MoveItem 6 G0 "
         "L2; "
         "EndLineDrag L2 - 2; MouseUp L2 40,100"},
        {"a refused place moves nothing", "G L L T", "40,170 40,100", false, false, "G0 L0 L1 L2",
         "MouseDown L2 40,170; StartLineDrag L2; MoveLineDrag L2 G0 1 1 2; MouseUp L1 40,100"},
        {"a group onto its own lines moves nothing", "G L L T", "200,10 200,30", false, true, "G0 L0 L1 L2",
         "MouseDown G0 200,10; StartGroupDrag G0; MoveGroupDrag G0 -1 1; MouseUp L0 200,30"},
        {"a group to the top", "T G L T", "200,70 200,50", false, true, "G0 L1 L0 L2",
         "MouseDown G0 200,70; StartGroupDrag G0; MoveGroupDrag G0 -1 0; MoveItem 0 - G0; MoveItem 5 - G0; "
         "EndGroupDrag G0 0 1; MouseUp L1 200,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseScene scene(c.shape);
        // Decides what the scene's handlers answer for a place, not whether the drag may start.
        scene.acceptRowPlace = c.acceptPlace;
        const Qt::KeyboardModifiers shift = c.ctrl ? Qt::ControlModifier : Qt::NoModifier;
        const std::vector<QPoint> points = Points(c.moves);
        // The first point is the press, so there must be at least one. The release repeats the
        // last point and adds no further step.
        scene.Grab(points.front().x(), points.front().y());
        for (size_t i = 1; i < points.size(); ++i) scene.Move(points[i].x(), points[i].y(), shift);
        scene.Up(points.back().x(), points.back().y(), shift);
        EXPECT_EQ(scene.Order(), c.order);
        EXPECT_EQ(Joined(scene.TakeLog()), c.log);
        // The target and its highlight are cleared after a refused drop as well as after a
        // completed one.
        EXPECT_EQ(scene.container.TargetGroup, nullptr);
        for (int g = 0; g < scene.container.GetGroupCount(); ++g)
            EXPECT_FALSE(scene.container.GetGroup(g)->HeaderSelected);
    }
}

TEST(LineContainerDrag, AClipDropMovesOrCopiesItAsTheSuperpositionAllows) {
    // clips: more clips by name, c (L1, 100 to 160), d (L1, 170 to 230), b
    // (L0, 200 to 260). The drag starts with a move to 210 on L0, then one
    // more move to (x, y) and the release there. log: from that move on,
    // joined by "; "; "?" is the copy.
    struct Case {
        const char* what;
        TORBTLSuperposition superposition;
        const char* clips;
        bool ctrlAtStart;
        bool ctrlLater;
        // Called for the places offered after the first move, which only starts the drag.
        std::function<void(int64_t&, int64_t&, bool&)> answer;
        int x, y;
        const char* onL0;
        const char* onL1;
        std::string log;
    };
    const auto refuse = [](int64_t&, int64_t&, bool& accept) { accept = false; };
    const auto moveTo = [](int64_t& start, int64_t& end, bool&) {
        start = 50;
        end = 90;
    };
    // The events of a completed move from L0 to L1. In a copy the first MoveItem names the source
    // clip and the second one the copy.
    const std::string toL1 = "MoveItem 4 L0 a; MoveItem 9 L1 a; EndSelDrag L1 a L0; ";
    // The clip is held 210 - 181 = 29 pixels from its left edge, so a release at x 320 puts it at
    // 320 - 29 - 81 = 210. With spInsertAndMove that is over b: a takes b's old place at 200-260,
    // and b moves 60 to the left, to 140-200, without MoveItem events. With spNone a lands right
    // after c at 160, but d leaves a gap of just 10 there and the drop is refused. A copy at
    // 120-180 would overlap its source and is dropped without an event.
    const Case cases[] = {
        {"a move to another line", spNone, "", false, false, nullptr, 210, 100, "", "a 100-160",
         "MoveSelDrag a L1 100-160; " + toL1 + "MouseUp a 210,100"},
        {"Ctrl at the start copies", spNone, "", true, false, nullptr, 210, 100, "a 100-160", "? 100-160",
         "MoveSelDrag a L1 100-160; MoveItem 4 L0 a; MoveItem 9 L1 ?; EndSelDrag L1 ? L0; MouseUp ? 210,100"},
        {"Ctrl later still moves", spNone, "", false, true, nullptr, 210, 100, "", "a 100-160",
         "MoveSelDrag a L1 100-160; " + toL1 + "MouseUp a 210,100"},
        {"the handler refuses the place", spNone, "", false, false, refuse, 210, 100, "a 100-160", "",
         "MoveSelDrag a L1 100-160; MouseUp L1 210,100"},
        {"the handler moves the place", spNone, "", false, false, moveTo, 210, 100, "", "a 50-90",
         "MoveSelDrag a L1 100-160; " + toL1 + "MouseUp L1 210,100"},
        {"before the view start it keeps its length", spNone, "", false, false, nullptr, 60, 100, "",
         "a 0-60", "MoveSelDrag a L1 0-60; " + toL1 + "MouseUp L1 60,100"},
        {"spNone shifts it clear", spNone, "c", false, false, nullptr, 210, 100, "", "c 100-160, a 160-220",
         "MoveSelDrag a L1 100-160; " + toL1 + "MouseUp c 210,100"},
        {"spNone without room refuses", spNone, "cd", false, false, nullptr, 210, 100, "a 100-160",
         "c 100-160, d 170-230", "MoveSelDrag a L1 100-160; MouseUp c 210,100"},
        {"spInsertIn overlaps", spInsertIn, "c", false, false, nullptr, 210, 100, "", "c 100-160, a 100-160",
         "MoveSelDrag a L1 100-160; " + toL1 + "MouseUp a 210,100"},
        {"spInsertAndMove inserts behind the next clip", spInsertAndMove, "b", false, false, nullptr, 320, 50,
         "a 200-260, b 140-200", "", "MoveSelDrag a L0 210-270; EndSelDrag L0 a L0; MouseUp a 320,50"},
        {"spInsertAndMove at its own place", spInsertAndMove, "b", false, false, nullptr, 220, 50,
         "a 100-160, b 200-260", "", "MoveSelDrag a L0 110-170; MouseUp a 220,50"},
        {"spInsertAndMove to another line as spNone", spInsertAndMove, "c", false, false, nullptr, 210, 100,
         "", "c 100-160, a 160-220", "MoveSelDrag a L1 100-160; " + toL1 + "MouseUp c 210,100"},
        {"a move along its own line", spNone, "", false, false, nullptr, 240, 50, "a 130-190", "",
         "MoveSelDrag a L0 130-190; MoveItem 8 L0 a; EndSelDrag L0 a L0; MouseUp a 240,50"},
        {"a copy over its source is ignored", spNone, "", true, false, nullptr, 230, 50, "a 100-160", "",
         "MoveSelDrag a L0 120-180; MouseUp a 230,50"},
        {"a copy beside its source", spNone, "", true, false, nullptr, 300, 50, "a 100-160, ? 190-250", "",
         "MoveSelDrag a L0 190-250; MoveItem 3 L0 a; MoveItem 8 L0 ?; EndSelDrag L0 ? L0; MouseUp ? 300,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag drag;
        for (const char name : std::string(c.clips)) {
            if (name == 'c') drag.AddClip(1, 100, 160, "c");
            if (name == 'd') drag.AddClip(1, 170, 230, "d");
            if (name == 'b') drag.AddClip(0, 200, 260, "b");
        }
        drag.container.SetSuperPosition(c.superposition);
        drag.answerMoveSel = c.answer;
        const Qt::KeyboardModifiers later = c.ctrlLater ? Qt::ControlModifier : Qt::NoModifier;
        drag.Grab(200, 50);
        // Carries Ctrl for this one move alone; the moves after it use the other flag, which keeps
        // the two moments apart.
        drag.Move(210, 50, c.ctrlAtStart ? Qt::ControlModifier : Qt::NoModifier);
        // Taking the log here also leaves the case's text to begin with the next move.
        EXPECT_EQ(drag.TakeLog(), (Log{"MouseDown a 200,50", "StartSelDrag L0 a"}));
        drag.Move(c.x, c.y, later);
        // Released where the last move ended, so the drop uses the place that the handler has just
        // answered for.
        drag.Up(c.x, c.y, later);
        EXPECT_EQ(drag.ClipsOf(drag.container.GetLine(0)), c.onL0);
        EXPECT_EQ(drag.ClipsOf(drag.container.GetLine(1)), c.onL1);
        EXPECT_EQ(Joined(drag.TakeLog()), c.log);
        EXPECT_EQ(drag.container.MouseState, msIdle);
        // Cleared whether the drop went through or was refused; a clip left here would be taken as
        // still pressed by the next gesture.
        EXPECT_EQ(drag.container.PressedSelection, nullptr);
    }
}
