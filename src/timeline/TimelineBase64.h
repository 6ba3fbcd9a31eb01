// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Base64 of the timeline's XML: the standard alphabet with "=" padding and
// no line breaks. Timeline files and clipboard texts come from outside, so the
// decoder takes nothing but well-formed Base64.

// The text of length bytes; "" for no bytes or a length below 1.
std::string Base64EncodeBuffer(const uint8_t* bytes, int32_t length);
// The bytes of the text into out. False, with out untouched, for a length that
// is not a multiple of 4, a character outside the alphabet, or a "=" that is
// not the padding of the last group.
bool Base64DecodeBuffer(const std::string& text, std::vector<uint8_t>& out);
