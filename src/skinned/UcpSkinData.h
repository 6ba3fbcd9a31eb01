// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skin/SkinRecord.h"

// One named rect of an item view, with its client rect.
struct UcpItemViewRectInfo {
    std::string RectName;
    Platform::RECT ItemRect;
    Platform::RECT ItemClientRect;
};

// An item view: its font and a list of named rects. "RectNames" lists the
// names, separated by blanks; each name N has the key N with its rect and the
// key N + ".Client" with its client rect. A load appends to the list; a save
// writes "RectNames" from the list, whatever the field holds. Owned by the
// skin data; GUI thread.
class UcpSkinData : public Skin::KeyedSkinRecord<UcpSkinData, Skin::SkinRecord> {
public:
    explicit UcpSkinData(std::string idName);

    std::string LoadFromFile(const Platform::IniFile& ini) override;
    void SaveToFile(Platform::IniFile& ini) const override;

    // The rect of the first entry named name, or the client rect of the first
    // entry whose name + ".Client" is name; zeros for neither.
    Platform::RECT GetRect(std::string_view name) const;
    void AddRect(std::string name, const Platform::RECT& rect, const Platform::RECT& clientRect);

    const std::vector<UcpItemViewRectInfo>& Rects() const { return fRects; }

    std::string FontName;
    Platform::TFontStyles FontStyle;
    int32_t FontHeight;
    Platform::TColor FontColor;
    std::string RectNames;

    static constexpr std::string_view kKeyword = "ucpitemview";
    static std::span<const Skin::SkinKey<UcpSkinData>> Keys();

private:
    std::vector<UcpItemViewRectInfo> fRects;
};
