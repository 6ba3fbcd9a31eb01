// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "CollectionTestSupport.h"

#include <QListWidget>

#include "designer/CollectionView.h"

namespace CollectionTest {

// Builds a preset collection in a temporary folder and reads back what a TCollectionView shows.
// The constructor passes each preset to Add in a fixed order: by category, then loose, then the
// user's. The functions below it look at the view's category list and tile list without changing
// them.
Shelf::Shelf(const std::vector<Category>& categories, int32_t loose, int32_t user) {
    for (const Category& category : categories) {
        TFilterManager& filters = fCollection.GetFilterManager();
        // Presets refer to their category by the filter's id, which is looked up through the
        // result of AddFilter.
        const int32_t id = filters.GetFilter(filters.AddFilter(category.name))->id;
        for (int32_t i = 1; i <= category.presets; ++i) Add(category.name + " " + std::to_string(i), id);
    }
    for (int32_t i = 1; i <= loose; ++i) Add("Preset " + std::to_string(i), kNoPresetCategory);
    for (int32_t i = 1; i <= user; ++i) Add("Mine " + std::to_string(i), kUserPresetCategory);
}

void Shelf::Add(const std::string& name, int32_t category) {
    // The count before adding gives each thumbnail its colour: 0x406080 for the first, 0x7A8F97
    // for the second. Carries beyond 24 bits vanish in the alpha byte, which the OR keeps at 0xFF.
    const int32_t seed = fCollection.GetAllCount();
    Evo::Ref<Evo::TEvoBitmap> thumbnail = Evo::MakeRef<Evo::TEvoBitmap>(80, 60);
    thumbnail->Fill(static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(seed * 0x3A2F17 + 0x406080)));
    std::unique_ptr<TPreset> preset =
        TPreset::Create(name, ptMenu, category, thumbnail.Get(), "<menu_style></menu_style>\r\n",
                        (fFolder.Path() / "Menu.xml").string(), true, false);
    // The collection takes the preset over when it returns an index of 0 or more; after a negative
    // result the unique_ptr still deletes it.
    if (preset && fCollection.AddPreset(preset.get()) >= 0) preset.release();
}

std::vector<std::string> CategoryEntries(const TCollectionView& view) {
    std::vector<std::string> entries;
    for (int i = 0; i < view.LbCategories->count(); ++i)
        entries.push_back(view.LbCategories->item(i)->text().toStdString());
    return entries;
}

int SelectedCategory(const TCollectionView& view) {
    const QList<QListWidgetItem*> selected = view.LbCategories->selectedItems();
    return selected.isEmpty() ? -1 : view.LbCategories->row(selected.first());
}

QPoint TileCentre(const TCollectionView& view, int32_t row) {
    return view.LvCollection->visualRect(view.LvCollection->model()->index(row, 0)).center();
}

QPoint EmptySpace(const TCollectionView& view) {
    const QWidget* viewport = view.LvCollection->viewport();
    // 3 pixels in from the bottom right corner, which is empty only while the tiles do not fill
    // the viewport.
    return QPoint(viewport->width() - 3, viewport->height() - 3);
}

}  // namespace CollectionTest
