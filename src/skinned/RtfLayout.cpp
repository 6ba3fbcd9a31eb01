// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/RtfLayout.h"

#include <QFontMetrics>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "skinned/RFTParser.h"

namespace {

// The rows whose words are kept: some 1600 lines of the About box's font,
// the whole of the shipped documents.
constexpr int64_t kWindowRows = 16384;
// The rows between the places noted to read on from, unless the text could
// have more places than these.
constexpr int64_t kResumeSpacing = kWindowRows / 4;
constexpr int64_t kMaxResumePoints = 4096;

}  // namespace

RtfLayout::RtfLayout(std::string fileName, const QFont& font, int32_t width)
    : fFileName(std::move(fileName)),
      fFont(font),
      fWidth(width),
      fLineHeight(QFontMetrics(font).height()),
      fLastRow(static_cast<int32_t>(
          std::min<int64_t>(kMaxLines * fLineHeight, std::numeric_limits<int32_t>::max()))),
      fResumePoints{std::max(kResumeSpacing, fLastRow / kMaxResumePoints), {}} {
    uint8_t named = 0;
    int32_t height = 0;
    const auto measure = [&] {
        FontRtfCanvas canvas(fFont, fWidth, fCharset);
        // Measured only: no word is kept.
        canvas.KeepRows(0, 0);
        return RFTParser().Parse(fFileName, canvas, named, height, fLastRow, &fResumePoints) ==
               RFTParser::kOk;
    };
    if (!measure()) return;
    if (named != 0) {
        fCharset = named;
        if (!measure()) return;
    }
    fHeight = height;
}

QImage RtfLayout::Rows(int32_t top, int32_t count) {
    const int64_t bottom = std::min<int64_t>(int64_t{top} + count, fHeight);
    if (top < 0 || bottom <= top) return {};
    // Words whose glyphs reach into the rows start up to a line above or below them.
    const int64_t first = int64_t{top} - fLineHeight;
    const int64_t last = bottom + fLineHeight;
    // Most of a new window lies ahead of the rows, the way the drawing goes.
    if (!fWords || last > fWordsBottom)
        ReadWords(first - kWindowRows / 4, last + kWindowRows);
    else if (first < fWordsTop)
        ReadWords(first - kWindowRows, last + kWindowRows / 4);
    return fWords->Render(top, static_cast<int32_t>(bottom - top));
}

void RtfLayout::ReadWords(int64_t top, int64_t bottom) {
    fWords.emplace(fFont, fWidth, fCharset);
    fWords->KeepRows(top, bottom);
    fWordsTop = top;
    fWordsBottom = bottom;
    const auto lastRow = static_cast<int32_t>(std::min<int64_t>(bottom, fLastRow));
    // Every word from top on comes after a place noted above top.
    const std::vector<RFTParser::ResumePoint>& points = fResumePoints.points;
    const auto after = std::ranges::lower_bound(points, top, {}, &RFTParser::ResumePoint::row);
    // The file was laid out before; should it have changed since, the
    // window shows what can be read of it now.
    if (after != points.begin()) {
        RFTParser().Resume(fFileName, *std::prev(after), *fWords, lastRow);
        return;
    }
    uint8_t named = 0;
    int32_t height = 0;
    RFTParser().Parse(fFileName, *fWords, named, height, lastRow);
}
