// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/FontRtfCanvas.h"

#include <QPainter>
#include <algorithm>

namespace {

// The words whose widths are remembered: longer ones are few to a line.
constexpr size_t kRememberedBytes = 32;
// Enough for the words of a long document; past it the canvas starts afresh.
constexpr size_t kRememberedWords = 16384;

}  // namespace

FontRtfCanvas::FontRtfCanvas(const QFont& font, int32_t clipWidth, uint8_t charset)
    : fFont(font), fMetrics(font), fClipWidth(clipWidth), fCharset(charset), fDecoder(charset) {}

int32_t FontRtfCanvas::TextWidth(std::string_view bytes) const {
    // Measuring is most of a layout's time, and documents repeat their words.
    const bool remembered = bytes.size() <= kRememberedBytes;
    if (remembered)
        if (const auto found = fWidths.find(bytes); found != fWidths.end()) return found->second;
    const int32_t width = fMetrics.horizontalAdvance(fDecoder.Decode(bytes));
    if (remembered) {
        if (fWidths.size() >= kRememberedWords) fWidths.clear();
        fWidths.emplace(bytes, width);
    }
    return width;
}

int32_t FontRtfCanvas::TextHeight(std::string_view) const {
    return fMetrics.height();
}

void FontRtfCanvas::TextOut(int32_t x, int32_t y, std::string_view bytes) {
    if (y >= fKeptTop && y < fKeptBottom) fWords.push_back({x, y, fDecoder.Decode(bytes)});
}

void FontRtfCanvas::KeepRows(int64_t top, int64_t bottom) {
    fKeptTop = top;
    fKeptBottom = bottom;
}

QImage FontRtfCanvas::Render(int32_t top, int32_t height) const {
    if (fClipWidth <= 0 || height <= 0) return {};
    QImage image(fClipWidth, height, QImage::Format_ARGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(fFont);
    painter.setPen(Qt::black);
    // Glyphs may reach a line beyond their own, up or down.
    const int64_t first = int64_t{top} - fMetrics.height();
    const int64_t last = int64_t{top} + height + fMetrics.height();
    auto word = std::ranges::lower_bound(fWords, first, {}, [](const Word& each) { return int64_t{each.y}; });
    for (; word != fWords.end() && word->y < last; ++word)
        painter.drawText(word->x, word->y - top + fMetrics.ascent(), word->text);
    return image;
}
