// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cmath>
#include <concepts>
#include <optional>

#include "designer/CountryNameProvider.h"
#include "media/ProfileSet.h"
#include "media/Profiles.h"

// The output profile to preselect when no remembered one fits: the first
// whose frame rate suits the television of the user's country.

// The frame rate of the locale's country; none when the provider names no
// country or one the table does not hold.
std::optional<double> LocaleFrameRate(const CountryNameProvider& provider);

// The index of the first profile whose frame rate is within 0.5 of the
// locale's; 0 when there is none or the country is not known.
template <std::derived_from<QM3::AVProfile> Profile>
int GetLocaleProfileIndex(const CountryNameProvider& provider, const QM3::ProfileSet<Profile>& profiles) {
    const std::optional<double> rate = LocaleFrameRate(provider);
    if (!rate) return 0;
    for (int i = 0; i < profiles.Profiles.Count(); ++i) {
        if (std::fabs(profiles.Profiles.Get(i)->GetFrameRate() - *rate) <= 0.5) return i;
    }
    return 0;
}
