// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/Pictures.h"

#include <gtest/gtest.h>

namespace {

using namespace ZEZEVIVE;
using Platform::RGB;
using Platform::SafeArray;

// Checks the colour arithmetic and the conversions between QImage, raw pixel buffers, SafeArrays
// and encoded PNG or JPEG bytes. The pixel tests share one small picture whose six pixels all
// differ, so a swapped channel or a mirrored row shows up as a difference. They fix the buffer
// layout first, then the size read from the bounds, the raw round trip and the encoded round trip.
// Bad input is expected to give a null image, a null array, an empty vector or false, depending on
// the function.
TEST(Colors, ChangeAndCombineChannels) {
    const Platform::TColor color = RGB(250, 10, 128);
    // Each channel is clamped on its own: 250 + 10 stops at 255, while 10 and 128 become 20 and
    // 138.
    EXPECT_EQ(ColorChannelsChange(color, 10), RGB(255, 20, 138));
    EXPECT_EQ(ColorChannelsChange(color, -20), RGB(230, 0, 108));
    EXPECT_EQ(ColorChannelsChange(color, 10, -20, 0), RGB(255, 0, 128));
    // A channel plus INT32_MAX does not fit in 32 bits, so the sum must not wrap before it is
    // clamped.
    EXPECT_EQ(ColorChannelsChange(color, INT32_MAX), RGB(255, 255, 255));
    EXPECT_EQ(ColorChannelsChange(Platform::SystemColor(15), 5), RGB(245, 245, 245));  // button face resolved
    EXPECT_EQ(ColorChannelsCombine(RGB(0, 0, 0), RGB(255, 255, 255)), RGB(127, 127, 127));
    // System colour 5 resolves to white here. The channels are added before halving: (255 + 1) / 2
    // is 128, while halving each first would give 127 + 0.
    EXPECT_EQ(ColorChannelsCombine(Platform::SystemColor(5), RGB(1, 3, 5)), RGB(128, 129, 130));
}

// 3 × 2: top row red, green, blue; bottom row white, black, half-transparent grey.
QImage Asymmetric() {
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                               {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgba(64, 64, 64, 128)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image.setPixel(x, y, pixels[y][x]);
    return image;
}

TEST(Pictures, PixelBuffersRunBottomRowFirstAsBgra) {
    const std::vector<uint8_t> expected = {
        255, 255, 255, 255, 0, 0,   0, 255, 64,  64, 64, 128,  // bottom row
        0,   0,   255, 255, 0, 255, 0, 255, 255, 0,  0,  255,  // top row
    };
    EXPECT_EQ(BitmapToByteArray(Asymmetric()), expected);
    // Byte 11 is the alpha of the bottom right pixel, 128 in the ARGB picture. RGB32 carries no
    // alpha, so the buffer must say opaque.
    EXPECT_EQ(BitmapToByteArray(Asymmetric().convertToFormat(QImage::Format_RGB32))[11], 255);
    EXPECT_TRUE(BitmapToByteArray(QImage()).empty());

    const auto array = BitmapToSafeArray(Asymmetric());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(array->Data(), array->Data() + array->Size()), expected);
    EXPECT_EQ(BitmapToSafeArray(QImage()), nullptr);
}

TEST(Pictures, ImageSizeComesFromTheBounds) {
    struct Case {
        std::vector<SafeArray::Bound> bounds;
        bool ok;
        int32_t width, height;
    };
    // Each bound is {count, lower bound}, in the order bytes per pixel, width, height. Lower
    // bounds do not change the size: {3, 2} and {2, -1} still mean 3 by 2.
    const Case cases[] = {
        {{{4, 0}, {1, 0}, {5, 0}}, true, 1, 5},
        {{{4, 0}, {1, 0}, {1, 0}}, true, 1, 1},
        {{{4, 0}, {3, 2}, {2, -1}}, true, 3, 2},
        {{{4, 0}, {3, 0}}, false, -7, -7},
        {{{4, 0}, {0xFFFFFFFF, INT32_MIN}, {0, 0}}, false, -7, -7},  // wider than 32 bits
    };
    for (const Case& c : cases) {
        const SafeArray array(1, c.bounds);
        // The -7 survives only if a failing call leaves both outputs untouched.
        int32_t width = -7;
        int32_t height = -7;
        EXPECT_EQ(GetImageSize(&array, width, height), c.ok);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_FALSE(GetImageSize(nullptr, width, height));

    EXPECT_EQ(CreateImageSafeArray(0, 5), nullptr);
    EXPECT_EQ(CreateImageSafeArray(5, -1), nullptr);
    const auto created = CreateImageSafeArray(3, 2);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Size(), 24u);
    EXPECT_TRUE(GetImageSize(created.get(), width, height));
    // Swapped width and height would give 23 here.
    EXPECT_EQ(width * 10 + height, 32);
}

TEST(Pictures, SafeArrayRoundTripIsExact) {
    const QImage opaque = Asymmetric().convertToFormat(QImage::Format_RGB32);
    auto array = BitmapToSafeArray(opaque);
    ASSERT_NE(array, nullptr);
    // With every fourth byte cleared, the picture comes back equal only if its colours are taken
    // from the other three.
    for (size_t alpha = 3; alpha < array->Size(); alpha += 4) array->Data()[alpha] = 0;  // ignored
    const QImage back = SafeArrayToBitmap(array.get());
    EXPECT_EQ(back.format(), QImage::Format_RGB32);
    EXPECT_EQ(back, opaque);

    const SafeArray oneColumn(1, {{4, 0}, {1, 0}, {5, 0}});
    EXPECT_EQ(SafeArrayToBitmap(&oneColumn).size(), QSize(1, 5));
    const SafeArray threeBytes(1, {{3, 0}, {4, 0}, {4, 0}});
    EXPECT_TRUE(SafeArrayToBitmap(&threeBytes).isNull());
    const SafeArray empty(1, {{4, 0}, {0, 0}, {4, 0}});
    EXPECT_TRUE(SafeArrayToBitmap(&empty).isNull());
    EXPECT_TRUE(SafeArrayToBitmap(nullptr).isNull());
}

TEST(Pictures, EncodedRoundTrips) {
    const QImage source = Asymmetric();
    const std::vector<uint8_t> png = BitmapToPNG(source);
    ASSERT_FALSE(png.empty());
    // QImage compares unequal when the formats differ, so the decoded picture is brought to the
    // source's format first.
    EXPECT_EQ(
        PNGToBitmap(png.data(), static_cast<int32_t>(png.size())).convertToFormat(QImage::Format_ARGB32),
        source);

    QImage large(16, 8, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    const std::vector<uint8_t> jpeg = BitmapToJpeg(large);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    // JPEG loses detail, so only the size is compared.
    EXPECT_EQ(JpegToBitmap(jpeg.data(), static_cast<int32_t>(jpeg.size())).size(), QSize(16, 8));

    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(JpegToBitmap(garbage, sizeof garbage).isNull());
    EXPECT_TRUE(PNGToBitmap(garbage, sizeof garbage).isNull());
    // 20 bytes hold the PNG signature and only part of the header chunk.
    EXPECT_TRUE(PNGToBitmap(png.data(), 20).isNull());
    EXPECT_TRUE(JpegToBitmap(nullptr, 0).isNull());
    EXPECT_TRUE(BitmapToJpeg(QImage()).empty());
}

}  // namespace
