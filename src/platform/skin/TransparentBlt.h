// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QRect>

#include "platform/Types.h"

class QPainter;

namespace Skin {

// Draws the rect source of a skin picture into target, stretched by nearest
// neighbour, leaving out the pixels of the key colour (compared on red, green
// and blue). The keyed cut-out is made once per picture, rect and key and
// kept for later calls. Nothing for an empty source or target. GUI thread.
void TransparentBlt(QPainter& painter, const QRect& target, const QImage& picture,
                    const Platform::RECT& source, Platform::TColor key);

// The cut-out TransparentBlt draws: the rect of picture (transparent where it
// leaves the picture) with the key colour's pixels at alpha 0, in
// ARGB32_Premultiplied.
QImage KeyedCutOut(const QImage& picture, const Platform::RECT& source, Platform::TColor key);

}  // namespace Skin
