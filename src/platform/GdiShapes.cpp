// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/GdiShapes.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/QtColor.h"

namespace Platform {

// Paints rectangles, frames, rounded outlines and polygons pixel by pixel, and converts between
// the RECT and Qt forms of a rectangle. Rectangle, Frame3D and RoundRect all draw through
// FillRect, which skips empty rects, so they may pass it inner parts that have shrunk to nothing.
// RoundRect and RoundRectRegion take their rows from the same RoundRectRows, which keeps the
// outline on the region's own pixels. Coordinates are clamped while still 64 bits wide, before
// they are narrowed.
int32_t ClampToFarPixel(int64_t coordinate) {
    return static_cast<int32_t>(std::clamp(coordinate, -kFarPixel, kFarPixel));
}

namespace {

// The pixels left..right-1 of a row.
struct Span {
    int32_t left;
    int32_t right;
};

// How far in a row starts that lies offset rows from the nearer top or bottom
// edge of a rect rounded by ellipses corner pixels across: the row keeps the
// pixels whose centres lie inside the ellipse.
int32_t RoundInset(int32_t offset, int corner) {
    const double radius = corner / 2.0;
    const double fromCentre = radius - (offset + 0.5);
    // Rows past the rounded part start at the edge, and so does every row when corner is 0.
    if (fromCentre <= 0) return 0;
    const double halfChord = std::sqrt(radius * radius - fromCentre * fromCentre);
    // For corner 4 the radius is 2. Row 0 lies 1.5 from the centre, its half chord is about 1.32,
    // and 2 - 1.32 - 0.5 = 0.18 rounds up to an inset of 1. Row 1 gives -0.44, so its inset is 0.
    return std::max(0, static_cast<int32_t>(std::ceil(radius - halfChord - 0.5)));
}

// The rows of the rounded rect from top to bottom; empty for an empty rect.
std::vector<Span> RoundRectRows(const RECT& rect, int corner) {
    std::vector<Span> rows;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        const int32_t inset = RoundInset(std::min(y - rect.top, rect.bottom - 1 - y), corner);
        // The right end is held at the left one, so a row narrower than its two insets becomes
        // empty, not inverted.
        rows.push_back({rect.left + inset, std::max(rect.left + inset, rect.right - inset)});
    }
    if (rect.right <= rect.left) rows.clear();
    return rows;
}

}  // namespace

QRect ToQRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

RECT ToRECT(const QRect& rect) {
    // Computed from width and height because QRect's right() and bottom() name the last pixel
    // inside, one less than a RECT needs.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QPoint ToQPoint(const POINT& point) {
    return {point.x, point.y};
}

void FillRect(QPainter& painter, const RECT& rect, TColor color) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    painter.fillRect(ToQRect(rect), OpaqueQtColor(color));
}

void Rectangle(QPainter& painter, const RECT& rect, TColor pen, TColor brush) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // The whole rect is painted in pen first and the inside then covered. With a width or height
    // of 1 or 2 no inside remains, and all of it stays in pen.
    FillRect(painter, rect, pen);
    FillRect(painter, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, brush);
}

void Frame3D(QPainter& painter, const RECT& rect, TColor topLeft, TColor bottomRight) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    FillRect(painter, {rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    FillRect(painter, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillRect(painter, {rect.right - 1, rect.top + 1, rect.right, rect.bottom}, bottomRight);
    // Painted last: in a rect one pixel high this row covers the top one, and only bottomRight
    // shows.
    FillRect(painter, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void RoundRect(QPainter& painter, const RECT& rect, int corner, TColor pen) {
    const std::vector<Span> rows = RoundRectRows(rect, corner);
    // Stands for the missing row above the first and below the last. Its zeros make inner at least
    // 0 and innerEnd at most 0, so those two rows are drawn whole wherever the rect lies.
    const Span none{0, 0};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Span& row = rows[i];
        const Span& above = i > 0 ? rows[i - 1] : none;
        const Span& below = i + 1 < rows.size() ? rows[i + 1] : none;
        const int32_t y = rect.top + static_cast<int32_t>(i);
        // The pixels with a neighbour outside, above, below or beside.
        const int32_t inner = std::max({above.left, below.left, row.left + 1});
        const int32_t innerEnd = std::min({above.right, below.right, row.right - 1});
        if (inner >= innerEnd) {
            FillRect(painter, {row.left, y, row.right, y + 1}, pen);
            continue;
        }
        // For a row 10..20 below one of 12..18 and above one of 10..20, inner is 12 and innerEnd
        // 18: pixels 10, 11, 18 and 19 are drawn.
        FillRect(painter, {row.left, y, inner, y + 1}, pen);
        FillRect(painter, {innerEnd, y, row.right, y + 1}, pen);
    }
}

QRegion RoundRectRegion(const RECT& rect, int corner) {
    QRegion region;
    const std::vector<Span> rows = RoundRectRows(rect, corner);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].right > rows[i].left)
            region += QRect(rows[i].left, rect.top + static_cast<int>(i), rows[i].right - rows[i].left, 1);
    }
    return region;
}

void Polygon(QPainter& painter, const std::vector<POINT>& points, TColor pen, TColor brush) {
    if (points.empty()) return;
    QPolygon polygon;
    for (const POINT& point : points) polygon << ToQPoint(point);
    // Saved and restored so that the caller's pen, brush and smoothing hint survive.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's scale.
    painter.setPen(QPen(OpaqueQtColor(pen), 0));
    painter.setBrush(OpaqueQtColor(brush));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    painter.restore();
}

}  // namespace Platform
