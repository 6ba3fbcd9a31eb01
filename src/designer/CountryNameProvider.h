// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>

// Tells the country of the user's locale, in English, so that it can be
// looked up in the country table. Tests put a fake in place of the real one
// (QtCountryNameProvider). GUI thread only.
class CountryNameProvider {
public:
    virtual ~CountryNameProvider() = default;
    // None when the locale names no country.
    virtual std::optional<std::string> CountryName() const = 0;
};
