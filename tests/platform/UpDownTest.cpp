// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/UpDown.h"

#include <gtest/gtest.h>
#include <QToolButton>
#include <climits>
#include <string>

namespace {

// An up-down that logs its callbacks in order: "c<position>" for a change,
// "up" and "down" for the clicks.
struct Logged {
    // The callbacks capture this, so a Logged must stay where it was built; a copy's callbacks
    // would still write to the first object.
    Logged() {
        upDown.OnChange = [this] { log += "c" + std::to_string(upDown.Position()) + " "; };
        upDown.OnUpClick = [this] { log += "up "; };
        upDown.OnDownClick = [this] { log += "down "; };
    }
    Skin::UpDown upDown;
    std::string log;
};

TEST(UpDown, PositionStaysWithinTheBounds) {
    // Positions arrive as 64 bits and must be clamped before narrowing: INT32_MAX + 1 cut to 32
    // bits would wrap to INT32_MIN instead of staying at the maximum.
    const struct {
        const char* what;
        int32_t min;
        int32_t max;
        int64_t position;
        int32_t kept;
    } cases[] = {
        {"inside", 0, 10, 7, 7},
        {"below", 5, 10, 2, 5},
        {"above", 0, 10, 12, 10},
        {"past 32 bits", 0, INT32_MAX, int64_t{INT32_MAX} + 1, INT32_MAX},
        {"below 32 bits", INT32_MIN, 0, int64_t{INT32_MIN} - 1, INT32_MIN},
    };
    for (const auto& c : cases) {
        Skin::UpDown upDown;
        upDown.SetMin(c.min);
        upDown.SetMax(c.max);
        // The bounds are set first because the position is clamped against those in force.
        upDown.SetPosition(c.position);
        EXPECT_EQ(upDown.Position(), c.kept) << c.what;
    }
}

TEST(UpDown, BoundsClampThePositionAndNeverCross) {
    Logged l;
    l.upDown.SetMax(10);
    l.upDown.SetPosition(8);
    l.upDown.SetMax(6);
    EXPECT_EQ(l.log, "c8 c6 ") << "a change by a bound is a change too";
    // The new minimum of 9 lies above the maximum of 6, so it pushes the maximum and the position
    // up to 9. SetMax(3) then pulls the minimum and the position down in the same way.
    l.upDown.SetMin(9);
    EXPECT_EQ(l.upDown.Max(), 9);
    EXPECT_EQ(l.upDown.Position(), 9);
    l.upDown.SetMax(3);
    EXPECT_EQ(l.upDown.Min(), 3);
    EXPECT_EQ(l.upDown.Position(), 3);
}

TEST(UpDown, AChangeIsReportedOnlyWhenThePositionMoves) {
    Logged l;
    l.upDown.SetPosition(4);
    l.upDown.SetPosition(4);
    // The request for -3 is held at the lower bound 0; moving from 4 to 0 is still a change and is
    // logged with the kept value.
    l.upDown.SetPosition(-3);
    EXPECT_EQ(l.log, "c4 c0 ");
}

TEST(UpDown, ClicksStepThePositionThenReportTheirButton) {
    Logged l;
    l.upDown.SetMax(1);
    // With a maximum of 1, the first click logs the change before the button, and the second logs
    // the button alone.
    l.upDown.UpButton()->click();
    l.upDown.UpButton()->click();
    l.upDown.DownButton()->click();
    EXPECT_EQ(l.log, "c1 up up c0 down ") << "at the top a click changes nothing";
}

TEST(UpDown, TakesNoFocusAndSplitsItsHeight) {
    Skin::UpDown upDown;
    // The height is odd on purpose: 21 splits into 10 for the up button and 11 for the down
    // button, leaving no uncovered row.
    upDown.resize(16, 21);
    upDown.show();
    for (const QWidget* widget : {static_cast<QWidget*>(&upDown), static_cast<QWidget*>(upDown.UpButton()),
                                  static_cast<QWidget*>(upDown.DownButton())})
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(upDown.UpButton()->geometry(), QRect(0, 0, 16, 10));
    EXPECT_EQ(upDown.DownButton()->geometry(), QRect(0, 10, 16, 11));
    EXPECT_EQ(upDown.UpButton()->arrowType(), Qt::UpArrow);
    EXPECT_EQ(upDown.DownButton()->arrowType(), Qt::DownArrow);
}

}  // namespace
