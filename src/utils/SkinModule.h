// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "platform/skin/SkinData.h"

// The skin module, made second at start, after the language module: the one
// skin that every skinned window uses, loaded from the program's stored skin.
// For the languages whose skin texts need another character set (CurLang 6,
// Japanese, and 8, Korean) it attaches those texts to the skin. GUI thread.
class TSkinData {
public:
    TSkinData();
    TSkinData(const TSkinData&) = delete;
    TSkinData& operator=(const TSkinData&) = delete;

    // The stored skin: resources/skin/skin.ini, compiled in.
    static constexpr char GlobalStoredSkin[] = ":/skin/skin.ini";

    Skin::SkinData GlobalSkinData;
    Skin::ResourceStrings GlobalResourceData;
};

// The module of the running program; null until it is made.
extern TSkinData* SkinData;

// The skin of the running program; null without a skin module or while its
// skin is empty.
const Skin::SkinData* CurrentSkin();
