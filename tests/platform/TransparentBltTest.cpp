// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/TransparentBlt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Draws a 4 by 2 picture through Skin::TransparentBlt and checks which canvas pixels keep the
// background because the source holds the key color there. Picture supplies the source and Drawn
// makes a newly filled canvas for each call, so no case sees what an earlier one drew. Source
// rectangles give left, top, right and bottom, with the last two exclusive. The closing test also
// calls Skin::KeyedCutOut directly.
constexpr QRgb kKey = 0xffff00ff;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kBack = 0xff102030;

// Two rows: red, key, blue, key over key, red, red, blue.
QImage Picture() {
    QImage picture(4, 2, QImage::Format_RGB32);
    const QRgb rows[2][4] = {{kRed, kKey, kBlue, kKey}, {kKey, kRed, kRed, kBlue}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture.setPixel(x, y, rows[y][x]);
    return picture;
}

QImage Drawn(const QImage& picture, const QRect& target, const Platform::RECT& source) {
    QImage canvas(8, 4, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(kBack);
    QPainter painter(&canvas);
    Skin::TransparentBlt(painter, target, picture, source, Platform::RGB(255, 0, 255));
    return canvas;
}

TEST(TransparentBlt, LeavesOutTheKeyAndStretchesByNearestNeighbour) {
    const QImage canvas = Drawn(Picture(), QRect(0, 0, 8, 4), {0, 0, 4, 2});
    const QRgb expected[2][4] = {{kRed, kBack, kBlue, kBack}, {kBack, kRed, kRed, kBlue}};
    // The stretch doubles both directions, so each source pixel covers a 2 by 2 block: canvas (5,
    // 3) must show expected[1][2], red.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.pixel(x, y), expected[y / 2][x / 2]) << x << "," << y;
}

TEST(TransparentBlt, TakesOnlyTheRectAndNothingOutsideThePicture) {
    const struct {
        const char* what;
        Platform::RECT source;
        QRgb left, right;
    } cases[] = {
        {"the second row's right half", {2, 1, 4, 2}, kRed, kBlue},
        {"half outside the picture", {3, 0, 5, 1}, kBack, kBack},
        {"empty", {2, 0, 2, 2}, kBack, kBack},
    };
    for (const auto& c : cases) {
        // Source {3, 0, 5, 1} takes column 3, which is key, and column 4, which does not exist;
        // both leave the background.
        const QImage canvas = Drawn(Picture(), QRect(0, 0, 2, 1), c.source);
        EXPECT_EQ(canvas.pixel(0, 0), c.left) << c.what;
        EXPECT_EQ(canvas.pixel(1, 0), c.right) << c.what;
        EXPECT_EQ(canvas.pixel(2, 0), kBack) << c.what;
    }
}

TEST(TransparentBlt, TheKeyIsComparedWithoutAlphaAndAChangedPictureIsCutAnew) {
    // RGB32 would drop the alpha of 128 set next, so the picture needs a format that keeps it.
    QImage picture = Picture().convertToFormat(QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 255, 128));
    EXPECT_EQ(qAlpha(Skin::KeyedCutOut(picture, {0, 0, 4, 2}, Platform::RGB(255, 0, 255)).pixel(0, 0)), 0);

    const QImage first = Drawn(picture, QRect(0, 0, 1, 1), {2, 0, 3, 1});
    EXPECT_EQ(first.pixel(0, 0), kBlue);
    // The same QImage object changes between two equal calls, so a result kept from the first must
    // not serve the second.
    picture.setPixel(2, 0, kRed);
    EXPECT_EQ(Drawn(picture, QRect(0, 0, 1, 1), {2, 0, 3, 1}).pixel(0, 0), kRed);
}

}  // namespace
