// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

// The version block that the build writes into every executable of the
// program (cmake/VersionBlock.cpp.in shows its form). Any thread.
namespace ZEZEVIVE {

// One entry of the file's version block, named exactly (case matters):
// "LegalCopyright", "ProductName", "FileVersion", "FileDescription",
// "CompanyName", "InternalName", "Language", "LegalTrademarks",
// "OriginalFileName", "ProductVersion" or "Comments". "Language" is the name
// of the block's language, cut to 7 characters. "0.0.0.0" for anything else,
// and for a file without a block.
std::string GetVersionInfo(const std::string& path, const std::string& key);
std::string FileVersion(const std::string& path);
// The first 1, 2 or 3 numbers of the file version ("1", "1.2", "1.2.3"); the
// whole version for any other parts or a version that does not read.
std::string FileVersion(const std::string& path, int32_t parts);

}  // namespace ZEZEVIVE
