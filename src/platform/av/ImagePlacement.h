// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

namespace AV {

// A rectangle by its edges, left and top the smaller.
struct Area {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// Where a picture of width × height (both above 0) goes in the area for a
// DrawImageScaleType: the area itself to stretch; for kScaleFit inside it and
// for kScaleCover over it, centred, with its proportions.
Area PlaceImage(const Area& area, double width, double height, int32_t scaleType);

}  // namespace AV
