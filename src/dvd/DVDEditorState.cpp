// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDEditorState.h"

#include <array>
#include <utility>

#include "evo/EvoException.h"

using namespace Evo;

namespace {

// The fields in flag order.
constexpr std::array<bool TEditorRefreshFlags::*, 9> kFlagFields = {
    &TEditorRefreshFlags::fDiscUsageChanged,       &TEditorRefreshFlags::fTitleSetListChanged,
    &TEditorRefreshFlags::fCurrentTitleSetChanged, &TEditorRefreshFlags::fMediaListChanged,
    &TEditorRefreshFlags::fPageListChanged,        &TEditorRefreshFlags::fCurrentPageChanged,
    &TEditorRefreshFlags::fPageObjectsChanged,     &TEditorRefreshFlags::fPageImageChanged,
    &TEditorRefreshFlags::fSelectionChanged,
};

}  // namespace

bool TEditorRefreshFlags::IsClear() const {
    // Goes through the same table as SetAll, so a new flag counts here only once it has an entry
    // in kFlagFields.
    for (bool TEditorRefreshFlags::*field : kFlagFields)
        if (this->*field) return false;
    return true;
}

// Assigning a default-made value puts every field back to its initializer, so this works without
// the table.
void TEditorRefreshFlags::Clear() {
    *this = {};
}

// Each flag's number is its index in kFlagFields, so PageImage, which is 7, sets
// fPageImageChanged. The enum and the table must keep the same order, and a value outside 0 to 8
// must not be passed. Flags already set stay set.
void TEditorRefreshFlags::Set(std::initializer_list<TFlag> flags) {
    for (const TFlag flag : flags) this->*kFlagFields[static_cast<size_t>(flag)] = true;
}

void TEditorRefreshFlags::SetAll() {
    for (bool TEditorRefreshFlags::*field : kFlagFields) this->*field = true;
}

void TEditorState::StoreSelection(TEvoSelection* selection) {
    fSelectedLayers.clear();
    for (int32_t i = 0; i < selection->GetCount(); ++i)
        fSelectedLayers.push_back(Ref<TEvoLayer>::Share(selection->GetItem(i)));
}

void TEditorState::RestoreSelection(TEvoSelection* selection) const {
    // The stored references are left in place, so one snapshot can be restored more than once.
    selection->Clear();
    for (const Ref<TEvoLayer>& layer : fSelectedLayers) selection->Add(layer.Get());
}

void TEditorAction::BeginUpdate(Ref<TEditorState> state) {
    EvoAssert(!fOldEditorState, "fOldEditorState==NULL", "TEditorAction::BeginUpdate");
    fOldEditorState = std::move(state);
}

void TEditorAction::EndUpdate(Ref<TEditorState> state, std::unique_ptr<TEditorRefreshFlags> flags) {
    // Both members are checked before either is written, so the state and the flags are taken as a
    // pair.
    EvoAssert(!fNewEditorState, "fNewEditorState==NULL", "TEditorAction::EndUpdate");
    EvoAssert(!fUpdateState, "fUpdateState==NULL", "TEditorAction::EndUpdate");
    fNewEditorState = std::move(state);
    fUpdateState = std::move(flags);
}
