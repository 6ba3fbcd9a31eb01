// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include <QPainterPath>

#include "platform/RecentlyUsedCache.h"

namespace AV::QtGui {

// Everything a text's glyph outlines follow from: the text, its font and
// the rectangle it is laid out in, in page coordinates.
struct TextLayoutKey {
    std::string text;
    std::string fontName;
    int fontPixels = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int32_t alignH = 1;
    int32_t alignV = 1;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    auto operator<=>(const TextLayoutKey&) const = default;

    // The bytes of its strings.
    int64_t TextBytes() const { return static_cast<int64_t>(text.size() + fontName.size()); }
};

// The glyph outlines of the texts laid out last, kept up to a number of bytes
// in all. Laying a text out again fetches every glyph's outline from the
// font, and a page redraws its texts unchanged.
class TextLayoutCache : public Platform::RecentlyUsedCache<TextLayoutKey, QPainterPath> {
public:
    explicit TextLayoutCache(int64_t byteBudget = kDefaultBudget)
        : RecentlyUsedCache(byteBudget, [](const TextLayoutKey& key, const QPainterPath& glyphs) {
              return key.TextBytes() + glyphs.elementCount() * int64_t{sizeof(QPainterPath::Element)};
          }) {}

private:
    // 3 MiB: the texts of a dozen full menu pages.
    static constexpr int64_t kDefaultBudget = int64_t{3} << 20;
};

}  // namespace AV::QtGui
