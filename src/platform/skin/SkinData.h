// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Types.h"

// The skin that the program's forms and controls take their colours and the
// looks of their controls from. A skin is an ini text: a skin.ini in a skin
// folder, or the program's stored skin, compiled in as a Qt resource.
namespace Skin {

// One look of a skinned control, named by its IDName in the skin's control
// section. Kinds of controls with values of their own derive from it.
class ControlData {
public:
    explicit ControlData(std::string idName) : IDName(std::move(idName)) {}
    virtual ~ControlData() = default;

    const std::string IDName;
};

// Makes the record of one keyword of the control section; it reads its own
// section of the skin.
using ControlMaker =
    std::function<std::unique_ptr<ControlData>(const std::string& idName, const Platform::IniFile& skin)>;
struct ControlKind {
    std::string keyword;
    ControlMaker make;
};

// The keywords the control section knows: "button", a record without values
// of its own.
const std::vector<ControlKind>& ControlKinds();

// Character sets of the skin's interface texts.
constexpr int32_t SHIFTJIS_CHARSET = 128;

// The skin's own interface texts; the program keeps only their character set.
struct ResourceStrings {
    int32_t Charset = SHIFTJIS_CHARSET;
};

// One skin: its colours and its control records. Empty from construction, and
// from the start of a load until the load has finished. Owned by the skin
// module; GUI thread only.
class SkinData {
public:
    // Clears the skin and reads the ini file at path (a Qt resource path too).
    // The colours come from the section "SKINCOLORS", the records from
    // "SKINCONTROLS". False when the file cannot be read; the skin stays empty.
    bool LoadFromFile(const std::string& path);

    bool Empty() const { return fEmpty; }
    // The index of the first record whose IDName is name, case and all; -1 for none.
    int32_t GetControlIndex(std::string_view name) const;
    const std::vector<std::unique_ptr<ControlData>>& Controls() const { return fControls; }

    // Colours as stored; a key the skin lacks keeps the system colour.
    Platform::TColor cBtnFace = Platform::SystemColor(15);
    Platform::TColor cBtnShadow = Platform::SystemColor(16);
    Platform::TColor cBtnText = Platform::SystemColor(18);
    Platform::TColor cWindow = Platform::SystemColor(5);

    // The skin's interface texts, when the language needs their character set; not owned.
    ResourceStrings* ResourceStrData = nullptr;

private:
    void ReadColors(const Platform::IniFile& skin);
    void ReadCtrls(const Platform::IniFile& skin);

    bool fEmpty = true;
    std::vector<std::unique_ptr<ControlData>> fControls;
};

}  // namespace Skin
