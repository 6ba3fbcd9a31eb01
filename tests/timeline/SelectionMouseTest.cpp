// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "platform/skin/ScreenCursors.h"
#include "platform/skin/SkinCustomControl.h"
#include "timeline/Selection.h"
#include "timeline/SelectionTestSupport.h"

namespace {

using Strings = std::vector<std::string>;
using TestSupport::LoggedSelection;

// The envelope rows of the selection: its rectangle runs from row 14 (10, one
// pixel in, the point radius below) to row 49, so value 0.5 lies on row 31
// and value 0.2 on row 42.
constexpr int kMiddleRow = 31;
// The curve area spans 35 rows, so value 0.2 lies at 49 - 0.2 * 35 = 42, far enough from row 31
// that a hit on one curve is not a hit on the other.
constexpr int kLowRow = 42;

// The selection of LoggedSelection on a control that shows its cursors.
class SelectionMouse : public ::testing::Test {
protected:
    SelectionMouse() { selection.SetParent(&parent); }

    Skin::SkinCustomControl parent;
    LoggedSelection logged;
    TORBSelection2& selection = *logged.selection;
};

// The clip covers pixels 20 to 219. 1000 means outside and 2000 the plain body; the fade-in zone
// reaches from its line at 40 to 45, the fade-out zone from 195 to its line at 200. Without fades
// both become plain body.
TEST_F(SelectionMouse, HitTestFindsTheZonesByX) {
    selection.SetFadeIn(10);   // its line at pixel 40
    selection.SetFadeOut(10);  // its line at pixel 200
    const struct {
        int x;
        bool fadeEnabled;
        int hit;
    } cases[] = {
        {19, true, 1000},  {20, true, 2000},  {40, true, 2001},  {45, true, 2001},
        {46, true, 2000},  {194, true, 2000}, {195, true, 2002}, {200, true, 2002},
        {219, true, 2000}, {220, true, 1000}, {45, false, 2000}, {195, false, 2000},
    };
    for (const auto& c : cases) {
        selection.SerFadeEnabled(c.fadeEnabled);
        EXPECT_EQ(selection.HitTest({c.x, 30}, nullptr), c.hit)
            << c.x << (c.fadeEnabled ? "" : " without fades");
    }
    EXPECT_EQ(selection.HitTest({100, 50}, nullptr), 1000);
}

TEST_F(SelectionMouse, AnEnvelopeBeatsTheFadesAndTheFirstEnvelopeBeatsLaterOnes) {
    selection.SetFadeIn(10);
    selection.AddEnvelope(etConstant, 0.5f, 0.5f);
    selection.AddEnvelope(etConstant, 0.5f, 0.5f);
    selection.AddEnvelope(etConstant, 0.2f, 0.2f);
    // Column 42 is also within the fade-in zone, yet the curve wins. The first two envelopes
    // coincide on this row, and the lower index is reported.
    EXPECT_EQ(selection.HitTest({42, kMiddleRow}, nullptr), 2004);
    EXPECT_EQ(selection.HitEnvelopeIndex(), 0);
    EXPECT_EQ(selection.HitTest({100, kLowRow}, nullptr), 2004);
    EXPECT_EQ(selection.HitEnvelopeIndex(), 2);
    EXPECT_EQ(selection.HitTest({42, 20}, nullptr), 2001);
}

TEST_F(SelectionMouse, AFadeDragIsBracketedAndReportedWithItsKind) {
    selection.SetFadeIn(10);
    // A press only starts a drag after a move has found a zone and had its cursor accepted, so the
    // move comes first.
    selection.MouseMove({}, 42, 20, nullptr);
    EXPECT_TRUE(selection.CursorAccepted);
    EXPECT_EQ(Skin::ScreenCursorNumber(parent), TORBSelection2::kCursorFadeIn);
    selection.MouseDown(Qt::LeftButton, {}, 42, 20);
    EXPECT_EQ(selection.MouseAction, 1);
    // The new length follows the pointer itself, not the distance moved: pixel 60 is 40 pixels
    // into the clip, which makes 20 positions, although the press was 2 pixels beside the line.
    selection.MouseMove({}, 60, 20, nullptr);
    selection.MouseUp(Qt::LeftButton, {}, 60, 20);
    EXPECT_EQ(selection.GetFadeIn(), 20);
    // Kind 0 opens the change, 3 reports the fade-in and 5 closes it; the final "change" repeats
    // the kind that took place.
    EXPECT_EQ(logged.Log, (Strings{"changing 0 20 120 10 0", "changing 3 20 120 20 0",
                                   "changing 5 20 120 20 0", "change 3 20 120 20 0"}));
    EXPECT_EQ(selection.MouseAction, 0);
    selection.MouseMove({}, 100, 20, nullptr);
    EXPECT_EQ(Skin::ScreenCursorNumber(parent), Skin::crDefault);
}

TEST_F(SelectionMouse, ARightPressStartsNothingButTheReleaseStillReports) {
    selection.SetFadeIn(10);
    // Set by hand in place of a preceding move, so only the button keeps the drag from starting.
    selection.CursorAccepted = true;
    selection.MouseDown(Qt::RightButton, {}, 42, 20);
    EXPECT_EQ(selection.MouseAction, 5);
    selection.MouseMove({}, 60, 20, nullptr);
    EXPECT_EQ(selection.GetFadeIn(), 10);
    selection.MouseUp(Qt::RightButton, {}, 60, 20);
    EXPECT_EQ(logged.Log, (Strings{"change 0 20 120 10 0"}));
}

TEST_F(SelectionMouse, ARefusedCursorStartsNoDrag) {
    selection.SetFadeIn(10);
    std::vector<TORBTLTryChangeCursor> asked;
    const TORBTLTryChangeCursorEvent refuse = [&asked](QObject*, TORBDrawItem2*, TORBTLTryChangeCursor zone,
                                                       bool& accept) {
        asked.push_back(zone);
        accept = false;
    };
    // Refusing leaves CursorAccepted false, and it is this flag that makes the press below
    // ineffective.
    selection.MouseMove({}, 42, 20, refuse);
    EXPECT_EQ(asked, std::vector<TORBTLTryChangeCursor>{tccFadeIn});
    EXPECT_FALSE(selection.CursorAccepted);
    EXPECT_EQ(Skin::ScreenCursorNumber(parent), Skin::crDefault);
    selection.MouseDown(Qt::LeftButton, {}, 42, 20);
    EXPECT_EQ(selection.MouseAction, 0);
    selection.MouseMove({}, 60, 20, refuse);
    EXPECT_EQ(selection.GetFadeIn(), 10);
    EXPECT_TRUE(logged.Log.empty());
}

TEST_F(SelectionMouse, CtrlOnTheCurveAddsAPointThatIsDraggedAndLostOutside) {
    TORBEnvelope2* envelope = selection.AddEnvelope(etPolyline, 0.5f, 0.5f);
    selection.MouseMove({}, 100, kMiddleRow, nullptr);
    EXPECT_EQ(Skin::ScreenCursorNumber(parent), Skin::crHandPoint);
    selection.MouseDown(Qt::LeftButton, Qt::ControlModifier, 100, kMiddleRow);
    EXPECT_EQ(selection.MouseAction, 3);
    ASSERT_EQ(envelope->GetCountNew(), 3);
    // Pixel 100 is 80 pixels into the clip; at two pixels per position that is 40, counted from
    // the clip's start.
    EXPECT_EQ(envelope->GetValueX(1), 40);
    selection.MouseMove({}, 100, 45, nullptr);
    EXPECT_EQ(selection.MouseAction, 3);
    // Row 70 is below the clip: the dragged point is removed and the drag ends without a release.
    selection.MouseMove({}, 100, 70, nullptr);
    EXPECT_EQ(selection.MouseAction, 0);
    EXPECT_EQ(envelope->GetCountNew(), 2);
}

TEST_F(SelectionMouse, APressOnAnotherEnvelopeMakesItActive) {
    TORBEnvelope2* first = selection.AddEnvelope(etConstant, 0.5f, 0.5f);
    TORBEnvelope2* second = selection.AddEnvelope(etConstant, 0.2f, 0.2f);
    EXPECT_EQ(selection.ActiveEnvelope(), second);
    selection.MouseMove({}, 100, kMiddleRow, nullptr);
    selection.MouseDown(Qt::LeftButton, {}, 100, kMiddleRow);
    EXPECT_EQ(selection.ActiveEnvelope(), first);
    EXPECT_EQ(selection.ActiveEnvelopeIndex(), 0);
    EXPECT_TRUE(first->Selected());
    selection.MouseMove({}, 100, kLowRow, nullptr);
    // One row is 1/35 of the value range, about 0.029, so the tolerance allows for one row of
    // rounding. Both points of the constant envelope move together.
    EXPECT_NEAR(first->GetValueY(0), 0.2f, 0.03f);
    EXPECT_NEAR(first->GetValueY(1), 0.2f, 0.03f);
}

TEST_F(SelectionMouse, ADoubleClickOnTheCurveAddsAPointElseItIsReported) {
    int reported = 0;
    selection.OnDblClick = [&reported](QObject*, TORBDrawItem2*, int) { ++reported; };
    TORBEnvelope2* envelope = selection.AddEnvelope(etPolyline, 0.5f, 0.5f);
    selection.CursorAccepted = true;
    EXPECT_TRUE(selection.DblClick({100, kMiddleRow}));
    EXPECT_EQ(envelope->GetCountNew(), 3);
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(selection.DblClick({100, 20}));
    EXPECT_EQ(reported, 1);
    // Pixel 300 is past the clip's end, so the click is neither handled nor reported.
    EXPECT_FALSE(selection.DblClick({300, 20}));
    EXPECT_EQ(reported, 1);
}

}  // namespace
