// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CollectionTile.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/Preset.h"
#include "support/TempFolder.h"

namespace {

// The origin lies away from zero, so a rectangle that forgot to add x = 10 or y = 20 would not
// compare equal below.
const QRect kBounds(10, 20, CollectionTile::kTileSize.width(), CollectionTile::kTileSize.height());

// A picture's size in pixels and the size its thumbnail is expected to take in the tile.
struct ThumbnailCase {
    QSize picture;
    QSize drawn;
};

// Scaling only shrinks: 80 x 60 and 40 x 40 keep their size. 160 x 120 is halved to 80 x 60 by the
// width limit, 40 x 128 to 20 x 64 by the height limit. 60 x 100 expects 38 x 63, one pixel short
// of 64, so a height rounded up to the limit would fail.
TEST(CollectionTile, ThumbnailsShrinkToEightyByAtMostSixtyFour) {
    const std::vector<ThumbnailCase> cases = {
        {{80, 60}, {80, 60}}, {{160, 120}, {80, 60}}, {{40, 128}, {20, 64}}, {{60, 100}, {38, 63}},
        {{40, 40}, {40, 40}}, {{200, 100}, {80, 40}}, {{70, 64}, {70, 64}},  // not wider than high + 16: only
                                                                             // its height is held
    };
    const QRectF tile = CollectionTile::TileRect(kBounds);
    for (const ThumbnailCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width()) + " x " + std::to_string(c.picture.height()));
        const QRect drawn = CollectionTile::ThumbnailRect(tile, c.picture.width(), c.picture.height());
        EXPECT_EQ(drawn.size(), c.drawn);
        // The drawn width is halved as an integer before it is subtracted, and the cast then cuts
        // the result. The top follows the same rule, so an odd height such as 63 moves it by 31,
        // not 31.5.
        EXPECT_EQ(drawn.left(), static_cast<int>(tile.left() + tile.width() / 2 - c.drawn.width() / 2));
        // The vertical centre is taken over the tile height less the text band, which leaves the
        // bottom of the tile to the name.
        EXPECT_EQ(drawn.top(), static_cast<int>(tile.top() + (tile.height() - CollectionTile::kTextBand) / 2 -
                                                c.drawn.height() / 2));
    }
}

TEST(CollectionTile, TheBoxSitsTwoPixelsLowAndTheNameInItsBottomBand) {
    const QRectF tile = CollectionTile::TileRect(kBounds);
    EXPECT_EQ(tile, QRectF(10, 22, kBounds.width(), kBounds.height()));
    // Starting 33 above the bottom with a height of 32, the name ends one pixel short of the box's
    // lower edge.
    EXPECT_EQ(CollectionTile::NameRect(tile), QRectF(10, tile.bottom() - 33, kBounds.width(), 32));
    // The halo shares the box's top-left corner and grows 5 percent to the right and down, cut to
    // whole pixels; it is not centred on the box.
    const QRectF halo = CollectionTile::HaloPath(tile).boundingRect();
    EXPECT_EQ(halo, QRectF(10, 22, static_cast<int>(kBounds.width() * 1.05),
                           static_cast<int>(kBounds.height() * 1.05)));
}

// The smallest rectangle holding every pixel of that colour.
QRect Extent(const QImage& image, QRgb colour) {
    // A null rectangle united with a pixel gives just that pixel, and an image without the colour
    // leaves it null. The match is exact, so blended edge pixels do not count.
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) extent |= QRect(x, y, 1, 1);
    return extent;
}

TEST(CollectionTile, TheThumbnailIsDrawnScaledIntoItsPlace) {
    TestSupport::TempFolder folder;
    const std::vector<QSize> pictures = {{160, 120}, {40, 128}, {60, 100}};
    for (const QSize& size : pictures) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        Evo::Ref<Evo::TEvoBitmap> thumbnail = Evo::MakeRef<Evo::TEvoBitmap>(size.width(), size.height());
        thumbnail->Fill(static_cast<int32_t>(0xFFFF0000u));
        const std::unique_ptr<TPreset> preset =
            TPreset::Create("Red", ptMenu, -1, thumbnail.Get(), "<menu_style></menu_style>\r\n",
                            (folder.Path() / "Menu.xml").string(), true, false);
        ASSERT_NE(preset, nullptr);
        QImage image(120, 160, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CollectionTile::Paint(painter, kBounds, preset.get(), false, "DejaVu Sans");
        // Painting must be finished before the pixels are read.
        painter.end();
        const QRect place =
            CollectionTile::ThumbnailRect(CollectionTile::TileRect(kBounds), size.width(), size.height());
        // The frame covers the picture's outermost pixels.
        EXPECT_EQ(Extent(image, qRgb(255, 0, 0)), place.adjusted(1, 1, -1, -1));
    }
}

TEST(CollectionTile, SelectedTilesAreDarker) {
    QImage plain(120, 160, QImage::Format_ARGB32);
    QImage selected(120, 160, QImage::Format_ARGB32);
    for (auto [image, state] : {std::pair{&plain, false}, std::pair{&selected, true}}) {
        image->fill(Qt::white);
        QPainter painter(image);
        // A null preset is accepted: the box is drawn all the same, and its shade is what this
        // test measures.
        CollectionTile::Paint(painter, kBounds, nullptr, state, "DejaVu Sans");
    }
    // The probe lies on the vertical centre line, 6 pixels below the top of the bounds and so 4
    // below the box, which starts 2 lower.
    const QPoint top = kBounds.topLeft() + QPoint(kBounds.width() / 2, 6);
    EXPECT_LT(qGray(selected.pixel(top)), qGray(plain.pixel(top)));
    EXPECT_LT(qGray(plain.pixel(top)), qGray(plain.pixel(top + QPoint(0, 100)))) << "darker at the top";
}

TEST(CollectionTile, LongNamesAreCutBetweenCharactersWithoutAnEllipsis) {
    QFont font("DejaVu Sans");
    font.setPointSize(10);
    const QFontMetrics metrics(font);
    // The last name spells some letters as e plus a combining accent, two code units shown as one
    // character, and others as a single unit, so a cut counted in code units could part a letter
    // from its accent.
    const std::vector<QString> names = {
        "Holiday", "A very long name for a menu style", "Größenwahn und Ähnliches",
        QString::fromUtf8("e\xCC\x81t\xC3\xA9 e\xCC\x81t\xC3\xA9 e\xCC\x81t\xC3\xA9"
                          " e\xCC\x81t\xC3\xA9")};
    const int width = 90;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString cut = CollectionTile::TrimmedName(name, metrics, width);
        EXPECT_TRUE(name.startsWith(cut));
        EXPECT_LE(metrics.horizontalAdvance(cut), width);
        // A name that fits whole has no next character to measure.
        if (cut == name) continue;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
        characters.setPosition(cut.size());
        EXPECT_TRUE(characters.isAtBoundary()) << "no character is split";
        // Moving on from the cut gives the end of the following whole character. If the name up to
        // there is too wide, the cut is the longest that fits.
        const qsizetype next = characters.toNextBoundary();
        EXPECT_GT(metrics.horizontalAdvance(name.left(next)), width) << "the next character would not fit";
    }
}

}  // namespace
