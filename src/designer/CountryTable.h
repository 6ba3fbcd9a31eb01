// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The built-in table of countries with the television system each
// broadcasts, from which the default output profile is chosen. Constant data;
// any thread.

// One row. Only the low 4 bits of TVSystem count (TVSystemMask).
struct TCountryInfo {
    std::string_view Name;
    // 0 only in the end row.
    uint16_t DiallingCode;
    uint8_t TVSystem;
};

inline constexpr uint8_t TVSystemNTSC = 0;
inline constexpr uint8_t TVSystemPAL = 1;
inline constexpr uint8_t TVSystemSECAM = 2;
inline constexpr uint8_t TVSystemMask = 0x0F;

inline constexpr int CountryCount = 241;

// The rows in table order, then the end row (dialling code 0, system 255).
extern const std::array<TCountryInfo, CountryCount + 1> CountryTable;

// The first row whose name equals the name exactly (case and all); -1 when
// there is none.
int FindCountryIndex(std::string_view name);

// 25 where the country broadcasts PAL or SECAM, 29.97 elsewhere.
double CountryFrameRate(const TCountryInfo& country);
