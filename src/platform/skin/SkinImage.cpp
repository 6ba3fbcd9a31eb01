// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinImage.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <array>

namespace Skin {
namespace {

struct Slice {
    int start;
    int size;
};
using Slices = std::array<Slice, 3>;

// One axis of the source, cut at the inner points near and far.
Slices SourceSlices(int near, int far, int length) {
    return {{{0, near}, {near, far - near}, {far, length - far}}};
}

// The same axis in the target: the near corner at 0, the far corner flush
// with the far edge, the middle between them (empty when the corners meet or
// cross).
Slices TargetSlices(const Slices& source, int length) {
    const int near = source[0].size;
    const int far = source[2].size;
    return {{{0, near}, {near, length - near - far}, {length - far, far}}};
}

}  // namespace

QImage CreateSkinImage(const QImage& picture, Platform::RECT source, Platform::POINT lt,
                       Platform::POINT /*rt*/, Platform::POINT /*lb*/, Platform::POINT rb,
                       Platform::RECT /*client*/, QSize target) {
    if (target.isEmpty()) return {};
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    source.left = std::clamp(source.left, 0, picture.width());
    source.right = std::clamp(source.right, 0, picture.width());
    source.top = std::clamp(source.top, 0, picture.height());
    source.bottom = std::clamp(source.bottom, 0, picture.height());
    const int width = source.right - source.left;
    const int height = source.bottom - source.top;
    if (width <= 0 || height <= 0) return image;

    // A right-bottom point before the left-top one would give the middle a
    // negative size; it is taken as meeting it instead.
    lt.x = std::clamp(lt.x, 0, width);
    lt.y = std::clamp(lt.y, 0, height);
    rb.x = std::clamp(rb.x, lt.x, width);
    rb.y = std::clamp(rb.y, lt.y, height);
    const Slices columns = SourceSlices(lt.x, rb.x, width);
    const Slices rows = SourceSlices(lt.y, rb.y, height);
    const Slices targetColumns = TargetSlices(columns, target.width());
    const Slices targetRows = TargetSlices(rows, target.height());

    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Row by row and left to right, so the right and bottom corners end on top.
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const QRect from(source.left + columns[column].start, source.top + rows[row].start,
                             columns[column].size, rows[row].size);
            const QSize to(targetColumns[column].size, targetRows[row].size);
            if (from.isEmpty() || to.isEmpty()) continue;
            const QImage slice = picture.copy(from).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            painter.drawImage(QPoint(targetColumns[column].start, targetRows[row].start),
                              slice.scaled(to, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
    }
    return image;
}

}  // namespace Skin
