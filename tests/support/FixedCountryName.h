// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>

#include "designer/CountryNameProvider.h"

namespace TestSupport {

// Names the country it was given, or none, as a locale would.
class FixedCountryName final : public CountryNameProvider {
public:
    explicit FixedCountryName(std::optional<std::string> name) : fName(std::move(name)) {}
    std::optional<std::string> CountryName() const override { return fName; }

private:
    std::optional<std::string> fName;
};

}  // namespace TestSupport
