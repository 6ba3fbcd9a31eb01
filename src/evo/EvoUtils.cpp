// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoUtils.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/TextEncoding.h"

namespace Evo {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every character outside the alphabet, "=" included, counts as 0.
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> kDecodeTable = MakeDecodeTable();

std::string Encode(const uint8_t* data, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    if (length - i == 1) {
        out += kAlphabet[data[i] >> 2];
        out += kAlphabet[(data[i] & 3) << 4];
        out += "==";
    } else if (length - i == 2) {
        out += kAlphabet[data[i] >> 2];
        out += kAlphabet[((data[i] & 3) << 4) | (data[i + 1] >> 4)];
        out += kAlphabet[(data[i + 1] & 15) << 2];
        out += '=';
    }
    return out;
}

// False for a length that is not a multiple of 4, and for a second-to-last
// "=" not followed by another: that padding would claim bytes that are not there.
bool Decode(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    const size_t length = text.size();
    if (length % 4 != 0) return false;
    if (length == 0) return true;
    const bool twoPads = text[length - 2] == '=';
    const bool onePad = text[length - 1] == '=';
    if (twoPads && !onePad) return false;

    out.reserve(length / 4 * 3);
    for (size_t i = 0; i < length; i += 4) {
        const uint8_t a = kDecodeTable[static_cast<uint8_t>(text[i])];
        const uint8_t b = kDecodeTable[static_cast<uint8_t>(text[i + 1])];
        const uint8_t c = kDecodeTable[static_cast<uint8_t>(text[i + 2])];
        const uint8_t d = kDecodeTable[static_cast<uint8_t>(text[i + 3])];
        const bool last = i + 4 == length;
        out.push_back(static_cast<uint8_t>((a << 2) | (b >> 4)));
        if (last && twoPads) break;
        out.push_back(static_cast<uint8_t>((b << 4) | (c >> 2)));
        if (last && onePad) break;
        out.push_back(static_cast<uint8_t>((c << 6) | d));
    }
    return true;
}

}  // namespace

std::string EncodeBase64(const std::string& text) {
    return Encode(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool DecodeBase64(const std::string& text, std::string& out) {
    out.clear();
    std::vector<uint8_t> bytes;
    if (!Decode(text, bytes)) return false;
    if (bytes.empty()) return true;
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    const size_t length = strnlen(begin, bytes.size());
    out = Platform::StoredTextToUtf8(std::string_view(begin, length));
    return true;
}

std::string EncodeBase64Buffer(const uint8_t* data, int32_t length) {
    if (data == nullptr || length <= 0) return {};
    return Encode(data, static_cast<size_t>(length));
}

std::vector<uint8_t> DecodeBase64Buffer(const std::string& text) {
    std::vector<uint8_t> bytes;
    if (!Decode(text, bytes)) bytes.clear();
    return bytes;
}

std::string EscapeXMLText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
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

double FloatMod(double a, double b) {
    return a - IntDiv(a, b) * b;
}

double FloatTrunc(double x) {
    return std::trunc(x);
}

int32_t TruncToInt32(double x) {
    if (std::isnan(x)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(x), double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace Evo
