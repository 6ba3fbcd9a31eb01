// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QFont;

// Where the parts of a file-list cell go: the picture fitted into its box,
// the play mark on the current video's picture, the caption's box and lines,
// and the arrow to the next video. Free of any window, so that the list's
// drawing and the tests share it.
namespace ListCellGeometry {

// A cell: the 124 x 95 icon area with the caption's room below it, the size
// of the cell backgrounds.
inline constexpr QSize kCellSize(124, 120);
// The box a picture is fitted into, and the line its middle lies on.
inline constexpr int kIconBoxWidth = 100;
inline constexpr int kIconBoxHeight = 75;
inline constexpr int kIconMiddle = 47;
// The play mark's distance from the picture's right and bottom edges.
inline constexpr int kPlayMarkInset = 2;

// The largest size of the picture's proportions within the box, truncated.
QSize FitIcon(QSize icon);
// The fitted picture, centred across the cell and on its middle line.
QRect IconRect(const QRect& cell, QSize icon);
// A picture of its own size on the same place.
QRect NaturalIconRect(const QRect& cell, QSize icon);
// In the picture's lower right corner.
QRect PlayMarkRect(const QRect& icon, QSize mark);
// Below the picture, or the whole cell for a cell without one.
QRect TextBox(const QRect& cell, bool hasIcon);
// Beyond the cell's right edge, centred on the cell's height.
QPoint ArrowPlace(const QRect& cell, QSize arrow);
// The caption wrapped into the box: the lines that fit its height (at least
// one), the last one cut after the character that still fits when text remains.
QStringList CaptionLines(const QString& text, const QFont& font, QSize box);

}  // namespace ListCellGeometry
