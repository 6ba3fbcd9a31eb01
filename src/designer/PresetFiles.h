// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

// What the preset and category files share: names stored as Base64 of their
// bytes, the folder a file is written into, and the listing of a preset
// folder. Paths are UTF-8 with "/". Any thread.
namespace PresetFiles {

std::string EncodeName(const std::string& name);
// False for a text that is not Base64. Bytes that are not UTF-8 (names the
// original platform stored) are read as Windows-1252.
bool DecodeName(const std::string& text, std::string& name);

// Makes the folder of path with every missing parent; true when it exists.
bool ForceFolderOf(const std::string& path);

// The full names of the regular files in the folder (links to one count),
// without hidden files (names beginning with "."). Sorted by name, ASCII
// letters compared without case and then by bytes, so that every file system
// gives the same order. Empty for a folder that cannot be read.
std::vector<std::string> ListPresetFiles(const std::string& folder);

// The order of ListPresetFiles.
bool PresetNameLess(const std::string& a, const std::string& b);

}  // namespace PresetFiles
