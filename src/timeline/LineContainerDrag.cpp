// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: the steps of a drag on the container.
#include "timeline/LineContainer.h"

bool TORBLineContainer2::MoveLine(int, int) {
    return false;
}
bool TORBLineContainer2::SelectGroupHeader(int, int, int) {
    return false;
}
void TORBLineContainer2::ChangeSize(int, int) {}
void TORBLineContainer2::SendOnMoveSelection() {}
int TORBLineContainer2::CorrectSuperPos(int32_t&, int32_t&, TORBBaseLine2*, TORBSelection2*) {
    return 0;
}
