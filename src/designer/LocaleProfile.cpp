// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/LocaleProfile.h"

#include <string>

#include "designer/CountryTable.h"

// Turns the provider's country name into a table row and that row into a frame rate, giving up
// with nullopt at the first step that fails.
std::optional<double> LocaleFrameRate(const CountryNameProvider& provider) {
    const std::optional<std::string> name = provider.CountryName();
    if (!name) return std::nullopt;
    const int row = FindCountryIndex(*name);
    if (row < 0) return std::nullopt;
    return CountryFrameRate(CountryTable[static_cast<size_t>(row)]);
}
