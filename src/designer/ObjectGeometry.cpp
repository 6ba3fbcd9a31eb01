// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/ObjectGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The longer half side of a new picture.
constexpr double kLargestHalfSide = 150;

// Relies on low <= high, as ObjectBox promises: 10 and 30 give 10 + 0.5 * 20 = 20.
double Middle(double low, double high) {
    return low + 0.5 * std::abs(high - low);
}

}  // namespace

ObjectHalfSize ImageHalfSize(double width, double height) {
    const double aspect = width / height;
    // 800 x 400 has the aspect 2: half the width, 400, is capped at 150 and the other half is 150
    // / 2 = 75. A 200 x 200 square takes the lower branch and gives 100 and 100.
    if (height < width) {
        const double half = std::min(width * 0.5, kLargestHalfSide);
        return {half, half / aspect};
    }
    const double half = std::min(height * 0.5, kLargestHalfSide);
    return {aspect * half, half};
}

ObjectOffset AlignOffset(int32_t kind, const ObjectBox& reference, const ObjectBox& other) {
    // Each case subtracts other from reference, so the sign is the direction of the move: left
    // edges at 10 and 25 give -15, a move to the left.
    switch (kind) {
        case kAlignLeft:
            return {reference.left - other.left, 0};
        case kAlignTop:
            return {0, reference.top - other.top};
        case kAlignRight:
            return {reference.right - other.right, 0};
        case kAlignBottom:
            return {0, reference.bottom - other.bottom};
        case kAlignVCenter:
            return {0, Middle(reference.top, reference.bottom) - Middle(other.top, other.bottom)};
        case kAlignHCenter:
            return {Middle(reference.left, reference.right) - Middle(other.left, other.right), 0};
        default:
            return {};
    }
}

ObjectOffset ResizeStep(double width, double height, bool keepAspect, int32_t dw, int32_t dh) {
    // A side of 0 has no ratio and would be a divisor below, so both steps then pass unchanged.
    if (!keepAspect || width == 0 || height == 0) return {double(dw), double(dh)};
    // dh is ignored once dw is not 0. For 200 x 100, a dw of 5 gives 2.5, cut to 2, and -5 gives
    // -2.
    if (dw != 0) return {double(dw), std::trunc(dw / width * height)};
    if (dh != 0) return {std::trunc(dh / height * width), double(dh)};
    return {};
}
