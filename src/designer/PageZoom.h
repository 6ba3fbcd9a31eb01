// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The zoom and scroll rules of the page canvas. Pure functions; any thread.

// The zoom box's steps: "Auto" (-1), then 40 % to 300 %, ended by 0. Single
// precision on purpose: 0.7 lies nearer to the float 0.6 than to the float 0.8.
inline constexpr std::array<float, 12> PageZoomSteps = {-1.0f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f,
                                                        1.4f,  1.6f, 2.0f, 2.5f, 3.0f, 0.0f};
// Control pixels kept free around the page on each side when it overflows
// the canvas or is fitted into it.
inline constexpr int32_t kPageViewMargin = 40;

// The index of the step nearest to zoom; of two equally near, the first.
// Any negative zoom finds "Auto".
int32_t NearestZoomStep(double zoom);
// The step that zooming in or out from zoom reaches; none at 300 % (in),
// at 40 % (out), or while the page is fitted.
std::optional<int32_t> ZoomInStep(double zoom);
std::optional<int32_t> ZoomOutStep(double zoom);

// The page pixel shown at the canvas's centre on one axis: the page's middle
// while the page fits with its margins, else moved across the overflow by the
// scroll position (-1 to 1).
double PageViewCenter(int32_t pageSize, double zoom, int32_t controlSize, float scroll);

// The largest zoom that shows the whole page inside the control less the
// margin on every side; a control smaller than its margins keeps one pixel.
double FitZoom(int32_t pageWidth, int32_t pageHeight, int32_t controlWidth, int32_t controlHeight);

// One scroll bar in the terms of the rule: range 0 to maximum, of which
// pageSize is visible, position its left (top) end.
struct PageScrollBar {
    bool enabled = false;
    int32_t maximum = 0;
    int32_t pageSize = 0;
    int32_t position = 0;
};

// The bar of one axis. Disabled while the page is fitted, while it is not
// wider than the control, and while its maximum would not exceed its page
// size (nothing to scroll); a disabled bar's other fields mean nothing.
PageScrollBar PageScrollBarFor(int32_t pageSize, double zoom, int32_t controlSize, float scroll);
// The page's scroll position (-1 to 1) for a bar position; none when the bar
// has nothing to scroll, so the page keeps its own.
std::optional<float> ScrollFromBar(int32_t position, int32_t maximum, int32_t pageSize);
