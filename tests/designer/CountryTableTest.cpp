// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CountryTable.h"

#include <cstdint>
#include <map>
#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(CountryTable, HoldsEveryRowBeforeTheEndRow) {
    std::map<uint8_t, int> perSystem;
    for (int i = 0; i < CountryCount; ++i) {
        const TCountryInfo& row = CountryTable[static_cast<size_t>(i)];
        SCOPED_TRACE(row.Name);
        EXPECT_FALSE(row.Name.empty());
        EXPECT_NE(row.DiallingCode, 0);
        // Bits outside the mask are dropped, so rows that differ only there count under the same
        // system.
        ++perSystem[row.TVSystem & TVSystemMask];
    }
    // 84 + 99 + 58 = 241 rows, numbered 0 to 240. A row of another system would add a key and fail
    // the comparison.
    EXPECT_EQ(perSystem,
              (std::map<uint8_t, int>{{TVSystemNTSC, 84}, {TVSystemPAL, 99}, {TVSystemSECAM, 58}}));
    // The closing row lies behind the counted ones and carries dialling code 0, which the loop
    // rules out for the rows before it.
    const TCountryInfo& end = CountryTable.back();
    EXPECT_EQ(end.DiallingCode, 0);
    EXPECT_EQ(end.TVSystem, 255);
}

TEST(CountryTable, FindsTheFirstRowOfExactlyTheName) {
    // Matching is exact: a different case or a trailing space finds nothing and gives -1. Canada
    // stands in rows 38 and 39, and the lower one is returned.
    const struct {
        std::string_view name;
        int row;
    } cases[] = {
        {"Afghanistan", 0},    {"Canada", 38}, {"Germany", 83},  {"United States", 230}, {"Zimbabwe", 240},
        {"Cote D'Ivoire", 54}, {"canada", -1}, {"Germany ", -1}, {"Deutschland", -1},    {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindCountryIndex(c.name), c.row);
    }
}

TEST(CountryTable, KnownRowsCarryTheirCodeAndFrameRate) {
    const struct {
        std::string_view name;
        uint16_t code;
        double rate;
    } cases[] = {
        {"Afghanistan", 93, 25.0},
        {"Australia", 61, 25.0},
        {"Brazil", 55, 25.0},
        {"Canada", 1, 29.97},
        {"France", 33, 25.0},
        {"Germany", 49, 25.0},
        {"Japan", 81, 29.97},
        {"Korea (South)", 82, 29.97},
        {"Mexico", 52, 29.97},
        {"Russia", 7, 25.0},
        {"United Kingdom", 44, 25.0},
        {"United States", 1, 29.97},
        {"Netherlands Antilles", 599, 29.97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = FindCountryIndex(c.name);
        // Stops before the cast, because -1 as size_t would index far outside the table.
        ASSERT_GE(row, 0);
        EXPECT_EQ(CountryTable[static_cast<size_t>(row)].DiallingCode, c.code);
        EXPECT_EQ(CountryFrameRate(CountryTable[static_cast<size_t>(row)]), c.rate);
    }
    // The second Canada row has its own code, 2, but a search by name does not reach it, as row 38
    // comes first.
    EXPECT_EQ(CountryTable[39].Name, "Canada");
    EXPECT_EQ(CountryTable[39].DiallingCode, 2);
}

TEST(CountryTable, OnlyTheLowFourBitsChooseTheFrameRate) {
    // Low bits of 1 or 2 give 25, the others tried give 29.97. 0xF2 leaves 2, so 25; 0x10 leaves 0
    // and 255 leaves 15, so both give 29.97.
    const struct {
        uint8_t system;
        double rate;
    } cases[] = {{0, 29.97},   {1, 25.0},    {2, 25.0},     {3, 29.97},
                 {0x11, 25.0}, {0xF2, 25.0}, {0x10, 29.97}, {255, 29.97}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        EXPECT_EQ(CountryFrameRate(TCountryInfo{"X", 1, c.system}), c.rate);
    }
}

}  // namespace
