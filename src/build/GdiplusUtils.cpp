// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/GdiplusUtils.h"

#include <array>

#include <QFileInfo>
#include <QPainter>

namespace Gdiplusutils {
namespace {

// The file of a picture: name.bmp, else name.png.
QImage LoadPicture(const std::string& root, const std::string& name) {
    for (const char* extension : {".bmp", ".png"}) {
        const QString path = QString::fromStdString(root + "/" + name + extension);
        // The first file that exists decides: a .bmp that does not decode gives a null image, and
        // the .png beside it is not tried.
        if (QFileInfo::exists(path)) return QImage(path);
    }
    return {};
}

// A null image has an invalid format and lands in the default case, so this also turns away
// pictures that were missing or did not decode.
bool IsTrueColour(const QImage& picture) {
    switch (picture.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGB888:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The selector is a signed byte: 128 to 255 are below 4 and take the shift of
// their low two bits.
uint32_t ChannelMask(uint8_t channel) {
    // Read as signed, 200 is -56 and passes; its low two bits are 0, so it selects blue. 4 to 127
    // give an empty mask.
    if (static_cast<int8_t>(channel) >= 4) return 0;
    return 0xFFu << (8 * (channel & 3));
}

// Shifting pixel and mask together brings the selected byte down to the low bits in one of the
// four terms, and the cast drops the rest: 0x11223344 with mask 0x00FF0000 gives 0x22. An empty
// mask gives 0.
uint8_t ChannelValue(uint32_t pixel, uint32_t mask) {
    return static_cast<uint8_t>((pixel & mask) | ((pixel >> 8) & (mask >> 8)) |
                                ((pixel >> 16) & (mask >> 16)) | ((pixel >> 24) & (mask >> 24)));
}

bool CopyChannels(QImage* destination, const QImage* source, uint32_t map) {
    if (destination == nullptr || destination->format() != QImage::Format_ARGB32) return false;
    if (source == nullptr || source->format() != QImage::Format_ARGB32) return false;
    if (destination->size() != source->size()) return false;
    std::array<uint32_t, 4> sourceMasks{};
    // Marks the destination bytes that survive. For kMaskToAlpha the low three selectors are 4 and
    // the top one is 0, so keep ends as 0x00FFFFFF and alpha is filled from the source's blue.
    uint32_t keep = 0xFFFFFFFF;
    for (int k = 0; k < 4; ++k) {
        const auto selector = static_cast<uint8_t>(map >> (8 * k));
        sourceMasks[static_cast<size_t>(k)] = ChannelMask(selector);
        if (static_cast<int8_t>(selector) < 4) keep &= ~(0xFFu << (8 * k));
    }
    for (int y = 0; y < destination->height(); ++y) {
        // The non-const scanLine detaches shared pixels first, so other QImage copies of this
        // picture are not changed.
        auto* to = reinterpret_cast<uint32_t*>(destination->scanLine(y));
        const auto* from = reinterpret_cast<const uint32_t*>(source->constScanLine(y));
        for (int x = 0; x < destination->width(); ++x) {
            uint32_t pixel = to[x] & keep;
            for (int k = 0; k < 4; ++k)
                pixel |= static_cast<uint32_t>(ChannelValue(from[x], sourceMasks[static_cast<size_t>(k)]))
                         << (8 * k);
            to[x] = pixel;
        }
    }
    return true;
}

QImage LoadResourceBitmapWithMask(const std::string& root, const std::string& name,
                                  const std::string& maskName) {
    const QImage picture = LoadPicture(root, name);
    if (!IsTrueColour(picture)) return {};
    // Without a mask the picture keeps the alpha it was loaded with; formats without alpha become
    // opaque.
    if (maskName.empty()) return picture.convertToFormat(QImage::Format_ARGB32);
    // The mask need not be true colour itself: it is converted first, and a missing one stays null
    // and is caught below.
    const QImage mask = LoadPicture(root, maskName).convertToFormat(QImage::Format_ARGB32);
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    if (mask.isNull() || !CopyChannels(&result, &mask, kMaskToAlpha)) return {};
    return result;
}

void DrawImageAlpha(QPainter& graphics, const QImage& picture, float x, float y, float width, float height,
                    uint8_t alpha) {
    const qreal opacity = graphics.opacity();
    // Multiplies with the painter's own opacity: 0.5 and alpha 128 give about 0.25.
    graphics.setOpacity(opacity * alpha / 255.0);
    graphics.drawImage(QRectF(x, y, width, height), picture, QRectF(picture.rect()));
    graphics.setOpacity(opacity);
}

}  // namespace Gdiplusutils
