// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineColors.h"

#include <gtest/gtest.h>

#include "timeline/TimelineDrawing.h"

namespace {

using namespace Platform;

// The base colours stay system colours such as clBtnFace, while the shades derived from them go
// through ChangeColor and come out as resolved channel values. A default that was stored without
// that step would still look right on screen but would fail here.
TEST(TimelineColors, SetsStartWithTheirShadesWorkedOut) {
    const TORBTLColors2 colors;
    EXPECT_EQ(colors.Selection.ColorBack, clBtnFace);
    EXPECT_EQ(colors.Selection.ColorSelected, ChangeColor(clBtnFace, 30));
    EXPECT_EQ(colors.Line.ColorSelected, ChangeColor(clBtnFace, 90));
    EXPECT_EQ(colors.Line.ColorBackEnd, ChangeColor(clBtnFace, 30));
    EXPECT_EQ(colors.Line.ColorDisabled, clBtnFace);
    EXPECT_EQ(colors.GroupLine.ColorImageBack, ChangeColor(clBtnFace, 90));
    EXPECT_EQ(colors.GroupLine.ColorImage, clBtnShadow);
    EXPECT_EQ(colors.AudioSelection.ColorWaveForm, cl3DDkShadow);
    EXPECT_EQ(colors.Envelope.ColorPointDisabled, clBtnShadow);
    EXPECT_EQ(colors.ScrollBar.BackColor(), clWindow);
    EXPECT_EQ(colors.Button.DownBorderColor(), cl3DDkShadow);
    for (const TColor shade :
         {colors.Selection.ColorSelected, colors.Line.ColorSelected, colors.Line.ColorBack})
        EXPECT_GE(shade, 0) << "a shade is a plain colour, never a system one";
}

TEST(TimelineColors, ButtonAndScrollSetsTellOfEachRealChange) {
    TORBButtonColor2 button;
    TORBScrollColor2 scroll;
    button.SetFaceColor(RGB(1, 2, 3));  // harmless without a listener
    EXPECT_EQ(button.FaceColor(), RGB(1, 2, 3));

    // One counter serves both sets. The total of 2 is one change from the button and one from the
    // scroll set.
    int changes = 0;
    button.OnChange = [&] { ++changes; };
    scroll.OnChange = [&] { ++changes; };
    // This value was already stored before the listener was connected, so the setter has to
    // compare before it reports.
    button.SetFaceColor(RGB(1, 2, 3));
    EXPECT_EQ(changes, 0) << "an equal value is no change";
    button.SetEndDownFaceColor(clMaroon);
    // The scroll set starts at clWindow, so the first clWhite is a change and the second, being
    // equal, is not.
    scroll.SetBackColor(clWhite);
    scroll.SetBackColor(clWhite);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(button.EndDownFaceColor(), clMaroon);
    EXPECT_EQ(scroll.BackColor(), clWhite);
}

}  // namespace
