// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <QPoint>
#include <QRect>
#include <QTreeWidget>

#include "timeline/ContainerEvents.h"

// The main window's structure tree: a tree whose selection only its owner
// changes. Every change of the selection is first offered to OnChanging;
// presses and double clicks go to the owner's handlers instead of selecting
// nodes; keys that would move the current node do nothing. A drag of its own
// nodes is run here, without the platform's drag and drop: press, move
// beyond the start distance, release. Files dropped from outside are left to
// the drop target attached to it. Points are in the viewport's pixels.
// Owned by its parent widget; GUI thread only.
class TNavigationTree : public QTreeWidget {
public:
    explicit TNavigationTree(QWidget* parent);
    ~TNavigationTree() override;

    // The node's label widened to the left by the width of the images.
    QRect HitRect(const QTreeWidgetItem* node) const;
    // Asks OnChanging; true without a handler.
    bool AllowsChange(const QItemSelection& selection);
    // Typing a node's first letters would make it current.
    void keyboardSearch(const QString&) override {}

    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point)> OnMouseDown;
    // A double click calls OnDblClick, then OnMouseDown for its second press.
    std::function<void()> OnDblClick;
    // node: the first node of the new selection; null when it is cleared.
    std::function<void(QTreeWidgetItem* node, bool& allowChange)> OnChanging;
    // On each move of a drag; a drag starts only while dragging is enabled.
    std::function<void(QPoint point, TDragState state, bool& accept)> OnDragOver;
    // At the release that ends a drag.
    std::function<void(QPoint point)> OnEndDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The current node stays where the program put it.
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return currentIndex(); }

private:
    class Guard;

    void Press(const QMouseEvent& event);
    // The mark left of a node with children opens or closes it, as in any tree.
    void ToggleAtBranchMark(QPoint point);

    Guard* fGuard;
    QPoint fPressPoint;
    bool fPressed = false;
    bool fDragging = false;
};
