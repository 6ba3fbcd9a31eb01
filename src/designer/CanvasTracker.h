// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QString>

#include "designer/TrackerChoice.h"

class CanvasGeometry;
class QPainter;

// The parts of a tracker the pointer can take hold of.
enum class TrackerHandle {
    None,
    Move,
    LineStart,
    LineEnd,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    StartAngle,
    EndAngle,
    Ratio,
    Rotation,
};

// The outline a tracker shows and reports, in page pixels: the line's ends
// or the rectangle's corners (first and second, not normalised while a
// handle crosses over), the angles of a pie or sector in degrees from the x
// axis towards y, a sector's ratio and a text's turn about its centre.
struct TrackerShape {
    TrackerKind kind = TrackerKind::None;
    QPointF first;
    QPointF second;
    double startAngle = 0;
    double sweepAngle = 0;
    double ratio = 0;
    double angle = 0;
    // A text's words, font face and size, style flags and colour (TColor).
    QString text;
    QString fontFace;
    int32_t fontSize = 0;
    int32_t flags = 0;
    int32_t color = 0;

    QRectF Rect() const { return QRectF(first, second).normalized(); }
};

// The shape a tracker choice starts with.
TrackerShape ShapeFromChoice(const TrackerChoice& choice);
// The handles the shape offers and where they are, in page pixels; for a
// turned text before turning. The rotation handle stands a fixed number of
// control pixels above the text at that zoom.
std::vector<std::pair<TrackerHandle, QPointF>> TrackerHandles(const TrackerShape& shape, double zoom);
// What lies under a control point: a handle within reach, else the shape's
// body (Move), else None.
TrackerHandle HitTracker(const TrackerShape& shape, const CanvasGeometry& geometry, QPointF control);
// The shape after dragging the handle of start from one page point to another.
TrackerShape DragTracker(const TrackerShape& start, TrackerHandle handle, QPointF from, QPointF to);
// The outline and handles in control pixels, visible on light and dark pages.
void DrawTracker(QPainter& painter, const TrackerShape& shape, const CanvasGeometry& geometry);
