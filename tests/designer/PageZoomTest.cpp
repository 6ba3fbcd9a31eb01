// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PageZoom.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace {

// Steps are compared by index: 0 is "Auto", 1 is 40 % and 10 is 300 %. Zooming in or out starts
// from the nearest step, so 0.7, which snaps to index 2, goes in to 3 and out to 1. A zoom beyond
// either end snaps to that end and has no further step in that direction.
TEST(PageZoom, NearestStepAndTheNextOneInOrOut) {
    const struct {
        double zoom;
        int32_t nearest;
        std::optional<int32_t> in, out;
    } rows[] = {
        {0.7, 2, 3, 1},  // the float 0.6 lies nearer than the float 0.8
        {1.0, 4, 5, 3},
        {0.4, 1, 2, std::nullopt},   // 40 % is the smallest
        {3.0, 10, std::nullopt, 9},  // 300 % is the largest
        {5.0, 10, std::nullopt, 9},
        {0.1, 1, 2, std::nullopt},
        {-1.0, 0, std::nullopt, std::nullopt},  // "Auto"
        {-3.0, 0, std::nullopt, std::nullopt},  // damaged settings mean "Auto"
        {2.25, 8, 9, 7},                        // a tie between 2.0 and 2.5 takes the smaller index
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NearestZoomStep(row.zoom), row.nearest) << row.zoom;
        EXPECT_EQ(ZoomInStep(row.zoom), row.in) << row.zoom;
        EXPECT_EQ(ZoomOutStep(row.zoom), row.out) << row.zoom;
    }
    // Looks index 3 up in the table itself, which ties the indexes above to a real zoom factor.
    EXPECT_FLOAT_EQ(PageZoomSteps[*ZoomInStep(0.7)], 0.8f);
}

// The bar's maximum is the zoomed page plus 80 pixels of margins, cut to whole pixels, and scroll
// runs from -1 to 1 over the part that does not fit. For page 576 at zoom 2.0 in 500 the maximum
// is 1152 + 80 = 1232 and the overflow 732, so scroll -0.5 gives position 732 * 0.25 = 183.
TEST(PageZoom, ScrollBarFollowsTheScrollPosition) {
    const struct {
        int32_t page;
        double zoom;
        int32_t control;
        float scroll;
        PageScrollBar bar;
    } rows[] = {
        {720, 1.0, 700, 0.0f, {true, 800, 700, 50}},
        {720, 1.0, 700, 1.0f, {true, 800, 700, 100}},
        {720, 1.0, 700, -1.0f, {true, 800, 700, 0}},
        {576, 2.0, 500, -0.5f, {true, 1232, 500, 183}},
        {720, 1.0, 900, 0.5f, {false}},   // fits with its margins
        {720, 1.0, 800, 0.5f, {false}},   // extent 800 is not above 800
        {576, 1.2, 771, 0.5f, {false}},   // 771.2 in 771: its maximum would be its page size
        {720, -1.0, 300, 0.5f, {false}},  // fitted
        {720, -3.0, 300, 0.5f, {false}},
    };
    for (const auto& row : rows) {
        const PageScrollBar bar = PageScrollBarFor(row.page, row.zoom, row.control, row.scroll);
        EXPECT_EQ(bar.enabled, row.bar.enabled) << row.page << " at " << row.zoom << " in " << row.control;
        // For a disabled bar only the flag counts; those rows give no other values to compare.
        if (!row.bar.enabled) continue;
        EXPECT_EQ(bar.maximum, row.bar.maximum) << row.page << " at " << row.zoom;
        EXPECT_EQ(bar.pageSize, row.bar.pageSize) << row.page << " at " << row.zoom;
        EXPECT_EQ(bar.position, row.bar.position) << row.page << " at " << row.zoom;
    }
}

// The centre is in unzoomed page pixels: half the page plus scroll times half the overflow,
// divided by the zoom. The fourth row gives 288 - 0.5 * (732 / 2) / 2.0 = 196.5. The last row
// still moves by its overflow of 0.2 pixels, although its scroll bar is disabled.
TEST(PageZoom, CentreMovesAcrossTheOverflow) {
    const struct {
        int32_t page;
        double zoom;
        int32_t control;
        float scroll;
        double center;
    } rows[] = {
        {720, 1.0, 700, 0.0f, 360},
        {720, 1.0, 700, 1.0f, 410},
        {720, 1.0, 700, -1.0f, 310},
        {576, 2.0, 500, -0.5f, 196.5},
        {721, 1.0, 900, 1.0f, 360},  // fits: the middle, cut toward zero
        {576, 1.2, 771, 0.5f, 288 + 0.5 * (691.2 - 691) / 2.4},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(PageViewCenter(row.page, row.zoom, row.control, row.scroll), row.center, 1e-6)
            << row.page << " at " << row.zoom << " in " << row.control << ", " << row.scroll;
}

// ScrollFromBar turns a bar position back into a scroll value: 50 within 800 - 700 is the middle,
// 0. If the maximum does not exceed the page size there is no range to divide by, and the result
// is empty.
TEST(PageZoom, ABarWithNothingToScrollLeavesThePageAlone) {
    const struct {
        int32_t position, maximum, pageSize;
        std::optional<float> scroll;
    } rows[] = {
        {50, 800, 700, 0.0f},        {100, 800, 700, 1.0f},       {0, 800, 700, -1.0f},
        {0, 771, 771, std::nullopt}, {3, 700, 800, std::nullopt},
    };
    for (const auto& row : rows) {
        const auto scroll = ScrollFromBar(row.position, row.maximum, row.pageSize);
        EXPECT_EQ(scroll, row.scroll) << row.position << " of " << row.maximum << " - " << row.pageSize;
    }
}

// The zoom is the smaller of the two ratios left after 80 pixels of margins come off each
// dimension: 1520 x 656 leaves 1440 x 576, the ratios are 2 and 1, so the zoom is 1. Counting a
// negative rest as one pixel keeps the zoom above zero.
TEST(PageZoom, FittingKeepsTheMarginsAndTheProportions) {
    const struct {
        int32_t width, height, controlWidth, controlHeight;
        double zoom;
    } rows[] = {
        {720, 576, 800, 656, 1.0},      // exactly the page plus margins
        {720, 576, 1520, 656, 1.0},     // height decides
        {720, 576, 440, 2000, 0.5},     // width decides
        {720, 576, 60, 60, 1.0 / 720},  // nothing left inside the margins: one pixel
        {0, 576, 800, 600, 1.0},        // no page
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(FitZoom(row.width, row.height, row.controlWidth, row.controlHeight), row.zoom)
            << row.width << "x" << row.height << " in " << row.controlWidth << "x" << row.controlHeight;
}

}  // namespace
