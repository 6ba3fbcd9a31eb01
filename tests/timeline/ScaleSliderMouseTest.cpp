// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/skin/ScreenCursors.h"
#include "skinned/TooltipWnd.h"
#include "support/Patience.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/ScaleSliderTestSupport.h"

using TestSupport::LoggedRuler;
using Log = std::vector<std::string>;

// The fixture's ruler: 300 pixels over [0, 9000] is 30 positions a pixel; a
// press in the main band reads 9000 positions over 297 pixels from x = 1.
namespace {

// Tests how a ruler turns mouse and key input into selection, marker and cursor changes. Each
// ruler comes from a LoggedRuler, whose Log collects the raised events as text lines, so a test
// can check their order and numbers as well as the resulting state. Mouse tests call the handlers
// directly through Press, Move and Release, while the key, double-click and final tests deliver Qt
// events. Table-driven tests build a new ruler for each case, but steps inside one drag share a
// ruler and depend on the state the previous step left. ClearLog separates the events of the setup
// from those under test.
constexpr int kNone = -1;

// The default y of 5 lies in the upper two thirds of a 24 pixel main band, where edges, body and
// thumb can be hit. Zoom band tests pass y = 30 instead.
void Press(TORBScaleSlider2& ruler, int x, int y = 5) {
    ruler.MouseDown(Qt::LeftButton, {}, x, y);
}

// No button is passed, so whether this is a hover or a drag depends on the state an earlier Press
// left in the ruler. A test that wants a hover must not have a press outstanding.
void Move(TORBScaleSlider2& ruler, int x, int y = 5) {
    ruler.MouseMove({}, x, y);
}

void Release(TORBScaleSlider2& ruler, int x, int y = 5) {
    ruler.MouseUp(Qt::LeftButton, {}, x, y);
}

// Two bands: the main band over [0, 24), the zoom band over [24, 48).
void MakeTwoBands(TORBScaleSlider2& ruler) {
    // The rectangles are written by hand after the resize, so that both bands span x 0 to 300 and
    // the pixel sums in the tests hold. BitSplit and the touching edges of the two rectangles must
    // stay at the same y, here 24.
    ruler.resize(300, 48);
    ruler.SetMultiLine(true);
    ruler.MainRect = {0, 0, 300, 24};
    ruler.ZoomRect = {0, 24, 300, 48};
    ruler.BandSplit = 24;
}

// A sorted marker list at the given positions, bound to the ruler.
std::unique_ptr<TORBMarker2> MarkersAt(TORBScaleSlider2& ruler, const std::vector<int64_t>& positions) {
    // The caller owns the list and the ruler is handed a raw pointer, so the result has to be kept
    // while the ruler is in use. Dropping it would destroy the list at once.
    auto markers = std::make_unique<TORBMarker2>();
    markers->SetSorted(true);
    for (int64_t pos : positions) markers->Add(pos);
    ruler.SetMarkers(markers.get());
    return markers;
}

// Matching is by prefix, not by substring: "changing" leaves out "markerchanging", and "pos"
// leaves out "selpos", while "marker" takes both "markerchanging" and "markerchange". The order of
// the kept lines is unchanged.
Log Only(const Log& log, const std::string& prefix) {
    Log kept;
    std::copy_if(log.begin(), log.end(), std::back_inserter(kept),
                 [&prefix](const std::string& line) { return line.starts_with(prefix); });
    return kept;
}

}  // namespace

// Hit zones.

TEST(ScaleSliderMouseGeometry, Zones) {
    using namespace RulerGeometry;
    // The grips lie outside the selection: from the edge itself to 5 pixels away from the body.
    // One pixel inward, 101 or 199, already belongs to the body.
    EXPECT_TRUE(InStartGrip(100, 100));
    EXPECT_TRUE(InStartGrip(100, 95));
    EXPECT_FALSE(InStartGrip(100, 94));
    EXPECT_FALSE(InStartGrip(100, 101));
    EXPECT_TRUE(InEndGrip(200, 200));
    EXPECT_TRUE(InEndGrip(200, 205));
    EXPECT_FALSE(InEndGrip(200, 206));
    EXPECT_FALSE(InEndGrip(200, 199));
    // The edges may come in reversed order, as happens while a selection is dragged to the left.
    // The upper edge is excluded, since that pixel belongs to the end grip.
    EXPECT_TRUE(InBody(200, 100, 150));
    EXPECT_FALSE(InBody(100, 200, 200));
    EXPECT_TRUE(Near(50, 57));
    EXPECT_FALSE(Near(50, 58));
    EXPECT_FALSE(Near(50, 42));
    const Platform::RECT band{0, 0, 300, 24};
    // Two thirds of the 24 pixel height is 16, and that row still counts. On the x axis the right
    // border, 300, is already outside.
    EXPECT_TRUE(InMainHitArea(band, 0, 16));
    EXPECT_FALSE(InMainHitArea(band, 0, 17));
    EXPECT_FALSE(InMainHitArea(band, 300, 0));
    EXPECT_EQ(MarkerToolRect(100, {0, 24, 300, 48}), (Platform::RECT{92, 24, 108, 48}));
    // The offset from x = 1 is scaled and rounded to the nearest position: 99 * 9000 / 297 is
    // exactly 3000, and 49 * 9000 / 297 = 1484.8 gives 1485. At x = 1 the result is the start of
    // the range, whatever that start is.
    EXPECT_EQ(PositionInMainBand(100, band, 0, 9000), 3000);
    EXPECT_EQ(PositionInMainBand(50, band, 0, 9000), 1485);
    EXPECT_EQ(PositionInMainBand(1, band, 1000, 2000), 1000);
}

// One HitTest call with the ruler state it needs. The optional fields use kNone to skip a setup
// step, so a case without markers runs with no list bound at all rather than with an empty one.
struct HitCase {
    const char* name;
    bool twoBands;
    int64_t start;
    int64_t end;
    int64_t selectPos;  // kNone: as SelectionRange leaves it
    bool showThumb;
    int64_t marker;       // kNone: no marker list
    int64_t fixedMarker;  // kNone: no fixed list
    int x;
    int y;
    // Handed to HitTest as the band to test; it is not derived from y. That is how "outside the
    // band" can ask for the main band at y = 30 and expect sshNone.
    bool main;
    bool buttonDown;
    int expected;
    // Index expected in HitMarker after the call, or -1 where no marker is hit.
    int64_t hitMarker;
};

// Selection [3000, 6000] lies on x 100 to 200 of the main band.
const HitCase kHits[] = {
    {"start edge at the start", false, 3000, 6000, kNone, true, kNone, kNone, 100, 5, true, false,
     sshStartEdge, -1},
    {"start edge 5 px left", false, 3000, 6000, kNone, true, kNone, kNone, 95, 5, true, false, sshStartEdge,
     -1},
    {"6 px left of the start", false, 3000, 6000, kNone, true, kNone, kNone, 94, 5, true, false, sshNone, -1},
    {"end edge at the end", false, 3000, 6000, kNone, true, kNone, kNone, 200, 5, true, false, sshEndEdge,
     -1},
    {"end edge 5 px right", false, 3000, 6000, kNone, true, kNone, kNone, 205, 5, true, false, sshEndEdge,
     -1},
    {"6 px right of the end", false, 3000, 6000, kNone, true, kNone, kNone, 206, 5, true, false, sshNone, -1},
    {"body", false, 3000, 6000, kNone, true, kNone, kNone, 150, 5, true, false, sshSelection, -1},
    {"body at two thirds", false, 3000, 6000, kNone, true, kNone, kNone, 150, 16, true, false, sshSelection,
     -1},
    {"below two thirds", false, 3000, 6000, kNone, true, kNone, kNone, 150, 17, true, false, sshNone, -1},
    {"outside the band", false, 3000, 6000, kNone, true, kNone, kNone, 150, 30, true, false, sshNone, -1},
    {"thumb 7 px left", false, 1500, 1500, kNone, true, kNone, kNone, 43, 5, true, false, sshSelection, -1},
    {"8 px left of the thumb", false, 1500, 1500, kNone, true, kNone, kNone, 42, 5, true, false, sshNone, -1},
    {"thumb 7 px right", false, 1500, 1500, kNone, true, kNone, kNone, 57, 5, true, false, sshSelection, -1},
    {"8 px right of the thumb", false, 1500, 1500, kNone, true, kNone, kNone, 58, 5, true, false, sshNone,
     -1},
    {"no thumb shown", false, 1500, 1500, kNone, false, kNone, kNone, 50, 5, true, false, sshNone, -1},
    {"marker 7 px left", false, 3000, 6000, kNone, true, 7500, kNone, 243, 5, true, false, sshMarker, 0},
    {"marker 7 px right", false, 3000, 6000, kNone, true, 7500, kNone, 257, 5, true, false, sshMarker, 0},
    {"8 px from the marker", false, 3000, 6000, kNone, true, 7500, kNone, 258, 5, true, false, sshNone, -1},
    {"fixed marker", false, 3000, 6000, kNone, true, kNone, 7500, 250, 5, true, false, sshNone, -1},
    {"select cursor in the zoom band", true, 3000, 6000, 4500, true, kNone, kNone, 157, 30, false, false,
     sshSelectPos, -1},
    {"zoom band off the cursor", true, 3000, 6000, 4500, true, kNone, kNone, 100, 30, false, false, sshNone,
     -1},
    {"zoom band with a button down", true, 3000, 6000, 4500, true, kNone, kNone, 100, 30, false, true,
     sshSelectPos, -1},
    {"marker in the zoom band", true, 3000, 6000, 4500, true, 5000, kNone, 200, 30, false, false, sshMarker,
     0},
    {"empty selection, zoom band, button down", true, 1500, 1500, kNone, true, kNone, kNone, 100, 30, false,
     true, sshSelection, -1},
};

TEST(ScaleSliderMouse, HitCodes) {
    for (const HitCase& c : kHits) {
        SCOPED_TRACE(c.name);
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        if (c.twoBands) MakeTwoBands(ruler);
        ruler.SetShowThumb(c.showThumb);
        ruler.SelectionRange(c.start, c.end);
        if (c.selectPos != kNone) ruler.SetSelectPos(c.selectPos);
        // Both owners are declared outside the ifs so that the lists outlive the branches that
        // fill them and still exist when HitTest runs.
        std::unique_ptr<TORBMarker2> markers;
        std::unique_ptr<TORBMarker2> fixed;
        if (c.marker != kNone) markers = MarkersAt(ruler, {c.marker});
        if (c.fixedMarker != kNone) {
            // This list goes in through SetFixedMarker, separate from the ordinary markers.
            // Position 7500 is at x 250, yet a hit exactly there must give sshNone.
            fixed = std::make_unique<TORBMarker2>();
            fixed->Add(c.fixedMarker);
            ruler.SetFixedMarker(fixed.get());
        }
        // The state is set directly instead of by a Press, which would run its own hit test and
        // could change the selection first. With a button down, a zoom band hit no longer needs to
        // be near the cursor: x 100 is 50 pixels away from 4500 at x 150 and still gives
        // sshSelectPos.
        ruler.MouseState = c.buttonDown ? 1 : 0;
        EXPECT_EQ(ruler.HitTest(c.x, c.y, c.main), c.expected);
        EXPECT_EQ(ruler.HitMarker, c.hitMarker);
    }
}

// HitTest is not a pure query: with a button down in the zoom band it also moves what it hits.
// Callers have to expect a changed position after it.
TEST(ScaleSliderMouse, ButtonDownInTheZoomBandTakesTheCursorOrTheThumb) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    MakeTwoBands(ruler);
    ruler.SelectionRange(3000, 6000);
    ruler.MouseState = 1;
    ruler.HitTest(100, 30, false);
    // The zoom band maps the selection: 10 positions a pixel.
    EXPECT_EQ(ruler.SelectPos(), 4000);

    // With an empty selection there is nothing to zoom into, so the band maps the whole range at
    // 30 positions a pixel. x 100 becomes 3000, and both edges move there together as the thumb.
    ruler.SelectionRange(1500, 1500);
    ruler.HitTest(100, 30, false);
    EXPECT_EQ(ruler.StartSelect(), 3000);
    EXPECT_EQ(ruler.EndSelect(), 3000);
}

// Press, drag and release on the selection.

TEST(ScaleSliderMouse, ClickOnEmptyRulerCollapsesTheSelection) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    // This selection covers x 200 to 250, so the press at x 100 misses its body and both grips.
    ruler.SelectionRange(6000, 7500);
    logged.ClearLog();
    Press(ruler, 100);
    EXPECT_EQ(ruler.StartSelect(), 3000);
    EXPECT_EQ(ruler.EndSelect(), 3000);
    EXPECT_EQ(ruler.MouseState, sshNone);
    EXPECT_EQ(logged.Log, (Log{"fullline", "fullline", "changing 0 100 24"}));
    logged.ClearLog();
    // Four pixels are too few to start a drag. If they did, the end would follow to 103 * 9000 /
    // 297 = 3121 and the selection would no longer be empty.
    Move(ruler, 104);
    EXPECT_EQ(ruler.DragMode, 0);
    Release(ruler, 104);
    EXPECT_EQ(ruler.StartSelect(), 3000);
    EXPECT_EQ(ruler.EndSelect(), 3000);
    EXPECT_EQ(ruler.MouseState, 0);
    // The log was last cleared before the move, so this also proves that the short move raised
    // nothing of its own.
    EXPECT_EQ(logged.Log, (Log{"fullline", "pos"}));
}

// The pressed position stays as the start while the end follows the mouse, even past it. Code that
// reads the selection during a drag must therefore cope with an end below the start; the release
// swaps the two and puts SelectPos on the lower one.
TEST(ScaleSliderMouse, DragStretchesTheSelectionAndOrdersItAtTheRelease) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    Press(ruler, 100);
    struct Step {
        int x;
        int64_t start;
        int64_t end;
    };
    const Step steps[] = {
        {150, 3000, 4515},  // 149 * 9000 / 297
        {50, 3000, 1485},   // left of the press: reversed
        {40, 3000, 1182},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        Move(ruler, step.x);
        EXPECT_EQ(ruler.DragMode, sshNone);
        EXPECT_EQ(ruler.StartSelect(), step.start);
        EXPECT_EQ(ruler.EndSelect(), step.end);
    }
    // The reported x is worked back from the position at 30 a pixel and cut to a whole number, so
    // it can differ from the mouse: at x 50 the end is 1485, and 1485 / 30 = 49.5 gives 49. The
    // press reported "changing 0", which this prefix filters out.
    EXPECT_EQ(Only(logged.Log, "changing 2"),
              (Log{"changing 2 150 24", "changing 2 49 24", "changing 2 39 24"}));
    EXPECT_TRUE(Only(logged.Log, "pos").empty());
    Release(ruler, 40);
    EXPECT_EQ(ruler.StartSelect(), 1182);
    EXPECT_EQ(ruler.EndSelect(), 3000);
    EXPECT_EQ(ruler.SelectPos(), 1182);
    EXPECT_EQ(Only(logged.Log, "pos"), Log{"pos"});
}

// A whole press, move and release on an existing selection, with the selection expected
// afterwards.
struct SelectionDragCase {
    const char* name;
    bool wantSelectArea;
    int fromX;
    int toX;
    int64_t start;
    int64_t end;
};

// Selection [3000, 6000] on x 100 to 200.
const SelectionDragCase kSelectionDrags[] = {
    {"start edge", true, 100, 50, 1485, 6000},
    {"end edge", true, 200, 250, 3000, 7545},
    {"body", true, 150, 180, 3900, 6900},
    {"body held at the range's end", true, 150, 299, 6000, 9000},
    {"start edge without the area", false, 100, 50, 3000, 6000},
    {"end edge without the area", false, 200, 250, 3000, 6000},
    {"body without the area", false, 150, 180, 3900, 6900},
};

TEST(ScaleSliderMouse, SelectionDrags) {
    for (const SelectionDragCase& c : kSelectionDrags) {
        SCOPED_TRACE(c.name);
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        // Switching this off freezes the edges but not the body, as the last three cases show. The
        // release still raises one "pos" even when nothing moved.
        ruler.SetWantSelectArea(c.wantSelectArea);
        ruler.SelectionRange(3000, 6000);
        logged.ClearLog();
        Press(ruler, c.fromX);
        Move(ruler, c.toX);
        Release(ruler, c.toX);
        EXPECT_EQ(ruler.StartSelect(), c.start);
        EXPECT_EQ(ruler.EndSelect(), c.end);
        EXPECT_EQ(Only(logged.Log, "pos"), Log{"pos"});
    }
}

// The first number tells the edges apart: 0 for the start, -1 for the end. A press on the body
// reports the start edge, at x 100 rather than at the mouse. In none of the cases does the press
// alone change the selection.
TEST(ScaleSliderMouse, PressReportsWhichEdgeIsHeld) {
    struct Case {
        const char* name;
        int x;
        Log changing;
    };
    const Case cases[] = {
        {"start edge", 100, {"changing 0 100 24"}},
        {"end edge", 200, {"changing -1 200 24"}},
        {"body", 150, {"changing 0 100 24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        ruler.SelectionRange(3000, 6000);
        logged.ClearLog();
        Press(ruler, c.x);
        EXPECT_EQ(Only(logged.Log, "changing"), c.changing);
        EXPECT_EQ(ruler.StartSelect(), 3000);
        EXPECT_EQ(ruler.EndSelect(), 6000);
    }
}

// Markers.

TEST(ScaleSliderMouse, MarkerDragAcrossAResort) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    // The list is sorted, so dragging the first marker beyond 6000 changes its index from 0 to 1
    // in the middle of the drag.
    auto markers = MarkersAt(ruler, {3000, 6000});
    Press(ruler, 100);
    EXPECT_EQ(ruler.MouseState, sshMarker);
    struct Step {
        int x;
        std::string changing;
        int64_t hitMarker;
    };
    // The event carries the index the marker had before the move, while HitMarker already holds
    // the one after sorting. That is why the step to 7500 reports 0 but leaves 1, and the next
    // step reports 1. Marker positions follow 30 a pixel, so x 150 is 4500, not the 4515 a
    // selection edge would get.
    const Step steps[] = {
        {150, "markerchanging 0 4500", 0},
        {250, "markerchanging 0 7500", 1},  // now after the marker at 6000
        {260, "markerchanging 1 7800", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        logged.ClearLog();
        Move(ruler, step.x);
        EXPECT_EQ(Only(logged.Log, "marker"), Log{step.changing});
        EXPECT_EQ(ruler.HitMarker, step.hitMarker);
    }
    logged.ClearLog();
    Release(ruler, 260);
    // The release names the index at the press and the final one, so a listener can follow the
    // marker across the whole drag.
    EXPECT_EQ(Only(logged.Log, "marker"), Log{"markerchange 0 1"});
    EXPECT_EQ(markers->GetMarker(0), 6000);
    EXPECT_EQ(markers->GetMarker(1), 7800);
    EXPECT_EQ(ruler.DragMarkerIndex, -1);
    // The selection must stay empty at 0, since the drag belongs to the marker alone.
    EXPECT_EQ(ruler.StartSelect(), 0);
    EXPECT_EQ(ruler.EndSelect(), 0);
}

TEST(ScaleSliderMouse, FixedMarkerStays) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    auto markers = MarkersAt(ruler, {3000});
    // Here the marker sits in the ordinary list and is fixed by its own flag, unlike the separate
    // list set through SetFixedMarker. The 50 pixel drag must neither move it nor raise a marker
    // event.
    markers->SetFixed(0, true);
    Press(ruler, 100);
    Move(ruler, 150);
    Release(ruler, 150);
    EXPECT_EQ(markers->GetMarker(0), 3000);
    EXPECT_TRUE(Only(logged.Log, "marker").empty());
}

TEST(ScaleSliderMouse, HoverMakesTheMarkerActiveAndAPressDoesNot) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    auto markers = MarkersAt(ruler, {3000, 6000});
    markers->SetHint(0, "first");
    markers->SetHint(1, "second");
    markers->SetShowHint(true);
    struct Step {
        const char* name;
        bool press;
        int x;
        int active;
        Platform::RECT rect;
        std::string text;
    };
    // The steps share one ruler, so the last one checks that a press and release on the first
    // marker leave the second active. Each rectangle reaches 8 pixels to both sides of the
    // marker's own x, not of the mouse: hovering at 103 still gives 92 to 108.
    const Step steps[] = {
        {"hover the first", false, 100, 0, {92, 0, 108, 24}, "first"},
        {"hover it again", false, 103, 0, {92, 0, 108, 24}, "first"},
        {"hover the second", false, 198, 1, {192, 0, 208, 24}, "second"},
        {"press the first", true, 100, 1, {192, 0, 208, 24}, "second"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.press) {
            Press(ruler, step.x);
            Release(ruler, step.x);
        } else {
            Move(ruler, step.x);
        }
        EXPECT_EQ(markers->ActivedMarker(), step.active);
        EXPECT_EQ(markers->GetToolRect(), step.rect);
        // ASSERT ends the test here, because the next lines dereference the tooltip.
        ASSERT_NE(markers->Tooltip(), nullptr);
        EXPECT_EQ(markers->Tooltip()->GetToolRect(1), step.rect);
        EXPECT_EQ(markers->Tooltip()->GetToolText(1), step.text);
    }
}

TEST(ScaleSliderMouse, WithoutShowHintNoMarkerBecomesActive) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    auto markers = MarkersAt(ruler, {3000});
    Move(ruler, 100);
    // Without SetShowHint the hover leaves the active index at -2, but the marker is still hit, as
    // the hand cursor shows.
    EXPECT_EQ(markers->ActivedMarker(), -2);
    EXPECT_EQ(Skin::ScreenCursorNumber(ruler), Skin::crHandPoint);
}

// The zoom band.

TEST(ScaleSliderMouse, ZoomBandDragMovesTheSelectCursor) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    MakeTwoBands(ruler);
    ruler.SelectionRange(3000, 6000);
    ruler.SetSelectPos(4500);
    logged.ClearLog();
    // The selection of 3000 positions fills 300 pixels, 10 a pixel, so x 150 is exactly on the
    // select cursor at 4500. Moving to x 160 then gives 3000 + 160 * 10 = 4600.
    Press(ruler, 150, 30);
    EXPECT_EQ(ruler.MouseState, sshSelectPos);
    EXPECT_TRUE(Only(logged.Log, "changing").empty());
    const std::pair<int, int64_t> steps[] = {{160, 4600}, {170, 4700}, {100, 4000}};
    for (const auto& [x, selectPos] : steps) {
        SCOPED_TRACE(x);
        logged.ClearLog();
        Move(ruler, x, 30);
        EXPECT_EQ(ruler.SelectPos(), selectPos);
        // The whole log is compared, so each move must raise "selpos" once and no selection or
        // marker event with it. "pos" waits for the release.
        EXPECT_EQ(logged.Log, Log{"selpos"});
    }
    logged.ClearLog();
    Release(ruler, 100, 30);
    EXPECT_EQ(logged.Log, Log{"pos"});
    EXPECT_EQ(ruler.StartSelect(), 3000);
    EXPECT_EQ(ruler.EndSelect(), 6000);
}

// Cursor shapes.

TEST(ScaleSliderMouse, CursorNumbers) {
    // The cursor column holds the expected screen cursor number; 10, 11 and 12 are the ruler's own
    // shapes for the body, the start edge and the end edge.
    struct Case {
        const char* name;
        int64_t start;
        int64_t end;
        int x;
        int y;
        int32_t cursor;
    };
    // A marker lies at 7500, x 250.
    const Case cases[] = {
        {"start edge", 3000, 6000, 98, 5, 11},
        {"end edge", 3000, 6000, 203, 5, 12},
        {"body", 3000, 6000, 150, 5, 10},
        {"thumb", 1500, 1500, 50, 5, Skin::crHandPoint},
        {"marker", 3000, 6000, 250, 5, Skin::crHandPoint},
        {"empty ruler", 3000, 6000, 30, 5, Skin::crDefault},
        {"below two thirds", 3000, 6000, 150, 20, Skin::crDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        auto markers = MarkersAt(ruler, {7500});
        ruler.SelectionRange(c.start, c.end);
        // Starting from an unrelated number makes the crDefault cases meaningful: they pass only
        // if the move itself sets the cursor back.
        Skin::SetScreenCursor(ruler, 99);
        Move(ruler, c.x, c.y);
        EXPECT_EQ(Skin::ScreenCursorNumber(ruler), c.cursor);
    }
}

TEST(ScaleSliderMouse, ZoomBandCursorIsTheHand) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    MakeTwoBands(ruler);
    ruler.SelectionRange(3000, 6000);
    ruler.SetSelectPos(4500);
    Move(ruler, 150, 30);
    EXPECT_EQ(Skin::ScreenCursorNumber(ruler), Skin::crHandPoint);
}

TEST(ScaleSliderMouse, RulerCursorsAreRegistered) {
    // The ruler is built before the lookups below, which include numbers 10 to 12 that the hover
    // cases expect.
    LoggedRuler logged;
    for (int32_t number = 10; number <= 16; ++number) {
        SCOPED_TRACE(number);
        const QCursor cursor = Skin::ScreenCursor(number);
        // Qt reports BitmapCursor for a cursor made from an image, so a number that fell back to a
        // standard shape would fail here.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    }
}

// Keys, double clicks and focus.

TEST(ScaleSliderMouse, KeyDownGoesOnUnlessHandled) {
    struct Case {
        const char* name;
        int64_t result;
        Log expected;
    };
    // The character handler runs first and its Result decides the rest: 0 lets the key go on to
    // key down and then key press, 1 stops both. The first two carry the key code 65, the last the
    // typed character, "a" = 97.
    const Case cases[] = {
        {"left at 0", 0, {"wmchar 65", "keydown 65", "keypress 97"}},
        {"handled", 1, {"wmchar 65"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        // The handlers capture the log and the case by reference, which works because sendEvent
        // delivers the event before it returns.
        ruler.SetOnWMChar([&](QObject* sender, TMessage& msg) {
            EXPECT_EQ(sender, &ruler);
            logged.Log.push_back("wmchar " + std::to_string(msg.Key));
            msg.Result = c.result;
        });
        ruler.SetOnKeyDown([&](QObject*, int& key, Qt::KeyboardModifiers) {
            logged.Log.push_back("keydown " + std::to_string(key));
        });
        ruler.SetOnKeyPress([&](QObject*, char32_t& key) {
            logged.Log.push_back("keypress " + std::to_string(static_cast<uint32_t>(key)));
        });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&ruler, &press);
        EXPECT_EQ(logged.Log, c.expected);
    }
}

TEST(ScaleSliderMouse, DoubleClickOnlyRaisesOnDblClick) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    ruler.SelectionRange(3000, 6000);
    logged.ClearLog();
    // The event is sent alone, with no press before it. x 30 lies outside the selection, where an
    // ordinary press would have collapsed it, so the unchanged start shows that a double click is
    // not treated as one.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(30, 5), QPointF(30, 5), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&ruler, &doubleClick);
    EXPECT_EQ(logged.Log, Log{"dblclick"});
    EXPECT_EQ(ruler.MouseState, 0);
    EXPECT_EQ(ruler.StartSelect(), 3000);
}

// Through Qt's own event delivery, on a shown ruler.
TEST(ScaleSliderMouse, QTestSmokeRun) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    int mouseDowns = 0;
    int mouseUps = 0;
    // These counters check that the public mouse handlers are raised once each, next to the
    // ruler's own handling of the click.
    ruler.SetOnMouseDown([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++mouseDowns; });
    ruler.SetOnMouseUp([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++mouseUps; });
    ruler.show();
    // The click needs a window that is really on screen, so the test stops here if it never gets
    // exposed.
    ASSERT_TRUE(TestSupport::WaitExposed(&ruler));
    ruler.MainRect = {0, 0, 300, 24};
    // Showing the ruler may log events of its own; clearing them leaves those of the click.
    logged.ClearLog();
    QTest::mouseClick(&ruler, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(ruler.StartSelect(), 3000);
    EXPECT_EQ(ruler.EndSelect(), 3000);
    EXPECT_EQ(Only(logged.Log, "pos"), Log{"pos"});
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_EQ(mouseUps, 1);
}
