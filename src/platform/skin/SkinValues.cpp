// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinValues.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/NumberText.h"
#include "platform/PictureBudget.h"

namespace Skin {
namespace {

// The number a part holds, blanks around it aside; an empty part is 0. None
// for anything else than digits or a number past the largest picture.
std::optional<int32_t> NumberOf(std::string_view part) {
    // Only spaces and tabs at the ends are trimmed. " 12 " gives 12, but "1 2" keeps its inner
    // blank and fails the digit test.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!part.empty() && isBlank(part.front())) part.remove_prefix(1);
    while (!part.empty() && isBlank(part.back())) part.remove_suffix(1);
    // Has to come before the digit test, which an empty part would pass, as all_of is true for an
    // empty range.
    if (part.empty()) return 0;
    int32_t number = 0;
    // The order matters: the digit test turns away signs such as "-5" or "+5" before parsing, and
    // number is compared with the limit only once ParseNumber has succeeded.
    if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        !Platform::ParseNumber(part, number) || number > Platform::kMaxPictureSide)
        return std::nullopt;
    return number;
}

// The first count comma-separated parts of the value, missing ones as 0;
// none when one of them is not a number.
template <size_t count>
std::optional<std::array<int32_t, count>> Parts(std::string_view value) {
    // Starts as all zeros, which is what gives missing parts their 0. With a count of 4, "5,,7"
    // becomes 5, 0, 7, 0.
    std::array<int32_t, count> parts{};
    for (size_t i = 0; i < count && !value.empty(); ++i) {
        const size_t comma = value.find(',');
        const std::optional<int32_t> number = NumberOf(value.substr(0, comma));
        // One bad part fails the whole value, but only among the first count parts: with a count
        // of 2, "1,x" is none while "1,2,x" gives 1, 2.
        if (!number) return std::nullopt;
        parts[i] = *number;
        // Drops the part and its comma; without a comma it drops all the rest, which ends the
        // loop.
        value.remove_prefix(comma == std::string_view::npos ? value.size() : comma + 1);
    }
    return parts;
}

// Pairs a word with the flag it stands for, so that reading and writing loop over the same table
// and cannot differ in their words.
struct StyleWord {
    const char* word;
    bool Platform::TFontStyles::*style;
};
// The order here is the order in which WriteFontStyles writes the words.
constexpr std::array<StyleWord, 4> kStyleWords = {{
    {"fsbold", &Platform::TFontStyles::fsBold},
    {"fsitalic", &Platform::TFontStyles::fsItalic},
    {"fsunderline", &Platform::TFontStyles::fsUnderline},
    {"fsstrikeout", &Platform::TFontStyles::fsStrikeOut},
}};

}  // namespace

std::optional<Platform::RECT> ReadRect(const Platform::IniFile& ini, std::string_view section,
                                       std::string_view name, const Platform::RECT& defaultValue) {
    // Tells a missing key from an empty entry: the first gives defaultValue, the second a rect of
    // four zeros.
    if (!ini.ValueExists(section, name)) return defaultValue;
    const auto parts = Parts<4>(ini.ReadString(section, name, ""));
    if (!parts) return std::nullopt;
    return Platform::RECT{(*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]};
}

void WriteRect(Platform::IniFile& ini, std::string_view section, std::string_view name,
               const Platform::RECT& value) {
    using Platform::NumberText;
    // The order must stay the one ReadRect fills by position. The numbers are written unchecked,
    // so they read back only when they lie within the limits NumberOf sets.
    ini.WriteString(section, name,
                    NumberText(value.left) + ',' + NumberText(value.top) + ',' + NumberText(value.right) +
                        ',' + NumberText(value.bottom));
}

std::optional<Platform::POINT> ReadPoint(const Platform::IniFile& ini, std::string_view section,
                                         std::string_view name, const Platform::POINT& defaultValue) {
    if (!ini.ValueExists(section, name)) return defaultValue;
    const auto parts = Parts<2>(ini.ReadString(section, name, ""));
    // None means a present but invalid entry; defaultValue does not stand in for it.
    if (!parts) return std::nullopt;
    return Platform::POINT{(*parts)[0], (*parts)[1]};
}

void WritePoint(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::POINT& value) {
    ini.WriteString(section, name, Platform::NumberText(value.x) + ',' + Platform::NumberText(value.y));
}

// The whole entry must be one number, so "3,4" is none and an empty entry is 0. defaultValue is
// returned as given, without the range check.
std::optional<int32_t> ReadPixels(const Platform::IniFile& ini, std::string_view section,
                                  std::string_view name, int32_t defaultValue) {
    if (!ini.ValueExists(section, name)) return defaultValue;
    return NumberOf(ini.ReadString(section, name, ""));
}

bool ReadBoolean(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                 bool defaultValue) {
    if (!ini.ValueExists(section, name)) return defaultValue;
    // Any other integer, such as 2 or -1, is false. The fallback passed is 0, so for a present key
    // defaultValue plays no part.
    return ini.ReadInteger(section, name, 0) == 1;
}

void WriteBoolean(Platform::IniFile& ini, std::string_view section, std::string_view name, bool value) {
    ini.WriteInteger(section, name, value ? 1 : 0);
}

Platform::TFontStyles ReadFontStyles(const Platform::IniFile& ini, std::string_view section,
                                     std::string_view name, const Platform::TFontStyles& defaultValue) {
    if (!ini.ValueExists(section, name)) return defaultValue;
    const std::string value = ini.ReadString(section, name, "");
    Platform::TFontStyles styles;
    // Sets all four flags, true or false, so a present entry replaces defaultValue as a whole:
    // "fsbold" over an italic default gives bold alone. The search is case-sensitive.
    for (const StyleWord& word : kStyleWords) styles.*word.style = value.find(word.word) != std::string::npos;
    return styles;
}

void WriteFontStyles(Platform::IniFile& ini, std::string_view section, std::string_view name,
                     const Platform::TFontStyles& value) {
    std::string words;
    for (const StyleWord& word : kStyleWords) {
        if (!(value.*word.style)) continue;
        // Puts the comma before each word but the first: bold and underline give
        // "fsbold,fsunderline". With no style set, an empty text is written rather than the key
        // left out.
        if (!words.empty()) words += ',';
        words += word.word;
    }
    ini.WriteString(section, name, words);
}

// Has no range check, unlike ReadPixels, so values such as the picture index -1 come through. The
// optional is there to give LoadKeys the same result shape for each type.
std::optional<int32_t> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                 std::string_view name, int32_t defaultValue) {
    return ini.ReadInteger(section, name, defaultValue);
}

std::optional<bool> ReadValue(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                              bool defaultValue) {
    return ReadBoolean(ini, section, name, defaultValue);
}

std::optional<Platform::RECT> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                        std::string_view name, const Platform::RECT& defaultValue) {
    // Passes none through, on which LoadKeys stops and returns the key's name.
    return ReadRect(ini, section, name, defaultValue);
}

std::optional<Platform::POINT> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                         std::string_view name, const Platform::POINT& defaultValue) {
    return ReadPoint(ini, section, name, defaultValue);
}

std::optional<Platform::TFontStyles> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                               std::string_view name,
                                               const Platform::TFontStyles& defaultValue) {
    // Any text is accepted here, at worst as no styles, so the result always holds a value.
    return ReadFontStyles(ini, section, name, defaultValue);
}

std::optional<std::string> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                     std::string_view name, const std::string& defaultValue) {
    return ini.ReadString(section, name, defaultValue);
}

// SaveKeys picks among these overloads by the field's type, so a new field type in SkinKey needs
// its own pair of ReadValue and WriteValue.
void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name, int32_t value) {
    ini.WriteInteger(section, name, value);
}

void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name, bool value) {
    WriteBoolean(ini, section, name, value);
}

void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::RECT& value) {
    WriteRect(ini, section, name, value);
}

void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::POINT& value) {
    WritePoint(ini, section, name, value);
}

void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::TFontStyles& value) {
    WriteFontStyles(ini, section, name, value);
}

// The value must be a std::string: a bare literal would choose the bool overload, since a pointer
// converts to bool ahead of a class type.
void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const std::string& value) {
    ini.WriteString(section, name, value);
}

}  // namespace Skin
