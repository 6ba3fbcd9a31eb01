// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

#include "skinned/FontRtfCanvas.h"
#include "skinned/RFTParser.h"

// An RTF document laid out at a width in a font: measured once, then drawn
// a few rows at a time. Only the words of a window of rows around the rows
// last drawn are kept, read from the file again when drawing leaves the
// window, so that memory does not grow with the document. Measuring notes
// places to read on from a few thousand rows apart, so that reading a window
// again starts near it: drawing the whole text, either way, costs about one
// more reading of the file. The text ends after kMaxLines lines of the font,
// so that the time to measure stays bounded too. GUI thread only, as fonts are.
class RtfLayout {
public:
    // Over a week of rolling at the default speed.
    static constexpr int64_t kMaxLines = 1 << 19;

    // Reads fileName to find its character set, then again in that set when
    // it names another. A document that fails to read has no text.
    RtfLayout(std::string fileName, const QFont& font, int32_t width);

    // The height of the text; 0 without text.
    int32_t Height() const { return fHeight; }
    // Rows top (not negative) to top + count of the text, the words in black
    // on white, as wide as laid out, in ARGB32, the rows past Height left
    // out; a null image when no row is left.
    QImage Rows(int32_t top, int32_t count);

private:
    // Reads the file again from the last place noted above top, keeping the
    // words whose line starts in rows top to before bottom; the reading
    // stops past bottom.
    void ReadWords(int64_t top, int64_t bottom);

    std::string fFileName;
    QFont fFont;
    int32_t fWidth;
    int32_t fLineHeight;
    int32_t fLastRow;
    uint8_t fCharset = FontRtfCanvas::kDefaultCharset;
    int32_t fHeight = 0;
    RFTParser::ResumePoints fResumePoints;
    std::optional<FontRtfCanvas> fWords;
    int64_t fWordsTop = 0;
    int64_t fWordsBottom = 0;
};
