// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/LocaleProfile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/CountryNameProvider.h"
#include "media/ProfileSet.h"
#include "media/Profiles.h"
#include "support/FixedCountryName.h"

namespace {

using TestSupport::FixedCountryName;

using DvdProfiles = QM3::ProfileSet<QM3::MPEG2Profile>;

// Checks which DVD profile is chosen for the frame rate of a country. Each case fills a new
// profile set through AddProfiles(), passes a fixed country name and compares the returned index.
void AddProfiles(DvdProfiles& profiles, const std::vector<double>& rates) {
    for (const double rate : rates) {
        auto profile = std::make_unique<QM3::MPEG2Profile>();
        AV::VideoFormat video;
        video.Codec = "mpeg2video";
        video.FrameRate = rate;
        ASSERT_TRUE(profile->SetVideoFormat(std::make_shared<AV::VideoFormat>(video), true));
        // The cases turn on fractions such as 24.6, so a rate rounded on the way in would make
        // them meaningless.
        ASSERT_EQ(profile->GetFrameRate(), rate);
        profiles.Profiles.Add(std::move(profile));
    }
}

TEST(LocaleProfile, PicksTheFirstProfileOfTheCountrysFrameRate) {
    // The first rate within half a frame wins: for 25, both 24.6 and 25.5 match, while 24.4 and
    // 25.6 do not. With two profiles at 25 the earlier one is taken, index 3. Country names must
    // match exactly, including case. An unknown or absent country, no matching rate and an empty
    // set all give 0, so 0 does not prove that a profile exists.
    const struct {
        std::optional<std::string> country;
        std::vector<double> rates;
        int index;
    } cases[] = {
        {"Germany", {29.97, 25}, 1},
        {"United States", {29.97, 25}, 0},
        {"United States", {25, 29.97}, 1},
        {"France", {29.97, 25}, 1},
        {"Russia", {29.97, 25}, 1},
        {"Deutschland", {29.97, 25}, 0},
        {"germany", {29.97, 25}, 0},
        {"Germany", {29.97, 29.97, 23.976, 25, 25}, 3},
        {"Germany", {24.6}, 0},
        {"Germany", {29.97, 24.6}, 1},
        {"Germany", {29.97, 25.5}, 1},
        {"Germany", {29.97, 24.4, 25.6}, 0},
        {"United States", {25, 29.5}, 1},
        {"Germany", {}, 0},
        {std::nullopt, {29.97, 25}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country.value_or("(no country)") + " over " + std::to_string(c.rates.size()) +
                     " profiles");
        DvdProfiles profiles;
        AddProfiles(profiles, c.rates);
        EXPECT_EQ(GetLocaleProfileIndex(FixedCountryName(c.country), profiles), c.index);
    }
}

}  // namespace
