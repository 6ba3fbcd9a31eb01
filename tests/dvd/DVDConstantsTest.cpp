// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDConstants.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

TEST(DVDConstants, DiscCapacitiesMeasureEstimatesInTheDiscsOwnGigabytes) {
    // The nominal sizes are the printed gigabytes as 2^30 bytes, cut to whole bytes.
    EXPECT_EQ(TDVDOutputFormat[0].NominalBytes, std::floor(4.7 * std::pow(2.0, 30)));
    EXPECT_EQ(TDVDOutputFormat[1].NominalBytes, std::floor(8.54 * std::pow(2.0, 30)));

    const double estimate = 2232500000.0;
    const TDVDOutputFormatRow& single = TDVDOutputFormat[0];
    EXPECT_EQ(estimate / single.UsableBytes, 0.5);
    const double shown = estimate / single.UsableBytes * single.NominalBytes / std::pow(2.0, 30);
    EXPECT_EQ(std::round(shown * 100) / 100, 2.35);
}

TEST(DVDConstants, FindsTheTvSystemWithinHalfAFramePerSecond) {
    const struct {
        double rate;
        int system;
    } cases[] = {
        {29.97, 0}, {30000.0 / 1001.0, 0}, {30.0, 0}, {25.0, 1}, {24.6, 1}, {24.0, -1}, {25.5, -1}, {0.0, -1},
        {50.0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FindDVDOutputSystem(c.rate), c.system) << c.rate;
    EXPECT_EQ(TDVDOutputSystem[0].Name, "DVD NTSC");
    EXPECT_EQ(TDVDOutputSystem[1].Name, "DVD PAL");
}

// The page the program opens for a copy-protected disc is in the help the build ships.
TEST(DVDConstants, TheCopyProtectedDiscPageIsShipped) {
    const std::filesystem::path page = std::filesystem::path(TESSALY_HELP_FOLDER) / kCopyProtectedDiscPage;
    EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
}

}  // namespace
