// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPresetCollection;

// The categories of a preset collection, kept in "Filters.xml" of the kind's
// installed folder. Changes stay in memory and are written when the manager
// goes, with its collection. Made and owned by the collection; main thread only.
class TFilterManager {
public:
    struct TFilter {
        std::string name;
        int32_t id = 0;
    };

    explicit TFilterManager(TPresetCollection* collection);
    // Writes the file when the list was changed; a failure goes to the log.
    virtual ~TFilterManager();
    TFilterManager(const TFilterManager&) = delete;
    TFilterManager& operator=(const TFilterManager&) = delete;

    int32_t GetCount() const;
    TFilter* GetFilter(int32_t index) const;
    // Appends a category with the smallest id that neither a category nor a
    // preset of the collection uses; -1 when none is left.
    int32_t AddFilter(const std::string& name);
    // Removes a category; the shown category stays shown. With deletePresets
    // the presets of the category go too, their files with them.
    void DeleteFilter(int32_t index, bool deletePresets);
    void Clear();
    // Reads the categories of a file and binds it; a damaged file gives those
    // read before the damage, a missing one none.
    int32_t Load(const std::string& path);
    bool IsLoaded() const { return !fPath.empty(); }

private:
    void Save();
    bool UsesId(int32_t id) const;
    std::string GetFileText() const;

    TPresetCollection* fCollection;
    std::vector<std::unique_ptr<TFilter>> fFilters;
    std::string fPath;
    bool fModified = false;
};
