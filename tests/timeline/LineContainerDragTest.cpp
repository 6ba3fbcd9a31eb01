// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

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
