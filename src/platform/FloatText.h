// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <string_view>

// Floats in the text form of the stored documents, with the decimal
// separator given, never through the C or Qt locale. Any thread.
namespace Platform {

// Up to 15 significant digits, trailing zeros dropped, no separator for whole
// values; scientific ("1.5E-7", "1E15") when the leading digit's exponent is
// below -5 or above 14. Zero is "0"; "NAN", "INF" and "-INF" for the others.
std::string FloatToStr(long double value, char separator);

// An optional sign, digits with at most one separator, an optional exponent.
// Blanks, hexadecimal, "inf", "nan" and values out of range fail.
bool TryStrToFloat(std::string_view text, char separator, long double& value);

}  // namespace Platform
