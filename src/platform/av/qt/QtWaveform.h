// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "platform/Types.h"
#include "platform/av/DecodedAudio.h"

// The waveform of decoded audio drawn with QPainter: one vertical stroke per
// pixel column from the lowest to the highest sample under it, read from the
// kept peaks. Any thread, one painter at a time.
namespace AV::QtGui {

// What the audio editors' colour and flag properties hold.
struct WaveformLook {
    // A line down the column where the file starts again.
    bool boundaryEnabled = true;
    // A line across the middle (the zero level).
    bool centerLineEnabled = true;
    // Green strokes.
    Platform::TColor digitalWaveform = 0x0000C000;
    // A grey middle line.
    Platform::TColor centerLine = 0x00808080;
    // Yellow boundaries.
    Platform::TColor boundary = 0x0000FFFF;
    // Dark green; kept for the caller, the strokes are all digital.
    Platform::TColor analogWaveform = 0x00008000;
};

// Which samples to draw: first … first + count - 1 of channel (from 1),
// wrapping around the end of the file.
struct WaveformSpan {
    int64_t first = 0;
    int64_t count = 0;
    int32_t channel = 1;
};

// Paints into rect the strokes, then over them the middle line and the
// boundaries, each only when its flag is on, with the opacity (0 … 255, 255
// opaque). Nothing at all without samples or for a channel the file does
// not have.
void DrawWaveform(QPainter& painter, const QRect& rect, const DecodedAudio* audio, const WaveformSpan& span,
                  const WaveformLook& look, int32_t opacity);

// The same as an ARGB32 picture of the size on a transparent ground.
QImage RenderWaveform(QSize size, const DecodedAudio* audio, const WaveformSpan& span,
                      const WaveformLook& look, int32_t opacity);

}  // namespace AV::QtGui
