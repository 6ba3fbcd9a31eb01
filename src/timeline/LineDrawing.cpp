// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: replaced by its real implementation.
#include "timeline/Line.h"

void TORBLine2::GetSkinData() {
    TORBDrawItem2::GetSkinData();
}
void TORBLine2::DrawSkinImageRect(QImage*, const Platform::RECT&) {}
bool TORBLine2::DrawSkinned(QImage*, const Platform::RECT&) {
    return false;
}
void TORBLine2::DrawItem(QImage*) {}
void TORBLine2::DrawInternalArea(QImage*, const Platform::RECT&) {}
void TORBLine2::Draw(QImage*, int) {}
