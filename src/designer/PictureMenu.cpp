// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PictureMenu.h"

#include <algorithm>

#include <QGridLayout>
#include <QToolButton>
#include <QWidgetAction>

namespace {

constexpr int kGridSpacing = 2;

// The size of the first picture; pictures of one list share it.
QSize PictureSize(const QIcon& picture) {
    const QList<QSize> sizes = picture.availableSizes();
    return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
}

}  // namespace

TPictureMenu::TPictureMenu(QWidget* parent) : QMenu(parent) {
    PlaceItems();
}

void TPictureMenu::SetImages(const QList<QIcon>* images) {
    fImages = images;
}

void TPictureMenu::SetColumns(int columns) {
    columns = std::max(columns, 1);
    if (columns == fColumns) return;
    fColumns = columns;
    PlaceItems();
}

void TPictureMenu::SetItemIndex(int index) {
    fItemIndex = index >= 0 && index < ItemCount() ? index : -1;
    for (int item = 0; item < ItemCount(); ++item) fItems[item]->setChecked(item == fItemIndex);
}

void TPictureMenu::SyncItems() {
    if (fImages == nullptr || fImages->size() == fItems.size()) return;
    ClearItems();
    for (int index = 0; index < fImages->size(); ++index) {
        auto* const item = new QToolButton(this);
        item->setCheckable(true);
        item->setAutoRaise(true);
        item->setIcon(fImages->at(index));
        item->setIconSize(PictureSize(fImages->at(index)));
        connect(item, &QToolButton::clicked, this, [this, index] { Pick(index); });
        fItems.append(item);
    }
    PlaceItems();
    SetItemIndex(fItemIndex);
}

void TPictureMenu::ClearItems() {
    qDeleteAll(fItems);
    fItems.clear();
}

// Items keep their order row by row. A new grid in a new action: the menu
// measures an action's widget only when the action comes or goes.
void TPictureMenu::PlaceItems() {
    auto* const grid = new QWidget;
    auto* const layout = new QGridLayout(grid);
    layout->setContentsMargins(kGridSpacing, kGridSpacing, kGridSpacing, kGridSpacing);
    layout->setSpacing(kGridSpacing);
    for (int index = 0; index < ItemCount(); ++index)
        layout->addWidget(fItems[index], index / fColumns, index % fColumns);
    auto* const action = new QWidgetAction(this);
    action->setDefaultWidget(grid);
    if (fAction != nullptr) {
        removeAction(fAction);
        delete fAction;
    }
    fAction = action;
    addAction(fAction);
}

void TPictureMenu::Pick(int index) {
    SetItemIndex(index);
    close();
    if (OnChange) OnChange(*this);
}
