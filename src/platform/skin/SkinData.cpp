// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinData.h"

#include <algorithm>
#include <utility>

#include "platform/NumberText.h"

namespace Skin {
namespace {

// The entries "0" to "count - 1" of a list section, in the order of their
// numbers. Only the entries the section has are looked at, so a stated count
// far beyond them costs nothing.
std::vector<std::string> ListEntries(const Platform::IniFile& skin, std::string_view section) {
    const int32_t count = skin.ReadInteger(section, "count", 0);
    std::vector<std::pair<int32_t, std::string>> numbered;
    for (const std::string& name : skin.ReadSection(section)) {
        int32_t number = 0;
        if (!Platform::ParseNumber(name, number) || number < 0 || number >= count ||
            Platform::NumberText(number) != name)
            continue;
        numbered.emplace_back(number, skin.ReadString(section, name, ""));
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> entries;
    entries.reserve(numbered.size());
    for (auto& entry : numbered) entries.push_back(std::move(entry.second));
    return entries;
}

}  // namespace

const std::vector<ControlKind>& ControlKinds() {
    static const std::vector<ControlKind> kinds = {
        {"button", [](const std::string& idName,
                      const Platform::IniFile&) { return std::make_unique<ControlData>(idName); }},
    };
    return kinds;
}

bool SkinData::LoadFromFile(const std::string& path) {
    fEmpty = true;
    fControls.clear();
    Platform::IniFile skin;
    if (!skin.LoadFromFile(path)) return false;
    ReadColors(skin);
    ReadCtrls(skin);
    fEmpty = false;
    return true;
}

int32_t SkinData::GetControlIndex(std::string_view name) const {
    for (size_t i = 0; i < fControls.size(); ++i)
        if (fControls[i]->IDName == name) return static_cast<int32_t>(i);
    return -1;
}

void SkinData::ReadColors(const Platform::IniFile& skin) {
    const SkinData defaults;
    cBtnFace = skin.ReadInteger("SKINCOLORS", "cBtnFace", defaults.cBtnFace);
    cBtnShadow = skin.ReadInteger("SKINCOLORS", "cBtnShadow", defaults.cBtnShadow);
    cBtnText = skin.ReadInteger("SKINCOLORS", "cBtnText", defaults.cBtnText);
    cWindow = skin.ReadInteger("SKINCOLORS", "cWindow", defaults.cWindow);
}

// An entry is "IDName:keyword", split at the first colon; an entry without a
// colon or with a keyword that is not known makes no record.
void SkinData::ReadCtrls(const Platform::IniFile& skin) {
    for (const std::string& entry : ListEntries(skin, "SKINCONTROLS")) {
        const size_t colon = entry.find(':');
        if (colon == std::string::npos) continue;
        const std::string_view keyword = std::string_view(entry).substr(colon + 1);
        for (const ControlKind& kind : ControlKinds()) {
            if (kind.keyword != keyword) continue;
            fControls.push_back(kind.make(entry.substr(0, colon), skin));
            break;
        }
    }
}

}  // namespace Skin
