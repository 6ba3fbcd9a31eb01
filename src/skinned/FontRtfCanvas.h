// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "skinned/CharsetDecoder.h"
#include "skinned/RtfCanvas.h"

// The RTF reader's canvas in a Qt font: measures with the font's metrics,
// reading bytes in the code page of the character set, remembering the
// widths of short words, and keeps each word with its place, or only those
// of the rows asked for. Render then draws them. GUI thread only, as fonts are.
class FontRtfCanvas : public RtfCanvas {
public:
    // The platform's default character set, which canvases start with.
    static constexpr uint8_t kDefaultCharset = 1;

    FontRtfCanvas(const QFont& font, int32_t clipWidth, uint8_t charset = kDefaultCharset);

    int32_t TextWidth(std::string_view bytes) const override;
    int32_t TextHeight(std::string_view bytes) const override;
    size_t CompleteLength(std::string_view bytes) const override { return fDecoder.CompleteLength(bytes); }
    void TextOut(int32_t x, int32_t y, std::string_view bytes) override;
    int32_t ClipWidth() const override { return fClipWidth; }
    uint8_t Charset() const override { return fCharset; }

    struct Word {
        int32_t x;
        int32_t y;
        QString text;
    };
    // In the order of their rows.
    const std::vector<Word>& Words() const { return fWords; }
    // Keeps from now on only the words whose line starts in rows top to
    // before bottom; they are all kept otherwise.
    void KeepRows(int64_t top, int64_t bottom);

    // Rows top to top + height of the text, the words in black on white,
    // clip width wide, in ARGB32; a null image when the width or the height
    // is not positive.
    QImage Render(int32_t top, int32_t height) const;

private:
    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };

    QFont fFont;
    QFontMetrics fMetrics;
    int32_t fClipWidth;
    uint8_t fCharset;
    CharsetDecoder fDecoder;
    mutable std::unordered_map<std::string, int32_t, WordHash, std::equal_to<>> fWidths;
    int64_t fKeptTop = std::numeric_limits<int64_t>::min();
    int64_t fKeptBottom = std::numeric_limits<int64_t>::max();
    std::vector<Word> fWords;
};
