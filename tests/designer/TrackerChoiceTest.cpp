// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/TrackerChoice.h"

#include <gtest/gtest.h>

#include "designer/CanvasTestPage.h"

namespace {

using Box = std::array<double, 4>;

// Checks which tracker ChooseTracker picks for the page's current selection, and with which box
// and arguments. A test selects layers of the fixture's page, calls ChooseTracker on that page and
// compares the result. The meaning of the four box numbers depends on the kind: the fixed-aspect
// and fixed-size kinds hold left, top, width and height, while a plain rectangle holds two
// corners. Tests change the fixture's layers in place, so the order of steps within a test
// matters.
class TrackerChoiceTest : public DesignerTest::CanvasPageFixture {};

TEST_F(TrackerChoiceTest, EachContentGetsItsTracker) {
    const struct {
        const char* what;
        Evo::TEvoLayer* layer;
        TrackerKind kind;
        Box box;
    } rows[] = {
        {"rectangle", fRectLayer, TrackerKind::Rectangle, {100, 100, 200, 160}},
        {"line, corners as stored", fLineLayer, TrackerKind::Line, {300, 50, 250, 120}},
        {"ellipse keeping its aspect", fEllipseLayer, TrackerKind::FixedAspectRectangle, {400, 300, 80, 40}},
        {"pie", fPieLayer, TrackerKind::Pie, {50, 300, 150, 400}},
        {"sector", fSectorLayer, TrackerKind::Sector, {200, 300, 300, 380}},
        {"text layer", fTextLayer, TrackerKind::RotatableText, {500, 60, 650, 100}},
        {"text button", fTextButtonLayer, TrackerKind::Text, {100, 450, 260, 490}},
        {"image button, a picture keeps its aspect",
         fImageButtonLayer,
         TrackerKind::FixedAspectRectangle,
         {400, 440, 120, 80}},
    };
    for (const auto& row : rows) {
        Select({row.layer});
        const TrackerChoice choice = ChooseTracker(*fPage);
        EXPECT_EQ(choice.kind, row.kind) << row.what;
        EXPECT_EQ(choice.box, row.box) << row.what;
    }
    // The same button now changes both kind and box form: left 400, top 440, width 120 and height
    // 80 become the corners 400, 440 and 520, 520.
    fImage->fRect->save_aspect = false;
    Select({fImageButtonLayer});
    EXPECT_EQ(ChooseTracker(*fPage).box, (Box{400, 440, 520, 520})) << "a picture that may stretch";
    EXPECT_EQ(ChooseTracker(*fPage).kind, TrackerKind::Rectangle);
}

TEST_F(TrackerChoiceTest, ArgumentsBesideTheBox) {
    Select({fSectorLayer});
    TrackerChoice choice = ChooseTracker(*fPage);
    // Box only serves to compare the three numbers at once; the last 0 is padding on both sides.
    EXPECT_EQ((Box{choice.startAngle, choice.sweepAngle, choice.ratio, 0}), (Box{30, 200, 0.25, 0}));
    Select({fPieLayer});
    choice = ChooseTracker(*fPage);
    EXPECT_EQ((Box{choice.startAngle, choice.sweepAngle, choice.ratio, 0}), (Box{45, 270, 0, 0}));

    Select({fTextLayer});
    choice = ChooseTracker(*fPage);
    EXPECT_EQ(choice.angle, 15);
    EXPECT_EQ(choice.text, "Title");
    EXPECT_EQ(choice.fontFace, "Liberation Sans");
    EXPECT_EQ(choice.fontSize, 30);
    EXPECT_EQ(choice.flags, 0x213) << "bold, italic, centred, at the bottom";
    EXPECT_EQ(choice.color, 0x0000FF);
    Select({fTextButtonLayer});
    choice = ChooseTracker(*fPage);
    EXPECT_EQ(choice.text, "Play");
    EXPECT_EQ(choice.angle, 0) << "a button's text does not turn";
}

TEST_F(TrackerChoiceTest, NoTrackerOrOneThatOnlyMoves) {
    Select({});
    EXPECT_EQ(ChooseTracker(*fPage).kind, TrackerKind::None) << "nothing selected";
    Select({fPage->fBackground.Get()});
    EXPECT_EQ(ChooseTracker(*fPage).kind, TrackerKind::None) << "the background";
    // One background in the selection is enough to refuse a tracker, even beside a layer that
    // would get one alone.
    Select({fRectLayer, fPage->fBackground.Get()});
    EXPECT_EQ(ChooseTracker(*fPage).kind, TrackerKind::None) << "the background among others";
    fRectLayer->fEnabled = false;
    Select({fRectLayer});
    EXPECT_EQ(ChooseTracker(*fPage).kind, TrackerKind::None) << "a hidden layer";

    // The rectangle layer is still hidden from the step above, yet it counts here. The bounds run
    // from 100 to 520 across and from 50 to 520 down, giving 420 × 470; without the hidden layer
    // the left edge would be the line's 250.
    Select({fRectLayer, fLineLayer, fImageButtonLayer});
    const TrackerChoice choice = ChooseTracker(*fPage);
    EXPECT_EQ(choice.kind, TrackerKind::FixedSizeRectangle) << "three layers, hidden or not";
    EXPECT_EQ(choice.box, (Box{100, 50, 420, 470})) << "left, top, width and height of their bounds";
}

}  // namespace
