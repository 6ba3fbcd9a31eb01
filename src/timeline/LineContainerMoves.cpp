// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: rows and clips moved on request.
#include "timeline/LineContainer.h"

void TORBLineContainer2::MoveLine(TORBLine2*, TORBLineGroup2*, int) {}
void TORBLineContainer2::MoveLineInGlobalIndex(TORBLine2*, int, int, int) {}
void TORBLineContainer2::MoveGroup(TORBLineGroup2*, int) {}
void TORBLineContainer2::MoveGroupInGlobalIndex(TORBLineGroup2*, int) {}
void TORBLineContainer2::MoveSelection(TORBSelection2*, TORBLine2*, int) {}
void TORBLineContainer2::DragSelection(TORBDragDrop&) {}
int TORBLineContainer2::AddLineToGroup(int, int) {
    return -1;
}
