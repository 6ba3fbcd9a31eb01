// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/GdiShapes.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "platform/QtColor.h"

namespace Platform {

int32_t ClampToFarPixel(int64_t coordinate) {
    return static_cast<int32_t>(std::clamp(coordinate, -kFarPixel, kFarPixel));
}

QRect ToQRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

RECT ToRECT(const QRect& rect) {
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
    FillRect(painter, rect, pen);
    FillRect(painter, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, brush);
}

void Frame3D(QPainter& painter, const RECT& rect, TColor topLeft, TColor bottomRight) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    FillRect(painter, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillRect(painter, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillRect(painter, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillRect(painter, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void Polygon(QPainter& painter, const std::vector<POINT>& points, TColor pen, TColor brush) {
    if (points.empty()) return;
    QPolygon polygon;
    for (const POINT& point : points) polygon << ToQPoint(point);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(OpaqueQtColor(pen), 0));
    painter.setBrush(OpaqueQtColor(brush));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    painter.restore();
}

}  // namespace Platform
