// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinRecord.h"

#include <vector>

namespace Skin {

// Ties each field of the two basic record classes to its ini key through a table, which the
// constructors, loads and saves all walk. Each constructor fills in just its own class's fields,
// the base's before the derived one's. Loads and saves keep that order too, so a bad base key is
// reported before any key of SkinCustomRecord is read.
SkinRecord::SkinRecord(std::string idName) : IDName(std::move(idName)) {
    SetMadeValues(*this, Keys());
}

std::string SkinRecord::LoadFromFile(const Platform::IniFile& ini) {
    return LoadKeys(*this, ini, Keys());
}

void SkinRecord::SaveToFile(Platform::IniFile& ini) const {
    // Must run before any key is written: derived classes call this method first and then add
    // their keys to the emptied section.
    ini.EraseSection(IDName);
    SaveKeys(*this, ini, Keys());
}

std::span<const SkinKey<SkinRecord>> SkinRecord::Keys() {
    using R = SkinRecord;
    static const std::vector<SkinKey<R>> keys = {
        Key("pictureindex", &R::PictureIndex, -1),
        Key("maskpictureindex", &R::MaskPictureIndex, -1),
        Key("skinrect", &R::SkinRect),
        Key("cursorindex", &R::CursorIndex, -1),
    };
    // The span points into a static vector built on the first call and not changed afterwards, so
    // it stays valid after the return.
    return keys;
}

SkinCustomRecord::SkinCustomRecord(std::string idName) : KeyedSkinRecord(std::move(idName)) {
    SetMadeValues();
}

std::span<const SkinKey<SkinCustomRecord>> SkinCustomRecord::Keys() {
    using R = SkinCustomRecord;
    static const std::vector<SkinKey<R>> keys = {
        Key("lefttoppoint", &R::LTPoint),      Key("righttoppoint", &R::RTPoint),
        Key("leftbottompoint", &R::LBPoint),   Key("rightbottompoint", &R::RBPoint),
        Key("clientrect", &R::ClRect),         Key("stretcheffect", &R::StretchEffect),
        Key("leftstretch", &R::LeftStretch),   Key("topstretch", &R::TopStretch),
        Key("rightstretch", &R::RightStretch), Key("bottomstretch", &R::BottomStretch),
        Key("stretchtype", &R::StretchType),
    };
    return keys;
}

}  // namespace Skin
