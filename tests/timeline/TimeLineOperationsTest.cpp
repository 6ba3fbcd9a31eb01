// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QScrollBar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "timeline/RowKinds.h"
#include "timeline/TimeLineTestSupport.h"

using TestSupport::TestTimeLine;

namespace {

constexpr const char* kFixtureRows = "G L2 L3 T2 G L2";

// The rows as "G" for a group and "L" (a line of a group) or "T" (a
// top-level line) with its number of clips.
std::string Rows(const TORBLineContainer2& container) {
    std::string rows;
    for (const auto& row : container.Rows()) {
        if (!rows.empty()) rows += ' ';
        // AsLine() gives null for a row that is not a line, which is taken for a group here. The
        // lines of a collapsed group are in Rows() too, so the text shows them although they are
        // out of sight.
        const TORBLine2* line = AsLine(row.get());
        if (line == nullptr)
            rows += 'G';
        else
            rows += (line->Group != nullptr ? "L" : "T") + std::to_string(line->GetSelectionCount());
    }
    return rows;
}

std::string Rows(const TestTimeLine& t) {
    return Rows(*t.timeline->Container());
}

using Operation = std::function<const void*(TestTimeLine&)>;

// Each operation runs on a new time line with its ruler and on another whose ruler was taken off.
// With the ruler it must leave the rows given in the table and a consistent container; without it,
// it must answer null and change nothing.
TEST(TimeLineOperations, RowsAreMadeAndRemovedOnlyWithARuler) {
    const struct {
        const char* what;
        Operation op;
        // Whether the operation answers with a row or a clip. Where there is no answer to pass on,
        // the lambda returns nullptr, so for those cases only the rows tell whether anything was
        // done.
        bool answers;
        const char* rows;
    } cases[] = {
        {"AddLine at the top level", [](TestTimeLine& t) { return t.timeline->AddLine(nullptr); }, true,
         "G L2 L3 T2 G L2 T0"},
        {"AddLine to a group", [](TestTimeLine& t) { return t.timeline->AddLine(t.Group(0)); }, true,
         "G L2 L3 L0 T2 G L2"},
        {"InsertLine", [](TestTimeLine& t) { return t.timeline->InsertLine(nullptr, 0); }, true,
         "T0 G L2 L3 T2 G L2"},
        {"InsertLine given",
         [](TestTimeLine& t) { return t.timeline->InsertLine(t.Group(0), 0, std::make_unique<TORBLine2>()); },
         true, "G L0 L2 L3 T2 G L2"},
        {"DuplicateLine",
         [](TestTimeLine& t) { return t.timeline->DuplicateLine(t.Line(2), nullptr, 0, true); }, true,
         "T2 G L2 L3 T2 G L2"},
        {"DuplicateSelection",
         [](TestTimeLine& t) {
             return t.timeline->DuplicateSelection(t.Line(0), t.Line(1)->GetSelection(0));
         },
         true, "G L3 L3 T2 G L2"},
        {"DuplicateGroup",
         [](TestTimeLine& t) { return t.timeline->DuplicateGroup(t.Group(0), 0, true, true); }, true,
         "G L2 L3 G L2 L3 T2 G L2"},
        {"InsertGroup", [](TestTimeLine& t) { return t.timeline->InsertGroup(1); }, true,
         "G L2 L3 G T2 G L2"},
        {"InsertGroup given",
         [](TestTimeLine& t) { return t.timeline->InsertGroup(0, std::make_unique<TORBLineGroup2>()); }, true,
         "G G L2 L3 T2 G L2"},
        {"AddGroup", [](TestTimeLine& t) { return t.timeline->AddGroup(); }, true, "G L2 L3 T2 G L2 G"},
        {"DeleteLine by index",
         [](TestTimeLine& t) {
             // The index counts lines and passes over groups: 2 is the top-level "T2", where row 2
             // would have been "L3".
             t.timeline->DeleteLine(2);
             return nullptr;
         },
         false, "G L2 L3 G L2"},
        {"DeleteLine",
         [](TestTimeLine& t) {
             t.timeline->DeleteLine(t.Line(0));
             return nullptr;
         },
         false, "G L3 T2 G L2"},
        {"DeleteGroup by index with its lines",
         [](TestTimeLine& t) {
             t.timeline->DeleteGroup(0, true);
             return nullptr;
         },
         false, "T2 G L2"},
        {"DeleteGroup without its lines",
         [](TestTimeLine& t) {
             // The group goes but its line stays and moves to the top level, which is why the last
             // "L2" turns into "T2".
             t.timeline->DeleteGroup(t.Group(1), false);
             return nullptr;
         },
         false, "G L2 L3 T2 T2"},
        {"StopParsingAudio",
         [](TestTimeLine& t) {
             t.timeline->StopParsingAudio();
             return nullptr;
         },
         false, kFixtureRows},
    };
    for (const auto& c : cases) {
        TestTimeLine withRuler;
        EXPECT_EQ(c.op(withRuler) != nullptr, c.answers) << c.what;
        EXPECT_EQ(Rows(withRuler), c.rows) << c.what;
        EXPECT_TRUE(withRuler.timeline->Container()->CheckConsistency()) << c.what;

        TestTimeLine without;
        without.timeline->SetScale(nullptr);
        EXPECT_EQ(c.op(without), nullptr) << c.what << " without a ruler";
        EXPECT_EQ(Rows(without), kFixtureRows) << c.what << " without a ruler";
    }
}

using Between = std::function<const void*(TestTimeLine& own, TestTimeLine& other)>;

// A row or clip of another time line may be the source of a copy, but it may not receive anything,
// nor be moved or deleted. Both time lines are built alike, so other.Group(0) has a twin at the
// same index here: the refusal has to go by the object itself and not by an index that happens to
// fit.
TEST(TimeLineOperations, RowsAndClipsOfAnotherTimelineAreRefused) {
    const struct {
        const char* what;
        Between op;
        bool answers;
        const char* ownRows;
    } cases[] = {
        {"a line for another's group",
         [](TestTimeLine& own, TestTimeLine& other) { return own.timeline->AddLine(other.Group(0)); }, false,
         kFixtureRows},
        {"a line inserted in another's group",
         [](TestTimeLine& own, TestTimeLine& other) { return own.timeline->InsertLine(other.Group(0), 0); },
         false, kFixtureRows},
        {"a given line for another's group",
         [](TestTimeLine& own, TestTimeLine& other) {
             return own.timeline->InsertLine(other.Group(0), 0, std::make_unique<TORBLine2>());
         },
         false, kFixtureRows},
        {"a duplicate into another's group",
         [](TestTimeLine& own, TestTimeLine& other) {
             return own.timeline->DuplicateLine(own.Line(0), other.Group(0), 0, true);
         },
         false, kFixtureRows},
        {"a duplicate of another's line",
         [](TestTimeLine& own, TestTimeLine& other) {
             // Copying only reads the source, so the other's "T2" is accepted and its copy comes
             // first at the top level.
             return own.timeline->DuplicateLine(other.Line(2), nullptr, 0, true);
         },
         true, "T2 G L2 L3 T2 G L2"},
        {"a clip duplicated onto another's line",
         [](TestTimeLine& own, TestTimeLine& other) {
             return own.timeline->DuplicateSelection(other.Line(0), own.Line(0)->GetSelection(0));
         },
         false, kFixtureRows},
        {"another's clip duplicated",
         [](TestTimeLine& own, TestTimeLine& other) {
             return own.timeline->DuplicateSelection(own.Line(0), other.Line(0)->GetSelection(0));
         },
         true, "G L3 L3 T2 G L2"},
        {"a duplicate of another's group",
         [](TestTimeLine& own, TestTimeLine& other) {
             return own.timeline->DuplicateGroup(other.Group(1), 4, true, true);
         },
         true, "G L2 L3 T2 G L2 G L2"},
        {"another's line deleted",
         [](TestTimeLine& own, TestTimeLine& other) {
             own.timeline->DeleteLine(other.Line(2));
             return nullptr;
         },
         false, kFixtureRows},
        {"another's group deleted",
         [](TestTimeLine& own, TestTimeLine& other) {
             own.timeline->DeleteGroup(other.Group(0), true);
             return nullptr;
         },
         false, kFixtureRows},
        {"another's line moved to a group",
         [](TestTimeLine& own, TestTimeLine& other) {
             // The plain 0 picks the overload that takes the group by its index. The nullptr in
             // the next case picks the one that takes a group pointer, where null means the top
             // level.
             own.timeline->MoveLine(other.Line(2), 0, 0);
             return nullptr;
         },
         false, kFixtureRows},
        {"another's line moved to the top level",
         [](TestTimeLine& own, TestTimeLine& other) {
             own.timeline->MoveLine(other.Line(0), nullptr, 0);
             return nullptr;
         },
         false, kFixtureRows},
        {"a line moved into another's group",
         [](TestTimeLine& own, TestTimeLine& other) {
             own.timeline->MoveLine(own.Line(2), other.Group(0), 0);
             return nullptr;
         },
         false, kFixtureRows},
        {"another's line moved in its group",
         [](TestTimeLine& own, TestTimeLine& other) {
             own.timeline->MoveLine(other.Line(0), 1);
             return nullptr;
         },
         false, kFixtureRows},
        {"another's group moved",
         [](TestTimeLine& own, TestTimeLine& other) {
             own.timeline->MoveGroup(other.Group(1), 0);
             return nullptr;
         },
         false, kFixtureRows},
        {"a clip moved onto another's line",
         [](TestTimeLine& own, TestTimeLine& other) {
             // A move that went through would take a clip from one side and give it to the other,
             // leaving "L1" here and "T3" there, so the rows of both time lines are checked.
             own.timeline->MoveSelection(own.Line(0)->GetSelection(0), other.Line(2), 0);
             return nullptr;
         },
         false, kFixtureRows},
        {"another's clip moved onto a line",
         [](TestTimeLine& own, TestTimeLine& other) {
             own.timeline->MoveSelection(other.Line(0)->GetSelection(0), own.Line(2), 0);
             return nullptr;
         },
         false, kFixtureRows},
    };
    for (const auto& c : cases) {
        TestTimeLine own;
        TestTimeLine other;
        EXPECT_EQ(c.op(own, other) != nullptr, c.answers) << c.what;
        EXPECT_EQ(Rows(own), c.ownRows) << c.what;
        EXPECT_EQ(Rows(other), kFixtureRows) << c.what;
        EXPECT_TRUE(own.timeline->Container()->CheckConsistency()) << c.what;
        EXPECT_TRUE(other.timeline->Container()->CheckConsistency()) << c.what;
    }
}

TEST(TimeLineOperations, NoRowIsNeitherDeletedNorMoved) {
    TestTimeLine t;
    t.timeline->DeleteLine(nullptr);
    t.timeline->DeleteGroup(nullptr, true);
    // These three calls reach three overloads: a group by index, a group by pointer, and a new
    // position within the line's own group.
    t.timeline->MoveLine(nullptr, 0, 0);
    t.timeline->MoveLine(nullptr, nullptr, 0);
    t.timeline->MoveLine(nullptr, 0);
    t.timeline->MoveGroup(nullptr, 0);
    // The clip and the line are each left out once while the other one is real, so either null
    // alone has to stop the call.
    t.timeline->MoveSelection(nullptr, t.Line(0), 0);
    t.timeline->MoveSelection(t.Line(0)->GetSelection(0), nullptr, 0);
    EXPECT_EQ(t.timeline->DuplicateSelection(nullptr, t.Line(0)->GetSelection(0)), nullptr);
    EXPECT_EQ(Rows(t), kFixtureRows);
}

TEST(TimeLineOperations, AddLineToGroupAnswersMinusOneForAnIndexThatNamesNoRow) {
    TestTimeLine t;
    // Each pair has one good index, 0, and one bad one, either past the end or negative, so the
    // line's and the group's index must each be checked on its own.
    for (const auto& [line, group] :
         {std::pair{99, 0}, std::pair{0, 99}, std::pair{-1, 0}, std::pair{0, -1}}) {
        EXPECT_EQ(t.timeline->AddLineToGroup(line, group), -1) << line << " " << group;
        EXPECT_EQ(Rows(t), kFixtureRows) << line << " " << group;
    }
}

TEST(TimeLineOperations, RowsAreLookedUpByTheirIndexes) {
    TestTimeLine t;
    const TORBLineContainer2& container = *t.timeline->Container();
    const int64_t high = int64_t{1} << 32;
    const struct {
        const char* what;
        const void* found;
        const void* expected;
    } cases[] = {
        {"item 0", t.timeline->GetItems(0), container.GetRow(0)},
        {"item 5", t.timeline->GetItems(5), container.GetRow(5)},
        {"item 6", t.timeline->GetItems(6), nullptr},
        {"item -1", t.timeline->GetItems(-1), nullptr},
        {"item 2^32", t.timeline->GetItems(high), nullptr},
        {"line 3", t.timeline->GetLines(3), t.Line(3)},
        {"line 4", t.timeline->GetLines(4), nullptr},
        {"line 2^32 + 1, by its low bits", t.timeline->GetLines(high + 1), t.Line(1)},
        {"line -1", t.timeline->GetLines(-1), nullptr},
        {"group 1", t.timeline->GetGroup(1), t.Group(1)},
        {"group 2^32, by its low bits", t.timeline->GetGroup(high), t.Group(0)},
        {"group 2", t.timeline->GetGroup(2), nullptr},
        {"after the first row", t.timeline->GetNextVisibleItem(container.GetRow(0)), container.GetRow(1)},
        {"before the second row", t.timeline->GetPreviousVisibleItem(container.GetRow(1)),
         container.GetRow(0)},
        {"after the collapsed group", t.timeline->GetNextVisibleItem(container.GetRow(4)), nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
    // The 4 lines and 2 groups make 6 items. The line in the collapsed group counts, though
    // GetNextVisibleItem() does not stop at it.
    EXPECT_EQ(t.timeline->GetItemCount(), 6);
    EXPECT_EQ(t.timeline->GetLineCount(), 4);
    EXPECT_EQ(t.timeline->GetGroupCount(), 2);
}

TEST(TimeLineOperations, TheActiveRowsAndClipAreTheContainers) {
    TestTimeLine t;
    TORBLineContainer2& container = *t.timeline->Container();
    EXPECT_EQ(t.timeline->GetActivedLine(), nullptr);
    EXPECT_EQ(t.timeline->GetSelectSelection(), nullptr);
    container.ActiveItem = t.Line(1);
    container.SelectedSelection = t.Line(1)->GetSelection(2);
    EXPECT_EQ(t.timeline->GetActivedLine(), t.Line(1));
    EXPECT_EQ(t.timeline->GetActivedGroup(), t.Group(0));
    EXPECT_EQ(t.timeline->GetSelectSelection(), t.Line(1)->GetSelection(2));
}

TEST(TimeLineOperations, PointsAreTakenInTheTimelinesCoordinates) {
    TestTimeLine t;
    TORBLineContainer2& container = *t.timeline->Container();
    // Puts the container 40 pixels down, so that its coordinates differ from the time line's. With
    // the container at 0 a forgotten offset would go unnoticed.
    container.setGeometry(0, 40, 600, 260);
    const int top = container.y();
    const Platform::RECT& line = t.Line(2)->DrawRect();
    const int middle = (line.top + line.bottom) / 2;
    for (const int x : {container.HeadWidth / 2, container.HeadWidth + 20, container.HeadWidth + 200}) {
        const TORBDrawItem2* expected = container.GetObjectByCoordinate(x, middle);
        // Two nulls would be equal as well, so a point that hits nothing would prove nothing.
        ASSERT_NE(expected, nullptr) << x;
        EXPECT_EQ(t.timeline->GetObjectByCoordinate(x, middle + top), expected) << x;
        std::vector<TORBTLObjectHit> hits;
        std::vector<TORBTLObjectHit> containerHits;
        t.timeline->GetOjectsListByCoordinate(x, middle + top, &hits);
        container.GetOjectsListByCoordinate(x, middle, containerHits);
        EXPECT_FALSE(hits.empty()) << x;
        EXPECT_EQ(hits, containerHits) << x;
    }
    t.timeline->GetOjectsListByCoordinate(100, middle, nullptr);
}

TEST(TimeLineOperations, CheckDragSelectionClearsTheResultsAndGivesTheRecordBack) {
    TestTimeLine t;
    TORBLineContainer2& container = *t.timeline->Container();
    container.setGeometry(0, 40, 600, 260);
    const int top = container.y();
    const int32_t y = (t.Line(2)->DrawRect().top + t.Line(2)->DrawRect().bottom) / 2 + top;
    for (TORBLine2* second : {static_cast<TORBLine2*>(nullptr), t.Line(1)}) {
        TORBDragDrop drop{300, y, 50, second, 7, 8, t.Line(0), 9, 10};
        TORBDragDrop expected{300, y - top, 50, second, -1, -1, nullptr, -1, -1};
        container.DragSelection(expected);
        // The container was asked at y - top, in its own coordinates; the caller must get back the
        // Y it passed in, in those of the time line.
        expected.Y = y;
        t.timeline->CheckDragSelection(drop);
        EXPECT_EQ(drop.X, 300);
        EXPECT_EQ(drop.Y, y);
        EXPECT_EQ(drop.Length, 50);
        EXPECT_EQ(drop.HitLine, expected.HitLine);
        EXPECT_EQ(drop.HitStart, expected.HitStart);
        EXPECT_EQ(drop.HitEnd, expected.HitEnd);
        EXPECT_EQ(drop.SecondLine, expected.SecondLine);
        EXPECT_EQ(drop.SecondStart, expected.SecondStart);
        EXPECT_EQ(drop.SecondEnd, expected.SecondEnd);
    }
}

// With a ruler, BeginUpdate() goes to the ruler, which opens the container's update as well while
// the full cursor is on. Without a ruler it goes straight to the container.
TEST(TimeLineOperations, UpdateBracketsGoToTheRulerWhenThereIsOne) {
    const struct {
        const char* what;
        bool ruler;
        bool fullCursor;
        int rulerDepth;
        int containerDepth;
    } cases[] = {
        {"a ruler passes its bracket on", true, true, 1, 1},
        {"without the full cursor it keeps it", true, false, 1, 0},
        {"without a ruler the container's", false, true, 0, 1},
    };
    for (const auto& c : cases) {
        TestTimeLine t;
        t.timeline->SetFullCursor(c.fullCursor);
        if (!c.ruler) t.timeline->SetScale(nullptr);
        t.timeline->BeginUpdate();
        EXPECT_EQ(t.ruler->UpdateCount(), c.rulerDepth) << c.what;
        EXPECT_EQ(t.timeline->Container()->UpdateCount(), c.containerDepth) << c.what;
        // A pair nested inside, made on the ruler itself, must not close the container's update
        // early.
        t.ruler->BeginUpdate();
        t.ruler->EndUpdate();
        EXPECT_EQ(t.timeline->Container()->UpdateCount(), c.containerDepth) << c.what;
        t.timeline->EndUpdate();
        // One more than was opened: the counts must stop at 0 and not go to -1, or the next
        // BeginUpdate() would only bring them back to 0.
        t.timeline->EndUpdate();
        EXPECT_EQ(t.ruler->UpdateCount(), 0) << c.what;
        EXPECT_EQ(t.timeline->Container()->UpdateCount(), 0) << c.what;
    }
}

TEST(TimeLineOperations, TheMoveCursorFollowsTheTimelineOnlyWhileItIsOn) {
    TestTimeLine t;
    t.timeline->BeginMoveCursor();
    EXPECT_EQ(t.ruler->MoveCursorMode(), 1);
    t.timeline->DrawMoveCursor(300);
    EXPECT_EQ(t.ruler->MoveCursorPos(), 300);
    EXPECT_EQ(t.timeline->GetMoveCursorPos(), 300);
    t.timeline->EndMoveCursor();
    EXPECT_EQ(t.ruler->MoveCursorMode(), 0);
    t.timeline->DrawMoveCursor(400);
    EXPECT_EQ(t.ruler->MoveCursorPos(), 300);

    // Without a ruler the container's position, by its low 32 bits.
    t.timeline->SetScale(nullptr);
    // 2^32 + 7 does not fit in 32 bits, and what is left of it is 7. The three calls that follow
    // find no ruler and leave this position alone, so the 500 is not taken.
    t.timeline->Container()->MoveCursorPos = (int64_t{1} << 32) + 7;
    t.timeline->BeginMoveCursor();
    t.timeline->DrawMoveCursor(500);
    t.timeline->EndMoveCursor();
    EXPECT_EQ(t.timeline->GetMoveCursorPos(), 7);
}

TEST(TimeLineOperations, ZoomGoesToTheRuler) {
    TestTimeLine t;
    // The view has to be shorter than the range of 1000, or zooming out would have no room. Only
    // the direction of a single zoom step is checked, not its factor.
    t.ruler->SetViewRange(200, 400);
    t.timeline->ZoomOut();
    EXPECT_GT(t.ruler->EndView() - t.ruler->StartView(), 200);
    t.timeline->ZoomFull();
    EXPECT_EQ(t.ruler->StartView(), 0);
    EXPECT_EQ(t.ruler->EndView(), 1000);
    t.timeline->ZoomIn();
    EXPECT_LT(t.ruler->EndView() - t.ruler->StartView(), 1000);
    t.timeline->SetScale(nullptr);
    t.timeline->ZoomIn();
    t.timeline->ZoomOut();
    t.timeline->ZoomFull();
}

TEST(TimeLineOperations, TheVerticalStepsFollowTheLineHeightWhileTheBarShows) {
    TestTimeLine t;
    t.timeline->SetShowVScrol(svAlways);
    EXPECT_EQ(t.timeline->GetVSmallChange(), 6);
    EXPECT_EQ(t.timeline->GetVLargeChange(), 60);
    t.timeline->SetShowVScrol(svHide);
    EXPECT_EQ(t.timeline->GetVSmallChange(), 0);
    EXPECT_EQ(t.timeline->GetVLargeChange(), 0);
}

TEST(TimeLineOperations, TheHeadWidthDropRectAndClearAreTheContainers) {
    TestTimeLine t;
    TORBLineContainer2& container = *t.timeline->Container();
    container.setGeometry(0, 40, 600, 260);
    t.timeline->SetHeadWidth(100);
    EXPECT_EQ(t.timeline->GetLineHeadWidth(), 100);
    t.timeline->DrawDropRect(t.Line(2), 10, 20);
    EXPECT_EQ(container.DropLine, t.Line(2));
    EXPECT_EQ(container.DropTo, 20);
    t.timeline->Clear();
    EXPECT_EQ(Rows(t), "");
    // The drop mark was on a line that Clear() has just removed, so it must be let go, or it would
    // point to a row that is gone.
    EXPECT_EQ(container.DropLine, nullptr);
    EXPECT_EQ(t.timeline->GetItemCount(), 0);
}

}  // namespace
