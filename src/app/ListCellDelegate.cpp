// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ListCellDelegate.h"

#include <QPainter>

#include "app/ListCellGeometry.h"

// Hands the painting of a valid cell to the OnDraw callback, with the painter saved before and
// restored after, and gives all cells one fixed size; without a callback nothing is painted.
void TListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (!OnDraw || !index.isValid()) return;
    painter->save();
    painter->setFont(option.font);
    OnDraw(*painter, index.row(), option.rect);
    painter->restore();
}

QSize TListCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return ListCellGeometry::kCellSize;
}
