// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/skin/SkinRecord.h"

// The skin pack's own records that the program's records build on, and the
// one that carries every other pack keyword through a load and a save.
namespace Skin {

// A track bar: its images when active and disabled, the area its thumb runs
// in and the thumb's images.
class SkinTrackBarRecord : public KeyedSkinRecord<SkinTrackBarRecord, SkinCustomRecord> {
public:
    explicit SkinTrackBarRecord(std::string idName);

    Platform::RECT ActiveSkinRect;
    Platform::RECT DisableSkinRect;
    Platform::RECT TrackArea;
    Platform::RECT ButtonRect;
    Platform::RECT ActiveButtonRect;
    Platform::RECT DisableButtonRect;
    bool Vertical;
    bool ButtonTransparent;
    Platform::TColor ButtonTransparentColor;

    static constexpr std::string_view kKeyword = "trackbar";
    static std::span<const SkinKey<SkinTrackBarRecord>> Keys();
};

// An edit box: its active image, its font and the images of its button.
class SkinEditRecord : public KeyedSkinRecord<SkinEditRecord, SkinCustomRecord> {
public:
    explicit SkinEditRecord(std::string idName);

    Platform::RECT ActiveSkinRect;
    std::string FontName;
    int32_t FontHeight;
    Platform::TFontStyles FontStyle;
    Platform::TColor FontColor;
    Platform::TColor DisabledFontColor;
    Platform::TColor ActiveFontColor;
    Platform::RECT ButtonRect;
    Platform::RECT ActiveButtonRect;
    Platform::RECT DownButtonRect;
    Platform::RECT UnEnabledButtonRect;
    std::string ButtonSkin;

    static constexpr std::string_view kKeyword = "edit";
    static std::span<const SkinKey<SkinEditRecord>> Keys();
};

// A tree view: its font and background.
class SkinTreeViewRecord : public KeyedSkinRecord<SkinTreeViewRecord, SkinCustomRecord> {
public:
    explicit SkinTreeViewRecord(std::string idName);

    std::string FontName;
    int32_t FontHeight;
    Platform::TFontStyles FontStyle;
    Platform::TColor FontColor;
    Platform::TColor BGColor;

    static constexpr std::string_view kKeyword = "treeview";
    static std::span<const SkinKey<SkinTreeViewRecord>> Keys();
};

// A record of any other pack keyword. The program draws none of these
// controls itself, so the record keeps its keyword and its section as read,
// keys and values in order, and writes them back unchanged.
class SkinPackRecord : public SkinRecord {
public:
    SkinPackRecord(std::string idName, std::string keyword);

    std::string LoadFromFile(const Platform::IniFile& ini) override;
    void SaveToFile(Platform::IniFile& ini) const override;
    std::string_view Keyword() const override { return fKeyword; }

private:
    std::string fKeyword;
    std::vector<std::pair<std::string, std::string>> fSection;
};

}  // namespace Skin
