// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <QAbstractListModel>

// The rows of the file list: only a count; what row i stands for is asked of
// the current media list or page list when the row is drawn, so nothing is
// copied. Owned by its view; GUI thread only.
class TMediaListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Rows are added or taken at the end, so that the view keeps its scroll
    // position when the count changes.
    void SetCount(int count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The caption OnData gives; nothing without it.
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    std::function<QString(int row)> OnData;

private:
    int fCount = 0;
};
