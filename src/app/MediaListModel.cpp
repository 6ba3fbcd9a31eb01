// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MediaListModel.h"

#include <algorithm>

void TMediaListModel::SetCount(int count) {
    count = std::max(count, 0);
    if (count > fCount) {
        // Qt wants the change announced before the count moves, with both ends included: going
        // from 3 to 5 inserts rows 3 to 4.
        beginInsertRows(QModelIndex(), fCount, count - 1);
        fCount = count;
        endInsertRows();
    } else if (count < fCount) {
        // Going from 5 to 2 removes rows 2 to 4.
        beginRemoveRows(QModelIndex(), count, fCount - 1);
        fCount = count;
        endRemoveRows();
    }
}

int TMediaListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : fCount;
}

QVariant TMediaListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !OnData) return {};
    return OnData(index.row());
}

Qt::ItemFlags TMediaListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
