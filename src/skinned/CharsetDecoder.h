// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads bytes in the ANSI code page that a font's character set number
// selects, as the platform's text drawing did: 204 Cyrillic (CP1251), 128
// Japanese (CP932), ... through iconv; 0, 1 and every set without a code page
// of its own as Windows-1252. Owns its converter; one thread at a time.
class CharsetDecoder {
public:
    explicit CharsetDecoder(uint8_t charset);
    ~CharsetDecoder();
    CharsetDecoder(const CharsetDecoder&) = delete;
    CharsetDecoder& operator=(const CharsetDecoder&) = delete;

    // A byte that starts no character of the code page becomes U+FFFD.
    QString Decode(std::string_view bytes) const;
    // How many of the bytes are whole characters: all of them, or up to the
    // start of a character the end cuts off.
    size_t CompleteLength(std::string_view bytes) const;

private:
    // Decodes bytes through the converter onto out; returns how many are whole characters.
    size_t Convert(std::string_view bytes, std::string& out) const;

    // iconv_t, kept opaque so that users need not see <iconv.h>; null for Windows-1252.
    void* fConverter = nullptr;
};
