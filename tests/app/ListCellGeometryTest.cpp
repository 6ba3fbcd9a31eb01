// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>
#include <QFont>
#include <QFontMetrics>

#include "app/ListCellGeometry.h"

namespace {

using namespace ListCellGeometry;

// A cell away from the origin, so that a place taken from the wrong corner shows.
const QRect kCell(QPoint(10, 20), kCellSize);

// Sized in pixels, not points, so the text's measures do not change with the screen's resolution.
QFont Font() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

TEST(ListCellGeometry, APictureIsFittedIntoItsBoxKeepingItsShape) {
    const struct {
        QSize icon;
        // The box is 100 by 75, and the side that fills first sets the scale. 720 x 576 fills the
        // height: 75 * 720 / 576 = 93.75, cut to 93. 720 x 480 fills the width and gets 66 of
        // 66.67.
        QSize fitted;
    } rows[] = {
        {{160, 120}, {100, 75}},  // the box's own shape
        {{90, 160}, {42, 75}},    // upright: 75 high, the width truncated
        {{720, 576}, {93, 75}},   // a PAL page: higher than the box allows at full width
        {{720, 480}, {100, 66}},  // an NTSC page
        {{320, 120}, {100, 37}},  // wide
        {{50, 50}, {75, 75}},     // small pictures grow
        {{0, 0}, {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.icon.width() << " x " << row.icon.height());
        EXPECT_EQ(FitIcon(row.icon), row.fitted);
        const QRect placed = IconRect(kCell, row.icon);
        EXPECT_EQ(placed.size(), row.fitted);
        // The cell begins at x 10 and is 124 wide. A width of 93 leaves 31, halved to 15, so the
        // picture begins at 25.
        EXPECT_EQ(placed.x(), 10 + (124 - row.fitted.width()) / 2) << "centred across";
        EXPECT_EQ(placed.y(), 20 + 47 - row.fitted.height() / 2) << "centred on the middle line";
    }
}

TEST(ListCellGeometry, ThePartsOfACell) {
    // Here the picture keeps its own size: x is 10 + (124 - 64) / 2 = 40 and y is 20 + 47 - 24 =
    // 43.
    EXPECT_EQ(NaturalIconRect(kCell, {64, 48}), QRect(40, 43, 64, 48)) << "the import icon";
    const QRect icon(22, 30, 100, 75);
    // Across, 22 + 100 - 2 - 16 = 104; down, 30 + 75 - 2 - 16 = 87.
    EXPECT_EQ(PlayMarkRect(icon, {16, 16}), QRect(104, 87, 16, 16))
        << "2 px inside the right and bottom edges";
    // The caption's box is inset by 10 on both sides, which leaves 104 of 124. With false the
    // whole cell serves as the box.
    EXPECT_EQ(TextBox(kCell, true), QRect(20, 105, 104, 30));
    EXPECT_EQ(TextBox(kCell, false), kCell);
    EXPECT_EQ(ArrowPlace(kCell, {12, 18}), QPoint(134, 71)) << "right of the cell, centred on its height";
}

TEST(ListCellGeometry, ACaptionWrapsAndIsCutAtACharacter) {
    const QFont font = Font();
    const QFontMetrics metrics(font);
    const int width = 104;
    const struct {
        const char* name;
        QString text;
        int lines;
        bool whole;
    } rows[] = {
        {"short", "clip.mp4", 1, true},
        {"two lines", "Holidays in the mountains", 2, true},
        {"one long word", "Thequickbrownfoxjumpsoverthelazydogandkeepsrunningfarawayfromhome", 2, false},
        {"many words", "a few words that are far too many for the two lines of a cell's caption", 2, false},
        {"empty", "", 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The height has room for two lines of this font and 4 pixels more, not for a third.
        const QStringList lines = CaptionLines(row.text, font, {width, 2 * metrics.height() + 4});
        EXPECT_EQ(lines.size(), row.lines);
        QString shown;
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
            EXPECT_FALSE(line.contains(QChar(0x2026))) << "no ellipsis";
            shown += line;
        }
        // Spaces are removed before comparing, because one may be lost where a line breaks.
        const QString compact = QString(row.text).remove(' ');
        EXPECT_TRUE(compact.startsWith(QString(shown).remove(' '))) << shown.toStdString();
        EXPECT_EQ(QString(shown).remove(' ') == compact, row.whole);
        if (!row.whole) {
            // Cut after the last character that fits: one more would not.
            const QString& last = lines.back();
            EXPECT_GT(metrics.horizontalAdvance(row.text.mid(row.text.indexOf(last), last.size() + 1)),
                      width);
        }
    }
    // 3 pixels are less than one line's height, yet a caption that is not empty must not vanish.
    EXPECT_EQ(CaptionLines("a caption of many more words than fit", font, {width, 3}).size(), 1)
        << "at least one line, clipped";
}

}  // namespace
