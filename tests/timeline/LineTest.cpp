// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/skin/SkinCustomControl.h"
#include "timeline/ImageSelection.h"
#include "timeline/LineGroup.h"
#include "timeline/LineTestSupport.h"

using Platform::RECT;
using namespace TestSupport;

namespace {

// Exercises how a timeline line keeps its selections in order, passes settings on to them and lays
// out its geometry. Clips go in mostly through AddClip, and the expectations read back indexes,
// pointers, positions and pixel rectangles. A position is drawn at twice its distance from 10, so
// a clip from 20 to 40 spans pixels 20 to 60. Starts lists the start positions in index order and
// checks on the way that the Index stored in a selection matches its place. Each test builds its
// own line, so none relies on state left by another.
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
    // Rows 3 to 38 are the line's 40 rows less a paragraph of 3 above and 2 below.
    EXPECT_EQ(first->DrawRect(), (RECT{20, 3, 60, 38}));
    EXPECT_EQ(first->HeaderWidth(), kHeadWidth);
    EXPECT_EQ(first->OwnerItem, line.get());
    // Nobody selected this clip: the first one added takes the role by itself, and the second must
    // not take it over.
    EXPECT_EQ(line->SelectedSelection(), first);

    TORBSelection2* second = line->AddSimpleSelection();
    // One pixel after the last selection, as a position of the timeline.
    EXPECT_EQ(second->DrawRect(), (RECT{61, 3, 61, 38}));
    // Pixel 61 lies halfway between the pixels of positions 40 and 41, and the start comes out as
    // the lower one.
    EXPECT_EQ(second->StartPos(), 40);
    // An index past the last selection or below zero gives null, so callers can probe without
    // checking the count first.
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
        // The range is set while the selection belongs to no line, so it has to survive the
        // insertion.
        early->SetPos(20, 40);
        // Index 2 is the end of the two clips already there, so only the sorting can bring this
        // earliest clip to the front.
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

    // An insertion in front moves both indexes from 1 to 2. They follow the clip and not the
    // place, which is why the pointer is checked as well.
    line->InsertSimpleSelection(0);
    EXPECT_EQ(line->MouseSelectionIndex, 2);
    EXPECT_EQ(line->GetSelection(2), second);
    EXPECT_EQ(line->GetSelectSelectionIndex(), 2);

    line->DeleteSelection(0);
    EXPECT_EQ(line->MouseSelectionIndex, 1);
    EXPECT_EQ(line->GetSelectSelectionIndex(), 1);

    std::vector<TORBSelection2*> removed;
    // Connected only now, so the deletion above is not recorded. The list ends with three entries:
    // the selected clip here and the two that ClearSelections takes away.
    line->OnSelectionRemoved = [&removed](TORBSelection2* selection) { removed.push_back(selection); };
    // The selected one goes: the first left takes its place.
    line->DeleteSelection(1);
    // The recorded pointers serve for comparison by address only; the selection behind them must
    // not be used after its deletion.
    EXPECT_EQ(removed, std::vector<TORBSelection2*>{second});
    EXPECT_EQ(line->GetSelectSelectionIndex(), 0);
    EXPECT_EQ(line->MouseSelectionIndex, 0);

    // An index beyond the end is ignored, and the two remaining selections stay.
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
    // With false the selection is not destroyed: it is handed to the caller, who owns it from here
    // on.
    std::unique_ptr<TORBSelection2> detached = line->DeleteSelection(0, false);
    ASSERT_EQ(detached.get(), clip);
    // The back pointer and the handler both have to be cut, because the detached selection may
    // outlive the line they lead to.
    EXPECT_EQ(detached->OwnerItem, nullptr);
    EXPECT_FALSE(detached->OnRedrawItem);
    EXPECT_EQ(line->GetSelectionCount(), 0);

    auto other = MakeLine();
    // Index 7 is far beyond the end of an empty line; the clip still goes in and lands at index 0.
    other->InsertSelection(7, std::move(detached));
    EXPECT_EQ(other->GetSelection(0), clip);
    EXPECT_EQ(clip->OwnerItem, other.get());
    EXPECT_EQ(line->DeleteSelection(0, false), nullptr);
    // The type is spelled out to pick the overload that takes ownership, since InsertSelection
    // also accepts XML text. An empty pointer inserts nothing.
    EXPECT_EQ(other->InsertSelection(0, std::unique_ptr<TORBSelection2>()), nullptr);
}

TEST(LineSettings, TransparencyIsMadePositiveAndHeldToOne) {
    struct Case {
        float given;
        float stored;
    };
    for (const Case c : {Case{-0.3f, 0.3f}, Case{2.0f, 1.0f}, Case{0.25f, 0.25f}}) {
        auto line = MakeLine();
        TORBSelection2* clip = AddClip(*line, 20, 40);
        // The clip is already on the line, so the value has to be passed on to it and not just
        // picked up when a selection is made.
        line->SetTransparent(c.given);
        EXPECT_FLOAT_EQ(line->TransparentCrossSelection(), c.stored);
        EXPECT_FLOAT_EQ(clip->Transparency, c.stored);
        // A later selection takes it too.
        EXPECT_FLOAT_EQ(AddClip(*line, 50, 60)->Transparency, c.stored);
    }
}

TEST(LineSettings, SharedSettingsReachEverySelectionAndTheParagraphsFollowTheStyle) {
    auto line = MakeLine();
    TORBSelection2* clip = AddClip(*line, 20, 40);
    int redraws = 0;
    line->OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };

    line->SetGradient(true);
    line->SetBorderColor(0x123456);
    line->SetEnabled(false);
    EXPECT_TRUE(clip->Gradient());
    EXPECT_EQ(clip->GetBorderColor(), 0x123456);
    EXPECT_FALSE(clip->Enabled());
    // How many redraws the three setters ask for is left open; it matters only that some request
    // gets through.
    EXPECT_GT(redraws, 0);

    EXPECT_EQ(line->TopParagraph(), 3);
    line->SetStyle(sFlatRect);
    EXPECT_EQ(clip->Style(), sFlatRect);
    // Paragraphs of 2 and 3 move the clip's rows from 3 and 38 to 2 and 40 - 3 = 37.
    EXPECT_EQ(line->TopParagraph(), 2);
    EXPECT_EQ(line->BottomParagraph(), 3);
    // The selection keeps its range and lies between the new paragraphs.
    EXPECT_EQ(clip->DrawRect(), (RECT{20, 2, 60, 37}));
    EXPECT_EQ(clip->StartPos(), 20);

    // An unchanged value reaches no one.
    clip->SetGradient(false);
    line->SetGradient(true);
    EXPECT_FALSE(clip->Gradient());
}

TEST(LineSettings, HeaderColoursAreMarkedAndRedrawOnlyWhenInUse) {
    // Pairs a setter and getter with their mask bit, so one loop covers all six colours. The last
    // field tells whether the colour shows on an enabled, unselected line without a gradient.
    struct Case {
        void (TORBLine2::*set)(Platform::TColor);
        Platform::TColor (TORBLine2::*get)() const;
        uint32_t bit;
        bool redraws;
    };
    const Case cases[] = {
        {&TORBLine2::SetHeaderColor, &TORBLine2::GetHeaderColor, TORBLine2::kHeaderColorBit, true},
        // Without a gradient the end colour does not show.
        {&TORBLine2::SetEndHeaderColor, &TORBLine2::GetEndHeaderColor, TORBLine2::kEndHeaderColorBit, false},
        {&TORBLine2::SetDisabledHeadColor, &TORBLine2::GetDisabledHeadColor, TORBLine2::kDisabledHeadColorBit,
         false},
        {&TORBLine2::SetEndDisabledHeadColor, &TORBLine2::GetEndDisabledHeadColor,
         TORBLine2::kEndDisabledHeadColorBit, false},
        {&TORBLine2::SetSelectedHeadColor, &TORBLine2::GetSelectedHeadColor, TORBLine2::kSelectedHeadColorBit,
         false},
        {&TORBLine2::SetEndSelectedHeadColor, &TORBLine2::GetEndSelectedHeadColor,
         TORBLine2::kEndSelectedHeadColorBit, false},
    };
    for (const Case& c : cases) {
        auto line = MakeLine();
        EXPECT_EQ((line.get()->*c.get)(), Platform::clBtnFace);
        int redraws = 0;
        line->OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
        (line.get()->*c.set)(0x00FF00);
        EXPECT_EQ((line.get()->*c.get)(), 0x00FF00);
        // The line is new for each case, so the mask must hold this one bit and nothing else.
        EXPECT_EQ(line->ColorMask(), c.bit);
        EXPECT_EQ(redraws > 0, c.redraws) << c.bit;
        (line.get()->*c.set)(0x00FF00);
        // Setting the same value again must not make a colour that is out of use ask for a redraw.
        EXPECT_EQ(redraws > 0, c.redraws) << c.bit;
    }
}

TEST(LineGeometry, ANewHeightRelaysTheSelectionsOrGoesToTheHeightHandler) {
    auto line = MakeLine();
    TORBSelection2* clip = AddClip(*line, 20, 40);
    line->SetHeight(60);
    EXPECT_EQ(line->DrawRect(), (RECT{0, 0, kHeadWidth + kTrackWidth, 60}));
    EXPECT_EQ(clip->DrawRect(), (RECT{20, 3, 60, 58}));

    std::vector<int32_t> asked;
    line->OnHeightChange = [&asked](QObject*, TORBBaseLine2*, int32_t height) { asked.push_back(height); };
    // With a handler installed the line only asks: 30 goes to the handler, and the drawn height
    // stays at 60.
    line->SetHeight(30);
    EXPECT_EQ(asked, std::vector<int32_t>{30});
    EXPECT_EQ(line->DrawHeight(), 60);

    // A collapsed line only notes its height.
    line->OnHeightChange = nullptr;
    // The handler is cleared first, or it would receive the request. Collapsed, the line stores 30
    // while its rectangle still ends at 60.
    line->ExpandCollapse(false);
    line->SetHeight(30);
    EXPECT_EQ(line->DrawHeight(), 30);
    EXPECT_EQ(line->DrawRect().bottom, 60);
}

TEST(LineGeometry, TheIndentFollowsTheGroupAndReachesTheSelections) {
    auto line = MakeLine();
    TORBSelection2* clip = AddClip(*line, 20, 40);
    TORBLineGroup2 group;
    line->Group = &group;
    line->SetParagraph(5);
    line->LineToGroup(0);
    EXPECT_EQ(line->Indent, 5);
    EXPECT_EQ(clip->HeaderWidth(), kHeadWidth - 5);
    EXPECT_EQ(line->GetItemRect(false).left, 5);

    // A hidden group that keeps its lines shown leaves them un-indented.
    group.SetVisible(false);
    // The group is hidden but still set to hide its lines along with itself, and in that state the
    // indent of 5 remains.
    line->LineToGroup(0);
    EXPECT_EQ(line->Indent, 5);
    group.SetHideLineIfHideGroup(false);
    line->LineToGroup(0);
    EXPECT_EQ(line->Indent, 0);
    group.SetVisible(true);
    line->LineToGroup(0);
    EXPECT_EQ(line->Indent, 5);

    group.GlobalIndex = 3;
    line->GlobalIndex = 6;
    // The group sits at 3, so the places 4, 5 and 6 after it count as 0, 1 and 2: 6 - 3 - 1 = 2.
    EXPECT_EQ(line->GetIndexInGroup(), 2);

    // A group index of -1 takes the line out of the group, and the header regains its full 81
    // pixels.
    line->LineToGroup(-1);
    EXPECT_EQ(line->Indent, 0);
    EXPECT_EQ(clip->HeaderWidth(), kHeadWidth);
}

TEST(LineGeometry, ALineIsVisibleOnlyBelowTheFixedAreaAndInsideItsContainer) {
    // Declared before the line, so it is destroyed after it and the line's parent stays valid
    // throughout.
    Skin::SkinCustomControl container;
    container.resize(400, 200);
    auto line = MakeLine();
    line->SetParent(&container);
    EXPECT_TRUE(line->IsLineVisible());
    // The line covers rows 0 to 40 and so ends above a fixed area of 50.
    line->SetFixedHeight(50);
    EXPECT_FALSE(line->IsLineVisible());
    line->SetFixedHeight(0);
    // Row 210 is past the container's height of 200, whereas rows 100 to 140 below lie inside it.
    line->SetDrawRect({0, 210, kHeadWidth + kTrackWidth, 250}, true);
    EXPECT_FALSE(line->IsLineVisible());
    line->SetDrawRect({0, 100, kHeadWidth + kTrackWidth, 140}, true);
    EXPECT_TRUE(line->IsLineVisible());
    line->SetVisible(false);
    EXPECT_FALSE(line->IsLineVisible());
}
