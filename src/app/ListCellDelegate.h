// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <QStyledItemDelegate>

// Leaves the drawing of every file-list cell to its owner's handler, each
// cell the size of the cell backgrounds. Owned by the list; GUI thread only.
class TListCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The painter carries the list's font; rect is the cell's bounds.
    std::function<void(QPainter& painter, int row, const QRect& rect)> OnDraw;
};
