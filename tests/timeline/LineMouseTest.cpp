// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/skin/ScreenCursors.h"
#include "platform/skin/SkinCustomControl.h"
#include "timeline/EnvelopeTestSupport.h"
#include "timeline/LineTestSupport.h"

using Platform::RECT;
using namespace TestSupport;

namespace {

using Strings = std::vector<std::string>;

constexpr int kRow = 20;

// The kind goes in as the number of its enum value, so an entry for kind 1 with the range 20 to 60
// reads "changing 1 20 60".
std::string Entry(const char* what, TORBTLSelChanging kind, int64_t start, int64_t end) {
    return std::string(what) + ' ' + std::to_string(int(kind)) + ' ' + std::to_string(start) + ' ' +
           std::to_string(end);
}

// A line in a container that shows the cursors, logging its selections'
// changes as "changing <kind> <start> <end>" and "change ...".
class LineMouse : public ::testing::Test {
protected:
    LineMouse() {
        container.resize(400, 200);
        line->SetParent(&container);
        // The range arrives by reference and the handler leaves it alone, so a drag goes on with
        // the range the line proposed.
        line->OnLineSelectionChangeing = [this](QObject*, TORBTLSelChanging kind, TORBLine2*, TORBSelection2*,
                                                int64_t& start, int64_t& end, int64_t&, int64_t&) {
            log.push_back(Entry("changing", kind, start, end));
        };
        line->OnLineSelectionChange = [this](QObject*, TORBTLSelChanging kind, TORBLine2*, TORBSelection2*,
                                             int64_t start, int64_t end, int64_t,
                                             int64_t) { log.push_back(Entry("change", kind, start, end)); };
    }

    // Hovers over the edge, presses it, drags it to x and lets go.
    void DragEdge(int edgeX, int toX) {
        // The hover has to come first, since a press depends on the cursor it left: after a
        // refused cursor the press leaves MouseAction at 0.
        line->MouseMove({}, edgeX, kRow, nullptr);
        line->MouseDown(Qt::LeftButton, {}, edgeX, kRow);
        line->MouseMove({}, toX, kRow, nullptr);
        line->MouseUp(Qt::LeftButton, {}, toX, kRow);
    }

    // Members are destroyed in reverse order, so the line goes before the container that is its
    // parent.
    Skin::SkinCustomControl container;
    std::unique_ptr<TORBLine2> line = MakeLine();
    Strings log;
};

// The container x of a position on the track.
int X(int64_t position) {
    // With a header of 81 and a view that starts at 10, X(40) is 81 + 30 * 2 = 141. It holds only
    // while the line keeps the fixture's header width.
    return kHeadWidth + static_cast<int>((position - kViewStart) * 2);
}

}  // namespace

// The clips overlap from 161 to 181. On a selected line the selected clip is asked first: 183, two
// pixels past its end, is its end edge (1003), and 170 is its body. On an unselected line both
// points fall to the body of clip 0. An edge still counts there when no body covers it, as 99
// shows, two pixels before the start at 101. Header and empty track give the index -1.
TEST_F(LineMouse, OnASelectedLineTheSelectedSelectionsEdgeBeatsTheBodyOverIt) {
    AddClip(*line, 50, 90);                             // 161 to 241
    TORBSelection2* selected = AddClip(*line, 20, 60);  // 101 to 181
    line->SetSelectedSelection(selected);
    const struct {
        int x;
        bool lineSelected;
        int code;
        int index;
    } cases[] = {
        {183, true, 1003, 1},  {183, false, 1001, 0}, {170, true, 1001, 1},
        {170, false, 1001, 0}, {120, true, 1001, 1},  {120, false, 1001, 1},
        {50, true, 2, -1},     {300, true, 1000, -1}, {99, false, 1002, 1},
    };
    for (const auto& c : cases) {
        line->SetSelected(c.lineSelected);
        // Starts at a value that no case expects, so an index of -1 must have been written by the
        // call.
        int index = -2;
        EXPECT_EQ(line->FullHitTest({c.x, kRow}, index), c.code) << c.x << ' ' << c.lineSelected;
        EXPECT_EQ(index, c.index) << c.x << ' ' << c.lineSelected;
    }
}

// Expected rectangles are in track pixels, without the header. A start dragged past the end stops
// at 98, one position before the end at 100. Two fades of 5 keep the clip 10 positions long, so
// its end stops at position 50, pixel 80. Neighbours stop an edge at 40 and 120, even when the
// mouse is already beyond the whole neighbour.
TEST_F(LineMouse, EdgeDragsStopAtTheTrackNeighboursAndTheFades) {
    const struct {
        const char* name;
        bool startEdge;
        int toX;
        int64_t fade;
        bool neighbours;
        RECT rect;
    } cases[] = {
        {"start past the track's start", true, 60, 0, false, {0, 3, 100, 38}},
        {"end past the track's end", false, 500, 0, false, {60, 3, 300, 38}},
        {"start past the end", true, 200, 0, false, {98, 3, 100, 38}},
        {"end into the fades", false, 150, 5, false, {60, 3, 80, 38}},
        {"start into the left neighbour", true, 60, 0, true, {40, 3, 100, 38}},
        {"end over the right neighbour", false, 300, 0, true, {60, 3, 120, 38}},
    };
    for (const auto& c : cases) {
        // A fresh line for each case, without the container as its parent and without the logging
        // handlers of the fixture.
        line = MakeLine();
        if (c.neighbours) AddClip(*line, 20, 30);
        TORBSelection2* clip = AddClip(*line, 40, 60);  // 141 to 181
        if (c.neighbours) AddClip(*line, 70, 80);
        clip->SetFadeIn(c.fade);
        clip->SetFadeOut(c.fade);
        DragEdge(c.startEdge ? X(40) : X(60), c.toX);
        EXPECT_EQ(clip->DrawRect(), c.rect) << c.name;
        // The release must end the drag completely, or the next hover would still be taken as part
        // of it.
        EXPECT_EQ(line->MouseAction, 0) << c.name;
        EXPECT_EQ(line->MouseSelectionIndex, -1) << c.name;
    }
}

TEST_F(LineMouse, AnEdgeDragIsAnnouncedFromItsBeginToTheChange) {
    AddClip(*line, 40, 60);
    line->MouseMove({}, X(40), kRow, nullptr);
    EXPECT_EQ(Skin::ScreenCursorNumber(container), TORBLine2::kCursorEdge);
    EXPECT_EQ(line->MouseDown(Qt::LeftButton, {}, X(40), kRow), 0);
    EXPECT_EQ(line->MouseAction, TORBLine2::kActionStartEdge);
    EXPECT_EQ(line->MouseMove({}, X(20), kRow, nullptr), 0);
    EXPECT_EQ(line->MouseUp(Qt::LeftButton, {}, X(20), kRow), 0);
    // Kind 0 carries the range as it was before the drag, kind 1 the moved start edge, and kind 5
    // the final range once more before the change itself is reported. The change has kind 1 again,
    // the edge that was dragged.
    EXPECT_EQ(log, (Strings{"changing 0 40 60", "changing 1 20 60", "changing 5 20 60", "change 1 20 60"}));
}

TEST_F(LineMouse, APressStartsNothingWhereTheCursorWasRefused) {
    TORBSelection2* clip = AddClip(*line, 40, 60);
    std::vector<TORBTLTryChangeCursor> asked;
    // A handler refuses the cursor by clearing accept; the line then leaves the container's cursor
    // at the default.
    const TORBTLTryChangeCursorEvent refuse = [&asked](QObject*, TORBDrawItem2*, TORBTLTryChangeCursor zone,
                                                       bool& accept) {
        asked.push_back(zone);
        accept = false;
    };
    line->MouseMove({}, X(60), kRow, refuse);
    EXPECT_EQ(asked, std::vector<TORBTLTryChangeCursor>{tccSelectionEnd});
    EXPECT_EQ(Skin::ScreenCursorNumber(container), Skin::crDefault);
    // The pointer is exactly on the end edge, so nothing but the refusal before it keeps this
    // press from starting a drag.
    EXPECT_EQ(line->MouseDown(Qt::LeftButton, {}, X(60), kRow), 0);
    EXPECT_EQ(line->MouseAction, 0);
    EXPECT_EQ(clip->MouseAction, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(LineMouse, TheBodyIsMovedByTheContainerAndARightPressGoesToTheSelection) {
    AddClip(*line, 20, 30);
    TORBSelection2* clip = AddClip(*line, 40, 60);
    line->MouseMove({}, X(50), kRow, nullptr);
    // The result 1 hands the gesture to the caller, where an edge drag returns 0. The line notes
    // the move as its action but leaves the clip's range alone, so StartPos is still 40 at the
    // end.
    EXPECT_EQ(line->MouseDown(Qt::LeftButton, {}, X(50), kRow), 1);
    EXPECT_EQ(line->MouseAction, TORBLine2::kActionMove);
    EXPECT_EQ(line->MouseMove({}, X(55), kRow, nullptr), 1);
    EXPECT_EQ(line->MouseUp(Qt::LeftButton, {}, X(55), kRow), 1);

    EXPECT_EQ(line->MouseDown(Qt::RightButton, {}, X(50), kRow), 1);
    // For a right press the line and the clip each keep an action of their own: the line's says
    // that a selection has the mouse, the clip's says which button.
    EXPECT_EQ(line->MouseAction, TORBLine2::kActionSelection);
    EXPECT_EQ(clip->MouseAction, TORBSelection2::kActionRightButton);
    line->MouseUp(Qt::RightButton, {}, X(50), kRow);
    EXPECT_EQ(log, Strings{"change 0 40 60"});
    EXPECT_EQ(clip->StartPos(), 40);

    // Nothing is hit on empty track, nor on a disabled line, whose
    // selections are disabled with it.
    EXPECT_EQ(line->MouseDown(Qt::LeftButton, {}, X(100), kRow), -1);
    line->SetEnabled(false);
    EXPECT_EQ(line->MouseDown(Qt::LeftButton, {}, X(50), kRow), -1);
    EXPECT_EQ(line->MouseAction, 0);
}

TEST_F(LineMouse, ADoubleClickGoesToTheSelectionUnderItOrElseToTheLine) {
    TORBSelection2* clip = AddClip(*line, 40, 60);
    std::vector<TORBDrawItem2*> clicked;
    line->OnDblClick = [&clicked](QObject*, TORBDrawItem2* item, int) { clicked.push_back(item); };
    // Called once the handler is assigned; the clip was added before that and still has to report
    // its double click through it.
    line->SetEvents();
    EXPECT_TRUE(line->DblClick({X(50), kRow}));
    EXPECT_TRUE(line->DblClick({X(100), kRow}));
    EXPECT_EQ(clicked, (std::vector<TORBDrawItem2*>{clip, line.get()}));
    EXPECT_EQ(clip->DrawRect(), (RECT{60, 3, 100, 38}));
}
