// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/TimeConversions.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Pins the results of the time conversion functions with tables of inputs and expected values, one
// loop for each table. Rows do not depend on each other, and the input streamed after a check
// helps to find the row that failed. Results are compared exactly, even where they are doubles, so
// a change in rounding shows up here.
TEST(TimeConversions, TimeTextIsHoursMinutesSecondsAndMilliseconds) {
    const struct {
        double milliseconds;
        const char* with;
        const char* without;
    } cases[] = {
        {3723004, "01:02:03.004", "01:02:03"},  {360000000, "100:00:00.000", "100:00:00"},
        {0, "00:00:00.000", "00:00:00"},        {59999.9, "00:00:59.999", "00:00:59"},
        {86399999, "23:59:59.999", "23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTimeText(c.milliseconds, true), c.with) << c.milliseconds;
        EXPECT_EQ(FormatTimeText(c.milliseconds, false), c.without) << c.milliseconds;
    }
}

// The width is a minimum for the whole text, sign included. -5 is two characters long, so width 3
// adds one zero, in front of the sign; 1234 is longer than width 2 and is not cut.
TEST(TimeConversions, ZeroPaddingGoesInFrontOfEverything) {
    const struct {
        int32_t number, width;
        const char* text;
    } cases[] = {{5, 3, "005"}, {1234, 2, "1234"}, {-5, 3, "0-5"}, {0, 0, "0"}, {7, -1, "7"}, {42, 2, "42"}};
    for (const auto& c : cases) EXPECT_EQ(IntToStrZeroPadded(c.number, c.width), c.text) << c.number;
}

// 39.9 ms at 25 frames a second is 0.9975 of a frame and gives 0. -39.9 gives 0 as well, where
// flooring would give -1. NaN counts as frame 0.
TEST(TimeConversions, FramesAndTimesConvertTowardZero) {
    const struct {
        double milliseconds, frameRate;
        int64_t frame;
    } toFrame[] = {
        {1000, 25, 25}, {39.9, 25, 0},     {40, 25, 1},
        {-39.9, 25, 0}, {1001, 29.97, 29}, {std::numeric_limits<double>::quiet_NaN(), 25, 0},
    };
    for (const auto& c : toFrame)
        EXPECT_EQ(TimeToFrame(c.milliseconds, c.frameRate), c.frame) << c.milliseconds;

    const struct {
        int64_t frame;
        double frameRate, milliseconds;
    } toTime[] = {{25, 25, 1000}, {1, 25, 40}, {0, 29.97, 0}, {3, 30, 100}};
    for (const auto& c : toTime) EXPECT_EQ(FrameToTime(c.frame, c.frameRate), c.milliseconds) << c.frame;
}

// With step 100 and offset 40 the grid points near these rows are 1040 and 1140. 1070 is 30 past
// the first and returns to it; 1085 is 45 past it and 55 short of the next, so it stays.
TEST(TimeConversions, SnapsToTheGridWithinTheOffset) {
    const struct {
        double position, maximum, minimum, step, offset, snapped;
    } cases[] = {
        // Above one step: up to the next grid point, or down to the last.
        {1030, 5000, 0, 100, 40, 1040},
        {1050, 5000, 0, 100, 40, 1040},
        {1070, 5000, 0, 100, 40, 1040},
        {1085, 5000, 0, 100, 40, 1085},
        {1139, 5000, 0, 100, 40, 1140},
        // Below one step: to the nearest whole fraction of the step.
        {92, 5000, 0, 100, 40, 90},
        {89.5, 5000, 0, 100, 40, 90},
        {70, 5000, 0, 100, 40, 70},
        // Clamped before and after.
        {9000, 5000, 0, 100, 40, 5000},
        {-10, 5000, 100, 100, 40, 100},
        // At or below the offset, or without a step: only the bounds apply.
        {40, 5000, 0, 100, 40, 40},
        {20, 5000, 0, 100, 40, 20},
        {-300, 5000, -1000, 100, 40, -300},
        {1030, 5000, 0, 0, 40, 1030},
        {1030, 5000, 0, -100, 40, 1030},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapTimeToFrameGrid(c.position, c.maximum, c.minimum, c.step, c.offset), c.snapped)
            << c.position;
}

}  // namespace
