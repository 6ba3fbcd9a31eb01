// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/SkinModule.h"

#include "utils/LanguageModule.h"

// Loads the program's skin from a compiled-in file and hands it out through CurrentSkin, whose
// pointer leads into the SkinData module and holds only while that module lives.
TSkinData* SkinData = nullptr;

TSkinData::TSkinData() {
    const int32_t curLang = ReadCurLang();
    if (curLang == 6 || curLang == 8) GlobalSkinData.ResourceStrData = &GlobalResourceData;
    GlobalSkinData.LoadFromFile(GlobalStoredSkin);
}

const Skin::SkinData* CurrentSkin() {
    if (SkinData == nullptr || SkinData->GlobalSkinData.Empty()) return nullptr;
    return &SkinData->GlobalSkinData;
}
