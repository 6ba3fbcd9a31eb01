// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PageZoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Converts between zoom factors, scroll positions and scroll bar values without keeping state.
// Stepping finds the nearest entry of PageZoomSteps, whose closing 0 ends the search, and moves
// one place along. A scroll position from -1 to 1 is mapped to the bar by PageScrollBarFor, back
// by ScrollFromBar, and to a page pixel by PageViewCenter.
int32_t NearestZoomStep(double zoom) {
    int32_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; PageZoomSteps[i] != 0.0f; ++i) {
        const double distance = std::abs(PageZoomSteps[i] - zoom);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

std::optional<int32_t> ZoomInStep(double zoom) {
    if (zoom < 0) return std::nullopt;
    const int32_t next = NearestZoomStep(zoom) + 1;
    // After 3.0 comes the closing 0, which is no step.
    if (!(PageZoomSteps[next] > 0)) return std::nullopt;
    return next;
}

std::optional<int32_t> ZoomOutStep(double zoom) {
    if (zoom < 0) return std::nullopt;
    const int32_t index = NearestZoomStep(zoom);
    if (index == 0 || !(PageZoomSteps[index - 1] > 0)) return std::nullopt;
    return index - 1;
}

double PageViewCenter(int32_t pageSize, double zoom, int32_t controlSize, float scroll) {
    const int32_t middle = pageSize / 2;
    const int32_t room = controlSize - 2 * kPageViewMargin;
    if (pageSize * zoom < room) return middle;
    // Page 720, zoom 2 and control 800 leave room for 720, so scroll 1 gives 180 + 360 = 540.
    return (pageSize * zoom - room) / (2 * zoom) * scroll + middle;
}

double FitZoom(int32_t pageWidth, int32_t pageHeight, int32_t controlWidth, int32_t controlHeight) {
    if (pageWidth <= 0 || pageHeight <= 0) return 1.0;
    const int32_t roomX = std::max(controlWidth - 2 * kPageViewMargin, 1);
    const int32_t roomY = std::max(controlHeight - 2 * kPageViewMargin, 1);
    return std::min(double(roomX) / pageWidth, double(roomY) / pageHeight);
}

PageScrollBar PageScrollBarFor(int32_t pageSize, double zoom, int32_t controlSize, float scroll) {
    PageScrollBar bar;
    if (zoom < 0) return bar;
    const float extent = static_cast<float>(pageSize * zoom + 2 * kPageViewMargin);
    if (!(extent > controlSize)) return bar;
    bar.maximum = static_cast<int32_t>(extent);
    bar.pageSize = controlSize;
    // An extent of 800.5 exceeds a control of 800 but truncates to 800.
    if (bar.maximum <= bar.pageSize) return bar;
    bar.enabled = true;
    bar.position = static_cast<int32_t>((scroll + 1) * 0.5 * (bar.maximum - bar.pageSize));
    return bar;
}

std::optional<float> ScrollFromBar(int32_t position, int32_t maximum, int32_t pageSize) {
    // Also keeps the division below from a zero divisor.
    if (maximum <= pageSize) return std::nullopt;
    return static_cast<float>(double(position) / (maximum - pageSize) * 2 - 1);
}
