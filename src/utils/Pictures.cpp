// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/Pictures.h"

#include <algorithm>
#include <cstring>

#include <QBuffer>
#include <QImageWriter>

#include "platform/BgraImage.h"

using Platform::TColor;

namespace ZEZEVIVE {
namespace {

// Does colour arithmetic per channel and carries pictures between QImage and byte forms. Colours
// pass through ColorToRGB before their channels are taken, and the pixel functions share the
// layout that ImageToBottomUpBgra writes and BottomUpBgraToImage reads. JPEG and PNG share one
// Encode and one Decode. Channel adds in 64 bits, so a huge delta clamps instead of overflowing:
// 200 + 100 gives 255.
uint8_t Channel(int32_t value, int32_t delta) {
    return static_cast<uint8_t>(std::clamp<int64_t>(int64_t{value} + delta, 0, 255));
}

std::vector<uint8_t> Encode(const QImage& bitmap, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // A failed write may leave bytes in the buffer; returning an empty vector keeps a partial
    // picture from the caller.
    if (bitmap.isNull() || !writer.write(bitmap)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QImage Decode(const uint8_t* data, int32_t length, const char* format) {
    if (data == nullptr || length <= 0) return {};
    return QImage::fromData(data, length, format);
}

}  // namespace

TColor ColorChannelsChange(TColor color, int32_t delta) {
    return ColorChannelsChange(color, delta, delta, delta);
}

TColor ColorChannelsChange(TColor color, int32_t red, int32_t green, int32_t blue) {
    const TColor rgb = Platform::ColorToRGB(color);
    return Platform::RGB(Channel(Platform::GetRValue(rgb), red), Channel(Platform::GetGValue(rgb), green),
                         Channel(Platform::GetBValue(rgb), blue));
}

TColor ColorChannelsCombine(TColor a, TColor b) {
    const TColor x = Platform::ColorToRGB(a);
    const TColor y = Platform::ColorToRGB(b);
    return Platform::RGB((Platform::GetRValue(x) + Platform::GetRValue(y)) / 2,
                         (Platform::GetGValue(x) + Platform::GetGValue(y)) / 2,
                         (Platform::GetBValue(x) + Platform::GetBValue(y)) / 2);
}

std::vector<uint8_t> BitmapToByteArray(const QImage& bitmap) {
    return Platform::ImageToBottomUpBgra(bitmap);
}

std::unique_ptr<Platform::SafeArray> BitmapToSafeArray(const QImage& bitmap) {
    auto array = CreateImageSafeArray(bitmap.width(), bitmap.height());
    if (array == nullptr) return nullptr;
    const std::vector<uint8_t> pixels = Platform::ImageToBottomUpBgra(bitmap);
    // The length comes from the pixel buffer, so the array must have been made for the same width
    // and height at four bytes per pixel.
    std::memcpy(array->Data(), pixels.data(), pixels.size());
    return array;
}

QImage SafeArrayToBitmap(const Platform::SafeArray* array) {
    int32_t width = 0;
    int32_t height = 0;
    // Fills in width and height as well as checking them; the data is read only afterwards,
    // because BottomUpBgraToImage is given no length.
    if (!Platform::GetWholeImageSize(array, width, height)) return {};
    return Platform::BottomUpBgraToImage(array->Data(), width, height, false);
}

std::vector<uint8_t> BitmapToJpeg(const QImage& bitmap) {
    return Encode(bitmap, "jpg", 85);
}

std::vector<uint8_t> BitmapToPNG(const QImage& bitmap) {
    // A quality of -1 leaves the setting to Qt's default.
    return Encode(bitmap, "png", -1);
}

QImage JpegToBitmap(const uint8_t* data, int32_t length) {
    return Decode(data, length, "JPG");
}

QImage PNGToBitmap(const uint8_t* data, int32_t length) {
    return Decode(data, length, "PNG");
}

}  // namespace ZEZEVIVE
