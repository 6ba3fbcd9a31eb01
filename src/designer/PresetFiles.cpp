// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PresetFiles.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <filesystem>

#include "evo/EvoUtils.h"
#include "platform/Base64.h"
#include "platform/TextEncoding.h"

namespace PresetFiles {

namespace {

// Encodes preset names for storage, makes sure a target folder exists and lists a folder's files
// in a fixed order. ListPresetFiles sorts with PresetNameLess, which folds case through
// AsciiLower. Only A to Z change there, so the bytes of UTF-8 letters outside ASCII stay intact
// whatever the locale.
unsigned char AsciiLower(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

std::string EncodeName(const std::string& name) {
    return Evo::EncodeBase64(name);
}

bool DecodeName(const std::string& text, std::string& name) {
    std::vector<uint8_t> bytes;
    if (!Platform::DecodeBase64(text, bytes, Platform::Base64Check::Strict)) return false;
    name = Platform::StoredTextToUtf8(std::string(bytes.begin(), bytes.end()));
    return true;
}

bool ForceFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The result rests on this check, not on create_directories, which also returns false when the
    // folder already exists. A bare file name has an empty parent and gives false.
    return std::filesystem::is_directory(folder, error);
}

// Names that tie without case are settled by bytes, so "Menu.xml" comes before "menu.xml" and only
// identical names are equal. Digits are plain characters: "Button_10.xml" precedes "Button_2.xml".
bool PresetNameLess(const std::string& a, const std::string& b) {
    const auto caseless = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return AsciiLower(x) <=> AsciiLower(y); });
    // std::string compares its bytes as unsigned.
    return caseless != 0 ? caseless < 0 : a < b;
}

std::vector<std::string> ListPresetFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code kindError;
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') || !entry.is_regular_file(kindError)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), PresetNameLess);
    const std::filesystem::path base(folder);
    for (std::string& name : names) name = (base / name).string();
    return names;
}

}  // namespace PresetFiles
