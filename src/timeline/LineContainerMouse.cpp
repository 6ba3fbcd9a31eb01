// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: the container's mouse, keys, wheel, menu and platform drag input.
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "timeline/LineContainer.h"

int TORBLineContainer2::HitTest(int, int, int) const {
    return 1;
}
void TORBLineContainer2::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TORBLineContainer2::MouseMove(Qt::KeyboardModifiers, int, int) {}
void TORBLineContainer2::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TORBLineContainer2::WMDBLClick(int, int) {}
void TORBLineContainer2::MouseWheelHandler(int) {}
void TORBLineContainer2::WMContextMenu(Platform::POINT) {}
void TORBLineContainer2::DragOver(QObject*, int, int, TDragState, bool&) {}
void TORBLineContainer2::DragDrop(QObject*, int, int) {}
void TORBLineContainer2::DoEndDrag(QObject*, int, int) {}
void TORBLineContainer2::OnTimer() {}
void TORBLineContainer2::mousePressEvent(QMouseEvent*) {}
void TORBLineContainer2::mouseMoveEvent(QMouseEvent*) {}
void TORBLineContainer2::mouseReleaseEvent(QMouseEvent*) {}
void TORBLineContainer2::mouseDoubleClickEvent(QMouseEvent*) {}
void TORBLineContainer2::wheelEvent(QWheelEvent*) {}
void TORBLineContainer2::contextMenuEvent(QContextMenuEvent*) {}
void TORBLineContainer2::dragEnterEvent(QDragEnterEvent*) {}
void TORBLineContainer2::dragMoveEvent(QDragMoveEvent*) {}
void TORBLineContainer2::dragLeaveEvent(QDragLeaveEvent*) {}
void TORBLineContainer2::dropEvent(QDropEvent*) {}
void TORBLineContainer2::keyPressEvent(QKeyEvent*) {}
void TORBLineContainer2::keyReleaseEvent(QKeyEvent*) {}
