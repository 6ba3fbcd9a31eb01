// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text forms of numbers in the model's documents. Never through the C or
// Qt locale: the separator is the model's own setting.
namespace Evo {

// The decimal separator floats are written with. "." unless a test changes it;
// the program never does.
extern char DecimalSeparator;

// Up to 15 significant digits, trailing zeros dropped, no separator for whole
// values; scientific ("1.5E-7", "1E15") when the leading digit's exponent is
// below -5 or above 14. Zero is "0".
std::string FloatToStr(long double value);

// An optional sign and decimal digits within 32 bits; nothing else.
bool TryStrToInt(std::string_view text, int32_t& value);
// A colour as either form files hold: signed (-1) or unsigned (4294967295)
// 32-bit, the same bits.
bool TryStrToColor(std::string_view text, int32_t& value);

// An optional sign, digits with at most one separator, an optional exponent.
// Blanks, hexadecimal, "inf", "nan" and values out of range fail.
bool TryStrToFloat(std::string_view text, char separator, long double& value);

}  // namespace Evo
