// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QScrollBar>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "timeline/LineContainerMoveSupport.h"
#include "timeline/LineTestSupport.h"

using namespace TestSupport;

namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;
using Rows = PlainRows;

}  // namespace

// Runs row moves, clip moves and clip drops on small built layouts and compares the outcome as
// text and numbers. The table tests build a fresh layout for each case, run one action on it and
// check the result, so no case depends on another. For rows, the letters tell which one went
// where, the shape tells whether a line is in a group (L) or at the top level (T), and the spans
// give the pixels, 20 for an open or closed group's own row and 60 for a shown line. Clip tests
// compare clip lists or the fields of a drop request.
TEST(LineContainerMoves, RowsMovedOnRequestLandInTheirNewPlaces) {
    struct Case {
        const char* what;
        const char* shape;
        // Looks its rows up when it runs, so the global indexes in a case refer to the freshly
        // built shape, before the move.
        std::function<void(Rows&)> act;
        const char* names;
        const char* shapeAfter;
        Spans spans;
    };
    // With a group given, the last argument of MoveLine is a place among that group's lines. With
    // a null group it is a draw index, which counts top-level entries, a group and its lines being
    // one entry. In "T G L L T" the entries are a = 0, B = 1 and e = 2, so moving a to 1 puts it
    // behind the whole of B: "B c d a e".
    const Case cases[] = {
        {"a line moved in its own group with k < 0 goes first",
         "G L L T",
         [](Rows& r) { r.container().MoveLine(r.line(2), r.group(0), -5); },
         "A c b d",
         "G L L T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}}},
        {"a line moved in its own group beyond its count goes last",
         "G L L T",
         [](Rows& r) { r.container().MoveLine(r.line(1), r.group(0), 9); },
         "A c b d",
         "G L L T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}}},
        {"a line right under a group joins it beyond its count without moving",
         "G L L T T",
         [](Rows& r) { r.container().MoveLine(r.line(3), r.group(0), 9); },
         "A b c d e",
         "G L L L T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}, {200, 260}}},
        {"a line from below goes first into a group above",
         "G L G L T",
         [](Rows& r) { r.container().MoveLine(r.line(4), r.group(0), 0); },
         "A e b C d",
         "G L L G L",
         {{0, 20}, {20, 80}, {80, 140}, {140, 160}, {160, 220}}},
        {"a line from above goes last into a group below",
         "G L G L T",
         [](Rows& r) { r.container().MoveLine(r.line(1), r.group(2), 1); },
         "A C d b e",
         "G G L L T",
         {{0, 20}, {20, 40}, {40, 100}, {100, 160}, {160, 220}}},
        {"a top-level line moved down onto a group's draw index lands after its lines",
         "T G L L T",
         [](Rows& r) { r.container().MoveLine(r.line(0), nullptr, 1); },
         "B c d a e",
         "G L L T T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}, {200, 260}}},
        {"a group's line taken to the next draw index lands right under the group",
         "G L L T",
         [](Rows& r) { r.container().MoveLine(r.line(1), nullptr, 1); },
         "A c b d",
         "G L T T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}}},
        {"a group's last line taken to the top level first",
         "T T G L",
         [](Rows& r) { r.container().MoveLine(r.line(3), nullptr, 0); },
         "d a b C",
         "T T T G",
         {{0, 60}, {60, 120}, {120, 180}, {180, 200}}},
        {"a draw index past the last entry moves nothing",
         "T T",
         [](Rows& r) { r.container().MoveLine(r.line(0), nullptr, 9); },
         "a b",
         "T T",
         {{0, 60}, {60, 120}}},
        {"no line moves nothing",
         "G L T",
         [](Rows& r) { r.container().MoveLine(nullptr, r.group(0), 0); },
         "A b c",
         "G L T",
         {{0, 20}, {20, 80}, {80, 140}}},
        {"a line into a closed group hides under it and the rows close up",
         "G L T T",
         [](Rows& r) {
             // Closing the group does not renumber the rows, so line(3) is still the last one.
             // Hidden rows stay in the list and report the span of their group's row, here 0-20,
             // which is why the remaining shown line starts at 20.
             r.container().CollapseExpand(0, false);
             r.container().MoveLine(r.line(3), r.group(0), 0);
         },
         "A d b c",
         "G L L T",
         {{0, 20}, {0, 20}, {0, 20}, {20, 80}}},
        {"a line out of a closed group shows at the top level",
         "T G L L",
         [](Rows& r) {
             // Only the line taken out gets a height of its own again. The one left in the closed
             // group keeps sharing the group's span, 120-140.
             r.container().CollapseExpand(1, false);
             r.container().MoveLine(r.line(3), nullptr, 0);
         },
         "d a B c",
         "T T G L",
         {{0, 60}, {60, 120}, {120, 140}, {120, 140}}},
        {"a group moved down to a top-level line's draw index lands after it",
         "G L T G L T",
         [](Rows& r) { r.container().MoveGroup(r.group(0), 1); },
         "c A b D e f",
         "T G L G L T",
         {{0, 60}, {60, 80}, {80, 140}, {140, 160}, {160, 220}, {220, 280}}},
        {"a group moved down onto a group lands after its lines",
         "G L T G L T",
         [](Rows& r) { r.container().MoveGroup(r.group(0), 2); },
         "c D e A b f",
         "T G L G L T",
         {{0, 60}, {60, 80}, {80, 140}, {140, 160}, {160, 220}, {220, 280}}},
        {"a group moved up goes before the entry",
         "G L T G L T",
         [](Rows& r) { r.container().MoveGroup(r.group(3), 1); },
         "A b D e c f",
         "G L G L T T",
         {{0, 20}, {20, 80}, {80, 100}, {100, 160}, {160, 220}, {220, 280}}},
        {"a group moved to the top",
         "G L T G L T",
         [](Rows& r) { r.container().MoveGroup(r.group(3), 0); },
         "D e A b c f",
         "G L G L T T",
         {{0, 20}, {20, 80}, {80, 100}, {100, 160}, {160, 220}, {220, 280}}},
        {"a group at its own draw index stays",
         "G L T G L T",
         [](Rows& r) { r.container().MoveGroup(r.group(3), 2); },
         "A b c D e f",
         "G L T G L T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 160}, {160, 220}, {220, 280}}},
        {"a group past the last entry stays",
         "G L T G L T",
         [](Rows& r) { r.container().MoveGroup(r.group(0), 4); },
         "A b c D e f",
         "G L T G L T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 160}, {160, 220}, {220, 280}}},
        {"a group on a global place inside its own lines stays",
         "G L L T",
         [](Rows& r) { r.container().MoveGroupInGlobalIndex(r.group(0), 2); },
         "A b c d",
         "G L L T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}}},
        {"a group on a global place inside another group's run goes before that run",
         "T G L L G",
         [](Rows& r) { r.container().MoveGroupInGlobalIndex(r.group(4), 3); },
         "a E B c d",
         "T G G L L",
         {{0, 60}, {60, 80}, {80, 100}, {100, 160}, {160, 220}}},
        {"a closed group moves with its hidden lines",
         "G L L T",
         [](Rows& r) {
             // The closed group takes up 20 pixels wherever it goes. After the move it sits at
             // 60-80, under the 60 pixels of d, and its two hidden lines report the same span.
             r.container().CollapseExpand(0, false);
             r.container().MoveGroup(r.group(0), 1);
         },
         "d A b c",
         "T G L L",
         {{0, 60}, {60, 80}, {60, 80}, {60, 80}}},
    };
    for (const Case& c : cases) {
        Rows rows(c.shape);
        // Taken before the action, so that the letters stand for the original places.
        const ItemNames names(rows.container());
        c.act(rows);
        EXPECT_EQ(names.Rows(), c.names) << c.what;
        // Needed besides the names, because a line can change its group without changing its
        // place. When d joins the group in "G L L T T" the names stay "A b c d e" and only the
        // fourth letter of the shape turns from T to L.
        EXPECT_EQ(rows.test.Shape(), c.shapeAfter) << c.what;
        EXPECT_EQ(rows.test.Spans(), c.spans) << c.what;
        // Has the container check its own state too, which the names, shape and spans might not
        // reveal.
        EXPECT_TRUE(rows.container().CheckConsistency()) << c.what;
    }
}

// Fixed rows are stacked from 0 and ignore the bar; the rows below them are shifted up by the
// bar's value. With one fixed line of 60 pixels and the bar at 30, the first scrolled row
// therefore starts at 60 - 30 = 30, partly under the fixed one.
TEST(LineContainerMoves, MovesKeepTheFixedRowsPackedAndTheScrolledRowsUnderThem) {
    struct Case {
        const char* what;
        const char* shape;
        int fixedLines;
        int bar;
        std::function<void(Rows&)> act;
        const char* names;
        Spans spans;
        // Counts rows, while fixedLines counts top-level entries. One fixed entry that is a group
        // with two lines gives 3 here.
        int fixedCount;
        int barAfter;
    };
    // When a line of 60 pixels joins the fixed group, the bar gives up the same 60, but not below
    // 0: 100 becomes 40, and 30 becomes 0. In the first of these cases d starts at 140 - 40 = 100,
    // which is as far above the lower edge of the fixed rows as before the move. Swapping which
    // entry is fixed leaves the bar at 30, even where the fixed height changes from 80 to 60.
    const Case cases[] = {
        {"a scrolled line moved first becomes the fixed one",
         "T T T T T",
         1,
         30,
         [](Rows& r) { r.container().MoveLine(r.line(4), nullptr, 0); },
         "e a b c d",
         {{0, 60}, {30, 90}, {90, 150}, {150, 210}, {210, 270}},
         1,
         30},
        {"a fixed group moved down lets the next entry be the fixed one",
         "G L T T T",
         1,
         30,
         [](Rows& r) { r.container().MoveGroup(r.group(0), 1); },
         "c A b d e",
         {{0, 60}, {30, 50}, {50, 110}, {110, 170}, {170, 230}},
         1,
         30},
        {"a line joining the fixed group at the boundary turns fixed and the bar follows",
         "G L T T",
         1,
         100,
         [](Rows& r) { r.container().AddLineToGroup(1, 0); },
         "A b c d",
         {{0, 20}, {20, 80}, {80, 140}, {100, 160}},
         3,
         40},
        {"a line joining the fixed group with the bar at the top keeps it there",
         "G L T T",
         1,
         30,
         [](Rows& r) { r.container().AddLineToGroup(1, 0); },
         "A b c d",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}},
         3,
         0},
        {"a move by global place with a count of fixed entries",
         "T T T T",
         0,
         0,
         [](Rows& r) { r.container().MoveLineInGlobalIndex(r.line(0), -1, 2, 2); },
         "b c a d",
         {{0, 60}, {60, 120}, {120, 180}, {180, 240}},
         2,
         0},
    };
    for (const Case& c : cases) {
        Rows rows(c.shape);
        TORBLineContainer2& container = rows.container();
        // The container is the parent, yet the bar lives on the stack. That works because the bar
        // is declared after the rows and so destroyed first, which takes it off its parent's child
        // list.
        QScrollBar bar(Qt::Vertical, &container);
        // A slider's default maximum is 99, so without a wider range the start value 100 would be
        // cut down.
        bar.setRange(0, 1000);
        container.SetVertScrollBar(&bar);
        container.SetFixedLines(c.fixedLines);
        // Set after the fixed lines, so the case's scroll position is in force when the action
        // starts.
        bar.setValue(c.bar);
        const ItemNames names(container);
        c.act(rows);
        EXPECT_EQ(names.Rows(), c.names) << c.what;
        EXPECT_EQ(rows.test.Spans(), c.spans) << c.what;
        EXPECT_EQ(container.FixedCount, c.fixedCount) << c.what;
        EXPECT_EQ(bar.value(), c.barAfter) << c.what;
        // The container keeps its own copy of the scroll position, which has to agree with the bar
        // after the move.
        EXPECT_EQ(container.ScrollPos, c.barAfter) << c.what;
        EXPECT_TRUE(container.CheckConsistency()) << c.what;
    }
}

TEST(LineContainerMoves, AHiddenLineJoiningAShownGroupShows) {
    Rows rows("G L T");
    TORBLine2* top = rows.line(2);
    top->SetVisible(false);
    rows.container().MoveLine(top, rows.group(0), 0);
    // Joining an open group overrides the line's own hidden state, so it takes its 60 pixels at
    // 80-140 like its new neighbour.
    EXPECT_TRUE(top->Visible());
    EXPECT_EQ(rows.test.Shape(), "G L L");
    EXPECT_EQ(rows.test.VisibleSpans(), (Spans{{0, 20}, {20, 80}, {80, 140}}));
    EXPECT_TRUE(rows.container().CheckConsistency());
}

TEST(LineContainerMoves, AGroupedLineIsIndentedAndATopLevelLineIsNot) {
    Rows rows("G L T");
    TORBLine2* top = rows.line(2);
    rows.container().MoveLine(top, rows.group(0), 0);
    EXPECT_EQ(top->Indent, top->Paragraph);
    // Without this the check above could pass with both values at 0, and a missing indent would go
    // unnoticed.
    EXPECT_NE(top->Paragraph, 0);
    // The group is entry 0, so draw index 1 puts the line right under it again, this time outside
    // the group; the indent has to go with the group.
    rows.container().MoveLine(top, nullptr, 1);
    EXPECT_EQ(top->Group, nullptr);
    EXPECT_EQ(top->Indent, 0);
    EXPECT_TRUE(rows.container().CheckConsistency());
}

TEST(LineContainerMoves, TheFixedEntriesStayCountedAfterAMove) {
    Rows rows("T G L T");
    rows.container().SetFixedLines(1);
    // The group comes first: the fixed entry is now the group with its line.
    rows.container().MoveGroup(rows.group(1), 0);
    EXPECT_EQ(rows.test.Shape(), "G L T T");
    // The number of fixed entries stays 1, but that entry is now a group with one line, so two
    // rows are fixed instead of one.
    EXPECT_EQ(rows.container().FixedCount, 2);
    EXPECT_EQ(rows.container().GetFixedLines(), 1);
    EXPECT_TRUE(rows.container().CheckConsistency());
    // A line that joins the fixed group at the fixed boundary becomes fixed.
    rows.container().AddLineToGroup(1, 0);
    EXPECT_EQ(rows.test.Shape(), "G L L T");
    EXPECT_EQ(rows.container().FixedCount, 3);
    EXPECT_EQ(rows.test.Spans(), (Spans{{0, 20}, {20, 80}, {80, 140}, {140, 200}}));
    // A fixed row reports 0, a scrolled one the height of all the fixed rows above it: 20 + 60 +
    // 60 = 140.
    EXPECT_EQ(rows.line(2)->FixedHeight(), 0);
    EXPECT_EQ(rows.line(3)->FixedHeight(), 140);
    EXPECT_TRUE(rows.container().CheckConsistency());
}

TEST(LineContainerMoves, AddLineToGroupMovesALineToTheEndOfAGroupOrRefuses) {
    struct Case {
        int lineIndex;
        int groupIndex;
        int result;
        const char* names;
        const char* shape;
    };
    // The pair 0, 0 asks for a line that is already last in its group: that counts as success
    // although nothing moves.
    const Case cases[] = {
        {1, 1, 0, "A b D c", "G L G L"},  {0, 0, 0, "A b c D", "G L T G"},
        {2, 0, -1, "A b c D", "G L T G"}, {-1, 0, -1, "A b c D", "G L T G"},
        {0, 2, -1, "A b c D", "G L T G"}, {0, -1, -1, "A b c D", "G L T G"},
    };
    for (const Case& c : cases) {
        Rows rows("G L T G");
        const ItemNames names(rows.container());
        int scrollBarRefreshes = 0;
        rows.container().OnVertScrollBarCreate = [&] { ++scrollBarRefreshes; };
        EXPECT_EQ(rows.container().AddLineToGroup(c.lineIndex, c.groupIndex), c.result)
            << c.lineIndex << " " << c.groupIndex;
        EXPECT_EQ(names.Rows(), c.names) << c.lineIndex << " " << c.groupIndex;
        EXPECT_EQ(rows.test.Shape(), c.shape) << c.lineIndex << " " << c.groupIndex;
        // The scroll bar callback has to come with every success, even the one that moves nothing,
        // and must stay away on a refusal. How often it comes is left open.
        EXPECT_EQ(scrollBarRefreshes > 0, c.result == 0) << c.lineIndex << " " << c.groupIndex;
        EXPECT_TRUE(rows.container().CheckConsistency());
    }
}

namespace {

// Two top-level lines: x (30-60) and y (70-90) on the first, z (30-60) on
// the second.
struct Clips : Rows {
    // The order of the members matters: the names must exist before the clips are added, because
    // adding them registers x, y and z there, and the three pointers are then copied from the
    // finished set.
    Clips() : Rows("T T"), names(container()), clips(*line(0), *line(1), names) {}

    std::string Lists() const { return ClipLists({line(0), line(1)}, names); }

    ItemNames names;
    ThreeClips clips;
    TORBSelection2* x = clips.x;
    TORBSelection2* y = clips.y;
    TORBSelection2* z = clips.z;
};

}  // namespace

// The text shows both the index order and the line of each clip, and building it also checks every
// clip's own index and owner, so a move that leaves one of these stale fails here.
TEST(LineContainerMoves, AClipMovedOnRequestChangesPlaceInItsListOrItsLine) {
    struct Case {
        const char* what;
        bool reindex;
        std::function<void(Clips&)> act;
        const char* lists;
        bool xSelected;
    };
    const Case cases[] = {
        {"within its line it takes the index", false,
         [](Clips& c) { c.container().MoveSelection(c.y, c.line(0), 0); }, "y70-90 x30-60 | z30-60", true},
        {"within a line that keeps its clips sorted it stays", true,
         [](Clips& c) { c.container().MoveSelection(c.y, c.line(0), 0); }, "x30-60 y70-90 | z30-60", true},
        {"to another line it is inserted there and loses its selection", false,
         [](Clips& c) { c.container().MoveSelection(c.x, c.line(1), 0); }, "y70-90 | x30-60 z30-60", false},
        {"to another line past its count it goes last", false,
         [](Clips& c) { c.container().MoveSelection(c.x, c.line(1), 9); }, "y70-90 | z30-60 x30-60", false},
        {"no line moves nothing", false, [](Clips& c) { c.container().MoveSelection(c.x, nullptr, 0); },
         "x30-60 y70-90 | z30-60", true},
        {"no clip moves nothing", false, [](Clips& c) { c.container().MoveSelection(nullptr, c.line(1), 0); },
         "x30-60 y70-90 | z30-60", true},
    };
    for (const Case& c : cases) {
        Clips clips;
        // Set on both lines after the clips are in. With it on, a line orders its clips by
        // position, so asking for index 0 for y at 70-90 cannot put it before x at 30-60.
        for (int g = 0; g < 2; ++g) clips.line(g)->ReindexSelection = c.reindex;
        // Selecting x also makes it the container's selected clip, which the checks below rely on
        // in the cases where nothing moves.
        clips.x->SetSelected(true);
        clips.container().PressedSelection = clips.x;
        c.act(clips);
        EXPECT_EQ(clips.Lists(), c.lists) << c.what;
        // Changing lines clears the clip's own flag, while the container's pointer to it stays, so
        // the two can differ after such a move.
        EXPECT_EQ(clips.x->Selected(), c.xSelected) << c.what;
        // The container keeps pointing at the clip wherever it went.
        EXPECT_EQ(clips.container().SelectedSelection, clips.x) << c.what;
        EXPECT_EQ(clips.container().PressedSelection, clips.x) << c.what;
    }
}

TEST(LineContainerMoves, DragSelectionPlacesADroppedClipOnTheSecondLine) {
    // Differs from every position expected in the table, so a field that still holds it was not
    // written.
    constexpr int64_t kKept = -7;
    struct Case {
        const char* what;
        TORBTLSuperposition superposition;
        int32_t x;
        int64_t length;
        bool secondIsHit;
        bool secondKept;
        int64_t secondStart;
        int64_t secondEnd;
    };
    // The second line holds z over 30-60; the header is 81 pixels wide and
    // a pixel is a position.
    const Case cases[] = {
        {"a free place", spNone, 200, 40, false, true, 99, 139},
        {"over z's end the clip moves clear right of z", spNone, 141, 40, false, true, 60, 100},
        {"over z's start the clip moves clear left of z", spNone, 101, 30, false, true, 0, 30},
        {"with crossing allowed it stays over z", spInsertIn, 141, 40, false, true, 40, 80},
        {"a second line that is the hit line is cleared", spNone, 200, 40, true, false, kKept, kKept},
    };
    for (const Case& c : cases) {
        Clips clips;
        clips.container().SetSuperPosition(c.superposition);
        TORBDragDrop drop;
        // Counted from the container's left edge and taken as the middle of the clip. For 200 with
        // a length of 40 the start is 200 - 81 - 20 = 99, and the clip covers 99-139. For 141 it
        // would be 40-80, which overlaps z at 30-60 and is pushed to 60-100.
        drop.X = c.x;
        drop.Y = 290;  // under every row: nothing is hit
        drop.Length = c.length;
        // The second line is tried whether or not the point is over it, so it gets a place even
        // though Y is below all rows.
        drop.SecondLine = clips.line(1);
        drop.SecondStart = kKept;
        drop.SecondEnd = kKept;
        // Set beforehand in one case only: the same line must not serve as both hit line and
        // second line, and the second one gives way.
        drop.HitLine = c.secondIsHit ? clips.line(1) : nullptr;
        drop.HitStart = kKept;
        drop.HitEnd = kKept;
        clips.container().DragSelection(drop);
        EXPECT_EQ(drop.SecondLine, c.secondKept ? clips.line(1) : nullptr) << c.what;
        EXPECT_EQ(drop.SecondStart, c.secondStart) << c.what;
        EXPECT_EQ(drop.SecondEnd, c.secondEnd) << c.what;
        // With no row under the point, the hit fields stay as the caller filled them; they are not
        // reset to null.
        EXPECT_EQ(drop.HitLine, c.secondIsHit ? clips.line(1) : nullptr) << c.what;
        EXPECT_EQ(drop.HitStart, kKept) << c.what;
        EXPECT_EQ(drop.HitEnd, kKept) << c.what;
        // The trial clip is gone again.
        EXPECT_EQ(clips.line(1)->GetSelectionCount(), 1) << c.what;
    }
}

// The clip is moved clear of a neighbour once. From 40-80 it goes to 60-100 to clear z, where it
// meets the clip at 70-100, and so no place is found.
TEST(LineContainerMoves, DragSelectionKeepsTheSecondPlaceWhenTheClipCannotGoThere) {
    Clips clips;
    AddClip(*clips.line(1), 70, 100);
    TORBDragDrop drop;
    drop.X = 141;  // 40 to 80 on the track: clear of z it still meets the other clip
    drop.Y = 290;
    drop.Length = 40;
    drop.SecondLine = clips.line(1);
    drop.SecondStart = 5;
    drop.SecondEnd = 6;
    clips.container().DragSelection(drop);
    // The line is kept although the clip does not fit, so a caller can tell a refusal only by the
    // unchanged start and end.
    EXPECT_EQ(drop.SecondLine, clips.line(1));
    EXPECT_EQ(drop.SecondStart, 5);
    EXPECT_EQ(drop.SecondEnd, 6);
    EXPECT_EQ(drop.HitLine, nullptr);
}

// The hit line and the second line are worked out from the same X but apart from each other, so
// one can get a place while the other does not. At 141 the clip would cover 40-80 and meet both x
// and y on the first line, while on the second it only has to clear z and lands at 60-100.
TEST(LineContainerMoves, DragSelectionFindsTheLineUnderThePointThatTakesTheClip) {
    constexpr int64_t kKept = -7;
    struct Case {
        const char* what;
        int32_t x;
        int32_t y;
        bool firstEnabled;
        // Y 30 falls on the first line, which covers 0-60, and Y 90 on the second at 60-120.
        int hitLine;  // global index, -1 for none
        int64_t hitStart;
        int64_t hitEnd;
        int64_t secondStart;
        int64_t secondEnd;
    };
    // The clip is 40 long; the first line holds x over 30-60 and y over
    // 70-90, the second (also the second line asked for) z over 30-60.
    const Case cases[] = {
        {"a free place on the first line", 200, 30, true, 0, 99, 139, 99, 139},
        {"a place the first line cannot clear ends the search", 141, 30, true, -1, kKept, kKept, 60, 100},
        {"a header ends the search", 40, 30, true, -1, kKept, kKept, kKept, kKept},
        {"a disabled line is passed over", 200, 30, false, -1, kKept, kKept, 99, 139},
        {"the second line under the point is the hit line and no second line", 200, 90, true, 1, 99, 139,
         kKept, kKept},
    };
    for (const Case& c : cases) {
        Clips clips;
        // A disabled line is not offered as a hit, but it does not stop the second line from
        // getting its place.
        clips.line(0)->SetEnabled(c.firstEnabled);
        TORBDragDrop drop;
        drop.X = c.x;
        drop.Y = c.y;
        drop.Length = 40;
        drop.SecondLine = clips.line(1);
        drop.SecondStart = kKept;
        drop.SecondEnd = kKept;
        drop.HitStart = kKept;
        drop.HitEnd = kKept;
        clips.container().DragSelection(drop);
        EXPECT_EQ(drop.HitLine, c.hitLine < 0 ? nullptr : clips.line(c.hitLine)) << c.what;
        EXPECT_EQ(drop.HitStart, c.hitStart) << c.what;
        EXPECT_EQ(drop.HitEnd, c.hitEnd) << c.what;
        EXPECT_EQ(drop.SecondLine, c.hitLine == 1 ? nullptr : clips.line(1)) << c.what;
        // An X of 40 lies inside the 81 pixel header, and there the second place is left alone
        // too, unlike in the other cases without a hit.
        EXPECT_EQ(drop.SecondStart, c.secondStart) << c.what;
        EXPECT_EQ(drop.SecondEnd, c.secondEnd) << c.what;
    }
}
