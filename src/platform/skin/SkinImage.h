// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QSize>

#include "platform/Types.h"

namespace Skin {

// The image of a skinned control at the target size, cut from the rect source
// of picture into nine slices at the inner corner points lt and rb (relative
// to source's top-left): the corners are copied as they are, the edges and the
// middle stretched by nearest neighbour, so that a key colour never blends.
// The right and bottom corners keep to the target's right and bottom edges
// and are drawn last, over the left and top ones when the target is smaller
// than the corners. The source is clamped into the picture and the points
// into the source. rt, lb and client are taken for the records that carry
// them; the slices need only lt and rb. Fully transparent for an empty
// source, a null image for an empty target; ARGB32_Premultiplied otherwise.
QImage CreateSkinImage(const QImage& picture, Platform::RECT source, Platform::POINT lt, Platform::POINT rt,
                       Platform::POINT lb, Platform::POINT rb, Platform::RECT client, QSize target);

}  // namespace Skin
