// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "skinned/CharsetDecoder.h"
#include "skinned/RtfCanvas.h"

// The RTF reader's canvas in a Qt font: measures with the font's metrics,
// reading bytes in the code page of the character set, and keeps each word
// with its place, since the height of the text is known only at the end.
// Render then draws them. GUI thread only, as fonts are.
class FontRtfCanvas : public RtfCanvas {
public:
    // The platform's default character set, which canvases start with.
    static constexpr uint8_t kDefaultCharset = 1;

    FontRtfCanvas(const QFont& font, int32_t clipWidth, uint8_t charset = kDefaultCharset);

    int32_t TextWidth(std::string_view bytes) const override;
    int32_t TextHeight(std::string_view bytes) const override;
    void TextOut(int32_t x, int32_t y, std::string_view bytes) override;
    int32_t ClipWidth() const override { return fClipWidth; }
    uint8_t Charset() const override { return fCharset; }

    struct Word {
        int32_t x;
        int32_t y;
        QString text;
    };
    const std::vector<Word>& Words() const { return fWords; }

    // The words in black on white, clip width × height, in ARGB32; a null
    // image when either is not positive.
    QImage Render(int32_t height) const;

private:
    QFont fFont;
    QFontMetrics fMetrics;
    int32_t fClipWidth;
    uint8_t fCharset;
    CharsetDecoder fDecoder;
    std::vector<Word> fWords;
};
