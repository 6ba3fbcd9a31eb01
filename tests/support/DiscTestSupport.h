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

// A menu as the player shows it: the button selected first and every
// button's area (x0, y0, x1, y1 as the highlight table holds them, the
// right and bottom edges inside) and neighbours.
struct MenuButton {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t up = 0;
    int32_t down = 0;
    int32_t left = 0;
    int32_t right = 0;
};
struct Menu {
    // Shown from the disc's own menus (VMGM), not a title set's.
    bool vmgm = false;
    int32_t selected = 0;
    std::vector<MenuButton> buttons;
};

// What a player passed through: "title T chapter C" and, at each menu,
// "menu X" (X the left edge of its button 1), in order, without repeats in
// a row; and the menus it showed.
struct Trace {
    std::vector<std::string> steps;
    std::vector<Menu> menus;
};

// Plays the disc from the start and presses, at each menu it reaches, the
// next of the buttons; at a menu after the last press it stops.
Trace Navigate(const std::string& folder, const std::vector<int32_t>& presses);

// The number of menus with pictures of each domain: the disc's own first,
// then each title set's.
std::vector<int32_t> MenuCounts(const std::string& folder);

// Whether the disc's menus and every title set's pictures are 16:9.
bool AllWide(const std::string& folder);

}  // namespace DiscTest
