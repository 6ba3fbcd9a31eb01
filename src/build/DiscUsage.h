// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "dvd/DVDConstants.h"

// How much of a disc a project's estimated size takes, as the project
// settings show it. Pure; any thread.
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

// The value rounded to that many decimals, written with the separator.
std::string FixedText(double value, int decimals, char decimalSeparator);
