// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegistryStore.h"

namespace Platform {

// An ini text held in memory: "[section]" lines, each followed by
// "name=value" lines. Sections and names keep the order and the spelling of
// the file and match without regard to ASCII case; a repeated section adds
// to the first, a repeated name keeps its first value. Blanks around names
// and values are dropped, and a value wholly inside double quotes loses them,
// so quotes keep blanks at its ends. Lines starting with ";" or "#", lines
// without "=" and names before the first section are skipped. A text that is
// not UTF-8 is read as Windows-1252. Written back as UTF-8, in the same order,
// so a file read and saved again reads the same. One thread at a time.
class IniFile {
public:
    // Replaces the contents with the file's, or with a Qt resource's (":/...").
    // False when it cannot be read, or is too large as a file or as UTF-8
    // once read as Windows-1252; the object is then empty.
    bool LoadFromFile(const std::string& path);
    bool LoadFromText(std::string_view text);
    // The contents as ini text, and saved to a file through a temporary file
    // and a rename; false, and the file unchanged, when that fails.
    std::string Text() const;
    bool SaveToFile(const std::string& path) const;

    std::vector<std::string> ReadSections() const;
    // The names of the section, in order; none for a missing section.
    std::vector<std::string> ReadSection(std::string_view section) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view name) const;

    std::string ReadString(std::string_view section, std::string_view name,
                           const std::string& defaultValue) const;
    // A decimal value within 32 bits, with an optional sign; anything else
    // gives the default.
    int32_t ReadInteger(std::string_view section, std::string_view name, int32_t defaultValue) const;

    // Sets a value; a new section or name goes after the others, an existing
    // one keeps its place and spelling. A line break in the value becomes a
    // blank, since a value is one line.
    void WriteString(std::string_view section, std::string_view name, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view name, int32_t value);
    // Removes the section and its values; nothing for a missing section.
    void EraseSection(std::string_view section);

private:
    struct Section {
        std::string name;
        std::vector<std::string> order;
        std::map<std::string, std::string, CaseBlindLess> values;
    };

    // Reads the sections and values of UTF-8 text into the empty object.
    void Parse(std::string_view utf8);
    const std::string* Find(std::string_view section, std::string_view name) const;
    const Section* FindSection(std::string_view section) const;
    void Reindex();

    std::vector<Section> fSections;
    std::map<std::string, size_t, CaseBlindLess> fIndex;
};

}  // namespace Platform
