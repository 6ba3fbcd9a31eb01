// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/BgraImage.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Platform {

// QImage's 32-bit formats hold 0xAARRGGBB words; only on a little-endian
// machine are their bytes B, G, R, A.
static_assert(std::endian::native == std::endian::little);

// The widest picture whose row length in bytes still fits an int.
constexpr int kMaxWidth = std::numeric_limits<int>::max() / 4;

std::vector<uint8_t> ImageToBottomUpBgra(const QImage& image) {
    if (image.isNull()) return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const size_t rowBytes = static_cast<size_t>(argb.width()) * 4;
    const int height = argb.height();
    std::vector<uint8_t> bytes(rowBytes * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(bytes.data() + rowBytes * (height - 1 - y), argb.constScanLine(y), rowBytes);
    return bytes;
}

QImage BottomUpBgraToImage(const uint8_t* bytes, int width, int height, bool withAlpha) {
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return image;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        uint8_t* line = image.scanLine(y);
        std::memcpy(line, bytes + rowBytes * (height - 1 - y), rowBytes);
        if (!withAlpha)
            for (size_t x = 3; x < rowBytes; x += 4) line[x] = 255;
    }
    return image;
}

QImage StoredRowsImage(uint8_t* bytes, int width, int height) {
    if (width > kMaxWidth) return {};
    return QImage(bytes, width, height, width * 4, QImage::Format_ARGB32);
}

QImage StoredRowsImage(const uint8_t* bytes, int width, int height) {
    if (width > kMaxWidth) return {};
    return QImage(bytes, width, height, width * 4, QImage::Format_ARGB32);
}

}  // namespace Platform
