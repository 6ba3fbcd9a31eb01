// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the RTF reader lays its words out on: texts are the document's bytes,
// read in the code page of the canvas's character set. The real canvas
// measures in a Qt font; tests give one of fixed metrics.
class RtfCanvas {
public:
    virtual ~RtfCanvas() = default;
    // The advance width and the line height of bytes, in pixels.
    virtual int32_t TextWidth(std::string_view bytes) const = 0;
    virtual int32_t TextHeight(std::string_view bytes) const = 0;
    // How many of bytes are whole characters of the code page: all of them,
    // or up to the start of a character that their end cuts off.
    virtual size_t CompleteLength(std::string_view bytes) const = 0;
    // Puts bytes with their top left corner at (x, y).
    virtual void TextOut(int32_t x, int32_t y, std::string_view bytes) = 0;
    // The width lines wrap at.
    virtual int32_t ClipWidth() const = 0;
    // The character set number of the canvas's font (0 Western, 1 the default, 204 Cyrillic, ...).
    virtual uint8_t Charset() const = 0;
};
