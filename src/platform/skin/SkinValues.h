// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/IniFile.h"
#include "platform/Types.h"

// How skin records keep their values in their ini sections. Rects and points
// are decimal numbers joined by commas, blanks allowed around each; an empty
// or missing part is 0 and parts beyond a rect's four or a point's two are
// not read. They are places in the skin's pictures, so each number lies from
// 0 to Platform::kMaxPictureSide: an entry with a number beyond that, a sign,
// or anything else than digits inside a number is invalid, and reads as
// none. An integer that places, sizes or spaces something is such a number
// on its own. A boolean is 1 or 0, and only 1 reads as true. Font styles are the
// words "fsbold", "fsitalic", "fsunderline", "fsstrikeout" joined by ",";
// a style is set when its word occurs anywhere in the value. A missing key
// gives the default.
namespace Skin {

std::optional<Platform::RECT> ReadRect(const Platform::IniFile& ini, std::string_view section,
                                       std::string_view name, const Platform::RECT& defaultValue = {});
void WriteRect(Platform::IniFile& ini, std::string_view section, std::string_view name,
               const Platform::RECT& value);

std::optional<Platform::POINT> ReadPoint(const Platform::IniFile& ini, std::string_view section,
                                         std::string_view name, const Platform::POINT& defaultValue = {});
void WritePoint(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::POINT& value);

// An integer that places, sizes or spaces something; none unless it is one
// number from 0 to Platform::kMaxPictureSide.
std::optional<int32_t> ReadPixels(const Platform::IniFile& ini, std::string_view section,
                                  std::string_view name, int32_t defaultValue = 0);

bool ReadBoolean(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                 bool defaultValue = false);
void WriteBoolean(Platform::IniFile& ini, std::string_view section, std::string_view name, bool value);

Platform::TFontStyles ReadFontStyles(const Platform::IniFile& ini, std::string_view section,
                                     std::string_view name, const Platform::TFontStyles& defaultValue = {});
void WriteFontStyles(Platform::IniFile& ini, std::string_view section, std::string_view name,
                     const Platform::TFontStyles& value);

// One name for all the kinds, for code that handles keys by their type:
// integers and colours, booleans, rects, points, font styles and texts. None
// for an invalid entry, which only rects and points can have.
std::optional<int32_t> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                 std::string_view name, int32_t defaultValue);
std::optional<bool> ReadValue(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                              bool defaultValue);
std::optional<Platform::RECT> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                        std::string_view name, const Platform::RECT& defaultValue);
std::optional<Platform::POINT> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                         std::string_view name, const Platform::POINT& defaultValue);
std::optional<Platform::TFontStyles> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                               std::string_view name,
                                               const Platform::TFontStyles& defaultValue);
std::optional<std::string> ReadValue(const Platform::IniFile& ini, std::string_view section,
                                     std::string_view name, const std::string& defaultValue);

void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name, int32_t value);
void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name, bool value);
void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::RECT& value);
void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::POINT& value);
void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::TFontStyles& value);
void WriteValue(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const std::string& value);

}  // namespace Skin
