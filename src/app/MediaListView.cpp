// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MediaListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "app/ListCellDelegate.h"
#include "app/MediaListModel.h"

namespace {

// Room between two cells for the arrow from one video to the next.
constexpr int kCellSpacing = 16;
constexpr int kDropFrameWidth = 2;

}  // namespace

TMediaListView::TMediaListView(QWidget* parent)
    : QListView(parent), fModel(new TMediaListModel(this)), fDelegate(new TListCellDelegate(this)) {
    // The mode is set first because it brings its own defaults for movement and resizing, which
    // the calls after it replace.
    setViewMode(QListView::IconMode);
    // Static movement also turns dragEnabled off, so no drag starts until it is switched on.
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(kCellSpacing);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width steady, so the cells do not wrap anew
    // when the rows outgrow the view.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setModel(fModel);
    setItemDelegate(fDelegate);
    // Without tracking, moves would arrive only while a button is held, and OnMouseMove would miss
    // plain hovering.
    viewport()->setMouseTracking(true);
}

// The base class is not called, which keeps Qt from selecting the cell. A press with another
// button, or beside the cells, leaves fPressCell at -1 so that no drag can start from it.
void TMediaListView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    fPressPoint = point;
    fPressCell = event->button() == Qt::LeftButton ? indexAt(point).row() : -1;
    if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), point);
}

void TMediaListView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const bool held = (event->buttons() & Qt::LeftButton) != 0;
    if (!fDragging && held && fPressCell >= 0 && dragEnabled() &&
        (point - fPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        fDragging = true;
        // Set before DragTo, so OnDragOver can already ask for DragCell on the first move. From
        // then on moves go to DragTo and no longer to OnMouseMove.
        fDragCell = fPressCell;
    }
    if (fDragging) {
        DragTo(point);
        return;
    }
    if (OnMouseMove) OnMouseMove(event->modifiers(), point);
}

void TMediaListView::mouseReleaseEvent(QMouseEvent* event) {
    fPressCell = -1;
    // fDropCell is read for the argument before EndDrag resets it.
    if (fDragging) EndDrag(event->position().toPoint(), fDropCell >= 0);
}

void TMediaListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (OnDblClick) OnDblClick();
    // Records the second press too, so a drag can begin from it.
    mousePressEvent(event);
}

void TMediaListView::keyPressEvent(QKeyEvent* event) {
    if (fDragging && event->key() == Qt::Key_Escape) {
        // A key event carries no mouse position, so the cursor's is taken. Escape counts as not
        // dropped, even over an accepted cell.
        EndDrag(viewport()->mapFromGlobal(QCursor::pos()), false);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter || event->key() == Qt::Key_Space) {
        if (OnKeyPress) OnKeyPress(enter ? QChar('\r') : QChar(' '));
        // Enter and Space stop here with or without a handler; the remaining keys go to the base
        // class.
        return;
    }
    QListView::keyPressEvent(event);
}

void TMediaListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (fDropCell < 0) return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), kDropFrameWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is two pixels wide and centred on the outline, so moving each side in by one keeps
    // the frame within the cell.
    painter.drawRect(visualRect(fModel->index(fDropCell)).adjusted(1, 1, -1, -1));
}

// Outside the list nothing takes the drop: the list hears that it was left.
void TMediaListView::DragTo(QPoint point) {
    const bool inside = viewport()->rect().contains(point);
    bool accept = false;
    // The first move outside is reported as a leave; further ones are not, as fInside is false by
    // then.
    if (inside || fInside) {
        // Starts as yes and the handler may refuse, so without a handler any point inside is
        // accepted.
        accept = true;
        if (OnDragOver) OnDragOver(this, point, inside ? dsDragMove : dsDragLeave, accept);
    }
    fInside = inside;
    accept = accept && inside;
    // Over a gap between cells the row is -1: nothing is framed, and a release there does not
    // count as a drop.
    ShowDropCell(accept ? indexAt(point).row() : -1);
    viewport()->setCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

// All drag state is reset before OnEndDrag runs. The handler therefore finds DragCell and DropCell
// at -1 and must go by its arguments or by what it noted earlier.
void TMediaListView::EndDrag(QPoint point, bool dropped) {
    fDragging = false;
    fInside = false;
    fDragCell = -1;
    ShowDropCell(-1);
    viewport()->unsetCursor();
    if (OnEndDrag) OnEndDrag(dropped ? this : nullptr, point);
}

void TMediaListView::ShowDropCell(int32_t cell) {
    // Moves within one cell cause no repaint.
    if (cell == fDropCell) return;
    fDropCell = cell;
    viewport()->update();
}
