// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/UcpSkinData.h"

#include <optional>
#include <string>
#include <vector>

using Skin::Key;
using Skin::SkinKey;

namespace {

// Reads and writes a font and a list of named rectangles under the record's section. LoadFromFile
// lets the base class read the keyed values, then walks the names and reads two rectangles for
// each; its result is the first key that failed, or an empty string. SaveToFile goes the other way
// and builds the name list from the entries.
std::string ClientKey(std::string_view name) {
    return std::string(name) + ".Client";
}

// The ends lose control characters as well as blanks; only a blank separates
// two names.
std::string_view Trimmed(std::string_view text) {
    // The cast keeps bytes from 128 up, as in UTF-8 names, from counting as negative and being cut
    // off as blanks.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

UcpSkinData::UcpSkinData(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

// RectNames is not among the keys: the save writes it from the list.
std::span<const SkinKey<UcpSkinData>> UcpSkinData::Keys() {
    using R = UcpSkinData;
    static const std::vector<SkinKey<R>> keys = {
        Key("FontName", &R::FontName, "Arial"),
        Key("FontStyle", &R::FontStyle),
        Key("FontHeight", &R::FontHeight, 12),
        Key("FontColor", &R::FontColor),
    };
    return keys;
}

std::string UcpSkinData::LoadFromFile(const Platform::IniFile& ini) {
    std::string invalid = KeyedSkinRecord::LoadFromFile(ini);
    if (!invalid.empty()) return invalid;
    RectNames = ini.ReadString(IDName, "RectNames", "");
    std::string_view names = Trimmed(RectNames);
    while (!names.empty()) {
        // For "Head Body" the blank is at 4: the name is Head and the rest is trimmed to Body.
        // Without a blank, substr takes the whole rest and the loop ends.
        const size_t blank = names.find(' ');
        const std::string name(names.substr(0, blank));
        const std::optional<Platform::RECT> rect = Skin::ReadRect(ini, IDName, name);
        // Entries added before the failing name stay in the list.
        if (!rect) return name;
        const std::optional<Platform::RECT> clientRect = Skin::ReadRect(ini, IDName, ClientKey(name));
        if (!clientRect) return ClientKey(name);
        AddRect(name, *rect, *clientRect);
        names = blank == std::string_view::npos ? std::string_view() : Trimmed(names.substr(blank));
    }
    return {};
}

void UcpSkinData::SaveToFile(Platform::IniFile& ini) const {
    KeyedSkinRecord::SaveToFile(ini);
    std::string names;
    for (const UcpItemViewRectInfo& info : fRects) {
        if (&info != &fRects.front()) names += ' ';
        names += info.RectName;
        Skin::WriteRect(ini, IDName, info.RectName, info.ItemRect);
        Skin::WriteRect(ini, IDName, ClientKey(info.RectName), info.ItemClientRect);
    }
    ini.WriteString(IDName, "RectNames", names);
}

Platform::RECT UcpSkinData::GetRect(std::string_view name) const {
    for (const UcpItemViewRectInfo& info : fRects) {
        if (name == info.RectName) return info.ItemRect;
        if (name == ClientKey(info.RectName)) return info.ItemClientRect;
    }
    return {};
}

// A name must hold no blank: SaveToFile would write it, but a load would split it in two.
void UcpSkinData::AddRect(std::string name, const Platform::RECT& rect, const Platform::RECT& clientRect) {
    fRects.push_back({std::move(name), rect, clientRect});
}
