// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CollectionModel.h"

#include "designer/CollectionView.h"
#include "designer/PresetCollection.h"

// Gives a list its rows from a bare count and a fixed caption, asking the view's collection just
// whether a row has a preset. The view is held by reference and must outlive the model.
TCollectionModel::TCollectionModel(const TCollectionView& view, QObject* parent)
    : QAbstractListModel(parent), fView(view) {}

void TCollectionModel::SetCount(int count) {
    beginResetModel();
    fCount = count;
    endResetModel();
}

int TCollectionModel::rowCount(const QModelIndex& parent) const {
    // Items of a flat list have no children.
    return parent.isValid() ? 0 : fCount;
}

QVariant TCollectionModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const TPresetCollection* collection = fView.GetCollection();
    // SetCount does not look at the collection, so a row may lie past its end.
    const bool shown = collection != nullptr && index.row() < collection->GetCount();
    return shown && !fView.IsUpdating() ? QStringLiteral("Preset") : QString();
}

Qt::ItemFlags TCollectionModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
