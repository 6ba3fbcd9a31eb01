// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <vector>

#include "timeline/LineContainerTestSupport.h"

using namespace TestSupport;

TEST(LineContainerIndexes, TheSchemesConvertIntoEachOther) {
    struct Case {
        const char* shape;
        int lines;
        int groups;
        std::vector<int> drawToGlobal;   // draw index 0, 1, 2, 3
        std::vector<int> lineToGlobal;   // line index 0, 1, 2, 3
        std::vector<int> globalToLine;   // global index 0, 1, 2, 3
        std::vector<int> groupToGlobal;  // group index 0, 1
    };
    const Case cases[] = {
        {"", 0, 0, {0, 0, 0, 0}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1}},
        {"G L L T", 3, 1, {0, 3, 4, 4}, {1, 2, 3, -1}, {-1, 0, 1, 2}, {0, -1}},
        {"G G", 0, 2, {0, 1, 2, 2}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {0, 1}},
        {"G L T G L", 3, 2, {0, 2, 3, 5}, {1, 2, 4, -1}, {-1, 0, 1, -1}, {0, 3}},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, c.shape);
        ASSERT_EQ(test.Shape(), c.shape);
        EXPECT_TRUE(container.CheckConsistency()) << c.shape;
        EXPECT_EQ(container.GetLineCount(), c.lines) << c.shape;
        EXPECT_EQ(container.GetGroupCount(), c.groups) << c.shape;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(container.DrawIndexToGlobalIndex(i), c.drawToGlobal[i]) << c.shape << " draw " << i;
            EXPECT_EQ(container.LineIndexToGlobalIndex(i), c.lineToGlobal[i]) << c.shape << " line " << i;
            EXPECT_EQ(container.GlobalIndexToLineIndex(i), c.globalToLine[i]) << c.shape << " global " << i;
            const int line = c.lineToGlobal[i];
            EXPECT_EQ(container.GetLine(i), line < 0 ? nullptr : container.GetRow(line)) << c.shape;
        }
        for (int g = 0; g < 2; ++g) {
            EXPECT_EQ(container.GroupIndexToGlobalIndex(g), c.groupToGlobal[g]) << c.shape << " group " << g;
            if (c.groupToGlobal[g] >= 0) {
                EXPECT_EQ(container.GlobalIndexToGroupIndex(c.groupToGlobal[g]), g);
            }
        }
    }
}

TEST(LineContainerIndexes, TheWorkedExampleOfOneGroupAndATopLevelLine) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "G L L T");
    EXPECT_EQ(container.DrawIndexToGlobalIndex(1), 3);
    EXPECT_EQ(container.LineIndexToGlobalIndex(2), 3);
    EXPECT_EQ(container.IndexInGroupToGlobalIndex(container.GetGroup(0), 7), 3);
    EXPECT_EQ(container.DrawIndexToGlobalIndex(5), 4);
    container.SetFixedLines(1);
    EXPECT_EQ(container.FixedCount, 3);
    EXPECT_EQ(container.GetFixedLines(), 1);
}
