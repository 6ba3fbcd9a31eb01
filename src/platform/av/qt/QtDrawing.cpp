// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/BgraImage.h"

namespace AV::QtGui {

// Lays QImage and QPainter over a picture array, whose rows run from the bottom line up.
// ArrayImage gives the image, and BeginPage starts a painter on it with the flip from PageToRows.
QImage ArrayImage(Platform::SafeArray* array) {
    int32_t width = 0;
    int32_t height = 0;
    if (!Platform::GetWholeImageSize(array, width, height)) return {};
    return Platform::StoredRowsImage(array->Data(), width, height);
}

QTransform PageToRows(int height) {
    // y becomes height - y: in a picture 100 high, page y 10 lands at 90.
    return QTransform(1, 0, 0, -1, 0, height);
}

void BeginPage(QPainter& painter, QImage& image) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWorldTransform(PageToRows(image.height()));
}

double StrokeWidth(double size) {
    constexpr double kMaxStroke = 65536;
    // Finiteness is tested first because clamp would pass a NaN through.
    return std::isfinite(size) ? std::clamp(size, 0.0, kMaxStroke) : 1;
}

QRectF Corners(double x1, double y1, double x2, double y2) {
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

}  // namespace AV::QtGui
