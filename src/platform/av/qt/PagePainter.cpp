// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/PagePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/av/qt/QtDrawing.h"

namespace AV::QtGui {
namespace {

// Antialiasing reaches into the pixels around what is drawn.
constexpr double kAntialiasMargin = 2;

// Whether every pixel of the straight-alpha image that reach (image
// coordinates) touches is opaque; false for a reach that is not finite.
bool AllOpaque(const QImage& image, const QRectF& reach) {
    for (const double edge : {reach.left(), reach.right(), reach.top(), reach.bottom()})
        if (!std::isfinite(edge)) return false;
    const QRectF inside = reach & QRectF(image.rect());
    if (inside.isEmpty()) return true;
    const QRect box = inside.toAlignedRect() & image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + box.left();
        QRgb all = ~QRgb{0};
        for (int x = 0; x < box.width(); ++x) all &= pixels[x];
        if (qAlpha(all) != 255) return false;
    }
    return true;
}

bool IsOpaqueColour(const QBrush& brush) {
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
}

}  // namespace

void PagePainter::Begin(QImage& page) {
    End();
    fPage = &page;
    BeginPage(fStraight, page);
}

void PagePainter::End() {
    if (fPremultiplied.isActive()) fPremultiplied.end();
    fPremultipliedPage = QImage();
    if (fStraight.isActive()) fStraight.end();
    fPage = nullptr;
}

void PagePainter::FillPath(const QPainterPath& path, const QBrush& brush) {
    For(brush, path, kAntialiasMargin).fillPath(path, brush);
}

void PagePainter::StrokePath(const QPainterPath& path, const QPen& pen) {
    // A miter reaches at most its limit in pen widths from its corner.
    const double reach = pen.widthF() * std::max(pen.miterLimit(), 1.0);
    For(pen.brush(), path, reach + kAntialiasMargin).strokePath(path, pen);
}

QPainter& PagePainter::For(const QBrush& brush, const QPainterPath& path, double margin) {
    if (fOpaqueFills == OpaqueFills::Straight || !IsOpaqueColour(brush) || !fStraight.isActive())
        return fStraight;
    const QRectF reach = fStraight.worldTransform()
                             .mapRect(path.controlPointRect())
                             .adjusted(-margin, -margin, margin, margin);
    if (!AllOpaque(*fPage, reach)) return fStraight;
    if (!fPremultiplied.isActive()) {
        fPremultipliedPage = QImage(fPage->bits(), fPage->width(), fPage->height(), fPage->bytesPerLine(),
                                    QImage::Format_ARGB32_Premultiplied);
        BeginPage(fPremultiplied, fPremultipliedPage);
    }
    return fPremultiplied;
}

}  // namespace AV::QtGui
