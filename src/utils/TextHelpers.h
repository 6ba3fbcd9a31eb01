// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextMeasurer.h"

// Message placeholders, quoting, number padding and fitting text into a width.
// Texts are UTF-8. The ClipString variants count and cut whole characters;
// the others match ASCII and work on bytes. Pure functions; ClipString is
// bound to the thread of its measurer.
namespace ZEZEVIVE {

// Every "%1" becomes a1, then every "%2" of the result a2, then every "%3" a3.
std::string FormatString(const std::string& format, const std::string& a1, const std::string& a2 = "",
                         const std::string& a3 = "");
// The same, then every "%4" of the result a4.
std::string FormatString(const std::string& format, const std::string& a1, const std::string& a2,
                         const std::string& a3, const std::string& a4);
// The text in one pair of double quotes, inner quotes doubled; a text that
// already starts quoted is unquoted first, so it is never quoted twice.
std::string MakeQuotedString(const std::string& text);
// Blanks become "%20", then line feeds "%0d%0a".
std::string ConvertToInternetSafe(const std::string& text);
// What follows the last line feed before the last character; else the text.
std::string LastString(const std::string& text);
// Digits before the first "." or "," and the digits after it; no sign, no checks.
double StringToDouble(const std::string& text);
// The number with a suffix: digits 2 or 3 pad with zeros, digits -1 gives ""
// for 0; negative numbers pad as they are.
std::string LongToString(int32_t number, int32_t digits, const std::string& suffix);
// The number with zeros in front up to width characters, sign included.
std::string LongToStr(int32_t number, int32_t width);

// The text, or its longest prefix followed by "..." that fits maxWidth; when
// even one character with "..." does not fit, that character with "..", ".",
// or alone. "" when measuring fails.
std::string ClipString(const std::string& text, const Platform::TextMeasurer& canvas, int32_t maxWidth);
// Wraps the text at blanks (inside a word when it has none) into lines no
// wider than maxWidth, appended to lines; the last line is clipped as above.
// Wrapping stops when lines, counting what it held before, reaches maxLines;
// a maxLines of 1 or less never stops it. Nothing happens without a list.
void ClipString(std::vector<std::string>* lines, const std::string& text,
                const Platform::TextMeasurer& canvas, int32_t maxWidth, int32_t maxLines);
// How many lines the text needs when broken at any character, at most
// maxLines; 1 when it fits or when maxWidth is narrower than "W". A character
// wider than maxWidth makes a line of its own. The fourth argument has no effect.
int32_t ClipString(const std::string& text, const Platform::TextMeasurer& canvas, int32_t maxWidth, int32_t,
                   int32_t maxLines);

}  // namespace ZEZEVIVE
