// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPoint>
#include <QRect>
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
// A one-pixel frame on the rect's outer pixels: the left column and the top
// row in topLeft, the right column and the bottom row in bottomRight, which
// also takes the top-right and bottom-left corners.
void Frame3D(QPainter& painter, const RECT& rect, TColor topLeft, TColor bottomRight);
// The polygon filled with brush (alternate rule, no smoothing), with a
// one-pixel outline in pen through its points.
void Polygon(QPainter& painter, const std::vector<POINT>& points, TColor pen, TColor brush);

}  // namespace Platform
