// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "platform/av/Clock.h"

// When pictures are due: the playing time on a clock at a speed, and the
// frame slots of the range that plays. Plain values; any thread.
namespace AV {

// The playing time: from an anchor, the clock's time times the speed.
class MediaClock {
public:
    MediaClock(std::shared_ptr<Clock> clock, double speed);

    // From now on the playing time runs on from this time.
    void Anchor(double milliseconds);
    double Now() const;

private:
    std::shared_ptr<Clock> fClock;
    double fSpeed;
    double fAnchorMedia = 0;
    double fAnchorClock = 0;
};

// The part of a source that plays: [begin, end), each side open when negative.
struct PlayRange {
    double begin = -1;
    double end = -1;
    // The source's length.
    double duration = 0;
    double frameRate = 0;

    double First() const;
    double Last() const;
    // The start of the last frame slot that begins before Last(); First()
    // without a frame rate.
    double LastFrameStart() const;
    // One frame slot, or 0 without a frame rate.
    double FrameLength() const;
    // True when a time lies within one frame before Last() or past it.
    bool NearEnd(double milliseconds) const;
};

}  // namespace AV
