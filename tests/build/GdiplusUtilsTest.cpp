// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/GdiplusUtils.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>
#include <QPainter>

#include "support/TempFolder.h"

namespace {

using namespace Gdiplusutils;

// Pins down the picture helpers one by one: picking a byte of a 32-bit pixel, copying bytes
// between images, loading a picture with a mask as its alpha, turning a bottom-up array into a
// picture, and drawing at reduced opacity. Most images are one flat colour made by Filled, so one
// or two pixels can stand for the whole, and expected pixels are written as 0xAARRGGBB. The tests
// share no state.
TEST(Gdiplusutils, ChannelMaskReadsTheChannelAsASignedByte) {
    // Channels 0 to 3 count bytes from the lowest, while 4 and 127 select nothing. The cases from
    // 128 up are negative as signed bytes and follow their low two bits: 130 is -126, its low bits
    // are 2, so the mask is 0xFF0000.
    const struct {
        uint8_t channel;
        uint32_t mask;
    } cases[] = {{0, 0xFF}, {1, 0xFF00}, {2, 0xFF0000},   {3, 0xFF000000},  {4, 0},
                 {127, 0},  {128, 0xFF}, {130, 0xFF0000}, {255, 0xFF000000}};
    for (const auto& c : cases) EXPECT_EQ(ChannelMask(c.channel), c.mask) << int{c.channel};
}

TEST(Gdiplusutils, ChannelValueMovesTheMaskedByteDown) {
    EXPECT_EQ(ChannelValue(0x11223344, 0xFF), 0x44);
    EXPECT_EQ(ChannelValue(0x11223344, 0xFF00), 0x33);
    EXPECT_EQ(ChannelValue(0x11223344, 0xFF0000), 0x22);
    EXPECT_EQ(ChannelValue(0x11223344, 0xFF000000), 0x11);
    EXPECT_EQ(ChannelValue(0x11223344, 0), 0);
}

QImage Filled(int width, int height, QRgb pixel, QImage::Format format = QImage::Format_ARGB32) {
    QImage image(width, height, format);
    // For 32-bit formats this writes the value as it stands, not premultiplied, so 0x000000C8
    // keeps its blue under an alpha of 0.
    image.fill(pixel);
    return image;
}

TEST(Gdiplusutils, CopyChannelsTakesTheBytesTheMapNames) {
    QImage destination = Filled(10, 10, 0xFF102030);
    const QImage source = Filled(10, 10, 0x000000C8);
    ASSERT_TRUE(CopyChannels(&destination, &source, kMaskToAlpha));
    EXPECT_EQ(destination.pixel(0, 0), 0xC8102030);
    EXPECT_EQ(destination.pixel(9, 9), 0xC8102030);

    const QImage swapped = Filled(10, 10, 0x11223344);
    // The map reverses the four bytes: alpha takes the blue 0x44, red the green 0x33, green the
    // red 0x22 and blue the alpha 0x11.
    ASSERT_TRUE(CopyChannels(&destination, &swapped, 0x00010203));
    EXPECT_EQ(destination.pixel(5, 5), 0x44332211);

    // A refused copy must leave the target alone. The calls below fail for a different height, for
    // a source or target that is not ARGB32, and for a null on either side.
    const QImage before = destination;
    const QImage taller = Filled(10, 11, 0x000000C8);
    const QImage opaque = Filled(10, 10, 0xFF0000C8, QImage::Format_RGB32);
    QImage opaqueTarget = Filled(10, 10, 0xFF102030, QImage::Format_RGB32);
    EXPECT_FALSE(CopyChannels(&destination, &taller, kMaskToAlpha));
    EXPECT_FALSE(CopyChannels(&destination, &opaque, kMaskToAlpha));
    EXPECT_FALSE(CopyChannels(&opaqueTarget, &source, kMaskToAlpha));
    EXPECT_FALSE(CopyChannels(&destination, nullptr, kMaskToAlpha));
    EXPECT_FALSE(CopyChannels(nullptr, &source, kMaskToAlpha));
    EXPECT_EQ(destination, before);
}

TEST(Gdiplusutils, LoadsAPictureWithItsMaskAsAlpha) {
    const TestSupport::TempFolder folder;
    // A failed ASSERT here leaves only the lambda, not the test.
    const auto save = [&folder](const QImage& image, const char* file) {
        ASSERT_TRUE(image.save(QString::fromStdString((folder.Path() / file).string())));
    };
    save(Filled(4, 3, 0xFF0A141E, QImage::Format_RGB32), "picture.bmp");
    save(Filled(4, 3, 0xFF0A141E, QImage::Format_RGB32), "photo.png");
    save(Filled(4, 3, 0xFFFFFFFF, QImage::Format_RGB32), "white.bmp");
    save(Filled(4, 3, 0xFF000000, QImage::Format_RGB32), "black.bmp");
    save(Filled(4, 3, 0xFF000080, QImage::Format_RGB32), "half.bmp");
    save(Filled(4, 4, 0xFFFFFFFF, QImage::Format_RGB32), "square.bmp");
    // The same colour as picture.bmp, but stored as index 0 of a colour table; such a picture is
    // refused with or without a mask.
    QImage indexed(4, 3, QImage::Format_Indexed8);
    indexed.setColorTable({0xFF0A141E, 0xFFFFFFFF});
    indexed.fill(0);
    save(indexed, "indexed.bmp");
    const std::string root = folder.Path().string();

    // Names carry no extension, and both .bmp and .png files are found. The mask's blue byte
    // becomes the alpha, so half.bmp with 0x80 gives 0x800A141E. No loadable case expects a pixel
    // of 0, which leaves 0 free to mean a null image.
    const struct {
        const char* picture;
        const char* mask;
        QRgb pixel;  // 0 for none
    } cases[] = {
        {"picture", "white", 0xFF0A141E},
        {"picture", "black", 0x000A141E},
        {"picture", "half", 0x800A141E},
        {"photo", "white", 0xFF0A141E},
        {"picture", "", 0xFF0A141E},
        {"indexed", "white", 0},
        {"indexed", "", 0},
        {"picture", "square", 0},
        {"picture", "missing", 0},
        {"missing", "white", 0},
    };
    for (const auto& c : cases) {
        const QImage loaded = LoadResourceBitmapWithMask(root, c.picture, c.mask);
        const std::string what = std::string(c.picture) + " " + c.mask;
        if (c.pixel == 0) {
            EXPECT_TRUE(loaded.isNull()) << what;
            continue;
        }
        ASSERT_FALSE(loaded.isNull()) << what;
        EXPECT_EQ(loaded.format(), QImage::Format_ARGB32) << what;
        EXPECT_EQ(loaded.size(), QSize(4, 3)) << what;
        EXPECT_EQ(loaded.pixel(3, 2), c.pixel) << what;
    }
}

TEST(Gdiplusutils, SafeArrayToBitmapCopiesTheRowsTheRightWayUp) {
    // One pixel wide and two high, four bytes a pixel in the order blue, green, red, unused. The
    // second group 5, 6, 7, 8 is the top line and becomes 0xFF070605: the 8 is dropped and the
    // alpha is full.
    const std::unique_ptr<Platform::SafeArray> array = Platform::CreateImageSafeArray(1, 2);
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};  // bottom line, then top line
    std::copy(std::begin(pixels), std::end(pixels), array->Data());
    const QImage picture = SafeArrayToBitmap(array.get());
    // Changing the array afterwards shows that the picture holds its own copy: its blue stays 1.
    array->Data()[0] = 99;
    EXPECT_EQ(picture.pixel(0, 0), 0xFF070605);
    EXPECT_EQ(picture.pixel(0, 1), 0xFF030201);
}

TEST(Gdiplusutils, DrawImageAlphaScalesTheOpacityOfOneDrawing) {
    QImage canvas = Filled(8, 8, 0xFFFFFFFF);
    const QImage red = Filled(2, 2, 0xFFFF0000, QImage::Format_RGB32);
    QPainter painter(&canvas);
    DrawImageAlpha(painter, red, 0, 0, 4, 8, 0);
    DrawImageAlpha(painter, red, 4, 0, 4, 4, 255);
    // 128 / 255 is about 0.5, so red over white leaves green near 127.
    DrawImageAlpha(painter, red, 4, 4, 4, 4, 128);
    EXPECT_EQ(painter.opacity(), 1.0);
    // The alpha multiplies the painter's own opacity, so even 255 paints at half strength here,
    // and the painter gets its 0.5 back afterwards.
    painter.setOpacity(0.5);
    DrawImageAlpha(painter, red, 0, 4, 4, 4, 255);
    EXPECT_EQ(painter.opacity(), 0.5);
    painter.end();
    EXPECT_EQ(canvas.pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.pixel(7, 3), 0xFFFF0000u);
    const QColor half = canvas.pixelColor(7, 7);
    EXPECT_EQ(half.red(), 255);
    EXPECT_NEAR(half.green(), 127, 2);
    const QColor halfByPainter = canvas.pixelColor(1, 7);
    EXPECT_NEAR(halfByPainter.green(), 128, 2);
}

}  // namespace
