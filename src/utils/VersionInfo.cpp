// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/VersionInfo.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "utils/FileHelpers.h"
#include "utils/ScanFields.h"

namespace ZEZEVIVE {
namespace {

// Finds a block of "key=value" lines inside an executable's bytes and answers single entries from
// it. ReadBlock maps the file and hands each place where the marker occurs to ParseBlock until one
// parses. GetVersionInfo then builds the full key from the block's "Translation" entry, and both
// FileVersion functions go through it. Nothing is kept between calls, so each lookup searches the
// file again.
constexpr size_t kMaxBlock = 4096;

// Built at run time, and reversed, so that this code's own text is no match.
std::string Marker() {
    std::string marker = "1/kcolBnoisreVylasseT";
    std::reverse(marker.begin(), marker.end());
    // The line feed belongs to the marker, so the first entry starts right behind it.
    return marker + '\n';
}

// The entries of a block whose marker starts at text's front; none when it is not a whole block.
std::optional<std::map<std::string, std::string, std::less<>>> ParseBlock(std::string_view text) {
    const size_t end = text.find('\0');
    // The length is counted from the start of the marker up to the closing NUL, which must come
    // within kMaxBlock bytes.
    if (end == std::string_view::npos || end > kMaxBlock) return std::nullopt;
    std::map<std::string, std::string, std::less<>> entries;
    // The text starts with the marker, which holds no NUL, so end is at least the marker's size
    // and the subtraction cannot wrap.
    for (std::string_view rest = text.substr(Marker().size(), end - Marker().size()); !rest.empty();) {
        const size_t lineEnd = rest.find('\n');
        if (lineEnd == std::string_view::npos) return std::nullopt;
        const std::string_view line = rest.substr(0, lineEnd);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        // Split at the first "=", so "a=b=c" gives key "a" and value "b=c"; of two equal keys the
        // first stays. The map holds copies, which ReadBlock needs because it unmaps the file
        // before returning them.
        entries.emplace(line.substr(0, equals), line.substr(equals + 1));
        rest.remove_prefix(lineEnd + 1);
    }
    // GetVersionInfo uses this entry without checking that it was found.
    if (!entries.contains("Translation")) return std::nullopt;
    return entries;
}

std::optional<std::map<std::string, std::string, std::less<>>> ReadBlock(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    void* mapped = MAP_FAILED;
    // Only a regular file with content is mapped, as a length of 0 would make mmap fail; otherwise
    // mapped stays MAP_FAILED.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after the descriptor is closed.
    close(fd);
    if (mapped == MAP_FAILED) return std::nullopt;

    const std::string_view file(static_cast<const char*>(mapped), static_cast<size_t>(info.st_size));
    const std::string marker = Marker();
    std::optional<std::map<std::string, std::string, std::less<>>> block;
    // A marker without a whole block behind it does not end the search, which goes on one byte
    // further.
    for (size_t at = file.find(marker); at != std::string_view::npos && !block;
         at = file.find(marker, at + 1))
        block = ParseBlock(file.substr(at));
    munmap(mapped, static_cast<size_t>(info.st_size));
    return block;
}

std::string LanguageName(uint16_t language) {
    static const std::map<uint16_t, std::string> kNames = {
        {0x0000, "Language Neutral"},         {0x0407, "German (Germany)"},
        {0x0409, "English (United States)"},  {0x040C, "French (France)"},
        {0x0410, "Italian (Italy)"},          {0x0419, "Russian (Russia)"},
        {0x0809, "English (United Kingdom)"}, {0x0C0A, "Spanish (Spain)"},
    };
    const auto it = kNames.find(language);
    return it != kNames.end() ? it->second : "Unknown language";
}

}  // namespace

std::string GetVersionInfo(const std::string& path, const std::string& key) {
    static const std::array<std::string_view, 11> kNames = {
        "LegalCopyright",   "ProductName",    "FileVersion", "FileDescription",
        "CompanyName",      "InternalName",   "Language",    "LegalTrademarks",
        "OriginalFileName", "ProductVersion", "Comments",
    };
    const std::string none = "0.0.0.0";
    try {
        if (FileExists(path) == 0) return none;
        const auto block = ReadBlock(path);
        if (!block) return none;
        const std::string& translation = block->find("Translation")->second;
        uint32_t ids = 0;
        const auto [end, error] =
            std::from_chars(translation.data(), translation.data() + translation.size(), ids, 16);
        // from_chars stops at the first character that is no hex digit, so the end is checked too:
        // "0409zz04" would otherwise pass as 0409.
        if (translation.size() != 8 || error != std::errc() || end != translation.data() + translation.size())
            return none;
        // Taken from the upper half of the ids, not from an entry. 0x0407 gives "German " with its
        // blank, an unlisted language "Unknown".
        if (key == "Language") return LanguageName(static_cast<uint16_t>(ids >> 16)).substr(0, 7);
        if (std::find(kNames.begin(), kNames.end(), key) == kNames.end()) return none;
        char prefix[9] = {};
        // Eight digits and the closing NUL fill the nine bytes. The digits come out in lower case,
        // so "040904E4" looks for "040904e4\FileVersion".
        std::snprintf(prefix, sizeof prefix, "%04x%04x", ids >> 16, ids & 0xFFFF);
        const auto entry = block->find(std::string(prefix) + "\\" + key);
        return entry != block->end() ? entry->second : none;
    } catch (...) {
        return none;
    }
}

std::string FileVersion(const std::string& path) {
    return GetVersionInfo(path, "FileVersion");
}

std::string FileVersion(const std::string& path, int32_t parts) {
    const std::string version = FileVersion(path);
    std::array<int64_t, 4> numbers{};
    if (ScanFields(version, "...", numbers) == 0 || parts < 1 || parts > 3) return version;
    std::string text = std::to_string(numbers[0]);
    for (int32_t i = 1; i < parts; ++i) text.append(1, '.').append(std::to_string(numbers[i]));
    return text;
}

}  // namespace ZEZEVIVE
