// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineDrawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/GdiShapes.h"

namespace {

using Platform::RECT;
using Platform::RGB;
using Platform::TColor;

// The fill of untouched pixels. A colour drawn in these tests must differ from it, or the painted
// pixel would count as empty.
constexpr QRgb kSentinel = qRgb(1, 2, 3);

// Format_RGB32 reads back with full alpha, as qRgb makes it, so pixels can be compared with plain
// equality.
QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kSentinel);
    return image;
}

// A system colour has to be resolved before it has channels to read. The channels are then moved
// one by one, because TColor and QRgb store them in a different order.
QRgb Rgb(TColor color) {
    const TColor rgb = Platform::ColorToRGB(color);
    return qRgb(Platform::GetRValue(rgb), Platform::GetGValue(rgb), Platform::GetBValue(rgb));
}

// The rows of column x that are not the sentinel.
std::vector<int> PaintedRows(const QImage& image, int x) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != kSentinel) rows.push_back(y);
    return rows;
}

// The rect is left, top, right, bottom with the last two exclusive, so {0, 1, 2, 5} paints rows 1
// to 4 of columns 0 and 1. Row i of a height of 4 gets 255 * i / 4, cut to a whole number: 0, 63,
// 127, 191. White would be step 4, which has no row.
TEST(TimelineDrawing, GradientRunsFromTheFirstColourToOneStepShortOfTheSecond) {
    QImage image = Canvas(3, 6);
    {
        // The painter dies with this block, so painting has finished before the pixels are read.
        QPainter painter(&image);
        DrawGradient(painter, Platform::clBlack, Platform::clWhite, {0, 1, 2, 5});
        // The edge cases use column 2, away from the main gradient: a single row, then a bottom
        // above the top, then a height of zero.
        DrawGradient(painter, RGB(9, 9, 9), Platform::clWhite, {2, 0, 3, 1});
        DrawGradient(painter, RGB(9, 9, 9), Platform::clWhite, {2, 5, 3, 2});
        DrawGradient(painter, RGB(9, 9, 9), Platform::clWhite, {2, 3, 3, 3});
    }
    const std::vector<QRgb> expected = {kSentinel,           qRgb(0, 0, 0),       qRgb(63, 63, 63),
                                        qRgb(127, 127, 127), qRgb(191, 191, 191), kSentinel};
    for (int y = 0; y < image.height(); ++y) {
        EXPECT_EQ(image.pixel(0, y), expected[size_t(y)]) << y;
        EXPECT_EQ(image.pixel(1, y), expected[size_t(y)]) << y;
    }
    EXPECT_EQ(PaintedRows(image, 2), std::vector<int>{0})
        << "height 1 is the first colour; inverted or empty is nothing";
    EXPECT_EQ(image.pixel(2, 0), qRgb(9, 9, 9));
}

// A raised frame is light along the top and left and dark along the bottom and right; a flat one
// uses the given colour all round. Both stay inside the rect, so for {0, 0, 10, 6} the last column
// is 9 and the last row 5, and the middle is not filled.
TEST(TimelineDrawing, AFrameIsThreeDimensionalOrFlat) {
    const TColor red = RGB(200, 0, 0);
    QImage raised = Canvas(10, 6);
    QImage flat = Canvas(10, 6);
    {
        QPainter painter(&raised);
        DrawFrame3D(painter, red, false, {0, 0, 10, 6});
    }
    {
        QPainter painter(&flat);
        DrawFrame3D(painter, red, true, {0, 0, 10, 6});
    }
    const QRgb light = Rgb(Platform::clBtnHighlight);
    const QRgb dark = Rgb(Platform::clBtnShadow);
    // The corners show which edge wins where two meet: the top right one is light, the bottom left
    // one dark.
    const struct {
        int x, y;
        QRgb raised;
    } cases[] = {{0, 0, light}, {9, 0, light}, {0, 4, light},    {0, 5, dark},
                 {9, 5, dark},  {9, 1, dark},  {5, 3, kSentinel}};
    for (const auto& c : cases) {
        EXPECT_EQ(raised.pixel(c.x, c.y), c.raised) << c.x << ',' << c.y;
        EXPECT_EQ(flat.pixel(c.x, c.y), c.raised == kSentinel ? kSentinel : Rgb(red)) << c.x << ',' << c.y;
    }
}

// The delta is added to each channel and the result is held within 0 to 255: with -50, channel 10
// becomes 0, 200 becomes 150 and 40 becomes 0. White cannot get lighter.
TEST(TimelineDrawing, ChangeColorShadesTheResolvedChannels) {
    EXPECT_EQ(ChangeColor(Platform::clWhite, 30), Platform::clWhite);
    EXPECT_EQ(ChangeColor(RGB(10, 200, 40), -50), RGB(0, 150, 0));
    EXPECT_EQ(ChangeColor(Platform::clBtnShadow, -10), RGB(150, 150, 150)) << "a system colour is resolved";
    // Even a delta of 0 resolves the colour, so the result is not the system colour that went in.
    EXPECT_GE(ChangeColor(Platform::clBtnFace, 0), 0);
}

// The line runs in column 1 from row 0 up to, but not including, row 10. With step 3 it draws rows
// 0 to 2, skips 3 to 5 and draws 6 to 8. With step 4 the dash that starts at row 8 is drawn in
// full, past the end to row 11, which is why the canvas is 14 rows high. A step of zero or less
// gives a solid line that stops at row 9.
TEST(TimelineDrawing, DashesAreAsLongAsTheirGaps) {
    const struct {
        int step;
        std::vector<int> rows;
    } cases[] = {
        {3, {0, 1, 2, 6, 7, 8}},
        {4, {0, 1, 2, 3, 8, 9, 10, 11}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {-2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        QImage image = Canvas(3, 14);
        {
            QPainter painter(&image);
            DrawDashedLine(painter, RGB(0, 0, 255), 1, 0, 10, c.step);
        }
        EXPECT_EQ(PaintedRows(image, 1), c.rows) << c.step;
        EXPECT_TRUE(PaintedRows(image, 0).empty()) << c.step;
        EXPECT_TRUE(PaintedRows(image, 2).empty()) << c.step;
    }
}

// The first and last rows with ink, and whether any ink lies outside rect.
struct Ink {
    int top = -1;
    int bottom = -1;
    bool outside = false;
};

// Rows are scanned from the top, so the first hit is the top and the last one assigned is the
// bottom. Without ink both stay -1.
Ink InkOf(const QImage& image, const QRect& rect) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kSentinel) continue;
            if (!rect.contains(x, y)) ink.outside = true;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    return ink;
}

// textTop is the top of the 13-row text line, not of the ink. Centred, it is the rect's top plus
// half its height, less half the font height and 2 more; at the bottom, it is the rect's bottom
// less the font height and 2. Glyphs may start a little below that line depending on the font, so
// the ink gets up to 5 rows of slack.
TEST(TimelineDrawing, AlignedTextSitsWhereItsPlacementSaysAndNeverOutside) {
    TimelineFont font;
    font.SetHeight(-13);
    font.Color = Platform::clBlack;
    const RECT rect{10, 20, 110, 41};  // 21 rows high
    const struct {
        TNCTAlignStyle align;
        int textTop;
    } cases[] = {
        {alsLeftTop, 20},
        {alsCenterCenter, 22},  // 20 + 10 - 6 - 2
        {alsRightBottom, 26},   // 41 - 13 - 2
    };
    for (const auto& c : cases) {
        QImage image = Canvas(130, 60);
        {
            QPainter painter(&image);
            DrawAlignedText(&painter, "Wg|", &font, rect, c.align);
        }
        const Ink ink = InkOf(image, Platform::ToQRect(rect));
        EXPECT_FALSE(ink.outside) << int(c.align);
        // A top of -1 means nothing was drawn, and the comparisons below would then say nothing
        // useful about placement.
        ASSERT_GE(ink.top, 0) << int(c.align);
        EXPECT_GE(ink.top, c.textTop) << int(c.align);
        EXPECT_LE(ink.top, c.textTop + 5) << int(c.align);
    }

    QImage image = Canvas(130, 60);
    QPainter painter(&image);
    // Each call lacks just one thing, in turn the text, the font and the painter, and has to
    // return without drawing or crashing.
    DrawAlignedText(&painter, "", &font, rect, alsLeftTop);
    DrawAlignedText(&painter, "text", nullptr, rect, alsLeftTop);
    DrawAlignedText(nullptr, "text", &font, rect, alsLeftTop);
    painter.end();
    EXPECT_EQ(InkOf(image, {}).top, -1) << "no text, font or painter draws nothing";
}

// Only the horizontal half of the alignment varies. The text is narrow, so in a width of 120 its
// first inked column falls near 0, near 60 or near 120, and the wide limits leave room for
// different fonts.
TEST(TimelineDrawing, HorizontalPlacementMovesTheInk) {
    TimelineFont font;
    font.SetHeight(12);
    const RECT rect{0, 0, 120, 20};
    std::vector<int> lefts;
    for (const TNCTAlignStyle align : {alsLeftTop, alsCenterTop, alsRightTop}) {
        QImage image = Canvas(120, 20);
        {
            QPainter painter(&image);
            DrawAlignedText(&painter, "ii", &font, rect, align);
        }
        int left = -1;
        // The break leaves only the loop over rows; the test of left in this condition ends the
        // scan over columns.
        for (int x = 0; x < image.width() && left < 0; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != kSentinel) {
                    left = x;
                    break;
                }
        lefts.push_back(left);
    }
    EXPECT_LT(lefts[0], 10);
    EXPECT_GT(lefts[1], 40);
    EXPECT_LT(lefts[1], 80);
    EXPECT_GT(lefts[2], 100);
}

TEST(TimelineDrawing, EqualRectsComparesAllFourEdges) {
    EXPECT_TRUE(EqualRects({1, 2, 3, 4}, {1, 2, 3, 4}));
    // Each rect differs in one edge only, so a comparison that skipped an edge would be caught.
    for (const RECT other : {RECT{0, 2, 3, 4}, RECT{1, 0, 3, 4}, RECT{1, 2, 0, 4}, RECT{1, 2, 3, 0}})
        EXPECT_FALSE(EqualRects({1, 2, 3, 4}, other));
}

}  // namespace
