// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/XmlVideoSource.h"

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

// Beyond any real position, and exact in a double.
constexpr double kLastIndex = 9007199254740992.0;

// The clamp keeps the cast defined, since a double outside the range of int64_t cannot be
// converted.
int64_t FloorIndex(double value) {
    return static_cast<int64_t>(std::floor(std::clamp(value, -kLastIndex, kLastIndex)));
}

}  // namespace

double FrameTime(int64_t frame, double frameRate) {
    return static_cast<double>(frame) / frameRate * 1000.0;
}

int64_t FrameAtTime(double milliseconds, double frameRate) {
    // Written as a negation so that NaN also gives frame 0.
    if (!(milliseconds > 0)) return 0;
    const int64_t frame = FloorIndex(milliseconds * frameRate / 1000.0);
    // At 25 frames per second 39.9995 ms floors to frame 0, but frame 1 starts only 0.0005 ms
    // later, so the result is 1.
    return FrameTime(frame + 1, frameRate) - milliseconds <= 0.001 ? frame + 1 : frame;
}

int64_t SampleFrames(double t, double milliseconds, int32_t sampleRate) {
    // At 44100 Hz two reads of 15 ms give 661 and then 662 sample frames, together the exact 1323
    // of 30 ms.
    return FloorIndex((t + milliseconds) * sampleRate / 1000.0) - FloorIndex(t * sampleRate / 1000.0);
}

}  // namespace AV
