// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "timeline/ImageSelection.h"
#include "timeline/LineContainerTestSupport.h"
#include "timeline/LineTestSupport.h"

using namespace TestSupport;

TEST(LineContainerIndexes, TheSchemesConvertIntoEachOther) {
    struct Case {
        const char* shape;
        int lines;
        int groups;
        std::vector<int> drawToGlobal;   // draw index 0, 1, 2, 3
        std::vector<int> lineToGlobal;   // line index 0, 1, 2, 3
        std::vector<int> globalToLine;   // global index 0, 1, 2, 3
        std::vector<int> groupToGlobal;  // group index 0, 1
    };
    const Case cases[] = {
        {"", 0, 0, {0, 0, 0, 0}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1}},
        {"G L L T", 3, 1, {0, 3, 4, 4}, {1, 2, 3, -1}, {-1, 0, 1, 2}, {0, -1}},
        {"G G", 0, 2, {0, 1, 2, 2}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {0, 1}},
        {"G L T G L", 3, 2, {0, 2, 3, 5}, {1, 2, 4, -1}, {-1, 0, 1, -1}, {0, 3}},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, c.shape);
        ASSERT_EQ(test.Shape(), c.shape);
        EXPECT_TRUE(container.CheckConsistency()) << c.shape;
        EXPECT_EQ(container.GetLineCount(), c.lines) << c.shape;
        EXPECT_EQ(container.GetGroupCount(), c.groups) << c.shape;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(container.DrawIndexToGlobalIndex(i), c.drawToGlobal[i]) << c.shape << " draw " << i;
            EXPECT_EQ(container.LineIndexToGlobalIndex(i), c.lineToGlobal[i]) << c.shape << " line " << i;
            EXPECT_EQ(container.GlobalIndexToLineIndex(i), c.globalToLine[i]) << c.shape << " global " << i;
            const int line = c.lineToGlobal[i];
            EXPECT_EQ(container.GetLine(i), line < 0 ? nullptr : container.GetRow(line)) << c.shape;
        }
        for (int g = 0; g < 2; ++g) {
            EXPECT_EQ(container.GroupIndexToGlobalIndex(g), c.groupToGlobal[g]) << c.shape << " group " << g;
            if (c.groupToGlobal[g] >= 0) {
                EXPECT_EQ(container.GlobalIndexToGroupIndex(c.groupToGlobal[g]), g);
            }
        }
    }
}

TEST(LineContainerIndexes, TheWorkedExampleOfOneGroupAndATopLevelLine) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "G L L T");
    EXPECT_EQ(container.DrawIndexToGlobalIndex(1), 3);
    EXPECT_EQ(container.LineIndexToGlobalIndex(2), 3);
    EXPECT_EQ(container.IndexInGroupToGlobalIndex(container.GetGroup(0), 7), 3);
    EXPECT_EQ(container.DrawIndexToGlobalIndex(5), 4);
    container.SetFixedLines(1);
    EXPECT_EQ(container.FixedCount, 3);
    EXPECT_EQ(container.GetFixedLines(), 1);
}

namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;

// A line inside a group is indented by its paragraph; any other line is not.
bool IndentsFollowGroups(const TORBLineContainer2& container) {
    for (const auto& row : container.Rows()) {
        if (row->ItemKind() != ikLine) continue;
        const auto* line = static_cast<const TORBLine2*>(row.get());
        if (line->Indent != (line->Group != nullptr ? line->Paragraph : 0)) return false;
    }
    return true;
}

}  // namespace

TEST(LineContainerStructure, AScriptOfChangesKeepsIndexesLayoutAndFixedEntries) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "G L T");
    container.SetFixedLines(1);
    ASSERT_EQ(container.FixedCount, 2);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shape;
        Spans spans;
        int fixedCount;
    };
    const Step steps[] = {
        {"a line first in the group",
         [&] { container.InsertLine(container.GetGroup(0), 0); },
         "G L L T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}},
         3},
        {"a top-level line at draw index 1",
         [&] { container.InsertLine(nullptr, 1); },
         "G L L T T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}, {200, 260}},
         3},
        {"a group at draw index 1 lands after the group's lines",
         [&] { container.InsertGroup(1); },
         "G L L G T T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 160}, {160, 220}, {220, 280}},
         3},
        {"a line into the second group",
         [&] { container.AddLine(container.GetGroup(1)); },
         "G L L G L T T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 160}, {160, 220}, {220, 280}, {280, 340}},
         3},
        {"the first group's second line goes",
         [&] { container.DeleteLine(1); },
         "G L G L T T",
         {{0, 20}, {20, 80}, {80, 100}, {100, 160}, {160, 220}, {220, 280}},
         2},
        {"the second group goes, its line stays",
         [&] { container.DeleteGroup(1, false); },
         "G L T T T",
         {{0, 20}, {20, 80}, {80, 140}, {140, 200}, {200, 260}},
         2},
        {"the first group goes with its line",
         [&] { container.DeleteGroup(0, true); },
         "T T T",
         {{0, 60}, {60, 120}, {120, 180}},
         1},
        {"a group with two lines at the end",
         [&] {
             TORBLineGroup2* group = container.AddGroup();
             container.AddLine(group);
             container.AddLine(group);
         },
         "T T T G L L",
         {{0, 60}, {60, 120}, {120, 180}, {180, 200}, {200, 260}, {260, 320}},
         1},
        {"the group's run is shortened",
         [&] {
             container.GetGroup(0)->SetLineCount(1);
             container.RenameGroup();
         },
         "T T T G L T",
         {{0, 60}, {60, 120}, {120, 180}, {180, 200}, {200, 260}, {260, 320}},
         1},
        {"a line at the top takes the fixed place",
         [&] { container.InsertLine(nullptr, 0); },
         "T T T T G L T",
         {{0, 60}, {60, 120}, {120, 180}, {180, 240}, {240, 260}, {260, 320}, {320, 380}},
         1},
        {"cleared", [&] { container.Clear(); }, "", {}, 1},
        {"rows again", [&] { Build(container, "G L T"); }, "G L T", {{0, 20}, {20, 80}, {80, 140}}, 2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(container.CheckConsistency()) << step.what;
        EXPECT_EQ(test.Shape(), step.shape) << step.what;
        EXPECT_EQ(test.Spans(), step.spans) << step.what;
        EXPECT_EQ(container.FixedCount, step.fixedCount) << step.what;
        EXPECT_EQ(container.GetFixedLines(), 1) << step.what;
        EXPECT_TRUE(IndentsFollowGroups(container)) << step.what;
    }
}

TEST(LineContainerStructure, AnIndexWithoutARowChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(TORBLineContainer2&)> act;
    };
    const Case cases[] = {
        {"DeleteLine(-1)", [](TORBLineContainer2& c) { c.DeleteLine(-1); }},
        {"DeleteLine past the lines", [](TORBLineContainer2& c) { c.DeleteLine(3); }},
        {"DeleteGroup(-1)", [](TORBLineContainer2& c) { c.DeleteGroup(-1, true); }},
        {"DeleteGroup past the groups", [](TORBLineContainer2& c) { c.DeleteGroup(1, false); }},
        {"Delete(-1)",
         [](TORBLineContainer2& c) {
             int64_t change = 99;
             c.Delete(-1, change, true);
             EXPECT_EQ(change, 0);
         }},
        {"Delete at the count",
         [](TORBLineContainer2& c) {
             int64_t change = 99;
             c.Delete(c.GetRowCount(), change, true);
             EXPECT_EQ(change, 0);
         }},
    };
    for (const Case& c : cases) {
        TestContainer test;
        Build(*test.container, "G L L T");
        const Spans before = test.Spans();
        c.act(*test.container);
        EXPECT_EQ(test.Shape(), "G L L T") << c.what;
        EXPECT_EQ(test.Spans(), before) << c.what;
        EXPECT_TRUE(test.container->CheckConsistency()) << c.what;
    }
}

TEST(LineContainerStructure, ADeletedRowLeavesNoPointerBehind) {
    struct Case {
        const char* what;
        std::function<void(TORBLineContainer2&)> act;
    };
    const Case cases[] = {
        {"the line", [](TORBLineContainer2& c) { c.DeleteLine(0); }},
        {"its group with it", [](TORBLineContainer2& c) { c.DeleteGroup(0, true); }},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L T");
        TORBLine2* line = container.GetLine(0);
        TORBSelection2* clip = AddClip(*line, 30, 60);
        clip->SetSelected(true);
        ASSERT_EQ(container.ActiveItem, line);
        ASSERT_EQ(container.SelectedSelection, clip);
        container.PressedItem = line;
        container.PressedSelection = clip;
        container.DropLine = line;
        container.DropShown = true;
        c.act(container);
        EXPECT_EQ(container.ActiveItem, nullptr) << c.what;
        EXPECT_EQ(container.SelectedSelection, nullptr) << c.what;
        EXPECT_EQ(container.PressedItem, nullptr) << c.what;
        EXPECT_EQ(container.PressedSelection, nullptr) << c.what;
        EXPECT_EQ(container.DropLine, nullptr) << c.what;
        EXPECT_FALSE(container.DropShown) << c.what;
        EXPECT_TRUE(container.CheckConsistency()) << c.what;
    }
}

TEST(LineContainerStructure, DuplicateGroupCopiesAsDeepAsItsFlagsSay) {
    // Each line of the source holds one clip.
    struct Case {
        bool withLines;
        bool withSelections;
        bool closed;
        const char* shape;
        int clipsPerLine;
        int32_t copyTop;
        // The bottom of the last row that shows.
        int32_t shownBottom;
    };
    const Case cases[] = {
        {false, false, false, "G L L T G", 0, 200, 220},    {false, true, false, "G L L T G", 0, 200, 220},
        {true, false, false, "G L L T G L L", 0, 200, 340}, {true, true, false, "G L L T G L L", 1, 200, 340},
        {false, false, true, "G L L T G", 0, 80, 100},      {true, true, true, "G L L T G L L", 1, 80, 100},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L L T");
        TORBLineGroup2* source = container.GetGroup(0);
        source->SetCaption("Voices");
        source->SetSelected(true);
        for (int k = 0; k < source->LineCount(); ++k) AddClip(*source->GetLine(k), 30 + k, 60);
        if (c.closed) container.CollapseExpand(0, false);
        ASSERT_EQ(container.ActiveItem, source);
        TORBLineGroup2* copy = container.DuplicateGroup(source, 2, c.withLines, c.withSelections);
        ASSERT_NE(copy, nullptr);
        const std::string what = std::string(c.withLines ? "lines" : "-") +
                                 (c.withSelections ? " clips" : " -") + (c.closed ? " closed" : " open");
        EXPECT_TRUE(container.CheckConsistency()) << what;
        EXPECT_EQ(test.Shape(), c.shape) << what;
        EXPECT_EQ(copy->GlobalIndex, 4) << what;
        EXPECT_EQ(copy->Caption(), "Voices") << what;
        EXPECT_FALSE(copy->Selected()) << what;
        EXPECT_EQ(copy->Expanded, !c.closed) << what;
        for (int k = 0; k < copy->LineCount(); ++k) {
            const TORBLine2* line = copy->GetLine(k);
            EXPECT_EQ(line->Expanded, !c.closed) << what;
            ASSERT_EQ(line->GetSelectionCount(), c.clipsPerLine) << what;
            if (c.clipsPerLine > 0) {
                EXPECT_EQ(line->GetSelection(0)->StartPos(), 30 + k) << what;
            }
        }
        EXPECT_EQ(container.ActiveItem, source) << what;
        EXPECT_EQ(copy->DrawRect().top, c.copyTop) << what;
        EXPECT_EQ(container.GetPreviosVisibleItem(container.GetRowCount())->DrawRect().bottom, c.shownBottom)
            << what;
    }
    TestContainer test;
    EXPECT_EQ(test.container->DuplicateGroup(nullptr, 0, true, true), nullptr);
}

TEST(LineContainerStructure, DuplicateLineCopiesClipsOnRequestAndNoSelectedState) {
    struct Case {
        bool withSelections;
        bool intoGroup;
        int indexInGroup;
        const char* shape;
        int copyPlace;
        int clips;
    };
    const Case cases[] = {
        {false, false, 0, "T G L T", 0, 0},
        {true, false, 2, "G L T T", 3, 2},
        {true, true, 0, "G L L T", 1, 2},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L T");
        TORBLine2* source = container.GetLine(1);
        AddClip(*source, 30, 60);
        TORBSelection2* active = AddClip(*source, 70, 90);
        active->SetSelected(true);
        ASSERT_TRUE(source->Selected());
        TORBLine2* copy = container.DuplicateLine(source, c.intoGroup ? container.GetGroup(0) : nullptr,
                                                  c.withSelections, c.indexInGroup);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(container.CheckConsistency()) << c.shape;
        EXPECT_EQ(test.Shape(), c.shape);
        EXPECT_EQ(copy->GlobalIndex, c.copyPlace) << c.shape;
        EXPECT_TRUE(IndentsFollowGroups(container)) << c.shape;
        EXPECT_FALSE(copy->Selected()) << c.shape;
        EXPECT_EQ(copy->GetSelectionCount(), c.clips) << c.shape;
        for (int k = 0; k < copy->GetSelectionCount(); ++k) {
            EXPECT_FALSE(copy->GetSelection(k)->Selected()) << c.shape << " clip " << k;
            EXPECT_EQ(copy->GetSelection(k)->StartPos(), source->GetSelection(k)->StartPos()) << c.shape;
            EXPECT_EQ(copy->GetSelection(k)->EndPos(), source->GetSelection(k)->EndPos()) << c.shape;
        }
        EXPECT_EQ(container.ActiveItem, source) << c.shape;
        EXPECT_EQ(container.SelectedSelection, active) << c.shape;
        EXPECT_TRUE(active->Selected()) << c.shape;
    }
    TestContainer test;
    EXPECT_EQ(test.container->DuplicateLine(nullptr, nullptr, true, 0), nullptr);
}

TEST(LineContainerStructure, DuplicateSelectionCopiesEachKindOfClipOntoTheTarget) {
    struct Case {
        const char* what;
        std::function<TORBSelection2*(TORBLine2&)> add;
    };
    const Case cases[] = {
        {"plain", [](TORBLine2& line) { return line.AddSimpleSelection(); }},
        {"image", [](TORBLine2& line) { return line.AddImageSelection(); }},
        {"audio", [](TORBLine2& line) { return line.AddAudioSelection(); }},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L T");
        TORBLine2* target = container.GetLine(0);
        TORBLine2* sourceLine = container.GetLine(1);
        AddClip(*target, 100, 120);
        target->ReindexSelection = true;
        TORBSelection2* source = c.add(*sourceLine);
        source->SetPos(30, 60);
        source->SetCaption("Take 2");
        TORBSelection2* copy = container.DuplicateSelection(target, source);
        ASSERT_NE(copy, nullptr) << c.what;
        EXPECT_EQ(copy->ItemKind(), source->ItemKind()) << c.what;
        EXPECT_EQ(target->GetSelectionCount(), 2) << c.what;
        EXPECT_EQ(target->GetSelection(1), copy) << c.what;
        EXPECT_TRUE(target->ReindexSelection) << c.what;
        EXPECT_EQ(copy->OwnerItem, target) << c.what;
        EXPECT_EQ(copy->StartPos(), 30) << c.what;
        EXPECT_EQ(copy->EndPos(), 60) << c.what;
        EXPECT_EQ(copy->Caption(), "Take 2") << c.what;
        EXPECT_EQ(copy->HeaderWidth(), target->HeadWidth - target->Indent) << c.what;
        EXPECT_EQ(sourceLine->GetSelectionCount(), 1) << c.what;
        EXPECT_EQ(container.DuplicateSelection(nullptr, source), nullptr) << c.what;
        EXPECT_EQ(container.DuplicateSelection(target, nullptr), nullptr) << c.what;
        EXPECT_EQ(target->GetSelectionCount(), 2) << c.what;
    }
}

TEST(LineContainerStructure, TheConsistencyCheckFindsEachBrokenInvariant) {
    struct Case {
        const char* what;
        std::function<void(TORBLineContainer2&)> breakIt;
    };
    const Case cases[] = {
        {"a stale global index", [](TORBLineContainer2& c) { c.GetRow(3)->GlobalIndex = 7; }},
        {"a stale line index", [](TORBLineContainer2& c) { c.GetLine(2)->Index = 0; }},
        {"a stale group index", [](TORBLineContainer2& c) { c.GetRow(0)->Index = 1; }},
        {"a grouped line without its group", [](TORBLineContainer2& c) { c.GetLine(1)->Group = nullptr; }},
        {"a top-level line with a group", [](TORBLineContainer2& c) { c.GetLine(2)->Group = c.GetGroup(0); }},
        {"a run longer than the list", [](TORBLineContainer2& c) { c.GetGroup(0)->SetLineCount(4); }},
        {"a fixed area that ends inside a run", [](TORBLineContainer2& c) { c.FixedCount = 2; }},
        {"a negative fixed count", [](TORBLineContainer2& c) { c.FixedCount = -1; }},
    };
    for (const Case& c : cases) {
        TestContainer test;
        Build(*test.container, "G L L T");
        ASSERT_TRUE(test.container->CheckConsistency()) << c.what;
        c.breakIt(*test.container);
        EXPECT_FALSE(test.container->CheckConsistency()) << c.what;
    }
}

TEST(LineContainerStructure, ADeletedGroupOutOfSightLeavesItsLinesInPlace) {
    struct Case {
        const char* what;
        std::function<void(TORBLineContainer2&, TORBLineGroup2&)> prepare;
        bool withLines;
        const char* shape;
        Spans shown;
    };
    const auto hide = [](bool withItsLines) {
        return [withItsLines](TORBLineContainer2&, TORBLineGroup2& group) {
            group.SetHideLineIfHideGroup(withItsLines);
            group.SetVisible(false);
        };
    };
    const auto close = [](TORBLineContainer2& container, TORBLineGroup2&) {
        container.CollapseExpand(0, false);
    };
    const Case cases[] = {
        {"hidden with its lines, deleted with them", hide(true), true, "T", {{0, 60}}},
        {"hidden, its lines kept shown, deleted without them",
         hide(false),
         false,
         "T T T",
         {{0, 60}, {60, 120}, {120, 180}}},
        {"closed, deleted with its lines", close, true, "T", {{0, 60}}},
        {"closed, deleted without its lines, which open",
         close,
         false,
         "T T T",
         {{0, 60}, {60, 120}, {120, 180}}},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L L T");
        c.prepare(container, *container.GetGroup(0));
        container.DeleteGroup(0, c.withLines);
        EXPECT_EQ(test.Shape(), c.shape) << c.what;
        EXPECT_EQ(test.VisibleSpans(), c.shown) << c.what;
        for (const auto& row : container.Rows()) {
            EXPECT_TRUE(row->Expanded) << c.what;
            EXPECT_EQ(row->DrawHeight(), 60) << c.what;
        }
        EXPECT_TRUE(container.CheckConsistency()) << c.what;
    }
}

TEST(LineContainerStructure, AStaleLineCountLeadsNowherePastTheList) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "G L L");
    TORBLineGroup2* group = container.GetGroup(0);
    group->SetLineCount(5);
    EXPECT_EQ(group->GetLine(1), container.GetRow(2));
    EXPECT_EQ(group->GetLine(2), nullptr);
    EXPECT_EQ(container.IndexInGroupToGlobalIndex(group, 7), 3);
    container.GetLine(1)->SetEnabled(false);
    container.SetEnableGroup(group);
    EXPECT_TRUE(container.GetLine(1)->Enabled());
    container.SetEnabled(false);
    EXPECT_FALSE(container.GetLine(0)->Enabled());
    EXPECT_FALSE(container.GetLine(1)->Enabled());
    const TORBLine2* added = container.InsertLine(group, 7);
    EXPECT_EQ(added->GlobalIndex, 3);
    EXPECT_EQ(container.GetRowCount(), 4);
    container.DeleteGroup(0, true);
    EXPECT_EQ(container.GetRowCount(), 0);
    EXPECT_EQ(container.GetGroupCount(), 0);
    EXPECT_TRUE(container.CheckConsistency());
}

namespace {

// Each row's numbers and group, and each line's fixed height.
std::vector<std::string> Numbering(const TORBLineContainer2& container) {
    std::vector<std::string> rows;
    for (const auto& row : container.Rows()) {
        std::string entry = std::to_string(row->GlobalIndex) + "/" + std::to_string(row->Index);
        if (row->ItemKind() == ikLine) {
            const auto* line = static_cast<const TORBLine2*>(row.get());
            entry += line->Group != nullptr ? " in " + std::to_string(line->Group->Index) : " top";
            entry += " fixed " + std::to_string(line->FixedHeight());
        }
        rows.push_back(entry);
    }
    return rows;
}

}  // namespace

// Rows put at the end are numbered on their own; the result must be what a
// renumbering of the whole list gives, in and out of an update.
TEST(LineContainerStructure, RowsAddedAtTheEndNumberAsAWholeRenumberingWould) {
    for (const bool inUpdate : {false, true}) {
        for (const int fixed : {0, 1, 2}) {
            TestContainer test;
            TORBLineContainer2& container = *test.container;
            Build(container, "T");
            container.SetFixedLines(fixed);
            if (inUpdate) container.BeginUpdate();
            const std::function<void()> steps[] = {
                [&] { container.AddLine(nullptr); },
                [&] { container.AddGroup(); },
                [&] { container.AddLine(container.GetGroup(0)); },
                [&] { container.AddLine(container.GetGroup(0)); },
                [&] { container.AddLine(nullptr); },
                [&] { container.AddGroup(); },
                [&] { container.AddGroup(); },
                [&] { container.AddLine(container.GetGroup(2)); },
                [&] { container.AddLine(container.GetGroup(0)); },
                [&] { container.AddLine(nullptr); },
            };
            for (size_t s = 0; s < std::size(steps); ++s) {
                const std::string what = "step " + std::to_string(s) + ", fixed " + std::to_string(fixed) +
                                         (inUpdate ? ", in an update" : "");
                steps[s]();
                const std::vector<std::string> numbered = Numbering(container);
                EXPECT_TRUE(container.CheckConsistency()) << what;
                container.RenameGroup();
                container.SetFixedLines(fixed);
                EXPECT_EQ(Numbering(container), numbered) << what;
            }
            if (inUpdate) container.EndUpdate();
            EXPECT_EQ(test.Shape(), "T T G L L L T G G L T");
        }
    }
}
