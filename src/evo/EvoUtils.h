// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/Types.h"

// Shared pieces of the model's XML writing: base64 for texts and binary data,
// escaping of the five XML characters, and small numeric helpers.
namespace Evo {

// Base64 (RFC 4648, "=" padding, no line breaks) of the text's bytes.
std::string EncodeBase64(const std::string& text);
// Decodes into out as UTF-8, ending at the first zero byte; bytes that are not
// UTF-8 (texts stored by the original platform) are read as Windows-1252.
// False with an empty out for a length that is not a multiple of 4 or for
// padding that is not at the end; characters outside the alphabet count as 0.
bool DecodeBase64(const std::string& text, std::string& out);

std::string EncodeBase64Buffer(const uint8_t* data, int32_t length);
// Every decoded byte; empty for an empty or malformed input.
std::vector<uint8_t> DecodeBase64Buffer(const std::string& text);

// "&" first, then "<", ">", "'" and the double quote.
std::string EscapeXMLText(const std::string& text);

// The integer part of a / b, rounded toward zero.
double IntDiv(double a, double b);
// a - IntDiv(a, b) * b: the remainder with the sign of a.
double FloatMod(double a, double b);
// The integer part of x, rounded toward zero.
double FloatTrunc(double x);
// The same as a 32-bit integer, held to that range; 0 for a value that is not a number.
using Platform::TruncToInt32;

// The value as a float or double, held to that type's range: converting a
// value beyond it is undefined. A value that is not a number stays one.
template <class T>
T HeldTo(long double value) {
    const long double limit = std::numeric_limits<T>::max();
    return static_cast<T>(std::clamp(value, -limit, limit));
}

}  // namespace Evo
