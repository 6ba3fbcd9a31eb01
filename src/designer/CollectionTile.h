// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class QFontMetrics;
class QPainter;
class QPainterPath;
class TCollectionView;
class TPreset;

// The drawing of one tile of a preset collection view: a soft halo, a
// gradient box, the thumbnail scaled into the box's upper part and the name
// in the band below. The geometry is free of any window so that tests and
// the view share it.
namespace CollectionTile {

// Every tile's icon cell, and the band that holds its name.
constexpr int kIconCell = 82;
constexpr int kTextBand = 32;
// The room a tile takes in the list, halo included.
constexpr QSize kTileSize(kIconCell + 8, kIconCell + kTextBand + 4);

QColor ListBackground();

// The box of the tile whose item bounds are bounds: two pixels lower.
QRectF TileRect(const QRect& bounds);
// The closed outline of the halo behind the box: the box grown by 5 % with
// rounded corners.
QPainterPath HaloPath(const QRectF& tile);
// Where a thumbnail of that size goes: at most 80 wide and 64 high, centred
// above the name band.
QRect ThumbnailRect(const QRectF& tile, int width, int height);
// Where the name goes: the band at the bottom of the box.
QRectF NameRect(const QRectF& tile);
// The longest start of name that fits in width, cut between characters.
QString TrimmedName(const QString& name, const QFontMetrics& metrics, int width);

// Draws the tile of preset (null: a bare box) into bounds.
void Paint(QPainter& painter, const QRect& bounds, const TPreset* preset, bool selected,
           const QString& fontFamily);

}  // namespace CollectionTile

// Paints the view's tiles from its collection; while the view is updating it
// leaves them to the default drawing. Owned by the view's list.
class TCollectionTileDelegate : public QStyledItemDelegate {
public:
    explicit TCollectionTileDelegate(const TCollectionView& view, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const TCollectionView& fView;
};
