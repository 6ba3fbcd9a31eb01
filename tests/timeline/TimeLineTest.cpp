// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "timeline/TimeLineTestSupport.h"

using TestSupport::TestTimeLine;

// Pins the shape of the shared fixture, six rows with two groups of which the second is collapsed,
// so that tests which count on those numbers start from a checked state.
TEST(TimeLineTest, TheFixtureHoldsItsRowsInTheirIndexes) {
    TestTimeLine t;
    TORBLineContainer2& container = *t.timeline->Container();
    EXPECT_TRUE(container.CheckConsistency());
    EXPECT_EQ(container.GetRowCount(), 6);
    EXPECT_EQ(container.GetGroupCount(), 2);
    EXPECT_EQ(t.Line(1)->GetSelectionCount(), 3);
    EXPECT_FALSE(t.Group(1)->Expanded);
    EXPECT_TRUE(container.isEnabled());
}
