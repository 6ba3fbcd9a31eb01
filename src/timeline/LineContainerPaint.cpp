// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: replaced by its real implementation.
#include <QImage>

#include "timeline/LineContainer.h"

void TORBLineContainer2::paintEvent(QPaintEvent*) {}
void TORBLineContainer2::resizeEvent(QResizeEvent*) {}
void TORBLineContainer2::DrawLine(TORBDrawItem2*) {
    update();
}
void TORBLineContainer2::InvalidateTL() {}
void TORBLineContainer2::RedrawLines() {}
void TORBLineContainer2::RedrawContainer() {}
void TORBLineContainer2::ChangeSkinData() {}
void TORBLineContainer2::DrawMoveLineRect(QImage&) {}
void TORBLineContainer2::DrawMoveSelectionRect(QImage&) {}
void TORBLineContainer2::DrawDropSelectionRect(QImage&) {}
void TORBLineContainer2::DrawDropRect(TORBLine2*, int32_t, int32_t) {}
bool TORBLineContainer2::WMGetBkgrnd(const TORBBaseLine2*, QImage&, int32_t&, int32_t&) const {
    return false;
}
void TORBLineContainer2::BeginMoveCursor() {}
void TORBLineContainer2::DrawMoveCursor(int64_t) {}
void TORBLineContainer2::EndMoveCursor() {}
void TORBLineContainer2::PaintMoveCursor(QPainter&) const {}
void TORBLineContainer2::DrawFullHeightLines(QImage&) const {}
void TORBLineContainer2::RegisterTimelineCursors() {}
