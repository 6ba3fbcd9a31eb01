// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineBase64.h"

#include "platform/Base64.h"

// Wraps the platform's Base64 routines: encoding turns null or empty input into an empty string,
// and decoding asks for the strict check.
std::string Base64EncodeBuffer(const uint8_t* bytes, int32_t length) {
    if (bytes == nullptr || length < 1) return {};
    return Platform::EncodeBase64(bytes, static_cast<size_t>(length));
}

bool Base64DecodeBuffer(const std::string& text, std::vector<uint8_t>& out) {
    return Platform::DecodeBase64(text, out, Platform::Base64Check::Strict);
}
