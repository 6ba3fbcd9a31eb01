// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string_view>

#include <QFont>
#include <QFontMetrics>

// Widths of texts in pixels, behind a seam so that text-fitting code can be
// tested with a font of known widths.
namespace Platform {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The advance width of a UTF-8 text on one line.
    virtual int32_t TextWidth(std::string_view text) const = 0;
};

// Measures in a Qt font. GUI thread only, as fonts are.
class FontTextMeasurer : public TextMeasurer {
public:
    explicit FontTextMeasurer(const QFont& font);
    int32_t TextWidth(std::string_view text) const override;

private:
    QFontMetrics fMetrics;
};

}  // namespace Platform
