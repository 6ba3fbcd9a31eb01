// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The preset collection view with its categories, its category menu, and
// the preset chooser.
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "designer/CollectionTestSupport.h"
#include "designer/CollectionView.h"
#include "designer/SelectPresetForm.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"

namespace {

using CollectionTest::Shelf;

const std::vector<CollectionTest::Category> kCategories = {{"Holidays", 4}, {"Weddings", 3}, {"Family", 2}};

// A view of the shelf, shown, with the second category chosen and its
// third tile selected.
class CategoryView {
public:
    explicit CategoryView(Shelf& shelf) {
        view.resize(620, 300);
        view.SetCollection(&shelf.Collection());
        view.SetCategoryEditing(true);
        view.show();
        EXPECT_TRUE(TestSupport::WaitExposed(&view));
        view.LbCategories->setCurrentRow(1);
        view.SetItemIndex(2);
    }
    TCollectionView view;
};

TEST(CollectionViewStates, CategoriesAndASelectedTile) {
    Shelf shelf(kCategories, 3, 2);
    CategoryView shown(shelf);
    Screenshots::Save(shown.view, "collection-view");
}

TEST(CollectionViewStates, CategoryMenu) {
    Shelf shelf(kCategories, 3, 2);
    CategoryView shown(shelf);
    QListWidget& list = *shown.view.LbCategories;
    const QPoint at = list.visualItemRect(list.item(1)).center();
    emit list.customContextMenuRequested(at);
    QMenu& menu = *shown.view.PmCategories;
    ASSERT_TRUE(TestSupport::WaitExposed(&menu));
    // The menu is a window of its own: draw it over the view where it opened.
    QImage picture = shown.view.grab().toImage();
    QPainter painter(&picture);
    painter.drawPixmap(shown.view.mapFromGlobal(menu.pos()), menu.grab());
    painter.end();
    menu.close();
    Screenshots::Save(picture, "collection-category-menu");
}

TEST(CollectionViewStates, Chooser) {
    Shelf shelf(kCategories, 3);
    TFrmSelectPreset chooser(nullptr);
    TestSupport::WithModal<TFrmSelectPreset>([](TFrmSelectPreset& open) {
        Screenshots::Save(open, "select-preset");
        open.BtnOK->click();
    });
    chooser.Execute(&shelf.Collection(), 1);
}

}  // namespace
