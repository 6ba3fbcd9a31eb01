// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <QIcon>
#include <QList>
#include <QMenu>

class QToolButton;
class QWidgetAction;

// A drop-down of pictures laid out in a grid, one item per picture of its
// picture list; a click on an item marks it, closes the menu and reports
// the pick. The picture list belongs to the caller and must outlive its use.
// GUI thread only.
class TPictureMenu : public QMenu {
public:
    explicit TPictureMenu(QWidget* parent);

    // The pictures the items show; the items follow at the next SyncItems.
    void SetImages(const QList<QIcon>* images);
    const QList<QIcon>* Images() const { return fImages; }
    // Lays the items out in this many columns (1 or more).
    void SetColumns(int columns);
    int Columns() const { return fColumns; }
    // Marks the item; -1 or an index outside the items marks none.
    void SetItemIndex(int index);
    int ItemIndex() const { return fItemIndex; }

    // With a picture list whose size differs from the item count, makes one
    // item per picture (item i shows picture i).
    void SyncItems();
    int ItemCount() const { return static_cast<int>(fItems.size()); }
    QToolButton* Item(int index) const { return fItems.at(index); }

    // A pick by the user, after the item is marked.
    std::function<void(TPictureMenu&)> OnChange;

private:
    void ClearItems();
    void PlaceItems();
    void Pick(int index);

    const QList<QIcon>* fImages = nullptr;
    QList<QToolButton*> fItems;
    // Holds the grid of items; replaced whenever the grid changes, so the
    // menu measures it anew.
    QWidgetAction* fAction = nullptr;
    int fColumns = 1;
    int fItemIndex = -1;
};
