// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/SelectionBounds.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "evo/EvoRect.h"

namespace {

using Texts = std::array<std::string, 6>;

TEST(SelectionBounds, WholePixelsCutTowardsZeroAndSizesNeverNegative) {
    const struct {
        float left, top, right, bottom;
        Texts shown;
    } rows[] = {
        {100, 50, 300, 250, {"100", "50", "300", "250", "200", "200"}},
        {10.7f, -3.7f, 200.2f, 150.9f, {"10", "-3", "200", "150", "189", "154"}},
        // Not "-0" for a value just below zero.
        {-0.4f, -0.9f, 0.6f, 0.2f, {"0", "0", "0", "0", "1", "1"}},
        // Edges given the wrong way round still give a positive size.
        {300, 250, 100, 50, {"300", "250", "100", "50", "200", "200"}},
        // Beyond any 32-bit integer.
        {-3e9f, 0, 3e9f, 1, {"-3000000000", "0", "3000000000", "1", "6000000000", "1"}},
    };
    for (const auto& row : rows) {
        Evo::TEvoBoundRect bounds;
        bounds.SetLeft(row.left);
        bounds.SetTop(row.top);
        bounds.SetRight(row.right);
        bounds.SetBottom(row.bottom);
        EXPECT_EQ(SelectionBoundsTexts(bounds), row.shown) << row.left << "," << row.top;
    }
}

TEST(SelectionBounds, EmptyBoundsShowTheEmptyMarkEverywhere) {
    Evo::TEvoBoundRect bounds;
    bounds.fLeft = 5;
    bounds.fRight = 9;
    EXPECT_EQ(SelectionBoundsTexts(bounds), Texts({"-||-", "-||-", "-||-", "-||-", "-||-", "-||-"}));
}

}  // namespace
