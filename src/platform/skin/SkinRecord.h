// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/IniFile.h"
#include "platform/Types.h"
#include "platform/skin/SkinKeys.h"

namespace Skin {

// One look of a skinned control: the root of every skin record. It is named
// by its IDName in the skin's control section and keeps its values in the
// section of that name: the picture it draws from, a mask picture, the rect of
// its image in that picture and a screen cursor. Owned by the skin data; GUI
// thread.
class SkinRecord {
public:
    explicit SkinRecord(std::string idName);
    virtual ~SkinRecord() = default;
    SkinRecord(const SkinRecord&) = delete;
    SkinRecord& operator=(const SkinRecord&) = delete;

    // Reads the record's section; a missing key gives its default. The name
    // of the first key whose entry is invalid, or empty when every entry
    // reads.
    virtual std::string LoadFromFile(const Platform::IniFile& ini);
    // Erases the record's section and writes it anew.
    virtual void SaveToFile(Platform::IniFile& ini) const;
    // The keyword the control section writes for the record: each record
    // class names its own, and the bases name none.
    virtual std::string_view Keyword() const { return {}; }

    const std::string IDName;
    int32_t PictureIndex;
    int32_t MaskPictureIndex;
    Platform::RECT SkinRect;
    int32_t CursorIndex;

    static std::span<const SkinKey<SkinRecord>> Keys();
};

// The record of a control whose image stretches: the four inner corner points
// and the client rect, relative to the image, and how the image stretches.
class SkinCustomRecord : public KeyedSkinRecord<SkinCustomRecord, SkinRecord> {
public:
    explicit SkinCustomRecord(std::string idName);

    Platform::POINT LTPoint;
    Platform::POINT RTPoint;
    Platform::POINT LBPoint;
    Platform::POINT RBPoint;
    Platform::RECT ClRect;
    bool StretchEffect;
    bool LeftStretch;
    bool TopStretch;
    bool RightStretch;
    bool BottomStretch;
    int32_t StretchType;

    static constexpr std::string_view kKeyword = {};
    static std::span<const SkinKey<SkinCustomRecord>> Keys();
};

}  // namespace Skin
