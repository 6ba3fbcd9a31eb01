// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ImagePlacement.h"

#include <algorithm>

#include "platform/av/ImagePaint.h"

namespace AV {

// Takes one scale for both axes and centres the picture on the area's midpoint.
Area PlaceImage(const Area& area, double width, double height, int32_t scaleType) {
    if (scaleType != kScaleFit && scaleType != kScaleCover) return area;
    const double across = area.Width() / width;
    const double down = area.Height() / height;
    // A 200 × 100 picture in a 100 × 100 area has ratios 0.5 and 1, so fit gives 100 × 50 and
    // cover 200 × 100.
    const double scale = scaleType == kScaleFit ? std::min(across, down) : std::max(across, down);
    const double centreX = (area.left + area.right) / 2;
    const double centreY = (area.top + area.bottom) / 2;
    return {centreX - width * scale / 2, centreY - height * scale / 2, centreX + width * scale / 2,
            centreY + height * scale / 2};
}

}  // namespace AV
