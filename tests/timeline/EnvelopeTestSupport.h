// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "timeline/Envelope.h"

// Lets GoogleTest print a point.
inline void PrintTo(const TORBPoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

namespace TestSupport {

// A timeline of two pixels per position whose view runs from position 10
// (pixel 0) to position 160 (pixel 300): position and length requests then
// answer differently, so a request asked by the wrong code shows.
constexpr int64_t kViewStart = 10;
constexpr int64_t kViewEnd = 160;
int64_t TwoPixelsPerPosition(TORBTLIntParam code, int64_t value);

// The rectangle of a selection 100 positions long starting at position 20:
// rows 10 (the top) to 110 (the bottom).
constexpr Platform::RECT kEnvelopeRect{20, 10, 220, 110};

// An envelope of the points in that order, hooked to the timeline above and
// laid into kEnvelopeRect. Equal x stay in the order given. Its values run
// from 0 to 100, one row each, so that whole values sit on whole rows.
TORBEnvelope2 MakeEnvelope(TORBTLEnvelopeType type, const std::vector<TORBPoint>& points);

std::vector<TORBPoint> PointsOf(const TORBEnvelope2& envelope);

}  // namespace TestSupport
