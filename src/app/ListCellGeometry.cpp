// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ListCellGeometry.h"

#include <cstdint>

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

#include "app/TimelineStrip.h"

namespace ListCellGeometry {

namespace {

// A wrapped line's text still holds the spaces at which it was broken; text of nothing but spaces
// comes back empty.
QString WithoutTrailingSpace(QString line) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    return line;
}

}  // namespace

// Cross-multiplying in 64 bits compares the proportions without rounding or overflow. A 200 x 300
// picture gives 15000 < 30000, so it becomes 75 high and 75 * 200 / 300 = 50 wide. Smaller
// pictures are enlarged.
QSize FitIcon(QSize icon) {
    // Also keeps a zero out of the divisions below.
    if (icon.width() <= 0 || icon.height() <= 0) return {0, 0};
    // Taller than the box: the box's height bounds it, otherwise its width.
    if (static_cast<int64_t>(icon.width()) * kIconBoxHeight <
        static_cast<int64_t>(icon.height()) * kIconBoxWidth)
        return {static_cast<int>(static_cast<int64_t>(kIconBoxHeight) * icon.width() / icon.height()),
                kIconBoxHeight};
    // 400 x 200 gives 30000 against 20000, hence 100 x 50. A very flat picture such as 1000 x 1
    // truncates to height 0.
    return {kIconBoxWidth,
            static_cast<int>(static_cast<int64_t>(kIconBoxWidth) * icon.height() / icon.width())};
}

QRect IconRect(const QRect& cell, QSize icon) {
    return NaturalIconRect(cell, FitIcon(icon));
}

QRect NaturalIconRect(const QRect& cell, QSize icon) {
    return {cell.x() + (cell.width() - icon.width()) / 2, cell.y() + kIconMiddle - icon.height() / 2,
            icon.width(), icon.height()};
}

QRect PlayMarkRect(const QRect& icon, QSize mark) {
    return {icon.x() + icon.width() - kPlayMarkInset - mark.width(),
            icon.y() + icon.height() - kPlayMarkInset - mark.height(), mark.width(), mark.height()};
}

QRect TextBox(const QRect& cell, bool hasIcon) {
    if (!hasIcon) return cell;
    // The standard 124 x 120 cell gets a 104 x 30 box at (10, 85), with 5 pixels left below it.
    return {cell.x() + 10, cell.y() + 85, cell.width() - 20, cell.height() - 90};
}

QPoint ArrowPlace(const QRect& cell, QSize arrow) {
    return {cell.x() + cell.width(), cell.y() + (cell.height() - arrow.height()) / 2};
}

QStringList CaptionLines(const QString& text, const QFont& font, QSize box) {
    if (text.isEmpty()) return {};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the next
        // createLine.
        line.setLineWidth(box.width());
        height += line.height();
        if (!lines.isEmpty() && height > box.height()) {
            // The last line that fits takes what is left, as far as it goes.
            const QTextLine last = layout.lineAt(lines.size() - 1);
            lines.back() = TimelineStrip::TrimToWidth(text.mid(last.textStart()), font, box.width());
            break;
        }
        lines.append(WithoutTrailingSpace(text.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
    return lines;
}

}  // namespace ListCellGeometry
