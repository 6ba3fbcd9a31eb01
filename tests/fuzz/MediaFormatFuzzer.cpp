// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/av/FormatSerializer.h"

namespace {

// A video or audio format from its element.
std::optional<std::string> ReadFormat(const std::string& text) {
    const AV::FormatSerializer serializer;
    const std::shared_ptr<AV::MediaFormat> format = serializer.FromXml(text);
    if (format == nullptr) return std::nullopt;
    return serializer.ToXml(*format, "format");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::CheckRoundTrip(Fuzz::Text(data, size), ReadFormat, "media format");
    return 0;
}
