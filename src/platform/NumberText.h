// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

// Numbers to and from text in the C form, never through the locale. Any thread.
namespace Platform {

// The shortest text that reads back as the same number.
template <class Number>
std::string NumberText(Number value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// The value with that many decimals, rounded.
inline std::string FixedText(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The number the whole text holds; false, with value untouched, when the
// text does not read whole or holds an infinity or NaN.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    Number parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end) return false;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(parsed)) return false;
    }
    value = parsed;
    return true;
}

}  // namespace Platform
