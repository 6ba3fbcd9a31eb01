// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/FileSizeLimit.h"

#include <system_error>

namespace Platform {

std::optional<std::string> OversizeFileRefusal(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return OversizeRefusal(size);
}

std::optional<std::string> OversizeRefusal(std::uintmax_t size) {
    if (size <= kMaxReadFileSize) return std::nullopt;
    return "The file is " + std::to_string(size) + " bytes long; files larger than 256 MiB (" +
           std::to_string(kMaxReadFileSize) + " bytes) are not read.";
}

}  // namespace Platform
