// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtWaveform.h"

#include <algorithm>
#include <cmath>

#include "platform/QtColor.h"

namespace AV::QtGui {
namespace {

// Draws a span of samples by giving each pixel column a half-open stretch of them, from included
// and to excluded. DrawWaveform turns away input it cannot draw, then has a WaveformPainter lay
// the strokes and the optional lines. Strokes and boundaries take their stretches from the same
// Column, so a boundary falls on the very column whose stroke covers the restart. Stretches may
// run past the end of the file, which is why HoldsRestart wraps their start first. RenderWaveform
// sends a fresh transparent image through the same path.
struct Stretch {
    int64_t from = 0;
    int64_t to = 0;
};

// The samples under column x of width: at least one, so a span shorter than
// the rectangle shows each sample over several columns.
Stretch ColumnStretch(int64_t start, int64_t count, int32_t x, int32_t width) {
    // count × x / width without overflowing.
    const auto edge = [&](int64_t column) {
        // Whole and remaining parts are scaled apart. For count 10 and width 4 the edges are 0, 2,
        // 5, 7 and 10, so neighbouring columns meet without gaps.
        return start + count / width * column + count % width * column / width;
    };
    const int64_t from = edge(x);
    // With count 2 and width 4 the edges are 0, 0, 1, 1 and 2; the minimum of one sample gives
    // columns 0 and 1 sample 0, and columns 2 and 3 sample 1.
    return {from, std::max(edge(x + 1), from + 1)};
}

// Holds the start of the file (a multiple of frames).
bool HoldsRestart(const Stretch& stretch, int64_t frames) {
    const int64_t at = WrapFrame(stretch.from, frames);
    // With 100 frames, a stretch from 98 to 101 holds frame 100, the restart, as 98 + 3 > 100; one
    // from 98 to 100 stops just before it.
    return at == 0 || at + (stretch.to - stretch.from) > frames;
}

class WaveformPainter {
public:
    // Keeps references to painter and audio, so it must not outlive them. Opacity is clamped
    // before it is narrowed to a byte, where 300 would turn into 44.
    WaveformPainter(QPainter& painter, const QRect& rect, const DecodedAudio& audio, const WaveformSpan& span,
                    int32_t opacity)
        : fPainter(painter),
          fRect(rect),
          fAudio(audio),
          fSpan(span),
          fStart(WrapFrame(span.first, audio.Frames())),
          fAlpha(static_cast<uint8_t>(std::clamp(opacity, 0, 255))) {}

    void CenterLine(Platform::TColor color) {
        fPainter.fillRect(QRect(fRect.left(), Y(0), fRect.width(), 1), Color(color));
    }

    void Strokes(Platform::TColor color) {
        const QColor stroke = Color(color);
        for (int32_t x = 0; x < fRect.width(); ++x) {
            const Stretch stretch = Column(x);
            // The span counts channels from 1, Extent from 0.
            const DecodedAudio::Peak peak = fAudio.Extent(fSpan.channel - 1, stretch.from, stretch.to);
            const int top = Y(peak.high);
            // Both end rows belong to the stroke, hence the + 1: equal peaks still give one pixel.
            fPainter.fillRect(QRect(fRect.left() + x, top, 1, Y(peak.low) - top + 1), stroke);
        }
    }

    void Boundaries(Platform::TColor color) {
        const QColor line = Color(color);
        for (int32_t x = 0; x < fRect.width(); ++x) {
            if (HoldsRestart(Column(x), fAudio.Frames()))
                fPainter.fillRect(QRect(fRect.left() + x, fRect.top(), 1, fRect.height()), line);
        }
    }

private:
    Stretch Column(int32_t x) const { return ColumnStretch(fStart, fSpan.count, x, fRect.width()); }

    // 1 at the top row, -1 at the bottom one.
    int Y(float value) const {
        // In a height of 101, value 1 gives row 0, 0 gives row 50 and -1 gives row 100.
        return fRect.top() + static_cast<int>(std::lround((1.0 - value) * (fRect.height() - 1) / 2.0));
    }

    QColor Color(Platform::TColor color) const {
        return Platform::QtColor(Platform::ColorToRGB(color), fAlpha);
    }

    QPainter& fPainter;
    QRect fRect;
    const DecodedAudio& fAudio;
    WaveformSpan fSpan;
    int64_t fStart;
    uint8_t fAlpha;
};

}  // namespace

void DrawWaveform(QPainter& painter, const QRect& rect, const DecodedAudio* audio, const WaveformSpan& span,
                  const WaveformLook& look, int32_t opacity) {
    // The frame count and the width must not be 0 further on, where positions are wrapped by the
    // one and divided by the other.
    if (audio == nullptr || audio->Frames() == 0 || rect.width() <= 0 || rect.height() <= 0 ||
        span.count <= 0 || span.channel < 1 || span.channel > audio->Format().channels)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    WaveformPainter waveform(painter, rect, *audio, span, opacity);
    waveform.Strokes(look.digitalWaveform);
    if (look.centerLineEnabled) waveform.CenterLine(look.centerLine);
    if (look.boundaryEnabled) waveform.Boundaries(look.boundary);
    painter.restore();
}

QImage RenderWaveform(QSize size, const DecodedAudio* audio, const WaveformSpan& span,
                      const WaveformLook& look, int32_t opacity) {
    // Negative sizes are raised to 0. An empty size gives a null image, returned before a painter
    // is opened on it.
    QImage image(size.expandedTo(QSize(0, 0)), QImage::Format_ARGB32);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawWaveform(painter, image.rect(), audio, span, look, opacity);
    return image;
}

}  // namespace AV::QtGui
