// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "dvd/DVDEditorSettings.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The editor's settings file, read as far as it is valid, and written anew.
std::optional<std::string> ReadSettings(const std::string& text) {
    TDVDEditorSettings settings;
    settings.SetXML(text);
    if (settings.fRecentList.size() > TDVDEditorSettings::kMaxRecent) std::abort();
    return settings.GetXML("");
}

}  // namespace

// The input is "EditorSettings.xml". Any text gives settings (a damaged file
// keeps the defaults from where it goes wrong), and what they write must read
// and write the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::CheckRoundTrip(Fuzz::Text(data, size), ReadSettings, "editor settings");
    return 0;
}
