// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The largest file the program reads whole: projects, pages, presets,
// templates, profiles, settings, skins and language files. None the program
// writes comes near it; a larger one would only be damage or an attack.
inline constexpr std::uintmax_t kMaxReadFileSize = std::uintmax_t{256} << 20;

// Why the file is too large to be read, naming its size; nothing when it may
// be read, also when its size cannot be had (reading it then fails by
// itself). Any thread.
std::optional<std::string> OversizeFileRefusal(const std::filesystem::path& path);
// The same for a file of that size.
std::optional<std::string> OversizeRefusal(std::uintmax_t size);
// Why bytes that are not UTF-8 are too large to be read, naming the size they
// take as UTF-8 once read as Windows-1252; nothing when that fits. Counted
// without converting. Any thread.
std::optional<std::string> ConvertedOversizeRefusal(std::string_view bytes);

}  // namespace Platform
