// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: replaced by its real implementation.
#include "timeline/ImageSelection.h"
#include "timeline/Line.h"

bool TORBLine2::IsContinualSelection() {
    return false;
}
int TORBLine2::GetInsertSelectionIndex(int32_t, TORBSelection2*) {
    return 0;
}
void TORBLine2::SeparateContinualSelection(int, TORBSelection2*, int32_t, int32_t) {}
bool TORBLine2::CorrectSuperPos(int32_t&, int32_t&, int16_t, bool, bool, TORBSelection2*) {
    return true;
}
bool TORBLine2::MoveSelection(int32_t, int32_t, bool, bool, TORBSelection2*, int32_t, int32_t) {
    return false;
}
void TORBLine2::MoveSelection(int, int) {}
std::unique_ptr<TORBSelectionIntersection> TORBLine2::GetIntersectionSelection(TORBSelection2*,
                                                                               TORBSelection2*) {
    return nullptr;
}
void TORBLine2::GetIntersectionSelection(TORBSelectionIntersections&) {}
void TORBLine2::GetIntersectionSelection(TORBSelection2*, TORBSelectionIntersections&) {}
