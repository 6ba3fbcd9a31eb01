// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/DiscUsage.h"

#include <gtest/gtest.h>

namespace {

TEST(DiscUsage, GivesThePercentTheDiscsOwnGigabytesAndWhetherItFits) {
    struct Case {
        double estimate;
        int disc;
        char separator;
        int32_t percent;
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {2232500000.0, 0, '.', 50, "2.35 GB used of", true},
        {2232500000.0, 0, ',', 50, "2,35 GB used of", true},
        {4056500000.0, 1, '.', 50, "4.27 GB used of", true},
        {0.0, 0, '.', 0, "0.00 GB used of", true},
        {4464999999.0, 0, '.', 99, "4.70 GB used of", true},
        // Filling the usable bytes is already too much, and shows the size on the disc.
        {4465000000.0, 0, '.', 100, "4.70 GB used of", false},
        // The gauge stops at its end; the text does not.
        {9000000000.0, 0, '.', 100, "9.47 GB used of", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.estimate);
        const TDiscUsage usage =
            DiscUsage(c.estimate, TDVDOutputFormat[static_cast<size_t>(c.disc)], "used of", c.separator);
        EXPECT_EQ(usage.Percent, c.percent);
        EXPECT_EQ(usage.UsedText, c.text);
        EXPECT_EQ(usage.Fits, c.fits);
    }
}

TEST(FixedText, RoundsToTheDecimalsWithTheSeparator) {
    EXPECT_EQ(FixedText(44.1, 0, '.'), "44");
    EXPECT_EQ(FixedText(224.0, 0, ','), "224");
    EXPECT_EQ(FixedText(47.5, 0, '.'), "48");
    EXPECT_EQ(FixedText(1.005, 2, ','), "1,00") << "the nearest to the stored value";
    EXPECT_EQ(FixedText(0.0, 2, '.'), "0.00");
}

}  // namespace
