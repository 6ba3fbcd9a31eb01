// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Base64.h"

#include <array>
#include <utility>

namespace Platform {
namespace {

// Turns bytes into Base64 text and back, three bytes to four characters, by way of a 24-bit group.
// The encoder indexes this alphabet, and the decoder uses a reverse table built from it at compile
// time, so the two cannot disagree. Decoding fills a local buffer that replaces the caller's only
// at the very end, after the last check has passed.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Cannot be mistaken for a decoded value, as those run from 0 to 63. "=" gets this mark too.
constexpr uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> kDecodeTable = MakeDecodeTable();

}  // namespace

std::string EncodeBase64(const uint8_t* data, size_t length) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    // One byte left fills one character and 2 bits of the next, whose low 4 bits are 0: 0xFF gives
    // 63 and 48, "/w==".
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

bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out, Base64Check check) {
    const size_t length = text.size();
    if (length % 4 != 0) return false;
    size_t pads = 0;
    if (length > 0 && text[length - 1] == '=') {
        // The length is a multiple of 4 and not 0 here, so there is a second-to-last character.
        pads = text[length - 2] == '=' ? 2 : 1;
    } else if (length > 0 && text[length - 2] == '=') {
        // That padding would claim bytes that are not there.
        return false;
    }

    std::vector<uint8_t> bytes;
    bytes.reserve(length / 4 * 3);
    // Characters from here on are padding: they skip the table and count as 0, so Strict accepts
    // them.
    const size_t carrying = length - pads;
    uint32_t group = 0;
    for (size_t i = 0; i < length; ++i) {
        uint8_t value = 0;
        if (i < carrying) {
            value = kDecodeTable[static_cast<uint8_t>(text[i])];
            if (value == kNotInAlphabet) {
                if (check == Base64Check::Strict) return false;
                value = 0;
            }
        }
        group = (group << 6) | value;
        if (i % 4 == 3) {
            bytes.push_back(static_cast<uint8_t>(group >> 16));
            bytes.push_back(static_cast<uint8_t>(group >> 8));
            bytes.push_back(static_cast<uint8_t>(group));
            group = 0;
        }
    }
    // Drops the bytes that only padding filled: "TQ==" decodes to 77, 0, 0 and keeps the 77.
    bytes.resize(bytes.size() - pads);
    out = std::move(bytes);
    return true;
}

}  // namespace Platform
