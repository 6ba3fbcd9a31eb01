// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <compare>
#include <cstdint>

#include <QColor>
#include <QImage>
#include <QRect>

#include "platform/RecentlyUsedCache.h"
#include "platform/av/qt/TextLayoutCache.h"

namespace AV::QtGui {

// Everything a text's shadow or edge layer follows from: the laid out text,
// its turn, the layer's offset, opaque colour, stroke and blur, and the size
// of the page it is cut to.
struct TextLayerKey {
    TextLayoutKey layout;
    int32_t rotate = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    QRgb color = 0;
    double stroke = 0;
    int blur = 0;
    int pageWidth = 0;
    int pageHeight = 0;

    auto operator<=>(const TextLayerKey&) const = default;
};

// A text's shadow or edge drawn opaque over the box of the page it covers;
// no image where it covers none of the page.
struct TextLayer {
    QRect box;
    QImage image;
};

// The layers drawn last, kept up to a number of bytes in all. Filling,
// widening and blurring a text's layers again is most of the text's drawing,
// and a page redraws its texts unchanged.
class TextLayerCache : public Platform::RecentlyUsedCache<TextLayerKey, TextLayer> {
public:
    explicit TextLayerCache(int64_t byteBudget = kDefaultBudget)
        : RecentlyUsedCache(byteBudget, [](const TextLayerKey& key, const TextLayer& layer) {
              return key.layout.TextBytes() + int64_t{layer.image.sizeInBytes()};
          }) {}

private:
    // The layers of a few full menu pages.
    static constexpr int64_t kDefaultBudget = int64_t{8} << 20;
};

}  // namespace AV::QtGui
