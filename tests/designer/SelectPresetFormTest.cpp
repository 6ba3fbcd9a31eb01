// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/SelectPresetForm.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "PresetTestSupport.h"
#include "designer/CollectionView.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"

namespace {

using namespace CollectionTest;
using Act = std::function<void(TFrmSelectPreset&)>;

// Executes the chooser on the collection and acts on it once it shows.
int32_t Choose(TFrmSelectPreset& chooser, TPresetCollection& collection, int32_t selectedIndex,
               const Act& act) {
    // Has to be arranged before Execute, which does not return until the dialog has closed; a
    // later call could no longer act on it.
    TestSupport::WithModal<TFrmSelectPreset>(act);
    return chooser.Execute(&collection, selectedIndex);
}

void DoubleClick(TFrmSelectPreset& open, const QPoint& point) {
    // Item views receive mouse events through their viewport, and the point is in the viewport's
    // coordinates.
    QTest::mouseDClick(open.CollectionView->LvCollection->viewport(), Qt::LeftButton, {}, point);
}

TEST(SelectPreset, AnEmptyCollectionGivesMinusOneWithoutADialog) {
    TFrmSelectPreset chooser(nullptr);
    Shelf shelf({}, 0);
    // Execute is called directly, with no action arranged to close a dialog, because none may open
    // when there is nothing to choose.
    EXPECT_EQ(chooser.Execute(&shelf.Collection(), 0), -1);
    Shelf filtered({{"Warm", 0}}, 2);
    // The second case reaches the same result through the filter: what counts is what the chosen
    // category shows.
    filtered.Collection().SetFilter(0);
    EXPECT_EQ(chooser.Execute(&filtered.Collection(), 0), -1) << "nothing shown in the category";
    EXPECT_EQ(chooser.CollectionView->GetCollection(), nullptr);
}

struct CloseCase {
    const char* label;
    Act act;
    int32_t result;
};

// Each row starts with tile 1 selected. OK therefore gives 1, and so does a double click on empty
// space, which accepts the present selection, while a double click on tile 3 gives 3. The ways of
// leaving without a choice give -1.
TEST(SelectPreset, GivesTheTileChosenOrMinusOne) {
    const std::vector<CloseCase> cases = {
        {"OK", [](TFrmSelectPreset& open) { open.BtnOK->click(); }, 1},
        {"double click on tile 3",
         [](TFrmSelectPreset& open) { DoubleClick(open, TileCentre(*open.CollectionView, 3)); }, 3},
        {"double click on no tile",
         [](TFrmSelectPreset& open) { DoubleClick(open, EmptySpace(*open.CollectionView)); }, 1},
        {"Use Default", [](TFrmSelectPreset& open) { open.BtnUseDefault->click(); }, -1},
        {"Esc", [](TFrmSelectPreset& open) { QTest::keyClick(&open, Qt::Key_Escape); }, -1},
        {"closed", [](TFrmSelectPreset& open) { open.close(); }, -1},
    };
    // One chooser serves all rows, so each run must leave the view empty: no collection, no
    // selected item and no categories carried into the next Execute.
    TFrmSelectPreset chooser(nullptr);
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.label);
        Shelf shelf({}, 4);
        EXPECT_EQ(Choose(chooser, shelf.Collection(), 1, c.act), c.result);
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(chooser.CollectionView->GetCollection(), nullptr) << "the view lets the collection go";
        EXPECT_EQ(chooser.CollectionView->ItemIndex(), -1);
        EXPECT_EQ(chooser.CollectionView->LbCategories->count(), 0);
    }
}

TEST(SelectPreset, ACategoryChosenInTheDialogStaysChosen) {
    TFrmSelectPreset chooser(nullptr);
    Shelf shelf(kTwoCategories, 1);
    const int32_t result = Choose(chooser, shelf.Collection(), 0, [](TFrmSelectPreset& open) {
        QListWidget& list = *open.CollectionView->LbCategories;
        // Row 2 of the list corresponds to filter index 1, as the check after the dialog shows;
        // the rows are one ahead of the filter indexes.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
        QTest::mouseClick(open.CollectionView->LvCollection->viewport(), Qt::LeftButton, {},
                          TileCentre(*open.CollectionView, 1));
        open.BtnOK->click();
    });
    EXPECT_EQ(result, 1);
    // The result counts within the filtered tiles, so the filter has to outlast the dialog. Under
    // another filter, index 1 could name a different preset than "Cold 2".
    EXPECT_EQ(shelf.Collection().GetFilterIndex(), 1);
    EXPECT_EQ(shelf.Collection().GetItem(result)->GetName(), "Cold 2");
}

TEST(SelectPreset, TheCategoriesShowOnlyWhenThereAreAny) {
    for (const bool categories : {false, true}) {
        SCOPED_TRACE(categories);
        TFrmSelectPreset chooser(nullptr);
        Shelf shelf(categories ? kTwoCategories : std::vector<Category>{}, 2);
        // Starts as the opposite of the expected value, so the test fails if the action never
        // runs.
        bool shown = !categories;
        Choose(chooser, shelf.Collection(), 0, [&](TFrmSelectPreset& open) {
            shown = open.CollectionView->PnCategories->isVisible();
            open.BtnOK->click();
        });
        EXPECT_EQ(shown, categories);
    }
}

TEST(SelectPreset, ShowsCentredOnTheMainWindowAtItsFixedSize) {
    QWidget main;
    main.setGeometry(100, 80, 1000, 700);
    main.show();
    // The window must really be on screen first, since its frame geometry is used for the expected
    // place.
    ASSERT_TRUE(TestSupport::WaitExposed(&main));
    TFrmSelectPreset chooser(&main);
    Shelf shelf({}, 2);
    QPoint place;
    QSize size;
    QString caption;
    Choose(chooser, shelf.Collection(), 0, [&](TFrmSelectPreset& open) {
        // Position, size and title are copied while the dialog is showing, because the comparisons
        // run after it has closed.
        place = open.pos();
        size = open.size();
        caption = open.windowTitle();
        open.BtnOK->click();
    });
    EXPECT_EQ(caption, "Select Preset");
    EXPECT_EQ(size, QSize(648, 408));
    EXPECT_EQ(chooser.minimumSize(), chooser.maximumSize());
    const QRect around = main.frameGeometry();
    // Centring uses the main window's frame. For a window without decoration that is 1000 x 700 at
    // (100, 80), so the offset is (176, 146) and the dialog stands at (276, 226).
    EXPECT_EQ(place, around.topLeft() + QPoint((around.width() - 648) / 2, (around.height() - 408) / 2));
}

}  // namespace
