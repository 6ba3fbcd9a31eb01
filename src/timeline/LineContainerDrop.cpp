// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: the drops that end a drag on the container.
#include "timeline/LineContainer.h"

void TORBLineContainer2::MoveSelection() {}
int TORBLineContainer2::GetMoveParametr(int&, int&, int&) {
    return -1;
}
void TORBLineContainer2::MoveElement() {}
