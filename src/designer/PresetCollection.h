// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designer/FilterManager.h"
#include "designer/Preset.h"

// Every preset of one kind from the installed and the user's tree, with a
// visible list narrowed to one category. Indexes given out and taken are
// those of the visible list while a category is shown, else of the presets
// list. The main window owns one per kind. Main thread only.
class TPresetCollection {
public:
    TPresetCollection();
    // Destroys the presets without touching their files; the filter manager
    // may write its file.
    virtual ~TPresetCollection();
    TPresetCollection(const TPresetCollection&) = delete;
    TPresetCollection& operator=(const TPresetCollection&) = delete;

    // What is shown.
    int32_t GetCount() const;
    TPreset* GetItem(int32_t index) const;
    // Every preset.
    int32_t GetAllCount() const;
    TPreset* GetPreset(int32_t index) const;

    // The id shown: the category's for a filter index of a category, -2 for
    // the user presets, else -1.
    int32_t GetCategoryId() const;
    int32_t GetFilterIndex() const { return fFilterIndex; }
    // -1 shows all, -2 the user presets, 0 and up one category; an index
    // from the category count up is ignored.
    void SetFilter(int32_t index);

    // Takes a bound, unowned preset and owns it from then on. -1, and the
    // preset stays the caller's, for any other.
    int32_t AddPreset(TPreset* preset);
    // Removes the preset, deletes its file and destroys it.
    void RemovePreset(int32_t visibleIndex);
    int32_t IndexOf(const TPreset* preset) const;
    // Destroys every preset without touching files.
    void Clear();
    // Adds the presets of the kind (any kind for -1) found in the folder, in
    // name order, firing the loading events when the folder holds files.
    // False when it is no folder.
    bool LoadFolder(const std::string& folder, int32_t type);

    TFilterManager& GetFilterManager() { return *fFilterManager; }

    std::function<void(TPresetCollection&)> OnLoadBegin;
    std::function<void(TPresetCollection&)> OnLoadEnd;
    std::function<void(TPresetCollection&, int32_t percent)> OnLoadProgress;

private:
    friend class TPreset;
    friend class TFilterManager;

    int32_t Insert(std::unique_ptr<TPreset> preset);
    // Takes the preset out of both lists, deletes its file and destroys it.
    void Remove(TPreset* preset);
    // Index in the presets list, -1 for none.
    int32_t PresetIndex(const TPreset* preset) const;
    // Fills the visible list anew for the filter index.
    void RefreshVisible();

    std::unique_ptr<TFilterManager> fFilterManager;
    std::vector<std::unique_ptr<TPreset>> fPresets;
    // Exists only while a filter is set.
    std::optional<std::vector<TPreset*>> fVisible;
    int32_t fFilterIndex = -1;
};
