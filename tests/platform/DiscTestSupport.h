// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the DVD libraries make of an authored folder (the one holding
// VIDEO_TS), through their API: libdvdread for the tables, libdvdnav for
// what a player does.
namespace DiscTest {

struct Title {
    int titleSet = 0;
    // The start of each chapter and the title's length, in milliseconds.
    std::vector<double> chapterStarts;
    double length = 0;
};

// The disc's titles in order; empty when libdvdread cannot open it.
std::vector<Title> ReadTitles(const std::string& folder);

// Plays the disc from the start, or from the title when it is above 0, until
// the player stops (or after far more blocks than the test discs have):
// every (title, chapter) it passes through, in order, without repeats in a row.
std::vector<std::pair<int32_t, int32_t>> Play(const std::string& folder, int32_t title = 0);

}  // namespace DiscTest
