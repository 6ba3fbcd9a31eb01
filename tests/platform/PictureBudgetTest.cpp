// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/PictureBudget.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

using Platform::PictureBudget;

TEST(PictureBudget, TakesPicturesUntilTheNextNoLongerFits) {
    PictureBudget budget;
    EXPECT_TRUE(budget.Take(4096, 4096));
    // 16 Mi pixels went to the first picture and 48 Mi go to this one, which spends the 64 Mi
    // exactly.
    EXPECT_TRUE(budget.Take(4096, 4096 * 3));
    EXPECT_FALSE(budget.Take(1, 1)) << "all 64 Mi pixels are spent";
    EXPECT_TRUE(budget.Take(0, 5000)) << "an empty picture costs nothing";
}

TEST(PictureBudget, ARefusedPictureTakesNothing) {
    PictureBudget budget(100);
    // 110 pixels are over the 100; the next picture needs all 100, so it fits only if the refusal
    // cost nothing.
    EXPECT_FALSE(budget.Take(11, 10));
    EXPECT_TRUE(budget.Take(10, 10));
    EXPECT_FALSE(budget.Take(1, 1));
}

TEST(PictureBudget, HugeClaimsDoNotOverflow) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    PictureBudget budget;
    EXPECT_FALSE(budget.Take(kMax, kMax));
    // This product, about 4.6e18, still fits 64 bits and is refused for its size alone; the one
    // above would overflow.
    EXPECT_FALSE(budget.Take(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()));
    PictureBudget lifted(kMax);
    EXPECT_TRUE(lifted.Take(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()));
}

}  // namespace
