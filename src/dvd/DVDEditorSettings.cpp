// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDEditorSettings.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "evo/EvoXMLParser.h"
#include "platform/FileSizeLimit.h"
#include "platform/ReplaceFile.h"
#include "platform/SpecialFolders.h"

using namespace Evo;

namespace {

// Every setting at its default.
constexpr const char* kDefaultSettings = "<editor_settings>\r\n</editor_settings>\r\n";

// The program's folder of the user's application data; empty when the
// system names no such folder.
std::filesystem::path SettingsFolder() {
    const std::string base = Platform::ApplicationDataFolder();
    if (base.empty()) return {};
    return std::filesystem::path(base) / "VELTRIX" / "ORBTessaly";
}

// The text of the file when it reads as the settings element.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path) {
    if (Platform::OversizeFileRefusal(path)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
    try {
        parser->BeginParseStr(text);
        parser->CheckNodeName("editor_settings");
    } catch (const TEvoXMLError&) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

TDVDEditorSettings::~TDVDEditorSettings() {
    if (fLoaded) Save();
}

void TDVDEditorSettings::Load() {
    if (fLoaded) return;
    fLoaded = true;
    const std::filesystem::path folder = SettingsFolder();
    if (folder.empty()) return;
    fPath = folder / "EditorSettings.xml";
    std::error_code error;
    if (std::filesystem::is_regular_file(fPath, error)) {
        fText = ReadSettingsFile(fPath);
        return;
    }
    fText = kDefaultSettings;
    Save();
}

void TDVDEditorSettings::Save() const {
    if (!fText) return;
    std::error_code error;
    std::filesystem::create_directories(fPath.parent_path(), error);
    if (error) return;
    Platform::ReplaceFile(fPath, *fText);
}
