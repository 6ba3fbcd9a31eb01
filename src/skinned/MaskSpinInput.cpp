// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The time spin edit's input: the edit's keys, mouse and focus, the wheel,
// the up-down and the reading of typed text.
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>

#include "platform/skin/UpDown.h"
#include "skinned/MaskSpin.h"

namespace {

// Turns keys, the mouse, the wheel and the up-down into changes of the time. eventFilter sees the
// edit's events before the edit does and can swallow them; an accepted character starts the
// correction timer, whose tick reads the text into fTime, moves the up-down and reports the
// change. The Up and Down keys and the wheel only move the up-down's position, and UDChange turns
// that difference into steps of the selected part.
constexpr int64_t kOneDay = 86400000;
// The text Qt gives the Delete key, which edits rather than types.
constexpr char16_t kDelete = 0x7F;
constexpr Qt::KeyboardModifiers kShiftStates = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

bool TNCTMaskSpin::edIsValidChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || (c < 32 && c != u'\r') ||
           c >= 128;
}

bool TNCTMaskSpin::eventFilter(QObject* watched, QEvent* event) {
    if (watched != fEdit) return SkinCustomControl::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            return EditKeyPress(static_cast<const QKeyEvent&>(*event));
        case QEvent::KeyRelease:
            edKeyUp(static_cast<const QKeyEvent&>(*event));
            return false;
        case QEvent::FocusIn:
            if (OnEnter) OnEnter(this);
            return false;
        case QEvent::FocusOut:
            if (OnExit) OnExit(this);
            return false;
        case QEvent::Wheel:
            MouseWheel(static_cast<const QWheelEvent&>(*event).angleDelta().y());
            // Swallowed, since an ignored wheel event would go on to the parent's wheelEvent and
            // step again.
            return true;
        case QEvent::MouseButtonRelease:
            CorrectSelection(true);
            return false;
        default:
            return false;
    }
}

bool TNCTMaskSpin::EditKeyPress(const QKeyEvent& event) {
    if (edKeyDown(event.key(), event.modifiers())) return true;
    const QString text = event.text();
    // Keys without text, such as the arrows, and Delete go straight to the edit; edIsValidChar
    // would refuse Delete's code.
    if (text.isEmpty() || text.front().unicode() == kDelete) return false;
    return !edKeyPress(text.front().unicode());
}

bool TNCTMaskSpin::edKeyDown(int key, Qt::KeyboardModifiers shift) {
    // Drops other flags, such as the keypad one, so that the test against NoModifier below works.
    shift &= kShiftStates;
    const int length = static_cast<int>(fEdit->displayText().size());
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const bool right = key == Qt::Key_Right;
        if (shift.testFlag(Qt::ControlModifier)) {
            Select(right ? length - 1 : 0, 1);
            return true;
        }
        // Swallowed, so these keys cannot stretch the selection.
        if (shift.testFlag(Qt::ShiftModifier)) return true;
        if (shift == Qt::NoModifier) {
            if (right && SelLength() == 1 && SelStart() == length - 1) return true;
            // With 34 selected in 12:34:56 (start 3, length 2), Right goes to index 6, the 5, and
            // Left to index 1, the 2.
            if (SelLength() > 1) {
                // To the first digit past the separator, or back into the
                // part before.
                Select(
                    right ? std::min(SelStart() + SelLength() + 1, length - 1) : std::max(SelStart() - 2, 0),
                    1);
                return true;
            }
        }
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The stepping itself happens in UDChange, with the part selected so far; the selection is
        // renewed only after it.
        fUpDown->SetPosition(int64_t{fUpDown->Position()} + (key == Qt::Key_Up ? 1 : -1));
        CorrectSelection(true);
    }
    return false;
}

bool TNCTMaskSpin::edKeyPress(char16_t c) {
    if (!edIsValidChar(c)) {
        if (Beep) Beep();
        return false;
    }
    // Later keys only move this time; the timer keeps the beat the first key started.
    fLastKeyTime = Clock();
    if (!fCorrectionTimer.isActive()) fCorrectionTimer.start();
    return true;
}

void TNCTMaskSpin::edKeyUp(const QKeyEvent& event) {
    // A held key steps once per repeated press; the caret is checked once,
    // when the key is let go.
    if (event.isAutoRepeat()) return;
    CorrectSelection(false);
    // The masked edit's block caret stands for a one-character selection;
    // past the end there is no block, so the last character is selected.
    const int length = static_cast<int>(fEdit->displayText().size());
    if (!fEdit->hasSelectedText() && fEdit->cursorPosition() >= length && length > 0) Select(length - 1, 1);
    if (OnKeyUp) OnKeyUp(this, event.key(), event.modifiers());
}

void TNCTMaskSpin::CorrectSelection(bool select) {
    const QString text = fEdit->displayText();
    int32_t p = SelStart() + 1;
    // PartAt gives a separator to the part before it, but a selection of two or more that starts
    // on one belongs to the part after. In 12:34, selected from the colon, p goes from 3 to 4, the
    // minutes.
    if (SelLength() >= 2 && p <= text.size() && (text[p - 1] == u':' || text[p - 1] == u'.')) ++p;
    const auto part = fTime.PartAt(p);
    if (!part) return;
    fSelected = *part;
    if (select) SetSelection(*part);
}

void TNCTMaskSpin::edChange() {
    // Quiet while typing is pending or being read, since OnCorrectionTime reports once at its end.
    if (!fCorrectionTimer.isActive() && !fCorrecting) RaiseChange();
}

void TNCTMaskSpin::UDChange() {
    // The difference counts steps, not milliseconds. At 60000 with the minutes selected, a
    // position of 60001 is one step: the value becomes 120000 and the position is set to match.
    const int32_t difference = fUpDown->Position() - fTime.Value();
    if (difference == 0) return;
    fUDChangeHooked = false;
    fTime.StepPart(fSelected, difference);
    fUpDown->SetPosition(GetValue());
    fUDChangeHooked = true;
}

void TNCTMaskSpin::UDClick() {
    if (isEnabled() && !fEdit->hasFocus() && fEdit->isEnabled() && fEdit->isVisible()) fEdit->setFocus();
}

void TNCTMaskSpin::MouseWheel(int delta) {
    if (fCorrectionTimer.isActive()) return;
    // Qt gives 120 for one notch; smaller deltas divide to 0 and step nothing.
    fUpDown->SetPosition(int64_t{fUpDown->Position()} + delta / 120);
}

void TNCTMaskSpin::wheelEvent(QWheelEvent* event) {
    MouseWheel(event->angleDelta().y());
}

void TNCTMaskSpin::mousePressEvent(QMouseEvent* event) {
    SkinCustomControl::mousePressEvent(event);
    if (isEnabled()) fEdit->setFocus();
    update();
}

void TNCTMaskSpin::mouseReleaseEvent(QMouseEvent* event) {
    SkinCustomControl::mouseReleaseEvent(event);
    update();
}

void TNCTMaskSpin::FlushCorrection() {
    if (!fCorrectionTimer.isActive()) return;
    fCorrectionTimer.stop();
    // Puts the last key a day back, so that the pause test in OnCorrectionTime passes even for a
    // key typed in this very millisecond.
    fLastKeyTime -= kOneDay;
    OnCorrectionTime();
}

void TNCTMaskSpin::OnCorrectionTime() {
    // After a key at 5000, a tick at 5001 leaves the timer running for the next one, and a tick at
    // 5002 reads the text.
    if (Clock() - fLastKeyTime <= 1) return;
    fCorrectionTimer.stop();
    fCorrecting = true;
    if (!fTime.CorrectFrom(fEdit->displayText().toStdString())) ChangeTime();
    fCorrecting = false;
    // The value is stored by now, so UDChange finds no difference if this runs it.
    fUpDown->SetPosition(fTime.Value());
    RaiseChange();
}
