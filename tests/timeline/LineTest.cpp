// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "timeline/ImageSelection.h"
#include "timeline/LineTestSupport.h"

using Platform::RECT;
using namespace TestSupport;

namespace {

std::vector<int64_t> Starts(const TORBLine2& line) {
    std::vector<int64_t> starts;
    for (int i = 0; i < line.GetSelectionCount(); ++i) {
        EXPECT_EQ(line.GetSelection(i)->Index, i);
        starts.push_back(line.GetSelection(i)->StartPos());
    }
    return starts;
}

}  // namespace

TEST(LineSelections, ANewSelectionFollowsTheLastOneBetweenTheParagraphs) {
    auto line = MakeLine();
    TORBSelection2* first = AddClip(*line, 20, 40);
    EXPECT_EQ(first->DrawRect(), (RECT{20, 3, 60, 38}));
    EXPECT_EQ(first->HeaderWidth(), kHeadWidth);
    EXPECT_EQ(first->OwnerItem, line.get());
    EXPECT_EQ(line->SelectedSelection(), first);

    TORBSelection2* second = line->AddSimpleSelection();
    // One pixel after the last selection, as a position of the timeline.
    EXPECT_EQ(second->DrawRect(), (RECT{61, 3, 61, 38}));
    EXPECT_EQ(second->StartPos(), 40);
    EXPECT_EQ(line->GetSelection(2), nullptr);
    EXPECT_EQ(line->GetSelection(-1), nullptr);
    EXPECT_EQ(line->SelectedSelection(), first);
}

TEST(LineSelections, ReindexingSortsByStartAndOtherwiseKeepsInsertionOrder) {
    for (const bool reindex : {false, true}) {
        auto line = MakeLine();
        line->ReindexSelection = reindex;
        AddClip(*line, 60, 80);
        AddClip(*line, 100, 120);
        auto early = std::make_unique<TORBSelection2>();
        early->SetPos(20, 40);
        line->InsertSelection(2, std::move(early));
        const std::vector<int64_t> expected =
            reindex ? std::vector<int64_t>{20, 60, 100} : std::vector<int64_t>{60, 100, 20};
        EXPECT_EQ(Starts(*line), expected) << "reindex " << reindex;
    }
}

TEST(LineSelections, InsertAndDeleteKeepTheMouseSelectionAndTheSelectedSelection) {
    auto line = MakeLine();
    AddClip(*line, 20, 30);
    TORBSelection2* second = AddClip(*line, 40, 50);
    AddClip(*line, 60, 70);
    line->SetSelectedSelection(second);
    line->MouseSelectionIndex = 1;

    line->InsertSimpleSelection(0);
    EXPECT_EQ(line->MouseSelectionIndex, 2);
    EXPECT_EQ(line->GetSelection(2), second);
    EXPECT_EQ(line->GetSelectSelectionIndex(), 2);

    line->DeleteSelection(0);
    EXPECT_EQ(line->MouseSelectionIndex, 1);
    EXPECT_EQ(line->GetSelectSelectionIndex(), 1);

    std::vector<TORBSelection2*> removed;
    line->OnSelectionRemoved = [&removed](TORBSelection2* selection) { removed.push_back(selection); };
    // The selected one goes: the first left takes its place.
    line->DeleteSelection(1);
    EXPECT_EQ(removed, std::vector<TORBSelection2*>{second});
    EXPECT_EQ(line->GetSelectSelectionIndex(), 0);
    EXPECT_EQ(line->MouseSelectionIndex, 0);

    line->DeleteSelection(5);
    EXPECT_EQ(line->GetSelectionCount(), 2);
    line->ClearSelections();
    EXPECT_EQ(removed.size(), 3U);
    EXPECT_EQ(line->SelectedSelection(), nullptr);
    EXPECT_EQ(line->MouseSelectionIndex, -1);
}

TEST(LineSelections, ADetachedSelectionLivesOnWithoutItsLine) {
    auto line = MakeLine();
    TORBSelection2* clip = AddClip(*line, 20, 30);
    int redraws = 0;
    line->OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
    std::unique_ptr<TORBSelection2> detached = line->DeleteSelection(0, false);
    ASSERT_EQ(detached.get(), clip);
    EXPECT_EQ(detached->OwnerItem, nullptr);
    EXPECT_FALSE(detached->OnRedrawItem);
    EXPECT_EQ(line->GetSelectionCount(), 0);

    auto other = MakeLine();
    other->InsertSelection(7, std::move(detached));
    EXPECT_EQ(other->GetSelection(0), clip);
    EXPECT_EQ(clip->OwnerItem, other.get());
    EXPECT_EQ(line->DeleteSelection(0, false), nullptr);
    EXPECT_EQ(other->InsertSelection(0, std::unique_ptr<TORBSelection2>()), nullptr);
}
