// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QScrollBar>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "timeline/LineContainerTestSupport.h"
#include "timeline/LineTestSupport.h"

using namespace TestSupport;

namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;

// The timeline's side of scrolling: a bar of its own handed to the container,
// and a refresh hook that counts.
struct ScrollHost {
    // The bar is a child of the container but is also a member here, so this object must be
    // destroyed before the container. Otherwise Qt would delete the bar as a child although it was
    // never allocated on its own.
    explicit ScrollHost(TORBLineContainer2& container) : bar(Qt::Vertical, &container) {
        // A QScrollBar clamps its value to its range, and the default maximum of 99 would cut off
        // positions such as 130 used below.
        bar.setRange(0, 1000);
        container.SetVertScrollBar(&bar);
        // The hook keeps a pointer to this object, so a ScrollHost must stay where it was built.
        container.OnVertScrollBarCreate = [this] { ++refreshes; };
    }

    QScrollBar bar;
    int refreshes = 0;
};

// A container built from a shape, with that many fixed entries and the bar at
// position.
struct ScrolledContainer {
    // The order matters: the bar is connected first, then the rows are built and fixed, and only
    // then is the bar moved, so that the move scrolls rows that already exist. A position of 0 is
    // the bar's starting value and raises no change.
    ScrolledContainer(const std::string& shape, int fixedLines, int position) : host(*test.container) {
        Build(*test.container, shape);
        test.container->SetFixedLines(fixedLines);
        host.bar.setValue(position);
    }

    TORBLineContainer2& Container() { return *test.container; }

    // Declared before host so that it is destroyed after it, which lets the bar leave its parent
    // while the container still exists.
    TestContainer test;
    ScrollHost host;
};

// Gives one entry for each row in list order, so a single comparison shows both the number of rows
// and their update state.
std::vector<int32_t> UpdateModes(const TORBLineContainer2& container) {
    std::vector<int32_t> modes;
    for (const auto& row : container.Rows()) modes.push_back(row->Updating);
    return modes;
}

}  // namespace

// The new line must take the scrolled top of the first row after the fixed ones, not the end of
// the fixed area. Two fixed rows end at 120 and the bar stands at 30, so the line goes to 90 and
// the old rows move from 90, 150 and 210 to 150, 210 and 270.
TEST(LineContainerLayout, ALineInsertedAtTheFirstScrollingPlaceTakesTheTopOfTheScrolledArea) {
    ScrolledContainer scrolled("T T T T T", 2, 30);
    TORBLineContainer2& container = scrolled.Container();
    ASSERT_EQ(container.FixedCount, 2);
    ASSERT_EQ(scrolled.test.Spans(), (Spans{{0, 60}, {60, 120}, {90, 150}, {150, 210}, {210, 270}}));
    // Taken after the setup, which may have refreshed already, so the later comparison counts only
    // what the insertion causes.
    const int refreshes = scrolled.host.refreshes;
    TORBLine2* line = container.InsertLine(nullptr, 2);
    EXPECT_EQ(line->GlobalIndex, 2);
    EXPECT_EQ(scrolled.test.Spans(),
              (Spans{{0, 60}, {60, 120}, {90, 150}, {150, 210}, {210, 270}, {270, 330}}));
    EXPECT_EQ(container.FixedCount, 2);
    EXPECT_GT(scrolled.host.refreshes, refreshes);
    EXPECT_TRUE(container.CheckConsistency());
}

// Shifting a range of rows skips the fixed ones, which stay stacked from 0. Inserting or deleting
// at the top changes which rows are fixed, but the number of them stays two.
TEST(LineContainerLayout, MovingRowsKeepsTheFixedAreaPacked) {
    struct Case {
        const char* what;
        int position;
        std::function<void(TORBLineContainer2&)> act;
        Spans spans;
    };
    // With two fixed rows, a shift of 15 over rows 0 to 3 moves only rows 2 and 3, from 120 and
    // 180 to 135 and 195. Ends given in reverse work the same way. If either end is outside the
    // four rows, as with -1 or 4, nothing moves at all. In the scrolled cases the free rows start
    // at 120 - 30 = 90.
    const Case cases[] = {
        {"down from the top",
         0,
         [](TORBLineContainer2& c) { c.ChangePosY(0, 3, 15); },
         {{0, 60}, {60, 120}, {135, 195}, {195, 255}}},
        {"up, with the ends swapped",
         0,
         [](TORBLineContainer2& c) { c.ChangePosY(3, 1, -10); },
         {{0, 60}, {60, 120}, {110, 170}, {170, 230}}},
        {"from before the list",
         0,
         [](TORBLineContainer2& c) { c.ChangePosY(-1, 3, 50); },
         {{0, 60}, {60, 120}, {120, 180}, {180, 240}}},
        {"to past the list",
         0,
         [](TORBLineContainer2& c) { c.ChangePosY(0, 4, 50); },
         {{0, 60}, {60, 120}, {120, 180}, {180, 240}}},
        {"scrolled, down from the top",
         30,
         [](TORBLineContainer2& c) { c.ChangePosY(0, 3, 20); },
         {{0, 60}, {60, 120}, {110, 170}, {170, 230}}},
        {"scrolled, a line inserted at the top pushes a fixed row into the scrolled area",
         30,
         [](TORBLineContainer2& c) { c.InsertLine(nullptr, 0); },
         {{0, 60}, {60, 120}, {90, 150}, {150, 210}, {210, 270}}},
        {"scrolled, the first fixed row deleted pulls a scrolled row into the fixed area",
         30,
         [](TORBLineContainer2& c) { c.DeleteLine(0); },
         {{0, 60}, {60, 120}, {90, 150}}},
    };
    for (const Case& c : cases) {
        ScrolledContainer scrolled("T T T T", 2, c.position);
        c.act(scrolled.Container());
        EXPECT_EQ(scrolled.test.Spans(), c.spans) << c.what;
        EXPECT_EQ(scrolled.Container().FixedCount, 2) << c.what;
        EXPECT_TRUE(scrolled.Container().CheckConsistency()) << c.what;
    }
}

// Both steps run on the same container, so the second starts from the closed state the first one
// left. It must restore the exact places from before.
TEST(LineContainerLayout, CollapsingStacksTheLinesIntoTheGroupAndExpandingUnderIt) {
    ScrolledContainer scrolled("G L L T", 0, 0);
    TORBLineContainer2& container = scrolled.Container();
    TORBLineGroup2* group = container.GetGroup(0);
    std::vector<std::string> log;
    // The question comes before anything changes, with accept already true, so a handler that does
    // nothing lets the change go ahead.
    container.OnGroupExpanding = [&](QObject* sender, TORBLineGroup2* asked, bool expand, bool& accept) {
        EXPECT_EQ(sender, &container);
        EXPECT_EQ(asked, group);
        EXPECT_TRUE(accept);
        log.push_back(expand ? "expanding" : "collapsing");
    };
    container.OnGroupExpand = [&](QObject* sender, TORBLineGroup2* changed, bool expanded) {
        EXPECT_EQ(sender, &container);
        EXPECT_EQ(changed, group);
        log.push_back(expanded ? "expanded" : "collapsed");
    };
    struct Step {
        bool expand;
        Spans spans;
    };
    // Closed, the two lines share the group's own span of 0 to 20, and the top-level line follows
    // at 20. Open, they lie at 20 and 80 again and push that line to 140.
    const Step steps[] = {
        {false, {{0, 20}, {0, 20}, {0, 20}, {20, 80}}},
        {true, {{0, 20}, {20, 80}, {80, 140}, {140, 200}}},
    };
    for (const Step& step : steps) {
        const int refreshes = scrolled.host.refreshes;
        group->ExpandCollapse(step.expand);
        EXPECT_EQ(group->Expanded, step.expand);
        EXPECT_EQ(scrolled.test.Spans(), step.spans) << step.expand;
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(group->GetLine(k)->Expanded, step.expand) << k;
            // The line's own height stays 60 even while its rectangle is squeezed into the 20
            // pixels of the group. Opening the group relies on this value to lay the line out
            // again.
            EXPECT_EQ(group->GetLine(k)->DrawHeight(), 60) << k;
        }
        EXPECT_GT(scrolled.host.refreshes, refreshes);
        EXPECT_TRUE(container.CheckConsistency());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"collapsing", "collapsed", "expanding", "expanded"}));
}

TEST(LineContainerLayout, TheExpandingHandlerCanRefuse) {
    ScrolledContainer scrolled("G L L T", 0, 0);
    TORBLineContainer2& container = scrolled.Container();
    int expanded = 0;
    // Writing false through the reference vetoes the change. The group and its lines must then
    // stay open, the spans must not move, and the event for a completed change must not be raised.
    container.OnGroupExpanding = [](QObject*, TORBLineGroup2*, bool, bool& accept) { accept = false; };
    container.OnGroupExpand = [&](QObject*, TORBLineGroup2*, bool) { ++expanded; };
    const Spans before = scrolled.test.Spans();
    container.CollapseExpand(0, false);
    EXPECT_TRUE(container.GetGroup(0)->Expanded);
    EXPECT_TRUE(container.GetLine(0)->Expanded);
    EXPECT_EQ(scrolled.test.Spans(), before);
    EXPECT_EQ(expanded, 0);
}

TEST(LineContainerLayout, OnlyAGroupRowIsAskedToCollapse) {
    // With four rows, -1 and 4 lie just outside the list, 1 is a line of the group and 3 is the
    // top-level line. None of them is a group, so the handler must not even be asked.
    for (const int index : {-1, 1, 3, 4}) {
        ScrolledContainer scrolled("G L L T", 0, 0);
        TORBLineContainer2& container = scrolled.Container();
        int asked = 0;
        container.OnGroupExpanding = [&](QObject*, TORBLineGroup2*, bool, bool&) { ++asked; };
        const Spans before = scrolled.test.Spans();
        container.CollapseExpand(index, false);
        EXPECT_EQ(asked, 0) << index;
        EXPECT_EQ(scrolled.test.Spans(), before) << index;
    }
}

TEST(LineContainerLayout, CollapsingAFixedGroupRewindsTheBarWhenTheNextRowLayInTheFixedArea) {
    // The group and its lines are fixed: the fixed area ends at 140, the
    // group's bottom is 20.
    struct Case {
        int position;
        int positionAfter;
        Spans spans;
    };
    // The next row's top is 140 minus the position: 110 at 30, and 20 at 120. Both lie between the
    // group's bottom and the old end of the fixed area, so the bar goes back to 0 and the row
    // lands at 20. At 130 the top is 10, already above the group's bottom, so the position is kept
    // and the row moves to 20 - 130 = -110.
    const Case cases[] = {
        {30, 0, {{0, 20}, {0, 20}, {0, 20}, {20, 80}, {80, 140}, {140, 200}}},
        {120, 0, {{0, 20}, {0, 20}, {0, 20}, {20, 80}, {80, 140}, {140, 200}}},
        {130, 130, {{0, 20}, {0, 20}, {0, 20}, {-110, -50}, {-50, 10}, {10, 70}}},
    };
    for (const Case& c : cases) {
        ScrolledContainer scrolled("G L L T T T", 1, c.position);
        TORBLineContainer2& container = scrolled.Container();
        // One fixed entry covers a group together with its lines, so three rows are fixed although
        // only one entry was asked for.
        ASSERT_EQ(container.FixedCount, 3);
        ASSERT_EQ(container.GetRow(3)->DrawRect().top, 140 - c.position);
        container.CollapseExpand(0, false);
        // The bar and the container each hold the position. Both are checked because the rows
        // would jump at the next scroll if they disagreed.
        EXPECT_EQ(scrolled.host.bar.value(), c.positionAfter) << c.position;
        EXPECT_EQ(container.ScrollPos, c.positionAfter) << c.position;
        EXPECT_EQ(scrolled.test.Spans(), c.spans) << c.position;
        EXPECT_TRUE(container.CheckConsistency()) << c.position;
    }
}

TEST(LineContainerLayout, ExpandingAFixedGroupPutsTheScrolledRowsUnderItsLines) {
    // Closed, the fixed area ends at the group's bottom (20); open, at 140.
    for (const int position : {0, 50, 120}) {
        ScrolledContainer scrolled("G L L T T T", 1, 0);
        TORBLineContainer2& container = scrolled.Container();
        container.CollapseExpand(0, false);
        ASSERT_EQ(container.GetRow(3)->DrawRect().top, 20);
        EXPECT_EQ(container.GetLine(2)->FixedHeight(), 20);
        // The bar is moved only after the group has closed, so the rewinding that closing can
        // cause does not disturb the position under test.
        scrolled.host.bar.setValue(position);
        container.CollapseExpand(0, true);
        // Opening adds the two lines' 120 pixels above the scrolled rows and keeps the position.
        // At 50 the first of them goes from 20 - 50 = -30 to 140 - 50 = 90.
        const int32_t top = 140 - position;
        EXPECT_EQ(scrolled.test.Spans(), (Spans{{0, 20},
                                                {20, 80},
                                                {80, 140},
                                                {top, top + 60},
                                                {top + 60, top + 120},
                                                {top + 120, top + 180}}))
            << position;
        for (int k = 2; k < 5; ++k)
            EXPECT_EQ(container.GetLine(k)->FixedHeight(), 140) << position << " line " << k;
        EXPECT_TRUE(container.CheckConsistency()) << position;
    }
}

// Each case hides the group and shows it again, and the second step must bring back the spans
// recorded before. The indent follows the rule in use: lines hidden with the group keep their 5,
// while lines that stay visible drop to 0 and get the 5 back later.
TEST(LineContainerLayout, HidingAGroupMovesTheRowsAfterItAndItsLinesAsItsRuleSays) {
    struct Case {
        const char* what;
        const char* shape;
        int fixedLines;
        bool hideLinesWithGroup;
        Spans hidden;
        int32_t indentWhileHidden;
        // Where the fixed area ends while the group is hidden.
        int32_t fixedBottom;
    };
    // In the third case the two kept lines remain in the fixed area, which then ends at 120. In
    // the last one the first group's 20 pixels disappear, so the second group moves up to 0 and
    // the fixed area ends at 20. That group has no lines, so the loops over lines do nothing
    // there.
    const Case cases[] = {
        {"lines hidden with the group", "G L L T", 0, true, {{0, 60}}, 5, 0},
        {"lines kept, un-indented", "G L L T", 0, false, {{0, 60}, {60, 120}, {120, 180}}, 0, 0},
        {"a fixed group's kept lines close up",
         "G L L T T",
         1,
         false,
         {{0, 60}, {60, 120}, {120, 180}, {180, 240}},
         0,
         120},
        {"a fixed group before another fixed row", "G G T", 2, true, {{0, 20}, {20, 80}}, 0, 20},
    };
    for (const Case& c : cases) {
        ScrolledContainer scrolled(c.shape, c.fixedLines, 0);
        TORBLineContainer2& container = scrolled.Container();
        TORBLineGroup2* group = container.GetGroup(0);
        group->SetHideLineIfHideGroup(c.hideLinesWithGroup);
        const Spans shown = scrolled.test.VisibleSpans();
        // Set by hand so that the test can see the container drop a pressed row that goes out of
        // sight.
        container.PressedItem = group;
        const int refreshes = scrolled.host.refreshes;
        group->SetVisible(false);
        EXPECT_EQ(scrolled.test.VisibleSpans(), c.hidden) << c.what;
        EXPECT_EQ(container.PressedItem, nullptr) << c.what;
        EXPECT_GT(scrolled.host.refreshes, refreshes) << c.what;
        // An update bracket left open by the change would hold back later refreshes, so the count
        // must be back at zero.
        EXPECT_EQ(container.UpdateCount(), 0) << c.what;
        // In all four shapes the last line is a top-level one outside the fixed area, so it shows
        // where that area ends for the scrolled rows.
        EXPECT_EQ(container.GetLine(container.GetLineCount() - 1)->FixedHeight(), c.fixedBottom) << c.what;
        for (int k = 0; k < group->LineCount(); ++k) {
            EXPECT_EQ(group->GetLine(k)->Visible(), !c.hideLinesWithGroup) << c.what;
            EXPECT_EQ(group->GetLine(k)->Indent, c.indentWhileHidden) << c.what;
        }
        group->SetVisible(true);
        EXPECT_EQ(scrolled.test.VisibleSpans(), shown) << c.what;
        for (int k = 0; k < group->LineCount(); ++k) {
            EXPECT_TRUE(group->GetLine(k)->Visible()) << c.what;
            EXPECT_EQ(group->GetLine(k)->Indent, 5) << c.what;
        }
        EXPECT_EQ(UpdateModes(container), std::vector<int32_t>(container.Rows().size(), 0)) << c.what;
        EXPECT_TRUE(container.CheckConsistency()) << c.what;
    }
}

// The gap of 60 pixels closes while the line is hidden. The row keeps its index, so showing it
// opens the gap again in the same place.
TEST(LineContainerLayout, HidingALineClosesItsGap) {
    ScrolledContainer scrolled("G L L T", 0, 0);
    TORBLineContainer2& container = scrolled.Container();
    TORBLine2* line = container.GetLine(0);
    line->SetVisible(false);
    EXPECT_EQ(scrolled.test.VisibleSpans(), (Spans{{0, 20}, {20, 80}, {80, 140}}));
    line->SetVisible(true);
    EXPECT_EQ(scrolled.test.VisibleSpans(), (Spans{{0, 20}, {20, 80}, {80, 140}, {140, 200}}));
}

TEST(LineContainerLayout, ALineAddedToAHiddenGroupStaysHiddenAndMovesNothing) {
    ScrolledContainer scrolled("G L T T", 0, 0);
    TORBLineContainer2& container = scrolled.Container();
    container.GetGroup(0)->SetVisible(false);
    ASSERT_EQ(scrolled.test.VisibleSpans(), (Spans{{0, 60}, {60, 120}}));
    // The new line takes over the hidden state of its group. If it came in visible, or its height
    // were still counted, the two top-level lines would be pushed down by 60.
    TORBLine2* line = container.AddLine(container.GetGroup(0));
    EXPECT_FALSE(line->Visible());
    EXPECT_EQ(scrolled.test.VisibleSpans(), (Spans{{0, 60}, {60, 120}}));
    EXPECT_TRUE(container.CheckConsistency());
}

// The position changes only as far as needed, and the visible area starts below the fixed rows. A
// row too tall to fit is aligned at its top, because no position could show it whole.
TEST(LineContainerLayout, MakeVisibleScrollsARowIntoTheView) {
    // The control is 300 pixels high.
    struct Case {
        const char* what;
        const char* shape;
        int fixedLines;
        int position;
        int row;
        int positionAfter;
        int32_t topAfter;
    };
    // The group with five lines needs 20 + 300 = 320 pixels, more than the control has, so its top
    // at 60 is brought to 0 by position 60. Row 5 of the plain lines spans 300 to 360 and moves up
    // by 60, so that its bottom meets 300. With the bar at 100, row 2 lies at 120 - 100 = 20,
    // under the fixed row, and goes back to 60.
    const Case cases[] = {
        {"a group taller than the control goes to the top", "T G L L L L L", 0, 0, 1, 60, 0},
        {"... of the scrolled area", "T T G L L L L L", 1, 0, 2, 60, 60},
        {"a low row goes to the bottom edge", "T T T T T T", 0, 0, 5, 60, 240},
        {"... also under fixed rows", "T T T T T T", 1, 0, 5, 60, 240},
        {"a row under the fixed area comes out below it", "T T T T T T", 1, 100, 2, 60, 60},
        {"a row in view stays", "T T T T T T", 0, 0, 1, 0, 60},
        {"a fixed row never scrolls", "T T T T T T", 2, 30, 1, 30, 60},
    };
    for (const Case& c : cases) {
        ScrolledContainer scrolled(c.shape, c.fixedLines, c.position);
        TORBLineContainer2& container = scrolled.Container();
        TORBBaseLine2* row = container.GetRow(c.row);
        row->MakeVisible();
        EXPECT_EQ(scrolled.host.bar.value(), c.positionAfter) << c.what;
        EXPECT_EQ(row->DrawRect().top, c.topAfter) << c.what;
    }
}

// Brackets are counted, but the rows know only on and off: two open brackets still give each row
// the mode 1. Only the end that brings the count to zero releases the rows and refreshes, and it
// does so once.
TEST(LineContainerLayout, UpdateBracketsNestAndHoldTheRowsInUpdateMode) {
    ScrolledContainer scrolled("G L T", 0, 0);
    TORBLineContainer2& container = scrolled.Container();
    const int refreshes = scrolled.host.refreshes;
    container.BeginUpdate();
    container.BeginUpdate();
    EXPECT_EQ(container.UpdateCount(), 2);
    EXPECT_EQ(UpdateModes(container), (std::vector<int32_t>{1, 1, 1}));
    // Rows arriving while the bracket is open join it.
    TORBLineGroup2* group = container.AddGroup();
    container.AddLine(group);
    container.AddLine(nullptr);
    EXPECT_EQ(UpdateModes(container), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    // Adding rows refreshes even while a bracket is open, so the count is taken again here. Only
    // then can the closing refresh be checked as exactly one more.
    const int afterInserts = scrolled.host.refreshes;
    container.EndUpdate();
    EXPECT_EQ(container.UpdateCount(), 1);
    EXPECT_EQ(UpdateModes(container), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(scrolled.host.refreshes, afterInserts);
    container.EndUpdate();
    EXPECT_EQ(container.UpdateCount(), 0);
    EXPECT_EQ(UpdateModes(container), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(scrolled.host.refreshes, afterInserts + 1);
    // One end too many must do nothing: the count stays at zero and no further refresh is raised.
    // A negative count would make the next bracket fail to hold the rows.
    container.EndUpdate();
    EXPECT_EQ(container.UpdateCount(), 0);
    EXPECT_EQ(scrolled.host.refreshes, afterInserts + 1);
    EXPECT_GT(afterInserts, refreshes);
}

TEST(LineContainerLayout, TheBarShiftsTheRowsEvenDuringAnUpdate) {
    ScrolledContainer scrolled("T T T T T T", 1, 0);
    TORBLineContainer2& container = scrolled.Container();
    container.BeginUpdate();
    // Scrolling is not put off until the bracket closes. The fixed row stays at 0 while the next
    // one goes from 60 to 60 - 40 = 20, and the rows remain in update mode.
    scrolled.host.bar.setValue(40);
    EXPECT_EQ(container.ScrollPos, 40);
    EXPECT_EQ(scrolled.test.Spans(),
              (Spans{{0, 60}, {20, 80}, {80, 140}, {140, 200}, {200, 260}, {260, 320}}));
    EXPECT_EQ(UpdateModes(container), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    container.EndUpdate();
    EXPECT_EQ(UpdateModes(container), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
}

// The refresh hook runs when the bar returns to 0 but not when it goes to 40. This is why the
// other tests compare refresh counts only around steps of their own.
TEST(LineContainerLayout, TheBarRefreshesAtZeroAndIsIgnoredWhileLocked) {
    ScrolledContainer scrolled("T T T T T T", 0, 0);
    TORBLineContainer2& container = scrolled.Container();
    const int refreshes = scrolled.host.refreshes;
    scrolled.host.bar.setValue(40);
    EXPECT_EQ(scrolled.host.refreshes, refreshes);
    scrolled.host.bar.setValue(0);
    EXPECT_EQ(scrolled.host.refreshes, refreshes + 1);
    // With the lock on, the bar itself still moves to 50, but the container keeps its own position
    // of 0 and leaves the rows in place.
    container.ScrollLock = true;
    scrolled.host.bar.setValue(50);
    EXPECT_EQ(container.ScrollPos, 0);
    EXPECT_EQ(container.GetRow(0)->DrawRect().top, 0);
}

// The sign is dropped before the cap is applied, so -0.3 is stored as 0.3 and 2.0 as 1.0. Lines
// keep a copy of their own, so each of them is checked as well as the container.
TEST(LineContainerSettings, TransparencyIsMadePositiveAndCapped) {
    struct Case {
        float set;
        float stored;
    };
    const Case cases[] = {{-0.3f, 0.3f}, {2.0f, 1.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        TestContainer test;
        Build(*test.container, "G L T");
        test.container->SetTransparent(c.set);
        EXPECT_FLOAT_EQ(test.container->TransparentCrossSelection, c.stored) << c.set;
        for (int k = 0; k < test.container->GetLineCount(); ++k)
            EXPECT_FLOAT_EQ(test.container->GetLine(k)->TransparentCrossSelection(), c.stored) << c.set;
    }
}

// A row counts as still on the default if its minimum equals the old one, so a row with its own
// value of 45 is left alone. Only the minimum changes here: the rows already laid out keep their
// spans, while a row added later gets the new value as its drawn height too.
TEST(LineContainerSettings, ANewMinimumHeightReachesOnlyRowsThatHadTheOldOne) {
    struct Case {
        const char* what;
        std::function<void(TORBLineContainer2&, int32_t)> set;
        TORBTLItemKind kind;
        int32_t height;
    };
    const Case cases[] = {
        {"lines", [](TORBLineContainer2& c, int32_t h) { c.SetLineHeight(h); }, ikLine, 60},
        {"groups", [](TORBLineContainer2& c, int32_t h) { c.SetGroupHeight(h); }, ikLineGroup, 20},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L G L T");
        // The last row of the kind was given a minimum of its own.
        TORBBaseLine2* own = c.kind == ikLine ? container.GetRow(4) : container.GetRow(2);
        own->MinHeight = 45;
        const Spans before = test.Spans();
        c.set(container, 80);
        // A negative height must be ignored. The loop below would otherwise find -1 where the 80
        // from the call before should still stand.
        c.set(container, -1);
        for (const auto& row : container.Rows()) {
            // The special row keeps 45, other rows of the changed kind have 80, and rows of the
            // other kind keep their defaults of 60 for lines and 20 for groups.
            const int32_t expected =
                row.get() == own ? 45
                                 : (row->ItemKind() == c.kind ? 80 : (row->ItemKind() == ikLine ? 60 : 20));
            EXPECT_EQ(row->MinHeight, expected) << c.what << " row " << row->GlobalIndex;
        }
        EXPECT_EQ(test.Spans(), before) << c.what;
        TORBBaseLine2* added =
            c.kind == ikLine ? static_cast<TORBBaseLine2*>(container.AddLine(nullptr)) : container.AddGroup();
        EXPECT_EQ(added->DrawHeight(), 80) << c.what;
        EXPECT_EQ(added->MinHeight, 80) << c.what;
    }
}

// The width goes from the container to its lines, and from a line on to its clips. Groups have a
// header width of their own and keep 20.
TEST(LineContainerSettings, ANewHeaderWidthReachesEveryLineAndTheTimeline) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "G L T");
    TORBSelection2* clip = AddClip(*container.GetLine(0), 30, 60);
    std::vector<int32_t> told;
    container.OnLineHeaderChange = [&](int32_t width) { told.push_back(width); };
    container.SetLineHeadWidth(120);
    // The same width a second time is no change, so the timeline must be told only once.
    container.SetLineHeadWidth(120);
    EXPECT_EQ(told, (std::vector<int32_t>{120}));
    EXPECT_EQ(container.HeadWidth, 120);
    EXPECT_EQ(container.GetLine(0)->HeadWidth, 120);
    EXPECT_EQ(container.GetLine(1)->HeadWidth, 120);
    EXPECT_EQ(container.GetGroup(0)->HeadWidth, 20);
    // A clip sees the header without the line's indent, because a line inside a group starts
    // further in. The clip therefore has to be updated along with its line.
    EXPECT_EQ(clip->HeaderWidth(), 120 - container.GetLine(0)->Indent);
    EXPECT_EQ(container.AddLine(nullptr)->HeadWidth, 120);
}

TEST(LineContainerSettings, EachSettingReachesTheRowsItConcerns) {
    struct Case {
        const char* what;
        // Whether a row made afterwards is given it too.
        bool newRows;
        // Applies the setting to rows that already exist. The same check is then run on a line
        // created afterwards, which shows whether the container remembers the value for new rows.
        std::function<void(TORBLineContainer2&)> set;
        // Checked on every row; a setting for lines only leaves groups as they were.
        std::function<bool(const TORBLine2&)> onLine;
        // Settings that concern lines only use a check that accepts any group, so for them the
        // test says nothing about the groups.
        std::function<bool(const TORBLineGroup2&)> onGroup;
    };
    const auto any = [](const TORBLineGroup2&) { return true; };
    const Case cases[] = {
        {"chamfer", true, [](TORBLineContainer2& c) { c.SetChamfer(4); },
         [](const TORBLine2& l) { return l.Chamfer() == 4; }, any},
        {"superposition", true, [](TORBLineContainer2& c) { c.SetSuperPosition(spBetween); },
         [](const TORBLine2& l) { return l.Superposition == spBetween; }, any},
        {"head style", true, [](TORBLineContainer2& c) { c.SetHeadStyle(lhtAll); },
         [](const TORBLine2& l) { return l.HeadStyle == lhtAll; }, any},
        {"audio rate", true, [](TORBLineContainer2& c) { c.SetAudioRate(48000); },
         [](const TORBLine2& l) { return l.AudioRate() == 48000; }, any},
        {"audio sample size", true, [](TORBLineContainer2& c) { c.SetAudioSampleSize(24); },
         [](const TORBLine2& l) { return l.AudioSampleSize() == 24; }, any},
        {"audio mask", true, [](TORBLineContainer2& c) { c.SetAudioMask(3); },
         [](const TORBLine2& l) { return l.AudioMask() == 3; }, any},
        {"audio channel count", true, [](TORBLineContainer2& c) { c.SetAudioChannelCount(6); },
         [](const TORBLine2& l) { return l.AudioChannelCount() == 6; }, any},
        {"audio opening", true, [](TORBLineContainer2& c) { c.SetTypeOpenAudio(oatCustomChannelPerLine); },
         [](const TORBLine2& l) { return l.TypeOpenAudio() == oatCustomChannelPerLine; }, any},
        {"audio drawing", true, [](TORBLineContainer2& c) { c.SetTypeDrawAudio(datAllChannels); },
         [](const TORBLine2& l) { return l.TypeDrawAudio() == datAllChannels; }, any},
        {"gradient", true, [](TORBLineContainer2& c) { c.SetGradient(true); },
         [](const TORBLine2& l) { return l.Gradient(); },
         [](const TORBLineGroup2& g) { return g.Gradient(); }},
        {"style", true, [](TORBLineContainer2& c) { c.SetStyle(sFlatRoundRect); },
         [](const TORBLine2& l) { return l.Style() == sFlatRoundRect; },
         [](const TORBLineGroup2& g) { return g.Style() == sFlatRoundRect; }},
        {"hints off and on", false,
         [](TORBLineContainer2& c) {
             // Switched off first, so that switching on is a real change whatever state the rows
             // began in. This setting is not handed to new rows, hence the false in its case.
             c.SetShowHint(false);
             c.SetShowHint(true);
         },
         [](const TORBLine2& l) { return l.ShowHint(); },
         [](const TORBLineGroup2& g) { return g.ShowHint(); }},
        {"left paragraph", true, [](TORBLineContainer2& c) { c.SetLeftParagraph(8); },
         [](const TORBLine2& l) { return l.Paragraph == 8 && l.Indent == (l.Group != nullptr ? 8 : 0); },
         any},
        {"a negative paragraph is ignored", true, [](TORBLineContainer2& c) { c.SetLeftParagraph(-2); },
         [](const TORBLine2& l) { return l.Paragraph == 5; }, any},
        {"disabled", true, [](TORBLineContainer2& c) { c.SetEnabled(false); },
         [](const TORBLine2& l) { return !l.Enabled() && !l.GetSelection(0)->Enabled(); },
         [](const TORBLineGroup2& g) { return !g.Enabled(); }},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L T");
        // Every line needs a clip because the check for the disabled state looks at clip 0, which
        // must be disabled together with its line.
        for (int k = 0; k < container.GetLineCount(); ++k) AddClip(*container.GetLine(k), 30, 60);
        c.set(container);
        for (const auto& row : container.Rows()) {
            if (row->ItemKind() == ikLine)
                EXPECT_TRUE(c.onLine(static_cast<const TORBLine2&>(*row)))
                    << c.what << " row " << row->GlobalIndex;
            else
                EXPECT_TRUE(c.onGroup(static_cast<const TORBLineGroup2&>(*row))) << c.what << " group";
        }
        // The new line goes into the group so that the paragraph case has an indent to check: 8
        // inside a group, against 0 for a top-level line.
        TORBLine2* added = container.AddLine(container.GetGroup(0));
        AddClip(*added, 30, 60);
        // Compared with newRows rather than simply expected to be true, so the hint case fails if
        // a new line suddenly does receive the setting.
        EXPECT_EQ(c.onLine(*added), c.newRows) << c.what << " a new line";
    }
}

// A new height is stored and reported once even while the row cannot be seen. The visible rows
// must then stay where they are, and the stored height takes effect when the row comes back into
// view.
TEST(LineContainerLayout, AChangedRowHeightMovesTheRowsBelow) {
    struct Case {
        const char* what;
        int row;
        int32_t height;
        bool outOfView;
        Spans spans;
    };
    // Raising row 1 from 60 to 100 moves the rows below it by 40. For the line in the closed group
    // the new height of 30 shows only after opening: it spans 20 to 50 and its neighbour starts at
    // 50.
    const Case cases[] = {
        {"a line", 1, 100, false, {{0, 20}, {20, 120}, {120, 180}, {180, 240}}},
        {"a group", 0, 30, false, {{0, 30}, {30, 90}, {90, 150}, {150, 210}}},
        {"a line of a closed group, opened afterwards",
         1,
         30,
         true,
         {{0, 20}, {20, 50}, {50, 110}, {110, 170}}},
        {"a hidden group, shown afterwards", 0, 30, true, {{0, 30}, {30, 90}, {90, 150}, {150, 210}}},
    };
    for (const Case& c : cases) {
        ScrolledContainer scrolled("G L L T", 0, 0);
        TORBLineContainer2& container = scrolled.Container();
        std::vector<std::pair<TORBBaseLine2*, int32_t>> resized;
        container.OnLineResize = [&](QObject* sender, TORBBaseLine2* row, int32_t height) {
            EXPECT_EQ(sender, &container) << c.what;
            resized.emplace_back(row, height);
        };
        TORBBaseLine2* row = container.GetRow(c.row);
        // Out of view while it changes: its group closed, or itself hidden.
        const auto outOfView = [&](bool out) {
            // Row 0 is the group, which goes out of view by being hidden. Any other row used here
            // is a line of that group, which goes out of view when the group closes.
            if (row == container.GetGroup(0))
                row->SetVisible(!out);
            else
                container.CollapseExpand(0, !out);
        };
        if (c.outOfView) outOfView(true);
        // Taken after the row has been put out of view, so the later comparison shows the effect
        // of the height change alone.
        const Spans before = scrolled.test.VisibleSpans();
        const int refreshes = scrolled.host.refreshes;
        row->SetHeight(c.height);
        EXPECT_GT(scrolled.host.refreshes, refreshes) << c.what;
        if (c.outOfView) {
            EXPECT_EQ(scrolled.test.VisibleSpans(), before) << c.what;
            outOfView(false);
        }
        EXPECT_EQ(scrolled.test.Spans(), c.spans) << c.what;
        EXPECT_EQ(resized, (std::vector<std::pair<TORBBaseLine2*, int32_t>>{{row, c.height}})) << c.what;
    }
}

// Row 1 is hidden and row 5 belongs to the closed group at 4, so only rows 0, 2, 3 and 4 can be
// found as neighbours.
TEST(LineContainerLayout, VisibleNeighboursSkipHiddenRowsAndClosedGroupsLines) {
    ScrolledContainer scrolled("G L L T G L", 0, 0);
    TORBLineContainer2& container = scrolled.Container();
    container.GetLine(0)->SetVisible(false);
    container.CollapseExpand(4, false);
    // Turns a row into its index and null into -1, so that finding no neighbour can stand in the
    // table like any other result.
    const auto place = [](const TORBBaseLine2* row) { return row != nullptr ? row->GlobalIndex : -1; };
    struct Case {
        int index;
        int next;
        int previous;
    };
    // An index outside the list is still a valid starting point: after -1 the next row is 0, and
    // before 6 or 9 the search begins at the end and finds 4. A start on a row that is itself
    // skipped also works, as 1 leads on to 2 and back to 0.
    const Case cases[] = {
        {-1, 0, -1}, {0, 2, -1}, {1, 2, 0},  {2, 3, 0},  {3, 4, 2},
        {4, -1, 3},  {5, -1, 4}, {6, -1, 4}, {9, -1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(place(container.GetNextVisibleItem(c.index)), c.next) << c.index;
        EXPECT_EQ(place(container.GetPreviosVisibleItem(c.index)), c.previous) << c.index;
    }
    EXPECT_EQ(place(container.GetNextVisibleItem(container.GetRow(0))), 2);
    EXPECT_EQ(place(container.GetPreviosVisibleItem(container.GetRow(3))), 2);
    EXPECT_EQ(container.GetNextVisibleItem(nullptr), nullptr);
    EXPECT_FALSE(container.ItemIsVisible(container.GetRow(1)));
    EXPECT_FALSE(container.ItemIsVisible(container.GetRow(5)));
    EXPECT_TRUE(container.ItemIsVisible(container.GetRow(4)));
}

// The container does not own the bar, so it must stop listening to one that was replaced and
// forget one that was destroyed.
TEST(LineContainerLayout, AReplacedOrDestroyedBarIsLetGo) {
    ScrolledContainer scrolled("T T T T T T", 0, 0);
    TORBLineContainer2& container = scrolled.Container();
    // Owned by the pointer although its parent is the container. It is released further down,
    // before the container goes, so Qt does not delete it a second time as a child.
    auto second = std::make_unique<QScrollBar>(Qt::Vertical, &container);
    second->setRange(0, 1000);
    container.SetVertScrollBar(second.get());
    // The first bar still exists and still moves, but it is no longer connected, so the
    // container's position must stay at 0.
    scrolled.host.bar.setValue(50);
    EXPECT_EQ(container.ScrollPos, 0);
    second->setValue(40);
    EXPECT_EQ(container.ScrollPos, 40);
    EXPECT_EQ(container.GetRow(1)->DrawRect().top, 20);
    second.reset();
    // Destroying the bar must clear the container's pointer, because the calls below would
    // otherwise use a bar that no longer exists.
    EXPECT_EQ(container.VertScrollBar(), nullptr);
    // Without a bar nothing scrolls, and nothing breaks.
    container.GetRow(5)->MakeVisible();
    container.ScrollChange();
    // The rows keep the place the last scroll gave them, 60 - 40 = 20, and do not jump back to an
    // unscrolled layout.
    EXPECT_EQ(container.GetRow(1)->DrawRect().top, 20);
}

TEST(LineContainerLayout, ResizeGivesEveryRowTheControlsWidth) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "G L T");
    container.resize(520, 300);
    // Called directly, so the test does not depend on Qt delivering a resize event. The rows were
    // built at the earlier width and must be stretched to 520, while their vertical spans stay as
    // they were.
    container.Resize();
    for (const auto& row : container.Rows()) {
        EXPECT_EQ(row->DrawRect().left, 0) << row->GlobalIndex;
        EXPECT_EQ(row->DrawRect().right, 520) << row->GlobalIndex;
    }
    EXPECT_EQ(test.Spans(), (Spans{{0, 20}, {20, 80}, {80, 140}}));
}
