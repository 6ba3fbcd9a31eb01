// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QPainter>

#include "app/TimelineStrip.h"

namespace {

using TimelineStrip::TClip;
using TimelineStrip::TFilm;
using TimelineStrip::TLine;

// Every picture in a colour of its own, all of them light, so that the dark
// text stands out; the film tiles mark their first column.
const QColor kBackground(120, 120, 250);
const QColor kHead(250, 250, 120);
const QColor kFilm(200, 220, 240);
const QColor kSelected(240, 200, 160);
const QColor kTileMark(150, 240, 150);
const QColor kLeftCut(250, 130, 250);
const QColor kRightCut(130, 250, 250);
const QColor kInsert(250, 120, 120);
constexpr int kTile = 48;
// Width of each clip end; a clip needs more than 2 × 6 = 12 columns before any texture shows
// between them.
constexpr int kCut = 6;
// The head covers columns 0 to 73, so column 74 is the first of the film.
constexpr int kHeadWidth = 74;
constexpr int kLineHeight = 50;

QImage Solid(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage Tile(const QColor& colour) {
    QImage tile = Solid(kTile, kLineHeight, colour);
    // Marking column 0 shows where each repeat of the tile begins.
    for (int y = 0; y < kLineHeight; ++y) tile.setPixelColor(0, y, kTileMark);
    return tile;
}

TFilm Film() {
    // Filled by position, so the order must follow the fields of TFilm: background, head, plain
    // and selected tile, left and right end, insertion mark.
    return {Solid(12, kLineHeight, kBackground),
            Solid(kHeadWidth, kLineHeight, kHead),
            Tile(kFilm),
            Tile(kSelected),
            Solid(kCut, kLineHeight, kLeftCut),
            Solid(kCut, kLineHeight, kRightCut),
            Solid(11, 44, kInsert)};
}

QFont Font() {
    QFont font;
    // A size in pixels keeps the text's height independent of the screen's resolution.
    font.setPixelSize(14);
    return font;
}

TLine Line(const QString& title = "Title") {
    return {QRect(0, 0, 600, kLineHeight), kHeadWidth, title, Font()};
}

TClip Clip(int left, int width, const QString& caption) {
    TClip clip;
    clip.rect = QRect(left, 0, width, kLineHeight);
    clip.lineRect = Line().rect;
    // The part right of the head, [74, 600); a clip may start left of it, as when the line is
    // scrolled.
    clip.body = QRect(kHeadWidth, 0, 600 - kHeadWidth, kLineHeight);
    clip.caption = caption;
    clip.font = Font();
    // By default the tile pattern starts exactly where the head ends.
    clip.rulerFirstX = kHeadWidth;
    return clip;
}

// The fixture of three clips laid end to end: a selected one over
// [74, 224), one of a single frame over [224, 226) and one with a
// thumbnail over [226, 426).
std::vector<TClip> ThreeClips(int dragX = -1) {
    std::vector<TClip> clips{Clip(74, 150, "selected.mpg"), Clip(224, 2, "one frame.mpg"),
                             Clip(226, 200, "with thumbnail.mpg")};
    clips[0].selected = true;
    clips[2].thumbnail = Solid(16, 12, Qt::white);
    // Every clip gets the same mouse position and has to decide for itself whether it lies under
    // it; the default -1 lies on none.
    for (TClip& clip : clips) clip.dragX = dragX;
    return clips;
}

bool Same(QColor a, QColor b, int tolerance = 0) {
    // Compares channel by channel and leaves alpha out.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Text is drawn nearly black; every picture is light.
bool HasText(const QImage& image, const QRect& area) {
    // QRect's right() and bottom() are the last column and row inside, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each film colour has a channel of 240 or more, so a pixel whose strongest channel is
            // below 80 can only be text.
            if (std::max({pixel.red(), pixel.green(), pixel.blue()}) < 80) return true;
        }
    return false;
}

// The columns of the row whose pixel has that colour.
std::vector<int> ColumnsOf(const QImage& image, int y, const QColor& colour, int from, int to) {
    std::vector<int> columns;
    // Half-open, [from, to), and the colour must match exactly, so blended pixels are not counted.
    for (int x = from; x < to; ++x)
        if (Same(image.pixelColor(x, y), colour)) columns.push_back(x);
    return columns;
}

TEST(TimelineStrip, TheLineShowsItsHeadAndTitleOverTheFilmBackground) {
    const QImage picture = TimelineStrip::Render(Line(), {}, Film());
    EXPECT_TRUE(Same(picture.pixelColor(2, 2), kHead));
    EXPECT_TRUE(Same(picture.pixelColor(kHeadWidth - 1, 2), kHead));
    EXPECT_TRUE(Same(picture.pixelColor(kHeadWidth, 2), kBackground));
    EXPECT_TRUE(Same(picture.pixelColor(599, 49), kBackground));
    EXPECT_TRUE(HasText(picture, QRect(0, 0, kHeadWidth - 1, kLineHeight)));
    // The two areas meet between columns 72 and 73, so the title may not touch even the head's
    // last column.
    EXPECT_FALSE(HasText(picture, QRect(kHeadWidth - 1, 0, 600 - kHeadWidth + 1, kLineHeight)));

    const QImage longTitle =
        TimelineStrip::Render(Line("A title far too long for the head of the line"), {}, Film());
    EXPECT_TRUE(HasText(longTitle, QRect(0, 0, kHeadWidth - 1, kLineHeight)));
    EXPECT_FALSE(HasText(longTitle, QRect(kHeadWidth - 1, 0, 600 - kHeadWidth + 1, kLineHeight)))
        << "the title stays on the head";
}

TEST(TimelineStrip, ClipsShowTheirTextureEndsAndText) {
    const QImage picture = TimelineStrip::Render(Line(), ThreeClips(), Film());
    // Row 3 lies above the thumbnail's box, which starts at row 8. The texture samples also miss
    // the marked tile columns, which fall at 74 + 48n: 122, 170, 218 and 266.
    const int y = 3;
    const struct {
        int x;
        QColor colour;
        const char* what;
    } pixels[] = {
        {74, kLeftCut, "the selected clip's left end"},
        {79, kLeftCut, "its full width"},
        {80, kSelected, "the selected texture"},
        {217, kSelected, "up to the right end"},
        {218, kRightCut, "the right end"},
        {223, kRightCut, "to the clip's last column"},
        {224, kLeftCut, "the one-frame clip: half a pixel each"},
        {225, kRightCut, "and its right end"},
        {226, kLeftCut, "the third clip"},
        {233, kFilm, "the plain texture"},
        {426, kBackground, "the line after the last clip"},
    };
    for (const auto& p : pixels)
        EXPECT_TRUE(Same(picture.pixelColor(p.x, y), p.colour)) << p.what << " at " << p.x;
    // Columns 80 to 217, exactly the space between the selected clip's two ends.
    EXPECT_TRUE(HasText(picture, QRect(80, 0, 138, kLineHeight))) << "the selected clip's name";
    // From just right of the thumbnail, whose last column is 278, to column 419, where the right
    // end is about to start.
    EXPECT_TRUE(HasText(picture, QRect(280, 0, 140, kLineHeight))) << "the third clip's name";
}

TEST(TimelineStrip, NarrowTextBoxesShowNoText) {
    // Text boxes of 0 to 2 pixels once the ends are off.
    for (int width : {1, 2, 12, 13, 14}) {
        SCOPED_TRACE(width);
        TClip clip = Clip(100, width, "iiiiiiiiiiii");
        // Thin letters in a tiny font, so that text is missing because of the box's width and not
        // because a letter is too wide.
        clip.font.setPixelSize(6);
        const QImage picture = TimelineStrip::Render(Line(), {clip}, Film());
        EXPECT_FALSE(HasText(picture, QRect(100, 0, width, kLineHeight)));
    }
    // Without ends a box of three shows what fits.
    TFilm film = Film();
    // Null end pictures take no width, which leaves the whole 40 columns to the text.
    film.leftCut = film.rightCut = QImage();
    TClip clip = Clip(100, 40, "iiiiiiiiiiii");
    const QImage picture = TimelineStrip::Render(Line(), {clip}, film);
    EXPECT_TRUE(HasText(picture, QRect(100, 0, 40, kLineHeight)));
}

TEST(TimelineStrip, TheThumbnailShowsThroughItsAlpha) {
    const struct {
        bool selected;
        // How strongly the white thumbnail covers the texture, out of 255. On the plain texture's
        // red of 200, alpha 143 gives 200 × 112 / 255 + 143, about 231.
        int alpha;
    } cases[] = {{false, 143}, {true, 175}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        std::vector<TClip> clips = ThreeClips();
        clips[2].selected = c.selected;
        // Without a thumbnail the name would move over the box.
        clips[2].caption.clear();
        const QImage picture = TimelineStrip::Render(Line(), clips, Film());
        // Rendering the same clips without the thumbnail gives the colours beneath it, whatever
        // part of the texture lies there.
        clips[2].thumbnail = QImage();
        const QImage without = TimelineStrip::Render(Line(), clips, Film());
        // The box: 45 × 34 at x = 226 + 6 + 2, y = 25 - 17.
        for (const QPoint point : {QPoint(235, 9), QPoint(256, 25), QPoint(278, 41)}) {
            // The points are one pixel in from the top left corner, the middle, and the very last
            // column and row: 234 + 45 - 1 = 278 and 8 + 34 - 1 = 41.
            const QColor under = without.pixelColor(point);
            const double a = c.alpha / 255.0;
            const QColor expected(std::lround(under.red() * (1 - a) + 255 * a),
                                  std::lround(under.green() * (1 - a) + 255 * a),
                                  std::lround(under.blue() * (1 - a) + 255 * a));
            // A tolerance of 2 allows for rounding in the blend.
            EXPECT_TRUE(Same(picture.pixelColor(point), expected, 2))
                << point.x() << "," << point.y() << " is " << picture.pixelColor(point).name().toStdString()
                << ", expected " << expected.name().toStdString();
        }
        // Column 279 and row 7 are the first ones outside the box, so they must be untouched.
        EXPECT_EQ(picture.pixelColor(279, 25), without.pixelColor(279, 25)) << "right of the box";
        EXPECT_EQ(picture.pixelColor(256, 7), without.pixelColor(256, 7)) << "above the box";
    }
    // A clip too narrow for the thumbnail and its ends: 2 × 6 + 47 is not enough.
    std::vector<TClip> narrow{Clip(226, 59, "")};
    narrow[0].thumbnail = Solid(16, 12, Qt::white);
    const QImage picture = TimelineStrip::Render(Line(), narrow, Film());
    // This point would lie inside the box, which would start at (234, 8). The clip's 59 columns
    // equal 12 + 47 exactly, so the limit itself still counts as too narrow.
    EXPECT_TRUE(Same(picture.pixelColor(240, 10), kFilm));
}

TEST(TimelineStrip, TheFilmPatternFollowsTheRulersFirstPosition) {
    // A ruler start at the head's edge, a little right of it, and scrolled off to the left, by a
    // little and by a lot.
    for (int first : {74, 79, 74 - 30, -1000}) {
        SCOPED_TRACE(first);
        std::vector<TClip> clips = ThreeClips();
        for (TClip& clip : clips) clip.rulerFirstX = first;
        const QImage picture = TimelineStrip::Render(Line(), clips, Film());
        std::vector<int> expected;
        // Columns 80 to 217 are the selected clip's texture. With first = 74 the marks fall at 122
        // and 170, with 79 at 127 and 175, with 44 at 92, 140 and 188, and with -1000 at 104, 152
        // and 200.
        for (int x = 80; x < 218; ++x)
            if (((x - first) % kTile + kTile) % kTile == 0) expected.push_back(x);
        EXPECT_EQ(ColumnsOf(picture, 3, kTileMark, 80, 218), expected);
    }
}

TEST(TimelineStrip, AClipUnderTheHeadShowsOnlyRightOfIt) {
    TClip clip = Clip(20, 150, "scrolled");
    // On the visible part of the clip, so a mark is drawn. The middle of [74, 170) is 122 and the
    // 11-wide mark starts at 117; centred on the whole clip, [20, 170), it would start at 90.
    clip.dragX = 100;
    const QImage picture = TimelineStrip::Render(Line(), {clip}, Film());
    EXPECT_TRUE(Same(picture.pixelColor(21, 3), kHead)) << "its left end is hidden";
    // One column further right than the head's edge, because column 74 holds the tile's mark.
    EXPECT_TRUE(Same(picture.pixelColor(kHeadWidth + 1, 3), kFilm));
    // The mark is centred on the shown part, [74, 170).
    EXPECT_EQ(ColumnsOf(picture, 25, kInsert, 0, 600).front(), (74 + 170) / 2 - 5);
}

TEST(TimelineStrip, TheInsertionMarkIsCentredOnTheClipUnderTheMouse) {
    // The columns the 11-wide mark covers; none when first is -1.
    const struct {
        int dragX;
        int first;
        int last;
    } cases[] = {
        {300, 321, 331},
        {226, 321, 331},
        {425, 321, 331},
        {223, 144, 154},
        // On the one-frame clip, centred on 225; the clip after it is drawn over its right half.
        {224, 220, 225},
        {426, -1, -1},
        {50, -1, -1},
        {-1, -1, -1},
    };
    // The mark starts 5 columns left of its clip's middle: [226, 426) gives 326 - 5 = 321, and
    // [74, 224) gives 149 - 5 = 144. Clips are half-open, so 223 still belongs to the first and
    // 226 to the third, while 426 is past the last one and 50 is on the head.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragX);
        const QImage picture = TimelineStrip::Render(Line(), ThreeClips(c.dragX), Film());
        // Searches the whole row, so a second mark on another clip would add columns and fail the
        // comparison.
        const std::vector<int> columns = ColumnsOf(picture, 25, kInsert, 0, 600);
        if (c.first == -1) {
            EXPECT_TRUE(columns.empty());
            continue;
        }
        std::vector<int> expected;
        for (int x = c.first; x <= c.last; ++x) expected.push_back(x);
        EXPECT_EQ(columns, expected) << "one mark";
        // Vertically: from (0 + 50) / 2 - 22 + 1 for its 44 rows.
        const int x = c.first;
        EXPECT_FALSE(Same(picture.pixelColor(x, 3), kInsert));
        EXPECT_TRUE(Same(picture.pixelColor(x, 4), kInsert));
        // Row 47 is the last one covered, 4 + 44 - 1.
        EXPECT_TRUE(Same(picture.pixelColor(x, 47), kInsert));
        EXPECT_FALSE(Same(picture.pixelColor(x, 48), kInsert));
    }
}

TEST(TimelineStrip, TextIsCutAtWholeCharacters) {
    const QFont font = Font();
    const QFontMetrics metrics(font);
    const QString text = "Holiday";
    // Widths are measured from the font in use, so the cases hold whichever font the system
    // supplies. One pixel less than "Hol" needs must drop the whole letter l.
    const int hol = metrics.horizontalAdvance("Hol");
    const struct {
        int width;
        QString expected;
    } cases[] = {
        {hol, "Hol"}, {hol - 1, "Ho"}, {metrics.horizontalAdvance(text), text}, {1000, text}, {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimelineStrip::TrimToWidth(text, font, c.width), c.expected) << c.width;
    // An accent that combines with its letter is never cut from it.
    const QString accented = QString("ae") + QChar(0x301) + "x";
    // This width ends between the e and its accent. The result may keep both or drop both, but it
    // must be an unchanged beginning of the text.
    const QString cut = TimelineStrip::TrimToWidth(accented, font, metrics.horizontalAdvance("ae"));
    EXPECT_NE(cut, "ae");
    EXPECT_TRUE(accented.startsWith(cut));
}

}  // namespace
