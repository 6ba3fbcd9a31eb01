// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/FontRtfCanvas.h"

#include <QPainter>

FontRtfCanvas::FontRtfCanvas(const QFont& font, int32_t clipWidth, uint8_t charset)
    : fFont(font), fMetrics(font), fClipWidth(clipWidth), fCharset(charset), fDecoder(charset) {}

int32_t FontRtfCanvas::TextWidth(std::string_view bytes) const {
    return fMetrics.horizontalAdvance(fDecoder.Decode(bytes));
}

int32_t FontRtfCanvas::TextHeight(std::string_view) const {
    return fMetrics.height();
}

void FontRtfCanvas::TextOut(int32_t x, int32_t y, std::string_view bytes) {
    fWords.push_back({x, y, fDecoder.Decode(bytes)});
}

QImage FontRtfCanvas::Render(int32_t height) const {
    if (fClipWidth <= 0 || height <= 0) return {};
    QImage image(fClipWidth, height, QImage::Format_ARGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(fFont);
    painter.setPen(Qt::black);
    for (const Word& word : fWords) painter.drawText(word.x, word.y + fMetrics.ascent(), word.text);
    return image;
}
