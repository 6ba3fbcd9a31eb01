// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/FloatText.h"

#include <charconv>
#include <cmath>

namespace Platform {
namespace {

// Writes floats as text and reads them back with a separator the caller chooses. FloatToStr lets
// to_chars do the rounding, takes the result apart into a digit string and an exponent, and passes
// both to FixedText or ScientificText. TryStrToFloat goes the other way: it checks the form itself
// while building a copy with '.' as separator, which from_chars then parses.
constexpr int kSignificantDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips one run of digits; returns how many there were.
size_t SkipDigits(std::string_view text, size_t& pos) {
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos - start;
}

// The exponent is the power of ten of the first digit. The digits "15" give "1500" for exponent 3,
// two zeros being added to fill four integer digits; "1.5" for 0; and "0.0015" for -3, with two
// zeros after the separator.
std::string FixedText(bool negative, const std::string& digits, int exponent, char separator) {
    std::string text = negative ? "-" : "";
    if (exponent >= 0) {
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits);
            text += separator;
            text += digits.substr(integerDigits);
        }
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

// Needs at least one digit. The exponent carries a sign only when it is negative.
std::string ScientificText(bool negative, const std::string& digits, int exponent, char separator) {
    std::string text = negative ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    text += 'E';
    text += std::to_string(exponent);
    return text;
}

}  // namespace

std::string FloatToStr(long double value, char separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero compares equal as well, so "-0" is never written.
    if (value == 0) return "0";

    // d.dddddddddddddde±x: the value rounded to 15 significant digits.
    char buffer[64];
    // The precision counts the digits after the point, one fewer than the significant digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));

    const bool negative = text.front() == '-';
    const size_t mantissaStart = negative ? 1 : 0;
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = mantissaStart; i < ePos; ++i) {
        if (IsDigit(text[i])) digits += text[i];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    int exponent = 0;
    std::string_view exponentText = text.substr(ePos + 1);
    // to_chars writes a plus sign that from_chars does not accept.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // This exponent is the one after rounding: 999999999999999.9 rounds up to 1 with exponent 15
    // and so comes out as "1E15".
    if (exponent >= -5 && exponent < kSignificantDigits)
        return FixedText(negative, digits, exponent, separator);
    return ScientificText(negative, digits, exponent, separator);
}

bool TryStrToFloat(std::string_view text, char separator, long double& value) {
    // Check the form by hand, then hand a '.'-form copy to from_chars.
    std::string normalised;
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        // A leading plus is accepted but not copied, because from_chars refuses it.
        if (text[pos] == '-') normalised += '-';
        ++pos;
    }
    const size_t integerStart = pos;
    size_t mantissaDigits = SkipDigits(text, pos);
    normalised.append(text.substr(integerStart, pos - integerStart));
    if (pos < text.size() && text[pos] == separator) {
        ++pos;
        const size_t fractionStart = pos;
        mantissaDigits += SkipDigits(text, pos);
        normalised += '.';
        normalised.append(text.substr(fractionStart, pos - fractionStart));
    }
    // Digits on one side of the separator are enough, so ".5" and "5." pass this test while a lone
    // separator fails.
    if (mantissaDigits == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        normalised += 'e';
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            if (text[pos] == '-') normalised += '-';
            ++pos;
        }
        const size_t exponentStart = pos;
        if (SkipDigits(text, pos) == 0) return false;
        normalised.append(text.substr(exponentStart, pos - exponentStart));
    }
    // Catches whatever stopped the scan, such as a '.' when the separator is a comma, or a
    // trailing blank.
    if (pos != text.size()) return false;

    long double parsed = 0;
    const auto result = std::from_chars(normalised.data(), normalised.data() + normalised.size(), parsed);
    if (result.ec != std::errc() || result.ptr != normalised.data() + normalised.size()) return false;
    // Assigned only here, so a failed call leaves the caller's value as it was.
    value = parsed;
    return true;
}

}  // namespace Platform
