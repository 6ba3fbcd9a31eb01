// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

#include "evo/EvoStyles.h"

// The pictures of every hatch and gradient that the brush frame shows on its
// pattern button and in its picker, drawn by the global painter. GUI thread;
// the painter is locked while they are drawn.
namespace BrushPreviews {

inline constexpr int kHatchCount = 50;
inline constexpr int kGradientCount = 5;
inline constexpr QSize kHatchBigSize{48, 19};
inline constexpr QSize kHatchSmallSize{15, 15};
inline constexpr QSize kGradientSize{40, 17};

// One picture per pattern index of the kind (hatch or gradient), a rectangle
// filled with the pattern and outlined in black. Transparent pictures of the
// size when there is no painter.
QList<QIcon> Draw(Evo::TEvoBrushType kind, int count, QSize size);

}  // namespace BrushPreviews
