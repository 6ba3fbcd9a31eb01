// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts stored by the original platform were written in its ANSI code page
// (Windows-1252); everything this program writes is UTF-8. These helpers turn
// either into UTF-8. Pure functions, callable from any thread.
namespace Platform {

// True when the bytes form valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// Reads every byte as Windows-1252. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the code points of the same value.
std::string Windows1252ToUtf8(std::string_view bytes);
// The length of Windows1252ToUtf8(bytes), counted without converting.
size_t Windows1252Utf8Size(std::string_view bytes);

// A stored text as UTF-8: valid UTF-8 stays as it is, anything else is read
// as Windows-1252.
std::string StoredTextToUtf8(std::string_view bytes);

}  // namespace Platform
