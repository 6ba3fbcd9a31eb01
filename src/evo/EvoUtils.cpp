// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/Base64.h"
#include "platform/TextEncoding.h"

namespace Evo {

// Turns text and binary data into base64 and back, escapes text for XML and does small
// whole-number arithmetic on doubles. The text and buffer functions share the platform codec, but
// only DecodeBase64 reports failure, cuts at a zero byte and converts to UTF-8. The functions keep
// no state between calls.
std::string EncodeBase64(const std::string& text) {
    return Platform::EncodeBase64(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool DecodeBase64(const std::string& text, std::string& out) {
    out.clear();
    std::vector<uint8_t> bytes;
    if (!Platform::DecodeBase64(text, bytes, Platform::Base64Check::Lenient)) return false;
    if (bytes.empty()) return true;
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    // The decoded bytes need not end in a zero, so the search is held to their count.
    const size_t length = strnlen(begin, bytes.size());
    out = Platform::StoredTextToUtf8(std::string_view(begin, length));
    return true;
}

std::string EncodeBase64Buffer(const uint8_t* data, int32_t length) {
    // Without this check a negative length would become a huge size_t in the cast.
    if (data == nullptr || length <= 0) return {};
    return Platform::EncodeBase64(data, static_cast<size_t>(length));
}

std::vector<uint8_t> DecodeBase64Buffer(const std::string& text) {
    std::vector<uint8_t> bytes;
    Platform::DecodeBase64(text, bytes, Platform::Base64Check::Lenient);
    return bytes;
}

std::string EscapeXMLText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so an ampersand added by an escape is not escaped
    // again.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

double IntDiv(double a, double b) {
    return std::trunc(a / b);
}

// For -7 and 3 the quotient is cut to -2, which leaves -1.
double FloatMod(double a, double b) {
    return a - IntDiv(a, b) * b;
}

double FloatTrunc(double x) {
    return std::trunc(x);
}

}  // namespace Evo
