// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>

#include <QLocale>

#include "designer/CountryNameProvider.h"

// The country of the system locale (LC_ALL, LC_MESSAGES or LANG, as Qt reads
// them when the locale is first used), spelt as the country table spells it.
// GUI thread only.
class QtCountryNameProvider final : public CountryNameProvider {
public:
    std::optional<std::string> CountryName() const override;

    // Qt's English name of the territory, or the table's spelling where the
    // two name the same country differently; none for AnyTerritory.
    static std::optional<std::string> TableName(QLocale::Territory territory);
};
