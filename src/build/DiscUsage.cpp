// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/DiscUsage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "utils/FileHelpers.h"
#include "utils/TextHelpers.h"

// Compares a project's size with what a disc can hold, first from the estimate and later from the
// files in the built folder. Both results are worded through FixedText, which takes the decimal
// separator from its caller.
TDiscUsage DiscUsage(double estimatedBytes, const TDVDOutputFormatRow& disc, const std::string& usedOf,
                     char decimalSeparator) {
    const double share = estimatedBytes / disc.UsableBytes;
    TDiscUsage usage;
    usage.Percent = static_cast<int32_t>(std::clamp(std::trunc(share * 100), 0.0, 100.0));
    // The share is of the usable bytes but is shown against the nominal ones: half the usable
    // bytes reads as half the printed size.
    usage.UsedText =
        FixedText(share * disc.NominalBytes / 1073741824.0, 2, decimalSeparator) + " GB " + usedOf;
    usage.Fits = estimatedBytes < disc.UsableBytes;
    return usage;
}

std::string BuiltDiscOverflow(const std::string& builtFolder, const TDVDOutputFormatRow& disc,
                              const std::string& text) {
    const auto built = static_cast<double>(ZEZEVIVE::DirectorySize(builtFolder));
    if (built <= disc.UsableBytes) return {};
    // Rounding up against rounding down keeps the two numbers apart: 4700.2 against 4700.1 reads
    // 4701 and 4700.
    return ZEZEVIVE::FormatString(text, FixedText(std::ceil(built / 1e6), 0, '.'),
                                  FixedText(std::floor(disc.UsableBytes / 1e6), 0, '.'),
                                  std::string(disc.Name));
}

std::string FixedText(double value, int decimals, char decimalSeparator) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A number too long for the buffer gives an empty text.
    if (error != std::errc()) return {};
    std::string text(buffer, end);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}
