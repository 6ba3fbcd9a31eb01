// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/player/PlayerPresenting.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/av/XmlVideoSource.h"

namespace AV {
namespace {

// Times within this of each other count as the same.
constexpr double kTimeTolerance = 1e-6;
// Just more than the tolerance of FrameAtTime, which counts a time 1 µs
// before a slot as in it.
constexpr double kBeforeSlot = 0.002;

}  // namespace

MediaClock::MediaClock(std::shared_ptr<Clock> clock, double speed)
    : fClock(std::move(clock)), fSpeed(speed), fAnchorClock(fClock->now()) {}

void MediaClock::Anchor(double milliseconds) {
    fAnchorMedia = milliseconds;
    fAnchorClock = fClock->now();
}

double MediaClock::Now() const {
    return fAnchorMedia + (fClock->now() - fAnchorClock) * fSpeed;
}

double PlayRange::First() const {
    return std::clamp(begin, 0.0, duration);
}

double PlayRange::Last() const {
    return end < 0 ? duration : std::clamp(end, First(), duration);
}

double PlayRange::FrameLength() const {
    return frameRate > 0 && std::isfinite(frameRate) ? 1000 / frameRate : 0;
}

double PlayRange::LastFrameStart() const {
    if (FrameLength() <= 0 || Last() <= First()) return First();
    const int64_t last = FrameAtTime(Last() - kBeforeSlot, frameRate);
    return std::max(FrameTime(last, frameRate), First());
}

bool PlayRange::NearEnd(double milliseconds) const {
    return Last() - milliseconds <= FrameLength() + kTimeTolerance;
}

}  // namespace AV
