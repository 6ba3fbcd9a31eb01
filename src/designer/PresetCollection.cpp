// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PresetCollection.h"

#include <algorithm>
#include <cmath>

#include "designer/PresetFiles.h"
#include "utils/FileHelpers.h"

// Owns a list of presets and, while a filter is set, a second list of plain pointers to those of
// one category. Presets enter through Insert, singly from AddPreset or in bulk from LoadFolder,
// and leave through Remove or Clear. Both of these must keep the lists in step, because fVisible
// points at what fPresets owns. SetFilter rebuilds or drops the second list, and the index methods
// use whichever list is in force.
TPresetCollection::TPresetCollection() : fFilterManager(std::make_unique<TFilterManager>(this)) {}

TPresetCollection::~TPresetCollection() {
    Clear();
    // fFilterManager is declared first, so by default it would be destroyed last; resetting it
    // here ends it while the lists and the filter index still exist.
    fFilterManager.reset();
}

int32_t TPresetCollection::GetCount() const {
    return static_cast<int32_t>(fVisible ? fVisible->size() : fPresets.size());
}

TPreset* TPresetCollection::GetItem(int32_t index) const {
    if (fVisible) return fVisible->at(static_cast<size_t>(index));
    return GetPreset(index);
}

int32_t TPresetCollection::GetAllCount() const {
    return static_cast<int32_t>(fPresets.size());
}

TPreset* TPresetCollection::GetPreset(int32_t index) const {
    return fPresets.at(static_cast<size_t>(index)).get();
}

int32_t TPresetCollection::GetCategoryId() const {
    // A filter index is a position, not an id: if the filter at 0 has id 7, index 0 gives 7.
    if (fFilterIndex >= 0 && fFilterIndex < fFilterManager->GetCount())
        return fFilterManager->GetFilter(fFilterIndex)->id;
    return fFilterIndex == kUserPresetCategory ? kUserPresetCategory : kNoPresetCategory;
}

void TPresetCollection::SetFilter(int32_t index) {
    if (index >= fFilterManager->GetCount()) return;
    fFilterIndex = index;
    RefreshVisible();
}

void TPresetCollection::RefreshVisible() {
    if (fFilterIndex == -1) {
        // No list at all means everything is shown, unlike an empty list, which means nothing
        // matches the filter.
        fVisible.reset();
        return;
    }
    const int32_t id = GetCategoryId();
    fVisible.emplace();
    for (const auto& preset : fPresets)
        if (preset->fCategory == id) fVisible->push_back(preset.get());
}

int32_t TPresetCollection::AddPreset(TPreset* preset) {
    // A preset that already has an owner is refused, as a second unique_ptr to it would destroy it
    // twice.
    if (preset == nullptr || preset->fOwner != nullptr || !preset->fLoaded) return -1;
    return Insert(std::unique_ptr<TPreset>(preset));
}

int32_t TPresetCollection::Insert(std::unique_ptr<TPreset> preset) {
    preset->fOwner = this;
    TPreset* added = preset.get();
    fPresets.push_back(std::move(preset));
    if (fVisible && added->fCategory == GetCategoryId()) {
        fVisible->push_back(added);
        return static_cast<int32_t>(fVisible->size()) - 1;
    }
    return GetAllCount() - 1;
}

void TPresetCollection::RemovePreset(int32_t visibleIndex) {
    Remove(GetItem(visibleIndex));
}

void TPresetCollection::Remove(TPreset* preset) {
    const int32_t index = PresetIndex(preset);
    if (index < 0) return;
    if (fVisible) std::erase(*fVisible, preset);
    std::unique_ptr<TPreset> removed = std::move(fPresets[static_cast<size_t>(index)]);
    fPresets.erase(fPresets.begin() + index);
    // Without an owner, Delete deletes the file and closes the preset; with one it would ask the
    // collection to remove it again.
    removed->fOwner = nullptr;
    removed->Delete();
}

int32_t TPresetCollection::IndexOf(const TPreset* preset) const {
    if (fVisible) {
        const auto found = std::find(fVisible->begin(), fVisible->end(), preset);
        return found == fVisible->end() ? -1 : static_cast<int32_t>(found - fVisible->begin());
    }
    return PresetIndex(preset);
}

int32_t TPresetCollection::PresetIndex(const TPreset* preset) const {
    const auto found = std::find_if(fPresets.begin(), fPresets.end(),
                                    [preset](const auto& held) { return held.get() == preset; });
    return found == fPresets.end() ? -1 : static_cast<int32_t>(found - fPresets.begin());
}

void TPresetCollection::Clear() {
    // The pointers go first so that none outlives its preset; the filter itself stays set.
    if (fVisible) fVisible->clear();
    fPresets.clear();
}

bool TPresetCollection::LoadFolder(const std::string& folder, int32_t type) {
    if (!ZEZEVIVE::DirectoryExists(folder)) return false;
    const int count = ZEZEVIVE::FileCount(folder, false);
    if (count == 0) return true;
    if (OnLoadBegin) OnLoadBegin(*this);
    const std::vector<std::string> files = PresetFiles::ListPresetFiles(folder);
    for (size_t i = 0; i < files.size(); ++i) {
        auto preset = std::make_unique<TPreset>();
        if (preset->Open(files[i]) && (type == -1 || preset->fType == type)) Insert(std::move(preset));
        // Counts the files before this one: with 4 files it reports 0, 25, 50 and 75, and
        // OnLoadEnd marks the finish.
        const auto percent = static_cast<int32_t>(std::trunc(static_cast<double>(i) * 100.0 / count));
        if (OnLoadProgress) OnLoadProgress(*this, percent);
    }
    if (OnLoadEnd) OnLoadEnd(*this);
    return true;
}
