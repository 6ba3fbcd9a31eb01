// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/NavigationTree.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

// Offers every change to the tree first: the view, its keys and Qt's own
// clean-ups all select through here. Once the tree goes, changes pass.
class TNavigationTree::Guard : public QItemSelectionModel {
public:
    // The guard is a child of the tree, so it is destroyed in the tree's QObject base, after the
    // tree's own members.
    explicit Guard(TNavigationTree* tree) : QItemSelectionModel(tree->model(), tree), fTree(tree) {}

    using QItemSelectionModel::select;
    // Qt's overload for a single index and its clearing calls both end in this virtual one, so one
    // override sees them all. A refused change leaves the selected ranges as they were.
    void select(const QItemSelection& selection, SelectionFlags command) override {
        if (fTree == nullptr || fTree->AllowsChange(selection))
            QItemSelectionModel::select(selection, command);
    }

    TNavigationTree* fTree;
};

TNavigationTree::TNavigationTree(QWidget* parent) : QTreeWidget(parent), fGuard(new Guard(this)) {
    // Qt does not delete a selection model that is replaced, so the built-in one is fetched before
    // the swap and deleted once the view no longer uses it.
    QItemSelectionModel* const own = selectionModel();
    setSelectionModel(fGuard);
    delete own;
    // Deep rows scroll sideways rather than lose the end of their names.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

TNavigationTree::~TNavigationTree() {
    // The guard outlives OnChanging; with the pointer cleared, a late selection change during the
    // base destructors no longer reaches the destroyed handler.
    fGuard->fTree = nullptr;
}

QRect TNavigationTree::HitRect(const QTreeWidgetItem* node) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(node);
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = node->text(0);
    option.icon = node->icon(0);
    // The option must hold the text and icon before the style is asked, because the style places
    // the text beside the decoration.
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    const int images = iconSize().width();
    const int label = option.fontMetrics.horizontalAdvance(option.text) + 2 * margin;
    // With text.left() 40, images 16, a text 50 wide and margin 3, label is 56 and the rectangle
    // runs from x = 24 for 72 pixels.
    return {text.left() - images, option.rect.top(), images + label, option.rect.height()};
}

bool TNavigationTree::AllowsChange(const QItemSelection& selection) {
    bool allow = true;
    // allow starts true, so a handler refuses only by setting it to false.
    if (OnChanging)
        OnChanging(selection.isEmpty() ? nullptr : itemFromIndex(selection.first().topLeft()), allow);
    return allow;
}

void TNavigationTree::mousePressEvent(QMouseEvent* event) {
    Press(*event);
}

// Qt sends the second press of a double click as this event alone, so Press runs here as well;
// without it that press could not start a drag.
void TNavigationTree::mouseDoubleClickEvent(QMouseEvent* event) {
    if (OnDblClick) OnDblClick();
    Press(*event);
}

void TNavigationTree::Press(const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    fPressed = event.button() == Qt::LeftButton;
    fPressPoint = point;
    if (OnMouseDown) OnMouseDown(event.button(), event.modifiers(), point);
    // The node is looked up after OnMouseDown has returned, so a handler that rebuilds the tree
    // leaves no stale pointer here.
    if (event.button() == Qt::LeftButton) ToggleAtBranchMark(point);
}

void TNavigationTree::ToggleAtBranchMark(QPoint point) {
    QTreeWidgetItem* const node = itemAt(point);
    if (node == nullptr || node->childCount() == 0) return;
    const QRect row = visualItemRect(node);
    // visualItemRect starts right of the indentation. With a row left of 40 and an indentation of
    // 20, x from 20 to 39 toggles the node.
    if (point.x() < row.left() && point.x() >= row.left() - indentation())
        node->setExpanded(!node->isExpanded());
}

void TNavigationTree::mouseMoveEvent(QMouseEvent* event) {
    if (!fPressed) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (!fDragging) {
        // For a start distance of 10, a move by (6, 3) is still a click and (6, 4) starts the
        // drag. Once started, the distance is not tested again, so going back to the press point
        // does not cancel it.
        if (!dragEnabled() || (point - fPressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        fDragging = true;
    }
    // Starts false on each move, so a point nobody accepts shows the forbidden cursor.
    bool accept = false;
    if (OnDragOver) OnDragOver(point, dsDragMove, accept);
    viewport()->setCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TNavigationTree::mouseReleaseEvent(QMouseEvent* event) {
    const bool dropped = fDragging && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton) fPressed = false;
    if (!dropped) return;
    // The drag state and cursor are reset before OnEndDrag, so a handler that runs its own event
    // loop finds the tree idle.
    fDragging = false;
    viewport()->unsetCursor();
    if (OnEndDrag) OnEndDrag(event->position().toPoint());
}
