// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/FileSizeLimit.h"

#include <system_error>

#include "platform/TextEncoding.h"

namespace Platform {
namespace {

// The end of a refusal: what of that kind is not read.
std::string NotRead(const std::string& kind) {
    return kind + " larger than 256 MiB (" + std::to_string(kMaxReadFileSize) + " bytes) are not read.";
}

}  // namespace

std::optional<std::string> OversizeFileRefusal(const std::filesystem::path& path) {
    std::error_code error;
    // The overload with an error code reports a missing file or a directory through error instead
    // of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return OversizeRefusal(size);
}

std::optional<std::string> OversizeRefusal(std::uintmax_t size) {
    // A file of exactly 268435456 bytes still passes; one byte more is refused.
    if (size <= kMaxReadFileSize) return std::nullopt;
    return "The file is " + std::to_string(size) + " bytes long; " + NotRead("files");
}

std::optional<std::string> ConvertedOversizeRefusal(std::string_view bytes) {
    // The text can grow on conversion: the byte 0xE9 takes two bytes as UTF-8 and 0x80, the euro
    // sign, three. So 200 MiB of 0xE9 pass as a file but are refused here at 400 MiB.
    const size_t size = Windows1252Utf8Size(bytes);
    if (size <= kMaxReadFileSize) return std::nullopt;
    return "Read as Windows-1252, the text takes " + std::to_string(size) + " bytes as UTF-8; " +
           NotRead("texts");
}

}  // namespace Platform
