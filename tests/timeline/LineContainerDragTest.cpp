// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/skin/ScreenCursors.h"
#include "timeline/LineContainerMouseSupport.h"

using namespace TestSupport;
using Log = std::vector<std::string>;

TEST(LineContainerDrag, TheDropPlaceStepsOneShownRowAtATime) {
    struct Case {
        const char* what;
        const char* shape;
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
        EXPECT_EQ(scene.container.MoveLine(0, c.y), c.to != c.from);
        EXPECT_EQ(scene.container.DropIndex, c.to);
        EXPECT_TRUE(scene.container.CheckConsistency());
    }
}

TEST(LineContainerDrag, AnEmptyContainerHasNoDropPlace) {
    MouseScene scene("");
    scene.container.DropIndex = 0;
    EXPECT_FALSE(scene.container.MoveLine(0, 100));
    EXPECT_EQ(scene.container.DropIndex, 0);
}

TEST(LineContainerDrag, ADraggedLineTargetsAGroupThroughItsStripButtonOrLines) {
    struct Case {
        const char* what;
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
        container.PressedItem = container.GetLine(0);
        const std::string before = c.before;
        if (before != "-") {
            container.TargetGroup = container.GetGroup(before == "G0" ? 0 : 1);
            container.TargetGroup->SelectHeader(true);
        }
        EXPECT_EQ(container.SelectGroupHeader(c.row, c.x, c.y), c.changed);
        EXPECT_EQ(scene.Name(container.TargetGroup), c.target);
        for (int g = 0; g < container.GetGroupCount(); ++g)
            EXPECT_EQ(container.GetGroup(g)->HeaderSelected, container.GetGroup(g) == container.TargetGroup);
    }
}

TEST(LineContainerDrag, ADraggedGroupTargetsNoGroup) {
    MouseScene scene("G L G");
    scene.container.PressedItem = scene.container.GetGroup(0);
    EXPECT_FALSE(scene.container.SelectGroupHeader(2, 20, 90));
    EXPECT_EQ(scene.container.TargetGroup, nullptr);
}

namespace {

// "G L L T" as in the mouse tests: G0 over 0 to 20, L0 20 to 80, L1 80 to
// 140, L2 (top-level) 140 to 200, header 81 wide. Clip a lies on L0 over
// track pixels 100 to 160 (client x 181 to 241).
struct Drag : MouseScene {
    Drag() : MouseScene("G L L T") { a = AddClip(0, 100, 160, "a"); }

    std::string Frame() const {
        const Platform::RECT& r = container.DragRect;
        return At(r.left, r.top) + " " + At(r.right, r.bottom);
    }

    TORBSelection2* a = nullptr;
};

}  // namespace

TEST(LineContainerDrag, ARowHeightStopsAtTheMinimumAndIsReportedAtTheRelease) {
    struct Step {
        int y;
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
    drag.Down(80, 50);
    drag.Move(120, 60);
    drag.Move(100, 60);
    drag.Up(100, 60);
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
        drag.acceptStart = false;
        drag.Grab(c.x, c.y);
        if (c.disable) drag.container.GetLine(0)->SetEnabled(false);
        drag.Move(c.x, c.y + 60);
        EXPECT_EQ(drag.container.MouseState, msRefused);
        drag.Move(40, 150);
        drag.Up(40, 150);
        EXPECT_EQ(drag.TakeLog(), c.log);
        EXPECT_EQ(drag.container.MouseState, msIdle);
        // Nothing stays pressed: the clip's edge answers a hover again.
        drag.container.GetLine(0)->SetEnabled(true);
        drag.Move(182, 50);
        EXPECT_EQ(drag.TakeLog(), (Log{"TryCursor a 3", "Hover a 182,50"}));
    }
}

TEST(LineContainerDrag, RowDragStepsFollowTheMouseAndTheTargetGroup) {
    Drag drag;
    drag.Grab(40, 170);
    EXPECT_EQ(drag.TakeLog(), Log{"MouseDown L2 40,170"});
    struct Step {
        int x, y;
        Qt::KeyboardModifiers shift;
        int dropIndex;
        const char* target;
        int32_t cursor;
        Log log;
    };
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
        EXPECT_EQ(drag.container.GetGroup(0)->HeaderSelected, drag.container.TargetGroup != nullptr);
        EXPECT_EQ(Skin::ScreenCursorNumber(drag.container), step.cursor);
        EXPECT_EQ(drag.TakeLog(), step.log);
    }
}

TEST(LineContainerDrag, AGroupDragReportsGroupPlaces) {
    MouseScene scene("T G L T");
    scene.Grab(200, 70);
    scene.Move(200, 50);
    scene.Move(200, 40);
    scene.Move(200, 200);
    scene.Move(200, 201);
    EXPECT_EQ(scene.TakeLog(), (Log{"MouseDown G0 200,70", "StartGroupDrag G0", "MoveGroupDrag G0 -1 0",
                                    "MoveGroupDrag G0 0 1", "MoveGroupDrag G0 -1 2"}));
    EXPECT_EQ(scene.container.TargetGroup, nullptr);
}
