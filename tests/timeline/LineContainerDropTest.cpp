// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "timeline/LineContainerMoveSupport.h"
#include "timeline/LineTestSupport.h"
#include "timeline/RowKinds.h"

using namespace TestSupport;

namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;
using Log = std::vector<std::string>;

// Rows of a shape, named and with their drop events logged.
struct DropRows : PlainRows {
    // The base has to build the rows first, since both members attach to container(). Names come
    // before log in declaration order because the log takes the names to label its entries.
    explicit DropRows(const std::string& shape)
        : PlainRows(shape), names(container()), log(container(), names) {}

    ItemNames names;
    MoveLog log;
};

}  // namespace

// Each case puts the container into the state of a row drag at release, asks GetMoveParametr where
// the row would go, then sets the same state again and lets MoveElement carry it out. The answer
// and the effect are checked separately, so a failure shows whether the calculation or the move
// itself broke.
TEST(LineContainerRowDrop, ADroppedRowLandsAtItsPlaceWithItsEvents) {
    struct Drag {
        int pressed;
        int dropIndex;
        int targetGroup;  // global index, -1 for none
    };
    // What GetMoveParametr answers.
    struct Answer {
        // In these cases 1 means the row moves, 0 means a line would land where it already is, and
        // -1 means there is nothing to drop or a group was dropped on itself. Only 1 leads to
        // changed rows and events.
        int result;
        int groupIndex;
        // For a line that moves, this is the row index it ends up with. Moving down, its own
        // removal counts: d at row 3 dropped at 5 answers 4, and the result is A b c e d. For a
        // group moved down it is not the final index: A dropped at 4 answers 3 but ends at row 1,
        // because its two lines leave with it.
        int position;
        // Follows the kind of move: one value for a line into a group, one for a line to the top
        // level, one for a group. It is 0 when a line stays, while a group dropped on itself still
        // reports the group value with result -1.
        int moveType;
    };
    struct Case {
        const char* what;
        // Closes A before the drag. A line dropped at row 1 then goes behind c, to position 3,
        // whereas in the open group the row at the drop place decides.
        bool closeFirstGroup;
        Drag drag;
        Answer answer;
        const char* rows;
        // One letter per row in order: G is a group header, L a line inside the group above it, T
        // a line at the top level. A line that changes group changes its letter, which the row
        // names alone would not show.
        const char* shape;
        Spans spans;
        // Move entries come in pairs, the first naming the group left and the second the group
        // entered, with "-" for the top level: g leaving F logs "move 2 F g", then "move 7 - g".
        // The closing entry gives the old place, so "end-group F 1 5" matches F as group 1 at row
        // 5 before the move.
        Log log;
    };
    // The rows are A b c d e F g: A with b and c, d and e at the top level,
    // F with g.
    const Spans unchanged{{0, 20}, {20, 80}, {80, 140}, {140, 200}, {200, 260}, {260, 280}, {280, 340}};
    // Drop indexes refer to the rows before the move, and 7 is one past the last row. A group
    // never lands inside another: dropped on g at row 6, A goes in front of F.
    const Case cases[] = {
        {"a line on a group's header goes first into it",
         false,
         {3, 0, 0},
         {1, 0, 1, imtAfterLineInGroup},
         "A d b c e F g",
         "G L L L T G L",
         unchanged,
         {"move 1 - d", "move 6 A d", "end-line d - 2"}},
        {"a line on a line of an open group takes that line's place",
         false,
         {3, 2, 0},
         {1, 0, 2, imtAfterLineInGroup},
         "A b d c e F g",
         "G L L L T G L",
         unchanged,
         {"move 1 - d", "move 6 A d", "end-line d - 2"}},
        {"a line into a closed group goes after its last line",
         true,
         {4, 1, 0},
         {1, 0, 3, imtAfterLineInGroup},
         "A b c e d F g",
         "G L L L T G L",
         {{0, 20}, {0, 20}, {0, 20}, {0, 20}, {20, 80}, {80, 100}, {100, 160}},
         {"move 1 - e", "move 6 A e", "end-line e - 3"}},
        {"a group's line to the top level",
         false,
         {6, 3, -1},
         {1, -1, 3, imtAfterLine},
         "A b c g d e F",
         "G L L T T T G",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}, {200, 260}, {260, 320}, {320, 340}},
         {"move 2 F g", "move 7 - g", "end-line g F 0"}},
        {"a top-level line moved down lands before the row at the drop place",
         false,
         {3, 5, -1},
         {1, -1, 4, imtAfterLine},
         "A b c e d F g",
         "G L L T T G L",
         unchanged,
         {"move 2 - d", "move 7 - d", "end-line d - 2"}},
        {"a line dropped before the row after it stays",
         false,
         {3, 4, -1},
         {0, -1, 3, 0},
         "A b c d e F g",
         "G L L T T G L",
         unchanged,
         {}},
        {"a group's line dropped before the next line of its group stays",
         false,
         {1, 2, 0},
         {0, 0, 1, 0},
         "A b c d e F g",
         "G L L T T G L",
         unchanged,
         {}},
        {"a line dropped past the last row goes last",
         false,
         {1, 7, -1},
         {1, -1, 6, imtAfterLine},
         "A c d e F g b",
         "G L T T G L T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}, {200, 220}, {220, 280}, {280, 340}},
         {"move 2 A b", "move 7 - b", "end-line b A 0"}},
        {"a group moved up goes before the group at the drop place",
         false,
         {5, 0, -1},
         {1, -1, 0, imtAfterGroup},
         "F g A b c d e",
         "G L G L L T T",
         {{0, 20}, {20, 80}, {80, 100}, {100, 160}, {160, 220}, {220, 280}, {280, 340}},
         {"move 0 - F", "move 5 - F", "end-group F 1 5"}},
        {"a group moved down goes before the row at the drop place",
         false,
         {0, 4, -1},
         {1, -1, 3, imtAfterGroup},
         "d A b c e F g",
         "T G L L T G L",
         {{0, 60}, {60, 80}, {80, 140}, {140, 200}, {200, 260}, {260, 280}, {280, 340}},
         {"move 0 - A", "move 5 - A", "end-group A 0 0"}},
        {"a group dropped on another group's line goes before that group",
         false,
         {0, 6, -1},
         {1, -1, 4, imtAfterGroup},
         "d e A b c F g",
         "T T G L L G L",
         {{0, 60}, {60, 120}, {120, 140}, {140, 200}, {200, 260}, {260, 280}, {280, 340}},
         {"move 0 - A", "move 5 - A", "end-group A 0 0"}},
        {"a group dropped past the last row goes last",
         false,
         {0, 7, -1},
         {1, -1, 5, imtAfterGroup},
         "d e F g A b c",
         "T T G L G L L",
         {{0, 60}, {60, 120}, {120, 140}, {140, 200}, {200, 220}, {220, 280}, {280, 340}},
         {"move 0 - A", "move 5 - A", "end-group A 0 0"}},
        {"a group onto its own line does nothing",
         false,
         {0, 1, -1},
         {-1, -1, -1, imtAfterGroup},
         "A b c d e F g",
         "G L L T T G L",
         unchanged,
         {}},
        {"a group onto its own place does nothing",
         false,
         {5, 5, -1},
         {-1, -1, -1, imtAfterGroup},
         "A b c d e F g",
         "G L L T T G L",
         unchanged,
         {}},
        {"no pressed row drops nothing",
         false,
         {-1, 3, -1},
         {-1, -1, -1, 0},
         "A b c d e F g",
         "G L L T T G L",
         unchanged,
         {}},
    };
    for (const Case& c : cases) {
        // A drop reorders the rows, so every case starts from a fresh set.
        DropRows rows("G L L T T G L");
        TORBLineContainer2& container = rows.container();
        if (c.closeFirstGroup) container.CollapseExpand(0, false);
        // Kept as a lambda because it runs twice per case, before the question and again before
        // the drop.
        const auto setUp = [&] {
            container.MouseState = msRowDrag;
            container.DropAccepted = true;
            container.PressedItem = container.GetRow(c.drag.pressed);
            container.DropIndex = c.drag.dropIndex;
            // An index of -1 passes through GetRow here and for the pressed row, so the cases
            // without a target group or pressed row depend on how it answers that index.
            container.TargetGroup = AsGroup(container.GetRow(c.drag.targetGroup));
        };
        setUp();
        // These start at the values the case without a pressed row expects, so that case holds
        // whether the call writes them or leaves them alone.
        int groupIndex = -1;
        int position = -1;
        int moveType = 0;
        EXPECT_EQ(container.GetMoveParametr(groupIndex, position, moveType), c.answer.result) << c.what;
        EXPECT_EQ(groupIndex, c.answer.groupIndex) << c.what;
        EXPECT_EQ(position, c.answer.position) << c.what;
        EXPECT_EQ(moveType, c.answer.moveType) << c.what;
        // Asking capped a drop index past the end; the drop starts afresh.
        setUp();
        // Taken before the drop, so the later comparison shows that the container still points at
        // the same row object after the rows were reordered.
        TORBBaseLine2* pressed = container.PressedItem;
        container.MoveElement();
        EXPECT_EQ(rows.names.Rows(), c.rows) << c.what;
        EXPECT_EQ(rows.test.Shape(), c.shape) << c.what;
        EXPECT_EQ(rows.test.Spans(), c.spans) << c.what;
        EXPECT_EQ(rows.log.entries, c.log) << c.what;
        // MoveElement does not end the drag: the mouse state and the pressed row outlive it, even
        // when the row moved.
        EXPECT_EQ(container.MouseState, msRowDrag) << c.what;
        EXPECT_EQ(container.PressedItem, pressed) << c.what;
        EXPECT_TRUE(container.CheckConsistency()) << c.what;
    }
}

// A drop on a line of another group counts as a drop before that group's header. If that header
// directly follows the dragged group's last line, the group is already in place.
TEST(LineContainerRowDrop, AGroupDroppedIntoTheRunRightUnderItStaysWithoutEvents) {
    struct Case {
        const char* shape;
        int pressed;
        int dropIndex;
        int result;
    };
    // In "G L G L" a drop at row 3 turns into a place before the header at row 2, which is where
    // the first group ends. With a T between, the drop at row 4 means before row 3, and the group
    // has to pass the T.
    const Case cases[] = {
        // The next group's run follows at once: nothing to do.
        {"G L G L", 0, 3, 0},
        // A top-level line between: the group moves on past it.
        {"G L T G L", 0, 4, 1},
    };
    for (const Case& c : cases) {
        DropRows rows(c.shape);
        TORBLineContainer2& container = rows.container();
        // MouseState and DropAccepted keep their initial values here, and the second case still
        // moves. Both drop indexes name existing rows, so the state needs no second setup between
        // asking and moving.
        container.PressedItem = container.GetRow(c.pressed);
        container.DropIndex = c.dropIndex;
        int groupIndex = -1;
        int position = -1;
        int moveType = 0;
        EXPECT_EQ(container.GetMoveParametr(groupIndex, position, moveType), c.result) << c.shape;
        container.MoveElement();
        // Events appear exactly when the answer was 1.
        EXPECT_EQ(rows.log.entries.empty(), c.result != 1) << c.shape;
        EXPECT_TRUE(container.CheckConsistency()) << c.shape;
    }
}

namespace {

// "G L T" (A b c) with x over 30-60 and y over 70-90 on b, z over 30-60 on
// c; x is selected. An unnamed clip ("?") is a copy made by the drop.
struct ClipDrop : DropRows {
    // Row 0 is the group A, so the clips sit on rows 1 and 2. Selecting x in the constructor body
    // is possible because clips and the x pointer are initialized by then.
    ClipDrop() : DropRows("G L T"), clips(*line(1), *line(2), names) { x->SetSelected(true); }

    // The drag state at release: x dragged in kind to left … right of the
    // target's track.
    void Drag(TORBLine2* target, int32_t left, int32_t right, int kind, int placement) {
        TORBLineContainer2& c = container();
        // Left and right are given in track coordinates, as in the clip lists, while DragRect also
        // includes the line's head. DragStart and DragEnd stay without it.
        const int32_t head = c.HeadWidth;
        c.MouseState = msSelectionDrag;
        c.DropAccepted = true;
        c.PressedItem = line(1);
        c.PressedSelection = x;
        c.DropIndex = target->GlobalIndex;
        c.MoveKind = kind;
        c.Placement = placement;
        // Vertically the frame must match the target's track, meaning its row without the top and
        // bottom paragraphs. MoveSelection drops nothing when the frame's top is off by even one.
        c.DragRect = {left + head, target->DrawRect().top + target->TopParagraph(), right + head,
                      target->DrawRect().bottom - target->BottomParagraph()};
        c.DragStart = left;
        c.DragEnd = right;
        c.GrabLeft = 10;
        c.LastDragX = c.DragRect.left + c.GrabLeft;
        // Comes out negative because the right edge lies beyond the grab point: for 100 to 130
        // with a grab of 10 it is 10 - 30 = -20, whatever the head width.
        c.GrabRight = c.LastDragX - c.DragRect.right;
    }

    std::string Lists() const { return ClipLists({line(1), line(2)}, names); }

    ThreeClips clips;
    TORBSelection2* x = clips.x;
};

// Values for MoveKind, handed over through Drag.
constexpr int kMove = 1;
constexpr int kCopy = 2;

}  // namespace

// Each case prepares a complete drag, in some cases spoils one part of it, and then calls
// MoveSelection. Clip lists, events, selection and active row together show whether the drop
// happened, and a refused drop must leave all four as they were.
TEST(LineContainerSelectionDrop, ADroppedClipIsMovedOrCopiedByTheDragState) {
    struct Case {
        const char* what;
        // A function rather than plain data, because the lines and clips it refers to exist only
        // once the loop has built the fixture.
        std::function<void(ClipDrop&)> drag;
        const char* lists;
        // Entries name the line, then the clip. The closing entry ends with the line the clip came
        // from, so "end-sel c x b" is x now on c, from b. For a copy, the first entry names the
        // source and the second the new clip.
        Log log;
        const char* selected;  // the container's selected clip
        const char* active;    // the container's active row
    };
    const char* const untouched = "x30-60 y70-90 | z30-60";
    const Case cases[] = {
        {"moved along its line",
         [](ClipDrop& d) { d.Drag(d.line(1), 100, 130, kMove, 1); },
         "x100-130 y70-90 | z30-60",
         {"move 8 b x", "end-sel b x b"},
         "x",
         "b"},
        {"moved over its neighbour where clips may cross",
         [](ClipDrop& d) { d.Drag(d.line(1), 60, 90, kMove, 1); },
         "x60-90 y70-90 | z30-60",
         {"move 8 b x", "end-sel b x b"},
         "x",
         "b"},
        {"a place that cannot take it moves nothing",
         [](ClipDrop& d) { d.Drag(d.line(1), 100, 130, kMove, 0); },
         untouched,
         {},
         "x",
         "b"},
        {"dropped at its own place moves nothing",
         [](ClipDrop& d) { d.Drag(d.line(1), 30, 60, kMove, 1); },
         untouched,
         {},
         "x",
         "b"},
        {"inserted after its neighbour, which closes the gap",
         [](ClipDrop& d) {
             // The frame's own 75 to 105 is not where x lands. Taking out x, 30 long, pulls y from
             // 70-90 back to 40-60, and x follows at 60-90. The list still shows x first, although
             // it now starts later, and only the closing event is logged.
             d.Drag(d.line(1), 75, 105, kMove, 4);
             d.container().InsertIndex = 2;
         },
         "x60-90 y40-60 | z30-60",
         {"end-sel b x b"},
         "x",
         "b"},
        {"moved to another line",
         [](ClipDrop& d) { d.Drag(d.line(2), 100, 130, kMove, 1); },
         "y70-90 | z30-60 x100-130",
         {"move 4 b x", "move 9 c x", "end-sel c x b"},
         "x",
         "c"},
        {"a drop index past the last row drops on the last line",
         [](ClipDrop& d) {
             // Drag sets the index of line c, which is then replaced by 9. With three rows that is
             // past the end, and the outcome equals a drop on c.
             d.Drag(d.line(2), 100, 130, kMove, 1);
             d.container().DropIndex = 9;
         },
         "y70-90 | z30-60 x100-130",
         {"move 4 b x", "move 9 c x", "end-sel c x b"},
         "x",
         "c"},
        {"a copy over its source on its own line is ignored",
         [](ClipDrop& d) { d.Drag(d.line(1), 45, 75, kCopy, 1); },
         untouched,
         {},
         "x",
         "b"},
        {"a copy on its own line",
         [](ClipDrop& d) { d.Drag(d.line(1), 100, 130, kCopy, 1); },
         "x30-60 y70-90 ?100-130 | z30-60",
         {"move 3 b x", "move 8 b ?", "end-sel b ? b"},
         "?",
         "b"},
        {"a copy on another line",
         [](ClipDrop& d) { d.Drag(d.line(2), 100, 130, kCopy, 1); },
         "x30-60 y70-90 | z30-60 ?100-130",
         {"move 4 b x", "move 9 c ?", "end-sel c ? b"},
         "?",
         "c"},
        {"a frame not yet on the target line drops nothing",
         [](ClipDrop& d) {
             // Shifts only the top edge by one, leaving the rest of a valid move to line c intact.
             d.Drag(d.line(2), 100, 130, kMove, 1);
             ++d.container().DragRect.top;
         },
         untouched,
         {},
         "x",
         "b"},
        {"a group under the drop drops nothing",
         [](ClipDrop& d) {
             // Row 0 is the header of A, which cannot hold clips; the frame still matches line b.
             d.Drag(d.line(1), 100, 130, kMove, 1);
             d.container().DropIndex = 0;
         },
         untouched,
         {},
         "x",
         "b"},
        {"without a pressed clip nothing drops",
         [](ClipDrop& d) {
             d.Drag(d.line(1), 100, 130, kMove, 1);
             d.container().PressedSelection = nullptr;
         },
         untouched,
         {},
         "x",
         "b"},
    };
    for (const Case& c : cases) {
        ClipDrop drop;
        TORBLineContainer2& container = drop.container();
        c.drag(drop);
        // Read before the drop, since a completed drop clears it.
        const int placement = container.Placement;
        container.MoveSelection();
        EXPECT_EQ(drop.Lists(), c.lists) << c.what;
        EXPECT_EQ(drop.log.entries, c.log) << c.what;
        EXPECT_EQ(drop.names(container.SelectedSelection), c.selected) << c.what;
        // The active row follows the clip to its new line, for moves and copies alike, and stays
        // on b when nothing drops.
        EXPECT_EQ(drop.names(container.ActiveItem), c.active) << c.what;
        // The selected clip is the one the container points at, and only it.
        for (int g = 1; g <= 2; ++g)
            for (int i = 0; i < drop.line(g)->GetSelectionCount(); ++i) {
                // A copy takes over the selection, so its source must lose the flag. Checking
                // every clip on both lines catches a flag left behind.
                const TORBSelection2* clip = drop.line(g)->GetSelection(i);
                EXPECT_EQ(clip->Selected(), clip == container.SelectedSelection) << c.what;
            }
        // An empty log stands for a refused drop, which keeps the placement it was given; a
        // completed one resets it to 0.
        EXPECT_EQ(container.Placement, c.log.empty() ? placement : 0) << c.what;
        EXPECT_TRUE(container.CheckConsistency()) << c.what;
    }
}

TEST(LineContainerSelectionDrop, AClipMovedToATallerLineFillsItsHeight) {
    ClipDrop drop;
    TORBLine2* target = drop.line(2);
    // The height has to change before Drag, which builds the frame from the target's current
    // rectangle.
    target->SetHeight(100);
    drop.Drag(target, 100, 130, kMove, 1);
    drop.container().MoveSelection();
    // Stops here if x did not change lines, since the height checks below only mean something on
    // the target.
    ASSERT_EQ(drop.x->OwnerItem, target);
    // The clip's rectangle is measured from the top of its own line, so the row's offset in the
    // container does not enter. The bottom must follow the new height of 100 instead of keeping
    // the extent x had on line b.
    EXPECT_EQ(drop.x->DrawRect().top, target->TopParagraph());
    EXPECT_EQ(drop.x->DrawRect().bottom, 100 - target->BottomParagraph());
}
