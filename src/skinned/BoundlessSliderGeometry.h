// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// The sums of the boundless slider that need no window. Any thread.

// A stretch of the running thumb: its left and right edge.
struct TNCTBlsSegment {
    int32_t left = 0;
    int32_t right = 0;
    bool operator==(const TNCTBlsSegment&) const = default;
};

namespace BlsGeometry {

// The space between two blocks of the thumbs style.
int32_t ThumbsGap(int32_t height);
// The filled part of length for position in min..max (min below max),
// reckoned in 64 bits so that no product overflows.
int32_t ProgressLength(int32_t length, int32_t position, int32_t min, int32_t max);
// The caption's grey level at x: it fades in and out while a thumb passes
// under it, looking at first and then at second; 0 (black) outside both.
uint8_t CaptionGrey(int32_t x, int32_t thumbLength, const TNCTBlsSegment& first,
                    const TNCTBlsSegment& second);

}  // namespace BlsGeometry
