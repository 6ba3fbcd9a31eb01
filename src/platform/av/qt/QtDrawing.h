// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "platform/Types.h"

// What the Qt drawing components share: the page's coordinates on a
// picture array and the painter set up for them. Any thread.
namespace AV::QtGui {

// The array's picture as an image over its bytes (rows as stored, bottom line
// first); a null image when the array is not a whole picture.
QImage ArrayImage(Platform::SafeArray* array);

// Page coordinates (y down from the picture's top line) to the rows of an
// image over a picture array of that height, whose row 0 is the bottom line.
QTransform PageToRows(int height);

// Begins painting on the image in page coordinates, antialiased.
void BeginPage(QPainter& painter, QImage& image);

// A stroke width to draw with: non-finite sizes become 1, others are kept
// between 0 and a width that covers any picture.
double StrokeWidth(double size);

// The rectangle with its corners in either order.
QRectF Corners(double x1, double y1, double x2, double y2);

}  // namespace AV::QtGui
