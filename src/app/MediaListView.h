// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>

#include <QListView>
#include <QPoint>

#include "timeline/ContainerEvents.h"

class QChar;
class TListCellDelegate;
class TMediaListModel;

// The file list: a grid of cells over a TMediaListModel, drawn by a
// TListCellDelegate, that hands its mouse, keys and drags to its owner's
// handlers and selects nothing by itself. A drag moves a cell within the
// list only and is run here, without the platform's drag and drop: it starts
// when the mouse, pressed with the left button on a cell, moves beyond the
// drag distance while dragging is enabled; each move asks OnDragOver, the
// release (or Escape) ends it with OnEndDrag, and the cell a move was
// accepted over is framed. Points are in the viewport's pixels. GUI thread only.
class TMediaListView : public QListView {
public:
    explicit TMediaListView(QWidget* parent);

    TMediaListModel* Model() const { return fModel; }
    TListCellDelegate* Delegate() const { return fDelegate; }
    // The cell the running drag started on, and the cell it is accepted
    // over; -1 for none or without a drag.
    int32_t DragCell() const { return fDragCell; }
    int32_t DropCell() const { return fDropCell; }

    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point)> OnMouseDown;
    std::function<void(Qt::KeyboardModifiers shift, QPoint point)> OnMouseMove;
    std::function<void()> OnDblClick;
    // Enter comes as '\r'.
    std::function<void(QChar key)> OnKeyPress;
    std::function<void(QObject* source, QPoint point, TDragState state, bool& accept)> OnDragOver;
    // target: the list when the last move was accepted over it, else null.
    std::function<void(QObject* target, QPoint point)> OnEndDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // As the platform reports a double click: the handler, then a press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DragTo(QPoint point);
    void EndDrag(QPoint point, bool dropped);
    void ShowDropCell(int32_t cell);

    TMediaListModel* fModel;
    TListCellDelegate* fDelegate;
    QPoint fPressPoint;
    int32_t fPressCell = -1;
    int32_t fDragCell = -1;
    int32_t fDropCell = -1;
    bool fDragging = false;
    bool fInside = false;
};
