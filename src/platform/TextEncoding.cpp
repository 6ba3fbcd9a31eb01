// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/TextEncoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Platform {
namespace {

// Code points of the bytes 0x80 to 0x9F; 0xA0 to 0xFF map to themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Byte 0x85 takes entry 5, 0x2026, while 0xE9 lies outside the table's range and stays 0xE9.
constexpr char32_t Windows1252CodePoint(uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

// The UTF-8 length of each byte read as Windows-1252.
constexpr std::array<uint8_t, 256> kWindows1252Utf8Lengths = [] {
    std::array<uint8_t, 256> lengths{};
    for (size_t byte = 0; byte < lengths.size(); ++byte) {
        const char32_t cp = Windows1252CodePoint(static_cast<uint8_t>(byte));
        // Three bytes are the most needed, as every code point in the table is below 0x10000. The
        // limits must match those in AppendUtf8.
        lengths[byte] = cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    }
    return lengths;
}();

// Takes code points up to 0xFFFF, enough for Windows-1252: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        // Model files are mostly ASCII: skip it eight bytes at a time.
        uint64_t eight = 0;
        if (i + sizeof eight <= bytes.size()) {
            std::memcpy(&eight, bytes.data() + i, sizeof eight);
            // A byte outside ASCII has its top bit set, so one test covers all eight in either
            // byte order. When it fails, a single character is checked below and the skip is tried
            // again.
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const auto lead = static_cast<uint8_t>(bytes[i]);
        size_t length = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length; it exposes overlong forms such as C0 80,
        // which decodes to 0, below 0x80.
        char32_t minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid; this also keeps the loop below
        // within bytes.
        if (i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Surrogates are refused too: ED A0 80 decodes to 0xD800.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    // The exact final size, from the same mapping, so the appends need not reallocate.
    out.reserve(Windows1252Utf8Size(bytes));
    for (const char c : bytes) AppendUtf8(out, Windows1252CodePoint(static_cast<uint8_t>(c)));
    return out;
}

size_t Windows1252Utf8Size(std::string_view bytes) {
    size_t size = 0;
    for (const char c : bytes) size += kWindows1252Utf8Lengths[static_cast<uint8_t>(c)];
    return size;
}

// Bytes valid as both are taken as UTF-8: C3 A9 stays as it is, while a lone E9 fails the check
// and is converted to C3 A9.
std::string StoredTextToUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Windows1252ToUtf8(bytes);
}

}  // namespace Platform
