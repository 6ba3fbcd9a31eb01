// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinRecordFactory.h"

#include <algorithm>
#include <array>

#include "platform/skin/PackRecords.h"

namespace Skin {
namespace {

// The pack keywords whose records the program keeps as they are.
constexpr std::array<std::string_view, 30> kPassedKeywords = {
    "slider",   "bevel",        "panel",   "expanel",  "menubutton", "button",         "checkradio",
    "gauge",    "splitter",     "label",   "stdlabel", "bitlabel",   "frameregulator", "framegauge",
    "animate",  "updown",       "switch",  "grid",     "tab",        "mainmenubar",    "controlbar",
    "memo",     "checklistbox", "listbox", "combobox", "scrollbar",  "spinedit",       "scrollbox",
    "listview", "richedit",
};

// Has static lifetime because gFactory points to it from the start and again after each reset.
const PackRecordFactory kPackFactory;
// Is not null at any time, since SetRecordFactory swaps null for the pack's factory;
// CurrentRecordFactory relies on this when it dereferences it.
const SkinRecordFactory* gFactory = &kPackFactory;

}  // namespace

// Tries the three typed records first, then the list of passed keywords. The record comes back
// with its constructor's values, not yet loaded.
std::unique_ptr<SkinRecord> PackRecordFactory::Create(std::string_view keyword, std::string idName) const {
    if (keyword == SkinTrackBarRecord::kKeyword)
        return std::make_unique<SkinTrackBarRecord>(std::move(idName));
    if (keyword == SkinEditRecord::kKeyword) return std::make_unique<SkinEditRecord>(std::move(idName));
    if (keyword == SkinTreeViewRecord::kKeyword)
        return std::make_unique<SkinTreeViewRecord>(std::move(idName));
    if (std::find(kPassedKeywords.begin(), kPassedKeywords.end(), keyword) != kPassedKeywords.end())
        return std::make_unique<SkinPackRecord>(std::move(idName), std::string(keyword));
    // Matching is exact: "slider" makes a record, "Slider" ends here.
    return nullptr;
}

const SkinRecordFactory& CurrentRecordFactory() {
    return *gFactory;
}

void SetRecordFactory(const SkinRecordFactory* factory) {
    gFactory = factory != nullptr ? factory : &kPackFactory;
}

}  // namespace Skin
