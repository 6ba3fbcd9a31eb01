// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoNumberText.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "platform/FloatText.h"

namespace Evo {

// Turns numbers into text and back independently of any locale: float work goes to Platform with
// the separator handed over, while both integer parsers share one 64-bit parse and then narrow the
// result to their own range.
char DecimalSeparator = '.';

std::string FloatToStr(long double value) {
    return Platform::FloatToStr(value, DecimalSeparator);
}

namespace {

// An optional sign and decimal digits within 64 bits.
bool TryStrToWide(std::string_view text, int64_t& value) {
    // std::from_chars takes a minus but no plus, so "+5" is parsed as "5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text, so "12a" fails.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

bool TryStrToInt(std::string_view text, int32_t& value) {
    int64_t wide = 0;
    if (!TryStrToWide(text, wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
    value = static_cast<int32_t>(wide);
    return true;
}

bool TryStrToColor(std::string_view text, int32_t& value) {
    int64_t wide = 0;
    if (!TryStrToWide(text, wide) || wide < INT32_MIN || wide > UINT32_MAX) return false;
    // 4294967295 and -1 both come out as -1.
    value = static_cast<int32_t>(static_cast<uint32_t>(wide));
    return true;
}

bool TryStrToFloat(std::string_view text, char separator, long double& value) {
    return Platform::TryStrToFloat(text, separator, value);
}

}  // namespace Evo
