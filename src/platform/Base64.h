// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Base64 of RFC 4648: the standard alphabet, "=" padding, no line breaks.
namespace Platform {

std::string EncodeBase64(const uint8_t* data, size_t length);

// What a decoder does with a character outside the alphabet, or with a "="
// that is not the padding of the last group.
enum class Base64Check {
    // Counts it as 0, as the model's readers always have.
    Lenient,
    // Fails the decode: for texts that come from outside.
    Strict,
};

// The bytes of a Base64 text. False, with out as it was, for a length that is
// not a multiple of 4, for a second-to-last "=" without a last one, and for
// what the check refuses.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out, Base64Check check);

}  // namespace Platform
