// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QAbstractListModel>

class TCollectionView;

// The items of a collection view's list: only a count, set by the view; the
// tiles themselves are read from the view's collection when drawn. Owned by
// the view; GUI thread only.
class TCollectionModel : public QAbstractListModel {
public:
    TCollectionModel(const TCollectionView& view, QObject* parent);

    // Resets the list to that many items.
    void SetCount(int count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // "Preset" as the caption of a shown preset while no update is open;
    // nothing otherwise.
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TCollectionView& fView;
    int fCount = 0;
};
