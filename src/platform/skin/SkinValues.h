// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <string_view>

#include "platform/IniFile.h"
#include "platform/Types.h"

// How skin records keep their values in their ini sections. Rects and points
// are decimal numbers joined by commas; each part keeps only its digits, so a
// value read is never negative, a part without digits is 0, missing parts are
// 0, extra parts are ignored and a part too long for 32 bits reads as
// 2147483647. A boolean is 1 or 0, and only 1 reads as true. Font styles are
// the words "fsbold", "fsitalic", "fsunderline", "fsstrikeout" joined by ",";
// a style is set when its word occurs anywhere in the value. A missing key
// gives the default.
namespace Skin {

Platform::RECT ReadRect(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                        const Platform::RECT& defaultValue = {});
void WriteRect(Platform::IniFile& ini, std::string_view section, std::string_view name,
               const Platform::RECT& value);

Platform::POINT ReadPoint(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                          const Platform::POINT& defaultValue = {});
void WritePoint(Platform::IniFile& ini, std::string_view section, std::string_view name,
                const Platform::POINT& value);

bool ReadBoolean(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                 bool defaultValue = false);
void WriteBoolean(Platform::IniFile& ini, std::string_view section, std::string_view name, bool value);

Platform::TFontStyles ReadFontStyles(const Platform::IniFile& ini, std::string_view section,
                                     std::string_view name, const Platform::TFontStyles& defaultValue = {});
void WriteFontStyles(Platform::IniFile& ini, std::string_view section, std::string_view name,
                     const Platform::TFontStyles& value);

// One name for all the kinds, for code that handles keys by their type:
// integers and colours, booleans, rects, points, font styles and texts.
int32_t ReadValue(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                  int32_t defaultValue);
bool ReadValue(const Platform::IniFile& ini, std::string_view section, std::string_view name,
               bool defaultValue);
Platform::RECT ReadValue(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                         const Platform::RECT& defaultValue);
Platform::POINT ReadValue(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                          const Platform::POINT& defaultValue);
Platform::TFontStyles ReadValue(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                                const Platform::TFontStyles& defaultValue);
std::string ReadValue(const Platform::IniFile& ini, std::string_view section, std::string_view name,
                      const std::string& defaultValue);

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
