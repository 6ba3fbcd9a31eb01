// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CollectionTile.h"

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextBoundaryFinder>

#include "designer/CollectionView.h"
#include "designer/Preset.h"
#include "designer/PresetCollection.h"

namespace CollectionTile {

namespace {

const QColor kListBackground(223, 223, 223);
const QColor kHaloCentre(143, 143, 143);
const QColor kTileTop(143, 143, 143);
const QColor kTileBottom(191, 191, 191);
const QColor kSelectedTop(63, 63, 63);
const QColor kSelectedBottom(143, 143, 143);
const QColor kFrame(111, 111, 111);
const QColor kText(47, 47, 47, 223);

// The side of the box each corner arc is cut from, so the corner's radius is half of it.
constexpr int kCorner = 10;
constexpr double kHaloGrowth = 1.05;
// The halo keeps its centre colour out to this share of its radius.
constexpr double kHaloFocus = 0.9;
constexpr double kHaloShift = 2;
constexpr int kMaxThumbnailWidth = 80;
constexpr int kMaxThumbnailHeight = 64;
constexpr int kNamePoints = 10;

QRect HaloBounds(const QRectF& tile) {
    // The halo grows to the right and downwards only, as its top left corner stays at the tile's.
    // Sizes are cut to whole pixels: a tile 110 wide gives 115.5 and so 115.
    return QRect(static_cast<int>(tile.left()), static_cast<int>(tile.top()),
                 static_cast<int>(tile.width() * kHaloGrowth), static_cast<int>(tile.height() * kHaloGrowth));
}

void PaintHalo(QPainter& painter, const QRectF& tile) {
    const QPainterPath halo = HaloPath(tile);
    QRadialGradient gradient(0.5, 0.5, 0.5);
    // Gradient coordinates run from 0 to 1 over the halo's bounds, so the circle stretches to an
    // ellipse that fits it at any size.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, kHaloCentre);
    gradient.setColorAt(kHaloFocus, kHaloCentre);
    // Ends in the list's own background colour, so the halo fades out without a visible rim.
    gradient.setColorAt(1, kListBackground);
    painter.save();
    painter.translate(kHaloShift, kHaloShift);
    painter.fillPath(halo, gradient);
    painter.restore();
}

void PaintBox(QPainter& painter, const QRectF& tile, bool selected) {
    const QRect halo = HaloBounds(tile);
    // The gradient spans the taller halo, so the tile's lower edge stops just short of the bottom
    // colour.
    QLinearGradient gradient(halo.left(), halo.top(), halo.left(), halo.top() + halo.height());
    gradient.setColorAt(0, selected ? kSelectedTop : kTileTop);
    gradient.setColorAt(1, selected ? kSelectedBottom : kTileBottom);
    painter.fillRect(tile, gradient);
    painter.setPen(QPen(kFrame, 1));
    // PaintThumbnail relies on this brush still being unset: its frame is drawn over the picture
    // and would otherwise fill it.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(tile);
}

void PaintThumbnail(QPainter& painter, const QRectF& tile, const Evo::TEvoBitmap& thumbnail) {
    QImage image;
    thumbnail.AssignToBitmap(&image);
    // With no picture there is no frame either.
    if (image.isNull()) return;
    const QRect target = ThumbnailRect(tile, image.width(), image.height());
    painter.drawImage(target, image);
    painter.setPen(QPen(kFrame, 1));
    painter.drawRect(target);
}

void PaintName(QPainter& painter, const QRectF& tile, const QString& name, const QString& fontFamily) {
    QFont font(fontFamily);
    font.setPointSize(kNamePoints);
    const QRectF band = NameRect(tile);
    painter.setFont(font);
    painter.setPen(kText);
    painter.save();
    // Keeps letters taller than the band from running into the picture or over the tile's edge.
    // The clip is undone at the end, while the font and pen stay until Paint restores the painter.
    painter.setClipRect(band);
    painter.drawText(band, Qt::AlignCenter,
                     TrimmedName(name, QFontMetrics(font), static_cast<int>(band.width())));
    painter.restore();
}

}  // namespace

QColor ListBackground() {
    return kListBackground;
}

QRectF TileRect(const QRect& bounds) {
    return QRectF(bounds.left(), bounds.top() + 2, bounds.width(), bounds.height());
}

QPainterPath HaloPath(const QRectF& tile) {
    const QRect r = HaloBounds(tile);
    const int left = r.left();
    const int top = r.top();
    // Not QRect::right(), which is one less than left plus width.
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    QPainterPath path;
    path.moveTo(left + kCorner, top);
    path.lineTo(right - kCorner, top);
    // Qt counts angles anticlockwise from the right, so 90 with a sweep of -90 runs clockwise from
    // the top to the right side. The box is a whole ellipse's, so the arc starts 5 before the
    // corner, and arcTo fills the gap after the line with a straight piece. The other corners
    // follow in the same way.
    path.arcTo(QRectF(right - kCorner, top, kCorner, kCorner), 90, -90);
    path.lineTo(right, bottom - kCorner);
    path.arcTo(QRectF(right - kCorner, bottom - kCorner, kCorner, kCorner), 0, -90);
    path.lineTo(left + kCorner, bottom);
    path.arcTo(QRectF(left, bottom - kCorner, kCorner, kCorner), 270, -90);
    path.lineTo(left, top + kCorner);
    path.arcTo(QRectF(left, top, kCorner, kCorner), 180, -90);
    path.closeSubpath();
    return path;
}

QRect ThumbnailRect(const QRectF& tile, int width, int height) {
    // The scale is a float on purpose: 64 / 100 as a float is just below
    // 0.64, so a 60 x 100 picture comes out 38 x 63.
    float scale = 1;
    // 16 is the difference between the two limits, so this decides whether the height or the width
    // sets the scale. A 160 x 100 picture is scaled by its width, 80 / 160, to 80 x 50. A picture
    // within the limits keeps its size and is never enlarged.
    if (width < height + 16) {
        if (height > kMaxThumbnailHeight) scale = static_cast<float>(kMaxThumbnailHeight) / height;
    } else if (width > kMaxThumbnailWidth) {
        scale = static_cast<float>(kMaxThumbnailWidth) / width;
    }
    const int w = static_cast<int>(width * static_cast<double>(scale));
    const int h = static_cast<int>(height * static_cast<double>(scale));
    // Half the picture's width is a whole number: 38 wide in a tile from 0 to 100 starts at 50 -
    // 19 = 31.
    const int x = static_cast<int>(tile.left() + tile.width() / 2 - w / 2);
    // Centred in the part of the tile above the name band.
    const int y = static_cast<int>(tile.top() + (tile.height() - kTextBand) / 2 - h / 2);
    return QRect(x, y, w, h);
}

QRectF NameRect(const QRectF& tile) {
    // The band ends one pixel above the tile's bottom, clear of the frame line.
    return QRectF(tile.left(), tile.top() + tile.height() - (kTextBand + 1), tile.width(), kTextBand);
}

QString TrimmedName(const QString& name, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(name) <= width) return name;
    // Cuts between whole characters as the reader sees them, so an accent or a surrogate pair is
    // never split from its base.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    // The finder returns -1 past the last boundary, which ends the loop. Each longer beginning is
    // measured afresh, because kerning and joining make widths differ from the sum of the parts.
    // If not even the first character fits, the result is empty.
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(name.left(end)) > width) break;
        fits = end;
    }
    return name.left(fits);
}

void Paint(QPainter& painter, const QRect& bounds, const TPreset* preset, bool selected,
           const QString& fontFamily) {
    const QRectF tile = TileRect(bounds);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The order matters: the box covers most of the halo and leaves it showing at the right and
    // bottom.
    PaintHalo(painter, tile);
    PaintBox(painter, tile, selected);
    // Without a preset the tile is still drawn, just empty.
    if (preset != nullptr) {
        if (const Evo::TEvoBitmap* thumbnail = preset->GetThumbnail(); thumbnail && !thumbnail->IsEmpty())
            PaintThumbnail(painter, tile, *thumbnail);
        PaintName(painter, tile, QString::fromStdString(preset->GetName()), fontFamily);
    }
    painter.restore();
}

}  // namespace CollectionTile

TCollectionTileDelegate::TCollectionTileDelegate(const TCollectionView& view, QObject* parent)
    : QStyledItemDelegate(parent), fView(view) {}

void TCollectionTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const TPresetCollection* collection = fView.GetCollection();
    // While an update is open, or for a row past the collection's end, the collection's items are
    // not touched. The plain item drawn instead has no words, as the model returns an empty
    // caption in the same cases.
    if (fView.IsUpdating() || collection == nullptr || index.row() >= collection->GetCount()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A row is the index of its preset, and the dark colours follow the view's ItemIndex, not the
    // selection state in option.
    CollectionTile::Paint(*painter, option.rect, collection->GetItem(index.row()),
                          index.row() == fView.ItemIndex(), fView.LvCollection->font().family());
}

QSize TCollectionTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return CollectionTile::kTileSize;
}
