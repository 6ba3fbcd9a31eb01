// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/SelectionBounds.h"

#include <charconv>
#include <cmath>

#include "evo/EvoRect.h"

namespace {

// Cut in floating point and written without a fraction, so that no value
// is too large for an integer type; -0.4 shows as 0, not -0.
std::string WholePixels(double value) {
    const double whole = std::trunc(value) + 0.0;
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, whole, std::chars_format::fixed, 0);
    return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

std::array<std::string, 6> SelectionBoundsTexts(const Evo::TEvoBoundRect& bounds) {
    if (bounds.fEmpty) return {"-||-", "-||-", "-||-", "-||-", "-||-", "-||-"};
    return {WholePixels(bounds.fLeft),   WholePixels(bounds.fTop),       WholePixels(bounds.fRight),
            WholePixels(bounds.fBottom), WholePixels(bounds.GetWidth()), WholePixels(bounds.GetHeight())};
}
