// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ListCell.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "app/ListCellGeometry.h"

namespace ListCell {

namespace {

// Paints one list cell in layers: white, the background picture for its kind and state, the icon,
// the arrow and last the caption, each placed by ListCellGeometry. Draw returns the play mark's
// rectangle, which stays empty when no mark was painted. The steps share one painter, so a setting
// made in one lasts into the next until Draw restores the painter at the end.
const QImage& Background(const TCell& cell, const TPictures& pictures) {
    switch (cell.kind) {
        case TKind::Import:
            return pictures.video;
        case TKind::Video:
            return cell.current ? pictures.videoCurrent : pictures.video;
        case TKind::Page:
            break;
    }
    return cell.current ? pictures.pageCurrent : pictures.page;
}

// Fitted, faded and outlined.
QRect DrawIcon(QPainter& painter, const QRect& rect, const TCell& cell) {
    const QRect icon = ListCellGeometry::IconRect(rect, cell.icon.size());
    const int alpha = cell.current ? kCurrentIconAlpha : kIconAlpha;
    // Fades the picture only. It returns to 1.0 before the outline, whose pen carries the same
    // alpha; otherwise 143 of 255, about 0.56, would apply twice and give about 0.31.
    painter.setOpacity(alpha / 255.0);
    painter.drawImage(icon, cell.icon);
    painter.setOpacity(1.0);
    painter.setPen(QPen(QColor(0, 0, 0, alpha), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(icon);
    return icon;
}

void DrawCaption(QPainter& painter, const QRect& box, const QString& caption, const QFont& font) {
    const QStringList lines = ListCellGeometry::CaptionLines(caption, font, box.size());
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    painter.save();
    painter.setClipRect(box);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, kTextAlpha));
    // Centres the block of lines: three lines of 16 in a box 60 high start 6 below its top. A
    // block taller than the box starts above it and is cut by the clip rectangle.
    int top = box.y() + (box.height() - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(box.x(), top, box.width(), lineHeight), Qt::AlignCenter, line);
        top += lineHeight;
    }
    painter.restore();
}

}  // namespace

QRect Draw(QPainter& painter, const QRect& rect, const TCell& cell, const TPictures& pictures) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect, Qt::white);
    painter.drawImage(rect.topLeft(), Background(cell, pictures));
    QRect playMark;
    // An import cell counts as having an icon even when cell.icon is null, because it paints
    // addVideo; its caption gets the smaller box.
    const bool hasIcon = cell.kind == TKind::Import || !cell.icon.isNull();
    if (cell.kind == TKind::Import) {
        painter.drawImage(ListCellGeometry::NaturalIconRect(rect, pictures.addVideo.size()),
                          pictures.addVideo);
    } else if (hasIcon) {
        const QRect icon = DrawIcon(painter, rect, cell);
        if (cell.kind == TKind::Video && cell.current) {
            playMark = ListCellGeometry::PlayMarkRect(icon, pictures.playMark.size());
            painter.drawImage(playMark, pictures.playMark);
        }
    }
    // Nothing clips the painter to rect, so the arrow can lie beside the cell.
    if (cell.arrow)
        painter.drawImage(ListCellGeometry::ArrowPlace(rect, pictures.arrow.size()), pictures.arrow);
    DrawCaption(painter, ListCellGeometry::TextBox(rect, hasIcon), cell.caption, cell.font);
    painter.restore();
    return playMark;
}

}  // namespace ListCell
