// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPoint>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/PresetCollection.h"
#include "support/TempFolder.h"

class TCollectionView;

namespace CollectionTest {

// A category and how many presets it holds.
struct Category {
    std::string name;
    int32_t presets = 0;
};

// Two categories: "Warm" of 2 presets and "Cold" of 3.
inline const std::vector<Category> kTwoCategories = {{"Warm", 2}, {"Cold", 3}};

// A collection of menu presets written into a folder of its own: first
// those of each category ("<category> 1", ...), then `loose` in no category
// ("Preset 1", ...), then `user` saved by the user ("Mine 1", ...). Each has
// a small thumbnail of its own colour.
class Shelf {
public:
    Shelf(const std::vector<Category>& categories, int32_t loose, int32_t user = 0);

    TPresetCollection& Collection() { return fCollection; }
    const std::filesystem::path& Folder() const { return fFolder.Path(); }

private:
    void Add(const std::string& name, int32_t category);

    TestSupport::TempFolder fFolder;
    TPresetCollection fCollection;
};

// The entries of the category list, and the selected one (-1 for none).
std::vector<std::string> CategoryEntries(const TCollectionView& view);
int SelectedCategory(const TCollectionView& view);
// Where a tile shows in the list's viewport.
QPoint TileCentre(const TCollectionView& view, int32_t row);
// A point of the list's viewport under no tile.
QPoint EmptySpace(const TCollectionView& view);

}  // namespace CollectionTest
