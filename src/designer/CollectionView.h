// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QListView>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "utils/LanguageModule.h"

class QAction;
class QFrame;
class QListWidget;
class QMenu;
class QMimeData;
class TCollectionModel;
class TFrmEditName;
class TPresetCollection;

// The list of a collection view: paints its background in the tiles' grey
// and hands drags to the view.
class TCollectionListView : public QListView {
public:
    explicit TCollectionListView(QWidget* parent);

    std::function<void()> OnStartDrag;

protected:
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
};

// Shows one preset collection as a grid of tiles, thumbnail above name,
// with an optional list of its categories on the left; with category editing
// on, that list's menu adds and removes categories. It borrows the
// collection and only reads it, changes its filter and, when editing, its
// categories. Hosts: the main window's preset panel and the preset chooser.
// GUI thread only.
class TCollectionView : public QWidget {
public:
    // The type of what a tile drag carries: the tile's index as decimal text.
    static constexpr char kPresetMimeType[] = "application/x-tessaly-preset";

    explicit TCollectionView(QWidget* parent = nullptr);
    ~TCollectionView() override;

    // Shows collection (null: nothing) from its first tile and lists its categories.
    void SetCollection(TPresetCollection* collection);
    TPresetCollection* GetCollection() const { return fCollection; }

    // A nestable bracket around changes of the collection or its filter.
    // Closing the outermost one shows the visible list anew and selects its
    // first tile; hosts that keep a selection set it afterwards.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return fUpdateCount > 0; }

    // "All", the categories in order, "User"; empty without a collection.
    void FillCategories();
    // Selects the category entry of the collection's filter.
    void SelectCurrentCategory();
    void SetCategoriesVisible(bool visible);
    // Puts the add and remove menu on the category list, or takes it off.
    void SetCategoryEditing(bool editing);
    // The name dialog that asks for a new category's name; null: none can be added.
    void SetNameDialog(TFrmEditName* dialog) { fNameDialog = dialog; }

    // Selects the tile, lowered to the last one; -1 when nothing is shown.
    // Fires OnSelect.
    void SetItemIndex(int32_t index);
    // The selected tile in the collection's visible list, -1 for none.
    int32_t ItemIndex() const { return fItemIndex; }

    // What a drag of that tile carries, and the tile a drag's data names
    // (-1 when it names none).
    static QMimeData* MakeDragData(int32_t index);
    static int32_t DraggedIndex(const QMimeData* data);

    // Handlers.
    void LvCollectionMouseDown(const QPoint& point);
    void LvCollectionSelectItem(int32_t row);
    void LvCollectionStartDrag();
    void LbCategoriesListBoxClick();
    void MiAddCategoryClick();
    void MiRemoveCategoryClick();

    TCollectionListView* LvCollection;
    QWidget* PnCategories;
    QListWidget* LbCategories;
    QFrame* PnSplit;
    QMenu* PmCategories;
    QAction* MiAddCategory;
    QAction* MiRemoveCategory;

    std::function<void(TCollectionView&)> OnSelect;
    // Around a tile drag, which runs to its end before OnEndDrag; target is
    // the widget that took the drop, null when none did, and point where the
    // pointer was released, in the target's pixels.
    std::function<void(TCollectionView&)> OnStartDrag;
    std::function<void(TCollectionView&, QObject* target, QPoint point)> OnEndDrag;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected category entry, -1 for none; the entry of "User".
    int SelectedCategoryEntry() const;
    int UserCategoryEntry() const;
    // Selects the entry without taking it for the user's choice.
    void SelectCategoryEntry(int entry);
    void AddCategoryEntry(const std::string& text);

    TPresetCollection* fCollection = nullptr;
    int32_t fUpdateCount = 0;
    int32_t fItemIndex = -1;
    TCollectionModel* fModel;
    TFrmEditName* fNameDialog = nullptr;
    bool fFillingCategories = false;
    FormTexts fTexts;
};
