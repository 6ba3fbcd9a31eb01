// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

class QPainter;

// Rectangles and points as the drawing code keeps them, and the few shapes it
// draws, covering the pixels a Windows canvas covers: a RECT's right and
// bottom lie just outside it. Colours may name system colours. GUI thread
// (or any thread with its own painter).
namespace Platform {

// No widget is wider than 2^24 pixels, so a coordinate beyond that shows
// nothing however far beyond it lies; held there, shapes built around it
// cannot overflow.
constexpr int64_t kFarPixel = int64_t{1} << 24;
int32_t ClampToFarPixel(int64_t coordinate);

QRect ToQRect(const RECT& rect);
RECT ToRECT(const QRect& rect);
QPoint ToQPoint(const POINT& point);

// Fills left..right-1 × top..bottom-1; nothing for an empty or inverted rect.
void FillRect(QPainter& painter, const RECT& rect, TColor color);
// A one-pixel outline in pen on the rect's outer pixels, the inside filled
// with brush.
void Rectangle(QPainter& painter, const RECT& rect, TColor pen, TColor brush);
// A one-pixel frame on the rect's outer pixels, the inside untouched: the top
// row and the left column but its bottom pixel in topLeft, the right column
// but its top pixel and the bottom row in bottomRight.
// Nothing for an empty rect.
void Frame3D(QPainter& painter, const RECT& rect, TColor topLeft, TColor bottomRight);
// The rect with its corners rounded by ellipses corner pixels across: a row
// keeps the pixels whose centres lie inside the ellipses.
QRegion RoundRectRegion(const RECT& rect, int corner);
// A one-pixel outline in pen on the outer pixels of that region, the inside
// untouched.
void RoundRect(QPainter& painter, const RECT& rect, int corner, TColor pen);
// The polygon filled with brush (alternate rule, no smoothing), with a
// one-pixel outline in pen through its points.
void Polygon(QPainter& painter, const std::vector<POINT>& points, TColor pen, TColor brush);

}  // namespace Platform
