// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: replaced by its real implementation.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "timeline/ScaleSlider.h"
#include "timeline/ScaleSliderGeometry.h"

namespace RulerGeometry {

bool InStartGrip(int64_t, int64_t) {
    return false;
}
bool InEndGrip(int64_t, int64_t) {
    return false;
}
bool InBody(int64_t, int64_t, int64_t) {
    return false;
}
bool Near(int64_t, int64_t) {
    return false;
}
bool InMainHitArea(const Platform::RECT&, int64_t, int64_t) {
    return false;
}
Platform::RECT MarkerToolRect(int64_t, const Platform::RECT&) {
    return {};
}
int64_t PositionInMainBand(int64_t, const Platform::RECT&, int64_t, int64_t) {
    return 0;
}

}  // namespace RulerGeometry

int TORBScaleSlider2::HitTest(int64_t, int64_t, bool) {
    return sshNone;
}
void TORBScaleSlider2::ScaleMouseDown(int64_t, int64_t, bool, int64_t) {}
void TORBScaleSlider2::ScaleMouseMove(int64_t, int64_t, int64_t, bool) {}
void TORBScaleSlider2::SetSelect(int64_t, int64_t, int64_t, bool) {}
void TORBScaleSlider2::RecalcPos(int64_t, bool) {}
void TORBScaleSlider2::ChangeSelect(int64_t, int64_t, int32_t) {}
void TORBScaleSlider2::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TORBScaleSlider2::MouseMove(Qt::KeyboardModifiers, int, int) {}
void TORBScaleSlider2::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TORBScaleSlider2::Click() {}
void TORBScaleSlider2::WMKeyDown(TMessage&) {}
void TORBScaleSlider2::mousePressEvent(QMouseEvent*) {}
void TORBScaleSlider2::mouseMoveEvent(QMouseEvent*) {}
void TORBScaleSlider2::mouseReleaseEvent(QMouseEvent*) {}
void TORBScaleSlider2::mouseDoubleClickEvent(QMouseEvent*) {}
void TORBScaleSlider2::keyPressEvent(QKeyEvent*) {}
void TORBScaleSlider2::keyReleaseEvent(QKeyEvent*) {}
void TORBScaleSlider2::focusInEvent(QFocusEvent*) {}
void TORBScaleSlider2::focusOutEvent(QFocusEvent*) {}
void TORBScaleSlider2::RegisterRulerCursors() {}
