// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "dvd/DVDConstants.h"

// How much of a disc a project's estimated size takes, as the project
// settings show it, and whether a built disc fits on it. Any thread.
struct TDiscUsage {
    // Percent of the disc's usable bytes, whole, held to 0–100.
    int32_t Percent = 0;
    // The estimate in the disc's own gigabytes with two decimals, " GB " and
    // the caller's words: "2.35 GB used of". A project that fills the usable
    // bytes shows the size printed on the disc.
    std::string UsedText;
    // Only a project below the usable bytes can be written to the disc.
    bool Fits = false;
};

TDiscUsage DiscUsage(double estimatedBytes, const TDVDOutputFormatRow& disc, const std::string& usedOf,
                     char decimalSeparator);

// The text with %1 the bytes of the files in the built folder and below it,
// %2 the disc's usable bytes, both in megabytes (10^6 bytes, the built ones
// rounded up), and %3 the disc's name, when the files take more than the
// disc's usable bytes; empty when they fit. The estimate can miss what the
// encoder made; this measures it.
std::string BuiltDiscOverflow(const std::string& builtFolder, const TDVDOutputFormatRow& disc,
                              const std::string& text);

// The value rounded to that many decimals, written with the separator.
std::string FixedText(double value, int decimals, char decimalSeparator);
