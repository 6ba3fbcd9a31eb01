// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The ruler's mouse and keys: which zone a point is in, the press, the drag
// and the release, the cursor shapes and the markers' hints.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/skin/ScreenCursors.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/ScaleSliderGeometry.h"

namespace RulerGeometry {

// With s = 100 the grip is x = 95 to 100, so the edge pixel itself belongs to it. Together with
// the end grip and the strict bounds of InBody, an ordered selection from 100 to 200 splits
// without overlap: 95 to 100, 101 to 199, 200 to 205.
bool InStartGrip(int64_t s, int64_t x) {
    return s - x >= 0 && s - x < kEdgeGrip;
}

bool InEndGrip(int64_t e, int64_t x) {
    return e - x > -kEdgeGrip && e - x <= 0;
}

bool InBody(int64_t s, int64_t e, int64_t x) {
    return std::min(s, e) < x && x < std::max(s, e);
}

bool Near(int64_t at, int64_t x) {
    return at - kGrabReach < x && x < at + kGrabReach;
}

bool InMainHitArea(const Platform::RECT& band, int64_t x, int64_t y) {
    const bool inside = x >= band.left && x < band.right && y >= band.top && y < band.bottom;
    // The row at two thirds still counts: in a band 30 high, rows 0 to 20 hit and row 21 does not.
    // The height is widened to 64 bits before it is doubled.
    return inside && y - band.top <= int64_t{band.bottom - band.top} * 2 / 3;
}

// Near takes x = 93 to 107 for a marker at 100. This rectangle runs from 92 to 108 with the right
// side outside, so it covers one more pixel on the left.
Platform::RECT MarkerToolRect(int64_t x, const Platform::RECT& band) {
    return {static_cast<int32_t>(x - kGrabReach), band.top, static_cast<int32_t>(x + kGrabReach),
            band.bottom};
}

// One pixel is left out at the left and the divisor is the width less 3. In a band from 0 to 103,
// x = 1 gives startView and x = 101 gives endView. The result is not limited here: x = 0 has
// offset -1 and can give a position before startView.
int64_t PositionInMainBand(int64_t x, const Platform::RECT& mainRect, int64_t startView, int64_t endView) {
    // The mapping has always worked on 32-bit values with MulDiv's rounding.
    const auto offset = static_cast<int32_t>(x - mainRect.left - 1);
    const auto span = static_cast<int32_t>(endView - startView);
    return startView + Platform::MulDiv(offset, span, mainRect.right - mainRect.left - 3);
}

}  // namespace RulerGeometry

namespace {

using namespace RulerGeometry;

// The right and bottom sides are outside, so an empty rectangle contains no point and an empty
// zoom band cannot be pressed or hovered.
bool InRect(const Platform::RECT& rect, int64_t x, int64_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

constexpr int32_t kCursorSelection = 10;
constexpr int32_t kCursorStartEdge = 11;
constexpr int32_t kCursorEndEdge = 12;

}  // namespace

// Hit test.

int TORBScaleSlider2::HitTest(int64_t X, int64_t Y, bool Main) {
    // HitMarker is cleared before anything else, because ScaleMouseDown and RecalcPos read -1 as
    // "no marker grabbed". Apart from that, this test can change the selection while the button is
    // down, so calling it is not a plain query.
    HitMarker = -1;
    if (Main && !InMainHitArea(MainRect, X, Y)) return sshNone;
    const int64_t s = PosToPixel(fStartSelect, false, true);
    const int64_t e = PosToPixel(fEndSelect, false, true);
    const int64_t p = PosToPixel(fSelectPos, false, false);
    const bool empty = fStartSelect == fEndSelect;
    if (!empty && !Main) {
        if (Near(p, X)) return sshSelectPos;
        // A press elsewhere in the zoom band brings the select position to the mouse and then
        // counts as having grabbed it, so the drag can go on from there. Markers are not tested
        // for such a press.
        if (ButtonDown()) {
            SetSelectPos(PixelToPos(X, false, false));
            return sshSelectPos;
        }
    }
    if (!empty && Main) {
        // The grips go before the body. With ordered ends the three zones are apart, but with
        // start 200 and end 100 the start grip, 195 to 200, overlaps the body and must win.
        if (InStartGrip(s, X)) return sshStartEdge;
        if (InEndGrip(e, X)) return sshEndEdge;
        if (InBody(s, e, X)) return sshSelection;
    }
    if (empty && fShowThumb) {
        if (!Main && ButtonDown()) {
            // Both ends are set together so that the selection stays empty; the thumb jumps to the
            // mouse and is reported as grabbed.
            fStartSelect = fEndSelect = PixelToPos(X, false, true);
            return sshSelection;
        }
        if (s - kGrabReach < X && X < e + kGrabReach) return sshSelection;
    }
    return HitTestMarkers(X, Main);
}

// The lowest index wins where the grab zones of two markers overlap. HitMarkerFrame keeps the
// marker's position at the hit, and RecalcPos adds the mouse's travel to it.
int TORBScaleSlider2::HitTestMarkers(int64_t X, bool Main) {
    if (fMarkers == nullptr) return sshNone;
    for (int i = 0; i < fMarkers->GetCount(); ++i) {
        const int64_t m = fMarkers->GetMarker(i);
        if (Near(PosToPixel(m, false, Main), X)) {
            HitMarker = i;
            HitMarkerFrame = m;
            return sshMarker;
        }
    }
    return sshNone;
}

// Press.

void TORBScaleSlider2::ScaleMouseDown(int64_t X, int64_t Y, bool Main, int64_t /*Button*/) {
    // The hit test has to come first, since it may move the thumb or the select position. The
    // values saved below are the base of the whole drag: RecalcPos adds the distance from DownPos
    // to them instead of adding up small steps, so rounding does not pile up.
    MouseState = HitTest(X, Y, Main);
    DownPos = PixelToPos(X, false, Main);
    DownStartSelect = fStartSelect;
    DownSelectPos = fSelectPos;
    // Negative when the ends are in reverse order; MoveSelection relies on that sign.
    DownLength = fEndSelect - fStartSelect;
    DragMode = 0;
    DownX = X;
    DownInMain = InRect(MainRect, X, Y);
    if (!DownInMain && HitMarker == -1) SetSelectPos(PixelToPos(X, false, false));
    // Nothing was hit in the main band, so the selection collapses to the pressed position.
    // MouseState stays sshNone, and if the mouse then moves past the threshold, SetSelect moves
    // the end away from that point and so draws out a new selection.
    if (MouseState < sshStartEdge && DownInMain) {
        JumpCursor(X);
        return;
    }
    // This call just sets the cursor shape: DragMode is 0 and the mouse is still at DownX, so no
    // drag starts, and the nonzero state prevents a second hit test.
    ScaleMouseMove(X, Y, MouseState, true);
    if (OnChangeFullLine && OnGetParentParametr) OnChangeFullLine();
    // The change type is -1 with the end's pixel for the end edge, and 0 with the start's pixel
    // otherwise. A grabbed marker or select position reports nothing here.
    if (MouseState == sshEndEdge) {
        RaisePosChanging(-1, PosToPixel(fEndSelect, false, true));
    } else if (HitMarker == -1 && MouseState != sshSelectPos) {
        RaisePosChanging(0, PosToPixel(fStartSelect, false, true));
    }
}

void TORBScaleSlider2::JumpCursor(int64_t X) {
    const int64_t pos = PositionInMainBand(X, MainRect, fStartView, fEndView);
    SelectionRange(pos, pos);
    SelectionNotify();
    RaisePosChanging(0, PosToPixel(fEndSelect, false, true));
}

void TORBScaleSlider2::RaisePosChanging(int64_t changeType, int64_t left) const {
    if (fOnPosChanging) fOnPosChanging(Sender(), changeType, left, MainRect.bottom);
}

// Move and drag.

void TORBScaleSlider2::ScaleMouseMove(int64_t X, int64_t Y, int64_t State, bool Main) {
    // With DownX = 100, x = 104 is still a click and x = 105 starts the drag. DragMode then stays
    // set even if the mouse comes back, until the next press in a band clears it.
    if (ButtonDown() && std::abs(DownX - X) > kDragThreshold) DragMode = static_cast<int>(MouseState);
    if (ButtonDown() && DragMode != 0) SetSelect(X, Y, State, Main);
    // State 0 means hovering, so the zone is looked up anew. During a press the zone grabbed at
    // the start is kept, even when the mouse has left it.
    const int64_t code = State != 0 ? MouseState : HitTest(X, Y, Main);
    switch (code) {
        case sshStartEdge:
            Skin::SetScreenCursor(*this, kCursorStartEdge);
            break;
        case sshEndEdge:
            Skin::SetScreenCursor(*this, kCursorEndEdge);
            break;
        case sshSelectPos:
            Skin::SetScreenCursor(*this, Skin::crHandPoint);
            break;
        case sshSelection: {
            const bool grabsArea = fStartSelect != fEndSelect && fMoveCursorMode == 0;
            Skin::SetScreenCursor(*this, grabsArea ? kCursorSelection : Skin::crHandPoint);
            break;
        }
        case sshMarker:
            // While a marker is dragged its cursor and hint stay as they are.
            if (!ButtonDown()) HoverMarker(Main);
            break;
        default:
            Skin::SetScreenCursor(*this, Skin::crDefault);
            break;
    }
}

void TORBScaleSlider2::HoverMarker(bool Main) {
    Skin::SetScreenCursor(*this, Skin::crHandPoint);
    if (fMarkers == nullptr || !fMarkers->ShowHint()) return;
    const int64_t x = PosToPixel(fMarkers->GetMarker(static_cast<int>(HitMarker)), Main, Main);
    const Platform::RECT rect = MarkerToolRect(x, Main ? MainRect : ZoomRect);
    // Nothing is set again while the mouse stays on the same marker and its rectangle has not
    // moved.
    if (fMarkers->ActivedMarker() == HitMarker && fMarkers->GetToolRect() == rect) return;
    fMarkers->SetToolRect(rect);
    fMarkers->SetActivedMarker(static_cast<int>(HitMarker));
}

// Start and end are compared before and after, so a drag of a marker or of the select position,
// which leaves both alone, sends no selection notice. The edge cases need fWantSelectArea; without
// it an edge drag changes nothing.
void TORBScaleSlider2::SetSelect(int64_t X, int64_t /*Y*/, int64_t State, bool Main) {
    if (DragMode == 0) return;
    const int64_t oldStart = fStartSelect;
    const int64_t oldEnd = fEndSelect;
    const int64_t p = PositionInMainBand(X, MainRect, fStartView, fEndView);
    switch (State) {
        case sshSelectPos:
        case sshSelection:
        case sshMarker:
            RecalcPos(X, Main);
            break;
        case sshStartEdge:
            if (fWantSelectArea) SetStartSelect(p);
            break;
        case sshEndEdge:
        // sshNone is a drag that began on an empty spot of the ruler: the start stays where
        // JumpCursor put it and the end follows the mouse.
        case sshNone:
            if (fWantSelectArea) SetEndSelect(p);
            break;
        default:
            break;
    }
    if (fStartSelect != oldStart || fEndSelect != oldEnd) SelectionNotify();
}

void TORBScaleSlider2::RecalcPos(int64_t X, bool Main) {
    // The distance from the press in positions. With DownPos 500, DownStartSelect 480 and the
    // mouse now at 530, d is 30 and the selection starts at 510, so the grabbed point stays under
    // the mouse.
    const int64_t d = PixelToPos(X, false, Main) - DownPos;
    if (HitMarker != -1 && fMarkers != nullptr) {
        MoveHitMarker(LimitToRange(HitMarkerFrame + d));
        return;
    }
    // In the main band, or with an empty selection, the selection moves as a whole. In the zoom
    // band a selection with a length stays put and the select position moves, held to the range if
    // the ends are in order.
    if (Main || fStartSelect == fEndSelect) {
        MoveSelection(DownStartSelect + d);
        RaisePosChanging(1, PosToPixel(fStartSelect, false, Main));
    } else {
        fSelectPos = DownSelectPos + d;
        if (fEndSelect > fStartSelect) fSelectPos = LimitToRange(fSelectPos);
        if (fOnSelectPosChanging) fOnSelectPosChanging(Sender());
    }
    // With one band the select position is tied to the lower end of the selection, whatever the
    // branches above gave it.
    if (!fMultiLine) fSelectPos = std::min(fStartSelect, fEndSelect);
    repaint();
}

// RecalcPos has checked that fMarkers and HitMarker are valid. A fixed marker stays where it is
// and its handler is not called.
void TORBScaleSlider2::MoveHitMarker(int64_t pos) {
    const int index = static_cast<int>(HitMarker);
    if (fMarkers->GetFixed(index)) return;
    // The handlers read frames; the low 32 bits are what they get.
    auto newValue = static_cast<int32_t>(pos);
    if (fOnMarkerPosChanging) fOnMarkerPosChanging(Sender(), index, newValue);
    // DragMarkerIndex keeps the index from the first step of the drag, while HitMarker takes the
    // one SetMarker returns. MouseUp hands both to its handler as old and new index.
    if (DragMarkerIndex == -1) DragMarkerIndex = index;
    HitMarker = fMarkers->SetMarker(index, pos);
}

// The length is kept and the start is held back. In a range of 0 to 1000 with length 200, a start
// of -50 becomes 0 and a start of 900 becomes 800. With reversed ends the start is the upper one:
// length -200 and start 150 would put the end at -50, so the start becomes 200.
void TORBScaleSlider2::MoveSelection(int64_t start) {
    if (fEndSelect > fStartSelect) {
        if (start < fMinPos) start = fMinPos;
        if (start + DownLength > fMaxPos) start = fMaxPos - DownLength;
    } else {
        if (start + DownLength < fMinPos) start = fMinPos - DownLength;
        if (start > fMaxPos) start = fMaxPos;
    }
    fStartSelect = start;
    fEndSelect = start + DownLength;
    if (DownLength == 0) fSelectPos = fStartSelect;
}

// Release.

void TORBScaleSlider2::ChangeSelect(int64_t /*X*/, int64_t /*Y*/, int32_t Mode) {
    // Mode is the DragMode of the finished press. A marker drag reports the marker change and no
    // position change; a plain click, with Mode 0, goes on to RaisePosChange below.
    if (Mode == sshMarker) {
        if (fMarkers != nullptr) MarkerChange();
        return;
    }
    if (Mode != sshSelectPos) {
        // The button still counts as down, so putting the ends in order raises nothing.
        if (fEndSelect < fStartSelect) {
            SelectionRange(fStartSelect, fEndSelect);
        } else {
            CallChangeFullLine();
        }
    }
    RaisePosChange();
}

// The control's handlers.

void TORBScaleSlider2::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (Button == Qt::LeftButton) {
        if ((focusPolicy() & Qt::TabFocus) != 0) setFocus(Qt::MouseFocusReason);
        // Set before the bands are tested, so a press outside both still has a state other than 0
        // and ScaleMouseMove does not take it for hovering.
        MouseState = 1;
        if (InRect(MainRect, X, Y)) {
            ScaleMouseDown(X, Y, true, 0);
        } else if (InRect(ZoomRect, X, Y)) {
            ScaleMouseDown(X, Y, false, 0);
        }
        update();
    }
    if (fOnMouseDown) fOnMouseDown(Sender(), Button, Shift, X, Y);
}

void TORBScaleSlider2::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    // In any other fMoveCursorMode neither dragging nor hovering is handled here, and just the
    // OnMouseMove handler is called.
    if (fMoveCursorMode == 0) {
        if (ButtonDown()) {
            // The band of the press is kept for the whole drag, so its scale goes on applying when
            // the mouse strays into the other band or off the ruler.
            ScaleMouseMove(X, Y, MouseState, DownInMain != 0);
        } else if (InRect(MainRect, X, Y)) {
            ScaleMouseMove(X, Y, 0, true);
        } else if (InRect(ZoomRect, X, Y)) {
            ScaleMouseMove(X, Y, 0, false);
        }
    }
    if (fOnMouseMove) fOnMouseMove(Sender(), Shift, X, Y);
}

void TORBScaleSlider2::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (Button == Qt::LeftButton) {
        // ChangeSelect has to run before MouseState is cleared, because it depends on the press
        // still being in progress.
        ChangeSelect(X, Y, DragMode);
        MouseState = 0;
        // DragMarkerIndex is 0 or more just when MoveHitMarker has moved a marker in this drag. A
        // marker grabbed at index 2 that SetMarker last placed at 3 is reported as 2, 3.
        if (fMarkers != nullptr && DragMarkerIndex >= 0 && fOnMarkerPosChange)
            fOnMarkerPosChange(Sender(), DragMarkerIndex, static_cast<int>(HitMarker));
        DragMarkerIndex = -1;
        update();
    }
    if (fOnMouseUp) fOnMouseUp(Sender(), Button, Shift, X, Y);
}

void TORBScaleSlider2::Click() {
    if (isEnabled() && fOnClick) fOnClick(Sender());
}

// A handler that sets Result takes the key: OnKeyDown is skipped here, and keyPressEvent then
// skips OnKeyPress too.
void TORBScaleSlider2::WMKeyDown(TMessage& Msg) {
    if (fOnWMChar) fOnWMChar(this, Msg);
    if (Msg.Result != 0) return;
    int key = Msg.Key;
    if (fOnKeyDown) fOnKeyDown(Sender(), key, Msg.Modifiers);
}

void TORBScaleSlider2::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TORBScaleSlider2::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseMove(event->modifiers(), at.x(), at.y());
}

void TORBScaleSlider2::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TORBScaleSlider2::mouseDoubleClickEvent(QMouseEvent* event) {
    // A left double click only raises OnDblClick; other buttons press again.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    if (isEnabled() && fOnDblClick) fOnDblClick(Sender());
}

void TORBScaleSlider2::keyPressEvent(QKeyEvent* event) {
    TMessage msg{event->key(), event->modifiers(), 0};
    WMKeyDown(msg);
    if (msg.Result != 0) return;
    const QString text = event->text();
    // Keys without text, such as the arrows, raise no OnKeyPress. If the text has several
    // characters, the first code point is passed.
    if (fOnKeyPress && !text.isEmpty()) {
        char32_t key = text.toUcs4().value(0);
        fOnKeyPress(Sender(), key);
    }
}

void TORBScaleSlider2::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    if (fOnKeyUp) fOnKeyUp(Sender(), key, event->modifiers());
}

void TORBScaleSlider2::focusInEvent(QFocusEvent* /*event*/) {
    // Focus entry is swallowed: OnEnter is never raised.
}

void TORBScaleSlider2::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (fOnExit) fOnExit(Sender());
}
