// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/PackRecords.h"

namespace Skin {

// Pairs ini key names with record members for track bars, edit boxes and tree views, one table per
// class, handed out by Keys(). Their constructors finish with SetMadeValues. The pack record has
// no such table: it copies its section as plain name and value pairs on load and writes those
// pairs back on save.
SkinTrackBarRecord::SkinTrackBarRecord(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<SkinTrackBarRecord>> SkinTrackBarRecord::Keys() {
    using R = SkinTrackBarRecord;
    // Static because the returned span only points into the vector; a plain local would leave it
    // dangling. It is built on the first call and shared by all records of the class.
    static const std::vector<SkinKey<R>> keys = {
        Key("activeskinrect", &R::ActiveSkinRect),
        Key("disableskinrect", &R::DisableSkinRect),
        Key("trackarea", &R::TrackArea),
        Key("buttonrect", &R::ButtonRect),
        Key("activebuttonrect", &R::ActiveButtonRect),
        Key("disablebuttonrect", &R::DisableButtonRect),
        Key("vertical", &R::Vertical),
        Key("buttontransparent", &R::ButtonTransparent),
        Key("buttontransparentcolor", &R::ButtonTransparentColor),
    };
    return keys;
}

SkinEditRecord::SkinEditRecord(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    // Called from the constructor's body, since the record's own members, the strings among them,
    // do not exist until the base constructor has returned.
    SetMadeValues();
}

std::span<const SkinKey<SkinEditRecord>> SkinEditRecord::Keys() {
    using R = SkinEditRecord;
    static const std::vector<SkinKey<R>> keys = {
        Key("activeskinrect", &R::ActiveSkinRect),
        Key("fontname", &R::FontName),
        Key("fontheight", &R::FontHeight),
        Key("fontstyle", &R::FontStyle),
        Key("fontcolor", &R::FontColor),
        Key("disabledfontcolor", &R::DisabledFontColor),
        Key("activefontcolor", &R::ActiveFontColor),
        Key("buttonrect", &R::ButtonRect),
        Key("activebuttonrect", &R::ActiveButtonRect),
        Key("downbuttonrect", &R::DownButtonRect),
        Key("unenabledbuttonrect", &R::UnEnabledButtonRect),
        Key("ButtonSkin", &R::ButtonSkin),
    };
    return keys;
}

SkinTreeViewRecord::SkinTreeViewRecord(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<SkinTreeViewRecord>> SkinTreeViewRecord::Keys() {
    using R = SkinTreeViewRecord;
    static const std::vector<SkinKey<R>> keys = {
        Key("fontname", &R::FontName),   Key("fontheight", &R::FontHeight), Key("fontstyle", &R::FontStyle),
        Key("fontcolor", &R::FontColor), Key("bgcolor", &R::BGColor),
    };
    return keys;
}

SkinPackRecord::SkinPackRecord(std::string idName, std::string keyword)
    : SkinRecord(std::move(idName)), fKeyword(std::move(keyword)) {}

std::string SkinPackRecord::LoadFromFile(const Platform::IniFile& ini) {
    // The base's answer is returned only at the end, so the section is copied even when it names
    // an invalid key.
    std::string invalid = SkinRecord::LoadFromFile(ini);
    fSection.clear();
    for (std::string& name : ini.ReadSection(IDName)) {
        // The value has to be read before name is moved into the pair, as the lookup needs it.
        std::string value = ini.ReadString(IDName, name, "");
        fSection.emplace_back(std::move(name), std::move(value));
    }
    return invalid;
}

void SkinPackRecord::SaveToFile(Platform::IniFile& ini) const {
    // Erasing first removes keys that fSection does not hold. Only fSection is written, so changes
    // made to the record's other members after the load do not reach the ini.
    ini.EraseSection(IDName);
    for (const auto& [name, value] : fSection) ini.WriteString(IDName, name, value);
}

}  // namespace Skin
