// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/BoundlessSliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace BlsGeometry {

int32_t ThumbsGap(int32_t height) {
    // The floor of 1 keeps blocks apart at small heights: 34 gives 3, while 10 would give 0.
    return std::max((height - 4) / 10, 1);
}

int32_t ProgressLength(int32_t length, int32_t position, int32_t min, int32_t max) {
    // Not clamped, and max equal to min would divide by zero: length 200, position 5 in 0..20
    // gives 50.
    return static_cast<int32_t>(int64_t{length} * (int64_t{position} - min) / (int64_t{max} - min));
}

uint8_t CaptionGrey(int32_t x, int32_t thumbLength, const TNCTBlsSegment& first,
                    const TNCTBlsSegment& second) {
    for (const TNCTBlsSegment& segment : {first, second}) {
        const int64_t start = segment.left;
        const int64_t end = start + thumbLength + 1;
        // A match needs thumbLength of at least 1, so the division holds. Left 100, length 50: x
        // 101 gives 0, 126 gives 255.
        if (start < x && x < end) {
            const double k = static_cast<double>(end - x) / thumbLength;
            return static_cast<uint8_t>(std::trunc((k < 0.5 ? k : 1.0 - k) * 2 * 255));
        }
    }
    return 0;
}

}  // namespace BlsGeometry
