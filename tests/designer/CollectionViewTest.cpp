// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CollectionView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "PresetTestSupport.h"
#include "designer/EditNameForm.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"

namespace {

using namespace CollectionTest;
using Strings = std::vector<std::string>;

// A view shown at a fixed size, its selections counted.
class ShownView {
public:
    // The lambda keeps this, so a ShownView has to stay where it was built. Waiting until the
    // window is exposed gives tiles and list entries their places, which the mouse tests need to
    // aim at them.
    ShownView() {
        view.resize(640, 400);
        view.OnSelect = [this](TCollectionView& sender) { selections.push_back(sender.ItemIndex()); };
        view.show();
        EXPECT_TRUE(TestSupport::WaitExposed(&view));
    }

    // Clears the record after the collection is set, so a test sees only the selections its own
    // steps cause. A test that wants to hear the change of collection calls SetCollection on the
    // view directly.
    void Show(TPresetCollection* collection) {
        view.SetCollection(collection);
        selections.clear();
    }
    // Asks the list's model, which is empty while an update is open even if the collection holds
    // presets.
    int Rows() const { return view.LvCollection->model()->rowCount(); }

    TCollectionView view;
    std::vector<int32_t> selections;
};

// A filter of -1 stands for All, -2 for User and 0 or more for a category by its place;
// selectedEntry is the row in the list. All takes row 0, so category 1 is row 2, and User comes
// last: row 1 without categories, row 3 with two.
struct CategoryCase {
    std::vector<Category> categories;
    int32_t filter;
    Strings entries;
    int selectedEntry;
};

TEST(CollectionView, ListsAllTheCategoriesAndUserAndSelectsTheFilterShown) {
    const std::vector<CategoryCase> cases = {
        {{}, -1, {"All", "User"}, 0},
        {{}, -2, {"All", "User"}, 1},
        {kTwoCategories, -1, {"All", "Warm", "Cold", "User"}, 0},
        {kTwoCategories, 1, {"All", "Warm", "Cold", "User"}, 2},
        {kTwoCategories, -2, {"All", "Warm", "Cold", "User"}, 3},
    };
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.entries.size());
        SCOPED_TRACE(c.filter);
        // The two counts add presets outside the categories and presets of the user, here one of
        // each.
        Shelf shelf(c.categories, 1, 1);
        // The filter is chosen before the view gets the collection, so the view has to read it
        // from there to select the right entry.
        shelf.Collection().SetFilter(c.filter);
        ShownView shown;
        shown.Show(&shelf.Collection());
        EXPECT_EQ(CategoryEntries(shown.view), c.entries);
        EXPECT_EQ(SelectedCategory(shown.view), c.selectedEntry);
        // A list widget can report a new current row while it is being filled; taken for a choice,
        // that would overwrite the filter.
        EXPECT_EQ(shelf.Collection().GetFilterIndex(), c.filter) << "filling the list chooses nothing";
    }
}

TEST(CollectionView, NoCollectionListsNoCategoriesAndShowsNoTile) {
    Shelf shelf(kTwoCategories, 1);
    ShownView shown;
    shown.Show(&shelf.Collection());
    // Called on the view itself, not through Show, so that the -1 sent when the tiles go stays in
    // the record.
    shown.view.SetCollection(nullptr);
    EXPECT_TRUE(CategoryEntries(shown.view).empty());
    EXPECT_EQ(shown.Rows(), 0);
    EXPECT_EQ(shown.view.ItemIndex(), -1);
    EXPECT_EQ(shown.selections, (std::vector<int32_t>{-1}));
}

// The row clicked, the filter the collection must then hold, the presets shown, and whether the
// category may be removed, which is so for Warm and Cold but not for All and User.
struct ChoiceCase {
    int entry;
    int32_t filter;
    Strings shown;
    bool removable;
};

TEST(CollectionView, ChoosingACategoryShowsItsPresetsFromTheFirstTile) {
    // The rows are ordered so that each click goes to an entry other than the one shown, starting
    // from All, and is a real change of category.
    const std::vector<ChoiceCase> cases = {
        {2, 1, {"Cold 1", "Cold 2", "Cold 3"}, true},
        {1, 0, {"Warm 1", "Warm 2"}, true},
        {3, -2, {"Mine 1"}, false},
        {0, -1, {"Warm 1", "Warm 2", "Cold 1", "Cold 2", "Cold 3", "Preset 1", "Mine 1"}, false},
    };
    Shelf shelf(kTwoCategories, 1, 1);
    ShownView shown;
    shown.Show(&shelf.Collection());
    shown.view.SetCategoryEditing(true);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.entry);
        // Moves off the first tile where there is more than one, so that the return to tile 0
        // shows. Before the last case only Mine 1 is listed and the index is lowered to 0. This
        // call is heard too, hence the clearing after it.
        shown.view.SetItemIndex(1);
        shown.selections.clear();
        QListWidget& list = *shown.view.LbCategories;
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list itself.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(c.entry)).center());
        EXPECT_EQ(shelf.Collection().GetFilterIndex(), c.filter);
        EXPECT_EQ(PresetTest::ShownNames(shelf.Collection()), c.shown);
        EXPECT_EQ(shown.Rows(), static_cast<int>(c.shown.size()));
        EXPECT_EQ(shown.selections, (std::vector<int32_t>{0}));
        EXPECT_EQ(shown.view.MiRemoveCategory->isEnabled(), c.removable);
    }
}

struct IndexCase {
    int32_t presets;
    int32_t asked;
    int32_t selected;
};

TEST(CollectionView, SetItemIndexLowersToTheLastTile) {
    // With 5 tiles the last is 4, so 100 becomes 4 while 2 and 4 stay. Without tiles even 0
    // becomes -1, which means no selection.
    const std::vector<IndexCase> cases = {{5, 100, 4}, {5, 2, 2}, {5, 4, 4}, {0, 100, -1}, {0, 0, -1}};
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.presets);
        SCOPED_TRACE(c.asked);
        Shelf shelf({}, c.presets);
        ShownView shown;
        shown.Show(&shelf.Collection());
        shown.view.SetItemIndex(c.asked);
        EXPECT_EQ(shown.view.ItemIndex(), c.selected);
        // One request is heard exactly once, also when the collection is empty and nothing can be
        // selected.
        EXPECT_EQ(shown.selections, (std::vector<int32_t>{c.selected}));
        // The list's own selection is read apart from the view's index and must agree with it; an
        // empty selection counts as -1.
        const QModelIndexList listed = shown.view.LvCollection->selectionModel()->selectedIndexes();
        EXPECT_EQ(listed.isEmpty() ? -1 : listed.first().row(), c.selected) << "the list shows the same tile";
    }
}

// BeginUpdate and EndUpdate nest. The first begin takes the tiles away, the inner end changes
// nothing, and the outermost end brings them back and selects tile 0 with a single OnSelect.
TEST(CollectionView, OnlyTheOutermostUpdateShowsTheListAnewFromTheFirstTile) {
    Shelf shelf({}, 5);
    ShownView shown;
    shown.Show(&shelf.Collection());
    shown.view.SetItemIndex(3);
    shown.selections.clear();

    shown.view.BeginUpdate();
    shown.view.BeginUpdate();
    EXPECT_EQ(shown.Rows(), 0) << "an open update shows no tile";
    shown.view.EndUpdate();
    EXPECT_TRUE(shown.view.IsUpdating());
    EXPECT_EQ(shown.Rows(), 0);
    EXPECT_TRUE(shown.selections.empty());
    // The old index outlasts the tiles: whoever asks during the update still gets 3.
    EXPECT_EQ(shown.view.ItemIndex(), 3);
    shown.view.EndUpdate();
    EXPECT_FALSE(shown.view.IsUpdating());
    EXPECT_EQ(shown.Rows(), 5);
    EXPECT_EQ(shown.view.ItemIndex(), 0);
    EXPECT_EQ(shown.selections, (std::vector<int32_t>{0}));

    shown.view.EndUpdate();
    EXPECT_EQ(shown.selections.size(), 1u) << "an unmatched end does nothing";

    // A model index holds only until the model changes, so it is read before the next update
    // empties the rows.
    const QModelIndex first = shown.view.LvCollection->model()->index(0, 0);
    EXPECT_EQ(first.data().toString(), "Preset");
    // A further update must still empty the list at once. Had the unmatched end above taken a
    // nesting count to -1, this begin would only bring it back to 0.
    shown.view.BeginUpdate();
    EXPECT_EQ(shown.view.LvCollection->model()->rowCount(), 0);
    shown.view.EndUpdate();
}

TEST(CollectionView, AnyButtonSelectsTheTileUnderThePointerBeforeAMenuOpens) {
    Shelf shelf({}, 5);
    ShownView shown;
    shown.Show(&shelf.Collection());
    QWidget* viewport = shown.view.LvCollection->viewport();
    // -2 is neither a tile nor the -1 for no selection, so it would show that the menu was never
    // asked for.
    int32_t indexWhenMenuAsked = -2;
    // With the custom policy the list emits a signal in place of opening a menu, and the handler
    // notes the index at that moment.
    shown.view.LvCollection->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(shown.view.LvCollection, &QWidget::customContextMenuRequested,
                     [&] { indexWhenMenuAsked = shown.view.ItemIndex(); });

    const QPoint tile3 = TileCentre(shown.view, 3);
    // The menu request is sent by hand between press and release, because the simulated press
    // creates none. The index must already be 3 when it arrives, so selecting on the release would
    // be too late.
    QTest::mousePress(viewport, Qt::RightButton, {}, tile3);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, tile3, viewport->mapToGlobal(tile3));
    QApplication::sendEvent(viewport, &menu);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, tile3);
    EXPECT_EQ(indexWhenMenuAsked, 3);
    EXPECT_EQ(shown.selections, (std::vector<int32_t>{3}));

    const QRect tile1 = shown.view.LvCollection->visualRect(shown.view.LvCollection->model()->index(1, 0));
    // A QRect's last pixel lies at left + width - 1, so this point is one past tile 1 in both
    // directions and must still select it, here with the middle button.
    QTest::mouseClick(viewport, Qt::MiddleButton, {},
                      tile1.topLeft() + QPoint(tile1.width(), tile1.height()));
    EXPECT_EQ(shown.view.ItemIndex(), 1) << "the bottom-right edge belongs to the tile";

    QTest::mouseClick(viewport, Qt::LeftButton, {}, EmptySpace(shown.view));
    EXPECT_EQ(shown.view.ItemIndex(), 1) << "a press on no tile keeps the selection";
}

TEST(CollectionView, KeysMovingTheListsSelectionMoveTheItemIndex) {
    Shelf shelf({}, 5);
    ShownView shown;
    shown.Show(&shelf.Collection());
    shown.view.LvCollection->setFocus();
    // Tile 0 is selected after Show, so two steps to the right give 1 and then 2, each heard once.
    QTest::keyClick(shown.view.LvCollection, Qt::Key_Right);
    QTest::keyClick(shown.view.LvCollection, Qt::Key_Right);
    EXPECT_EQ(shown.view.ItemIndex(), 2);
    EXPECT_EQ(shown.selections, (std::vector<int32_t>{1, 2}));
}

// ok tells which button closes the dialog, and entries is the list afterwards; Cancel leaves it as
// it was.
struct NameCase {
    const char* label;
    bool ok;
    Strings entries;
};

TEST(CollectionView, AddingACategoryAsksForItsNameAndKeepsTheCategoryShown) {
    const std::vector<NameCase> cases = {
        {"OK", true, {"All", "Warm", "Cold", "Autumn", "User"}},
        {"Cancel", false, {"All", "Warm", "Cold", "User"}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        Shelf shelf(kTwoCategories, 1);
        shelf.Collection().SetFilter(1);
        ShownView shown;
        TFrmEditName names(nullptr);
        shown.view.SetNameDialog(&names);
        shown.Show(&shelf.Collection());
        shown.view.SetCategoryEditing(true);
        QString prompt;
        QString proposal;
        QPoint place;
        // The callback has to be in place before the action is triggered, because it acts while
        // the dialog is open. The proposed name is read before typing changes it.
        TestSupport::WithModal<TFrmEditName>([&](TFrmEditName& open) {
            prompt = open.LblCaption->text();
            proposal = open.EdName->text();
            place = open.pos();
            QTest::keyClicks(open.EdName, "Autumn");
            (c.ok ? open.BtnOk : open.BtnCancel)->click();
        });
        shown.view.MiAddCategory->trigger();
        EXPECT_EQ(prompt, "Enter name");
        EXPECT_EQ(proposal, "");
        // The dialog is centred on the view: its top-left corner is the view's centre less half
        // the dialog's own size, in screen coordinates.
        EXPECT_EQ(place, shown.view.mapToGlobal(QPoint(shown.view.width() / 2 - names.width() / 2,
                                                       shown.view.height() / 2 - names.height() / 2)));
        EXPECT_EQ(CategoryEntries(shown.view), c.entries);
        EXPECT_EQ(shelf.Collection().GetFilterIndex(), 1);
        // Autumn is added after Cold and before User, so Cold keeps row 2.
        EXPECT_EQ(SelectedCategory(shown.view), 2) << "the category shown stays chosen";
        EXPECT_EQ(PresetTest::ShownNames(shelf.Collection()), (Strings{"Cold 1", "Cold 2", "Cold 3"}));
    }
}

TEST(CollectionView, TheCategoryMenuComesOnlyWithEditing) {
    ShownView shown;
    // With NoContextMenu the list leaves a menu request to its parent; with the custom policy it
    // emits a signal. Switching editing off has to restore the first state.
    EXPECT_EQ(shown.view.LbCategories->contextMenuPolicy(), Qt::NoContextMenu);
    shown.view.SetCategoryEditing(true);
    EXPECT_EQ(shown.view.LbCategories->contextMenuPolicy(), Qt::CustomContextMenu);
    shown.view.SetCategoryEditing(false);
    EXPECT_EQ(shown.view.LbCategories->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(CollectionView, RemovingTheCategoryShownDeletesItsPresetsAndShowsAll) {
    Shelf shelf(kTwoCategories, 1);
    ShownView shown;
    shown.Show(&shelf.Collection());
    shown.view.SetCategoryEditing(true);
    QListWidget& list = *shown.view.LbCategories;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    ASSERT_EQ(PresetTest::ShownNames(shelf.Collection()), (Strings{"Warm 1", "Warm 2"}));
    std::vector<std::filesystem::path> warmFiles;
    // Under the filter GetItem counts only the presets shown, so 0 and 1 are the Warm ones. Their
    // paths are copied now because removing the category deletes the presets.
    for (int32_t i = 0; i < 2; ++i) warmFiles.emplace_back(shelf.Collection().GetItem(i)->GetPath());
    // Moves off the first tile, so that the return to 0 after the removal can be seen.
    shown.view.SetItemIndex(1);
    shown.selections.clear();

    shown.view.MiRemoveCategory->trigger();
    EXPECT_EQ(CategoryEntries(shown.view), (Strings{"All", "Cold", "User"}));
    EXPECT_EQ(SelectedCategory(shown.view), 0);
    EXPECT_EQ(shelf.Collection().GetFilterIndex(), -1);
    EXPECT_EQ(PresetTest::ShownNames(shelf.Collection()),
              (Strings{"Cold 1", "Cold 2", "Cold 3", "Preset 1"}));
    EXPECT_EQ(shown.view.ItemIndex(), 0);
    EXPECT_EQ(shown.selections, (std::vector<int32_t>{0}));
    // All is shown now, and it cannot be removed.
    EXPECT_FALSE(shown.view.MiRemoveCategory->isEnabled());
    for (const auto& file : warmFiles) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    // The shelf began with six presets: two Warm, three Cold and one without a category. With the
    // Warm ones gone, four files remain.
    EXPECT_EQ(PresetTest::FileNames(shelf.Folder()).size(), 4u);
}

TEST(CollectionView, RemoveKeepsAllAndUser) {
    for (const int entry : {0, 3}) {
        SCOPED_TRACE(entry);
        Shelf shelf(kTwoCategories, 1, 1);
        ShownView shown;
        shown.Show(&shelf.Collection());
        shown.view.LbCategories->setCurrentRow(entry);
        // Calls the handler directly, because a disabled action ignores trigger and the handler's
        // own treatment of All and User would not be reached.
        shown.view.MiRemoveCategoryClick();
        EXPECT_EQ(CategoryEntries(shown.view).size(), 4u);
        // 7 is two Warm, three Cold, one without a category and one of the user's, so no preset
        // was deleted.
        EXPECT_EQ(shelf.Collection().GetAllCount(), 7);
    }
}

// Shared ownership keeps the rows copyable, which filling a vector from a braced list requires.
struct DragCase {
    const char* label;
    std::shared_ptr<QMimeData> data;
    int32_t index;
};

std::shared_ptr<QMimeData> Data(const char* type, const QByteArray& bytes) {
    auto data = std::make_shared<QMimeData>();
    data->setData(type, bytes);
    return data;
}

TEST(CollectionView, ADragCarriesTheTileIndexUnderItsOwnType) {
    // The answer is -1 for whatever is no tile index: a foreign type even if its text is a number,
    // bytes that are no number, and -4, which parses but names no tile.
    const std::vector<DragCase> cases = {
        {"tile 0", std::shared_ptr<QMimeData>(TCollectionView::MakeDragData(0)), 0},
        {"tile 12", std::shared_ptr<QMimeData>(TCollectionView::MakeDragData(12)), 12},
        {"text", Data("text/plain", "3"), -1},
        {"not a number", Data(TCollectionView::kPresetMimeType, "x"), -1},
        {"negative", Data(TCollectionView::kPresetMimeType, "-4"), -1},
    };
    for (const DragCase& c : cases)
        EXPECT_EQ(TCollectionView::DraggedIndex(c.data.get()), c.index) << c.label;
    EXPECT_EQ(TCollectionView::DraggedIndex(nullptr), -1);
}

TEST(CollectionView, PressingATileAndMovingStartsADragOfThatTile) {
    Shelf shelf({}, 5);
    ShownView shown;
    shown.Show(&shelf.Collection());
    QWidget* viewport = shown.view.LvCollection->viewport();
    std::vector<std::string> events;
    int32_t carried = -1;
    QSize shownTile;
    // The press has already selected the tile when the drag starts, so ItemIndex tells which one
    // is dragged.
    shown.view.OnStartDrag = [&](TCollectionView& view) {
        events.push_back("start " + std::to_string(view.ItemIndex()));
    };
    shown.view.OnEndDrag = [&](TCollectionView&, QObject* target, QPoint) {
        events.push_back(target == nullptr ? "end" : "end on a target");
        // The drag object is a child of the list and still exists when the end is told, so its
        // index and pixmap are read here.
        if (auto* drag = shown.view.LvCollection->findChild<QDrag*>()) {
            carried = TCollectionView::DraggedIndex(drag->mimeData());
            shownTile = drag->pixmap().size();
        }
    };
    const QPoint tile2 = TileCentre(shown.view, 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, tile2);
    // The first move arms the drag, the second starts it.
    QTest::mouseMove(viewport, tile2 + QPoint(15, 15));
    // Each move goes 15 pixels further in both directions, beyond Qt's default start distance of
    // 10.
    QTest::mouseMove(viewport, tile2 + QPoint(30, 30));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, tile2 + QPoint(30, 30));
    // No widget takes the drop, so the end arrives with a null target.
    EXPECT_EQ(events, (Strings{"start 2", "end"}));
    EXPECT_EQ(carried, 2);
    EXPECT_EQ(shownTile,
              shown.view.LvCollection->visualRect(shown.view.LvCollection->model()->index(2, 0)).size())
        << "the tile follows the pointer";
}

}  // namespace
