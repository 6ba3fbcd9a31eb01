// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <climits>
#include <functional>
#include <vector>

#include "timeline/TimeLineTestSupport.h"

using TestSupport::TestTimeLine;

namespace {

// The form is shown, so that resizes reach the control as they would on
// screen.
struct ShownTimeLine : TestTimeLine {
    ShownTimeLine() { form->show(); }

    int Extent() const { return timeline->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
    TORBLineContainer2& Container() const { return *timeline->Container(); }
    QScrollBar& VertBar() const { return *timeline->VertBar(); }
    QScrollBar& HorzBar() const { return *timeline->HorzBar(); }
    // The top as drawn, with the scroll offset already taken off: a line that starts at 140 gives
    // 90 once the rows are scrolled by 50. The index counts groups as well as lines.
    int32_t Top(int globalIndex) const { return Container().GetRow(globalIndex)->DrawRect().top; }
    // Three more lines at the end: the rows then reach 400 pixels.
    void Overflow() const {
        // Without a group a line goes to the end of the top level. Each one adds 60 pixels to the
        // 220 of the rows already there: 220 + 3 * 60 = 400.
        for (int k = 0; k < 3; ++k) Container().AddLine(nullptr);
    }
    void DropOverflow() const {
        // Takes lines off from the end, so it undoes Overflow() only while those three are still
        // the last ones. The count is read again on each pass because it shrinks.
        for (int k = 0; k < 3; ++k) Container().DeleteLine(Container().GetLineCount() - 1);
    }
};

std::vector<QRect> ButtonRects(const TORBTimeLine2& timeline) {
    std::vector<QRect> rects;
    for (int i = 0; i < timeline.ButtonCount(); ++i) rects.push_back(timeline.Button(i)->geometry());
    return rects;
}

// Buttons side by side from 0, as high as the head.
std::vector<QRect> Row(const std::vector<int>& widths, int height) {
    std::vector<QRect> rects;
    int left = 0;
    for (int width : widths) {
        rects.emplace_back(left, 0, width, height);
        left += width;
    }
    return rects;
}

}  // namespace

// Each case starts from a new time line of 600 by 300 with a head of 81 and a ruler 24 high. That
// leaves the ruler 600 - 81 = 519 of width and the container 300 - 24 = 276 of height, from which
// a bar then takes its extent.
TEST(TimeLineLayout, PartsTakeTheirPlacesAroundTheHeadAndTheBars) {
    struct Case {
        const char* what;
        std::function<void(ShownTimeLine&)> act;
        QRect ruler;  // null without a ruler
        QRect container;
        // The head width is divided by the number of buttons, rounded down, and the last button
        // gets the rest: 81 over four is 20, 20, 20 and 21, and 74 over three is 24, 24 and 26.
        std::vector<QRect> buttons;
        QRect vertBar;  // null when hidden
        QRect horzBar;
    };
    const int e = ShownTimeLine().Extent();
    const Case cases[] = {
        {"as built",
         [](ShownTimeLine&) {},
         {81, 0, 519, 24},
         {0, 24, 600, 276},
         Row({27, 27, 27}, 24),
         {},
         {}},
        {"a head of 74 leaves the rest to the last button",
         [](ShownTimeLine& t) { t.timeline->SetHeadWidth(74); },
         {74, 0, 526, 24},
         {0, 24, 600, 276},
         Row({24, 24, 26}, 24),
         {},
         {}},
        {"four buttons on 81",
         [](ShownTimeLine& t) { t.timeline->SetButtonCount(4); },
         {81, 0, 519, 24},
         {0, 24, 600, 276},
         Row({20, 20, 20, 21}, 24),
         {},
         {}},
        {"without a ruler the head is a third of its width high",
         [](ShownTimeLine& t) { t.timeline->SetScale(nullptr); },
         {},
         {0, 27, 600, 273},
         Row({27, 27, 27}, 27),
         {},
         {}},
        {"the vertical bar narrows the container and the ruler",
         [](ShownTimeLine& t) { t.timeline->SetShowVScrol(svAlways); },
         {81, 0, 519 - e, 24},
         {0, 24, 600 - e, 276},
         Row({27, 27, 27}, 24),
         {600 - e, -1, e, 300},
         {}},
        {"the horizontal bar lowers the container",
         [](ShownTimeLine& t) { t.timeline->SetShowHScrol(svAlways); },
         {81, 0, 519, 24},
         {0, 24, 600, 276 - e},
         Row({27, 27, 27}, 24),
         {},
         {0, 300 - e, 600, e}},
        {"both bars leave the corner between them",
         [](ShownTimeLine& t) {
             // Each bar is shortened by the other's extent: the horizontal one ends at 600 - e and
             // the vertical one is 300 - e high, so neither covers the corner.
             t.timeline->SetShowHScrol(svAlways);
             t.timeline->SetShowVScrol(svAlways);
         },
         {81, 0, 519 - e, 24},
         {0, 24, 600 - e, 276 - e},
         Row({27, 27, 27}, 24),
         {600 - e, -1, e, 300 - e},
         {0, 300 - e, 600 - e, e}},
        {"a resize lays the parts out again",
         [](ShownTimeLine& t) {
             // The bar is on before the resize, so the new size has to move it too: to 500 - e,
             // with a height of 200.
             t.timeline->SetShowVScrol(svAlways);
             t.timeline->resize(500, 200);
         },
         {81, 0, 419 - e, 24},
         {0, 24, 500 - e, 176},
         Row({27, 27, 27}, 24),
         {500 - e, -1, e, 200},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownTimeLine t;
        c.act(t);
        if (c.ruler.isNull()) {
            EXPECT_EQ(t.timeline->Scale(), nullptr);
        } else {
            EXPECT_EQ(t.ruler->geometry(), c.ruler);
        }
        EXPECT_EQ(t.Container().geometry(), c.container);
        EXPECT_EQ(ButtonRects(*t.timeline), c.buttons);
        EXPECT_EQ(t.VertBar().isHidden(), c.vertBar.isNull());
        if (!c.vertBar.isNull()) {
            EXPECT_EQ(t.VertBar().geometry(), c.vertBar);
        }
        EXPECT_EQ(t.HorzBar().isHidden(), c.horzBar.isNull());
        if (!c.horzBar.isNull()) {
            EXPECT_EQ(t.HorzBar().geometry(), c.horzBar);
        }
    }
}

// The expected figures follow from the view's length within the range. For 200 to 400 in 0 to 1000
// the page is 20, the percentage in view, the step is 200 / 20 = 10 and the maximum is 1000 - 200
// - 20 = 780.
TEST(TimeLineLayout, TheHorizontalBarFollowsTheRulersView) {
    struct Case {
        const char* what;
        TORBTLScrollVisible show;
        int64_t minPos;
        int64_t maxPos;
        int64_t start;
        int64_t end;
        bool shown;
        // Goes no lower than 0, as when the whole range is in view, and no higher than INT_MAX,
        // the largest value a QScrollBar can hold.
        int maximum;
        int page;
        // A twentieth of the view, but at least 1: a view of 10 gives 10 / 20 = 0, which would
        // leave the bar's arrows without effect.
        int step;
        int value;
    };
    constexpr int64_t kHuge = INT64_MAX;
    const Case cases[] = {
        {"auto hides it over the whole range", svAuto, 0, 1000, 0, 1000, false, 0, 0, 0, 0},
        {"auto shows it over a part", svAuto, 0, 1000, 200, 400, true, 780, 20, 10, 200},
        {"the step is at least 1", svAuto, 0, 1000, 200, 210, true, 989, 1, 1, 200},
        {"the bar counts from the range's start", svAuto, 100, 1100, 100, 300, true, 780, 20, 10, 0},
        {"a huge range fits the bar", svAuto, 0, kHuge, 0, kHuge / 2, true, INT_MAX, 50, INT_MAX, 0},
        {"always shows it over the whole range", svAlways, 0, 1000, 0, 1000, true, 0, 100, 50, 0},
        {"hide never shows it", svHide, 0, 1000, 200, 400, false, 0, 0, 0, 0},
        {"auto hides it over an empty range", svAuto, 0, 0, 0, 0, false, 0, 0, 0, 0},
        {"always gives an empty range a bar that cannot move", svAlways, 0, 0, 0, 0, true, 0, 100, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownTimeLine t;
        t.timeline->SetShowHScrol(c.show);
        t.ruler->SetMaxPos(c.maxPos);
        t.ruler->SetMinPos(c.minPos);
        t.ruler->SetViewRange(c.start, c.end);
        QScrollBar& bar = t.HorzBar();
        EXPECT_EQ(bar.isHidden(), !c.shown);
        EXPECT_EQ(t.Container().height(), 276 - (c.shown ? t.Extent() : 0));
        if (!c.shown) continue;
        EXPECT_EQ(bar.minimum(), 0);
        EXPECT_EQ(bar.maximum(), c.maximum);
        EXPECT_EQ(bar.pageStep(), c.page);
        EXPECT_EQ(bar.singleStep(), c.step);
        EXPECT_EQ(bar.value(), c.value);
        // Moving the bar scrolls the ruler, except where the bar shows all.
        bar.setValue(bar.maximum());
        // The bar counts from 0 and the ruler from minPos: a bar at 780 over a range from 100
        // starts the view at 880. With a page of 100 the maximum is 0, so the bar had nowhere to
        // go and the view stays.
        EXPECT_EQ(t.ruler->StartView(), c.page == 100 ? c.start : c.minPos + c.maximum);
    }
}

TEST(TimeLineLayout, TheHorizontalBarScrollsTheRulerByItsMoves) {
    ShownTimeLine t;
    t.ruler->SetViewRange(200, 400);
    QScrollBar& bar = t.HorzBar();
    // The moves go forward, a little back and to both ends, and the view keeps its length of 200.
    // At 780 it ends at 980 and not at 1000, because the bar's maximum leaves out the page of 20
    // as well.
    const std::pair<int, std::pair<int64_t, int64_t>> steps[] = {
        {250, {250, 450}}, {240, {240, 440}}, {0, {0, 200}}, {780, {780, 980}}};
    for (const auto& [position, view] : steps) {
        SCOPED_TRACE(position);
        bar.setValue(position);
        EXPECT_EQ(t.ruler->StartView(), view.first);
        EXPECT_EQ(t.ruler->EndView(), view.second);
        EXPECT_EQ(bar.value(), position);
    }
}

TEST(TimeLineLayout, TheVerticalBarFollowsTheRows) {
    struct Case {
        const char* what;
        TORBTLScrollVisible show;
        bool overflow;
        bool shown;
        // The height out of sight: 400 - 276 = 124, or 0 while the rows fit.
        int maximum;
        // The container's height as a percentage of the rows' height: 276 of 400 is 69. It may
        // pass 100, as 276 over 220 gives 125.
        int page;
    };
    // 276 pixels show 220 of rows, or 276 of 400 with the overflow.
    const Case cases[] = {
        {"auto hides it while the rows fit", svAuto, false, false, 0, 0},
        {"auto shows it for rows beyond the bottom", svAuto, true, true, 124, 69},
        {"always shows it while the rows fit", svAlways, false, true, 0, 125},
        {"always shows it for rows beyond the bottom", svAlways, true, true, 124, 69},
        {"hide never shows it", svHide, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownTimeLine t;
        t.timeline->SetShowVScrol(c.show);
        if (c.overflow) t.Overflow();
        QScrollBar& bar = t.VertBar();
        EXPECT_EQ(bar.isHidden(), !c.shown);
        EXPECT_EQ(t.Container().width(), 600 - (c.shown ? t.Extent() : 0));
        if (!c.shown) continue;
        EXPECT_EQ(bar.minimum(), 0);
        EXPECT_EQ(bar.maximum(), c.maximum);
        EXPECT_EQ(bar.pageStep(), c.page);
        EXPECT_EQ(bar.singleStep(), 6);
        EXPECT_EQ(bar.value(), 0);
    }
}

TEST(TimeLineLayout, RowsScrolledUnderAVanishingBarComeBackDown) {
    struct Case {
        const char* what;
        std::function<void(ShownTimeLine&)> act;
        bool shownAfter;
    };
    const Case cases[] = {
        {"auto, when the rows fit again", [](ShownTimeLine& t) { t.DropOverflow(); }, false},
        {"hide, although they still overflow", [](ShownTimeLine& t) { t.timeline->SetShowVScrol(svHide); },
         false},
        {"hide, and more rows leave the bar hidden",
         [](ShownTimeLine& t) {
             t.timeline->SetShowVScrol(svHide);
             t.Overflow();
         },
         false},
        {"auto, a bar that stays keeps the rows where they are",
         [](ShownTimeLine& t) { t.Container().AddLine(nullptr); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownTimeLine t;
        t.Overflow();
        t.VertBar().setValue(50);
        // Rows 0 to 2 are fixed; the third line starts at 140 unscrolled.
        ASSERT_EQ(t.Top(3), 90);
        c.act(t);
        EXPECT_EQ(t.VertBar().isHidden(), !c.shownAfter);
        EXPECT_EQ(t.Top(0), 0);
        EXPECT_EQ(t.Top(2), 80);
        EXPECT_EQ(t.Top(3), c.shownAfter ? 90 : 140);
        // The container and the bar each hold the offset, and the two must agree.
        EXPECT_EQ(t.Container().ScrollPos, c.shownAfter ? 50 : 0);
        EXPECT_EQ(t.VertBar().value(), c.shownAfter ? 50 : 0);
    }
}

TEST(TimeLineLayout, ABarOverRowsThatAllWentReturnsToTheTop) {
    ShownTimeLine t;
    t.Overflow();
    t.VertBar().setValue(50);
    t.Container().Clear();
    // The next refresh finds only the fixed row.
    t.Container().AddLine(nullptr);
    EXPECT_TRUE(t.VertBar().isHidden());
    EXPECT_EQ(t.VertBar().value(), 0);
    EXPECT_EQ(t.Container().ScrollPos, 0);
    EXPECT_EQ(t.Container().width(), 600);
    EXPECT_EQ(t.Top(0), 0);
}

// Inside an update the bar is left as it is, even when SetVScrolParameter() is called directly.
// Closing the update brings it up to date with the rows in one go: 400 - 276 = 124.
TEST(TimeLineLayout, TheBarWaitsForTheContainersUpdateToClose) {
    ShownTimeLine t;
    t.Container().BeginUpdate();
    t.Overflow();
    t.timeline->SetVScrolParameter();
    EXPECT_TRUE(t.VertBar().isHidden());
    t.Container().EndUpdate();
    EXPECT_FALSE(t.VertBar().isHidden());
    EXPECT_EQ(t.VertBar().maximum(), 124);
}

TEST(TimeLineLayout, AResizeInsideAnUpdateRedrawsTheContainer) {
    ShownTimeLine t;
    t.Container().BeginUpdate();
    t.timeline->resize(500, 200);
    // The size is checked before EndUpdate(), so a redraw made on closing cannot account for it.
    // The rows, 220 high, no longer fit in 176, yet the width is the full 500, because the
    // vertical bar waits for the update to close.
    EXPECT_EQ(t.Container().BackBuffer().size(), QSize(500, 176));
    t.Container().EndUpdate();
}

TEST(TimeLineLayout, AnAlwaysBarOverNothingInNoRoomKeepsStill) {
    ShownTimeLine t;
    t.timeline->SetShowVScrol(svAlways);
    t.Container().Clear();
    // The ruler takes all the height: the container has none.
    t.timeline->resize(600, 24);
    ASSERT_EQ(t.Container().height(), 0);
    // With no rows and no height, the percentage in view has nothing to divide by. The bar must
    // still be shown, as svAlways asks, and have nowhere to move.
    t.timeline->SetVScrolParameter();
    EXPECT_FALSE(t.VertBar().isHidden());
    EXPECT_EQ(t.VertBar().maximum(), 0);
    EXPECT_EQ(t.VertBar().value(), 0);
}
