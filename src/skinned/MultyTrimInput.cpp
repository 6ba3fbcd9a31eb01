// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The bar's mouse: the press on a part, the drag steps, the release with its
// click jump and closing events, the hover cursors; the wheel, focus and keys.
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/KeyEvents.h"
#include "platform/skin/ScreenCursors.h"
#include "skinned/MultyTrim.h"

namespace {

// Both bounds are 64-bit, so clamps and comparisons against them are done before a value is
// narrowed.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// A range test, which depends on the four selection codes being consecutive with htSelStart first
// and htFadeOut last. It expects the code without its sign.
bool IsSelectionHandle(int32_t h) {
    return h >= htSelStart && h <= htFadeOut;
}

// The position of handle h of s.
int32_t HandleValue(const TNCTMTSelection& s, int32_t h) {
    // The default branch answers for htFadeOut and would also take any other code, so callers
    // check IsSelectionHandle first.
    switch (h) {
        case htSelStart:
            return s.Start();
        case htSelEnd:
            return s.End();
        case htFadeIn:
            return s.FadeIn();
        default:
            return s.FadeOut();
    }
}

// The screen cursor over the part of hit code h (unsigned).
int32_t HoverCursor(int32_t h, bool moveZoomArea, bool moveMarker) {
    // Zoom parts keep the default cursor when the mouse may not move them. A marker that may not
    // move still shows the pointing hand, because a click on it can jump to it.
    switch (h) {
        case htThumb:
            return TNCTMultyTrim::crMTHand;
        case htZoomArea:
            return moveZoomArea ? TNCTMultyTrim::crMTHand : Skin::crDefault;
        case htMarker:
            return moveMarker ? TNCTMultyTrim::crMTHand : Skin::crHandPoint;
        case htFixedMarker:
            return Skin::crHandPoint;
        case htSelStart:
            return TNCTMultyTrim::crMTMoveLB;
        case htSelEnd:
            return TNCTMultyTrim::crMTMoveRB;
        case htFadeIn:
            return TNCTMultyTrim::crMTMoveR;
        case htFadeOut:
            return TNCTMultyTrim::crMTMoveL;
        case htZoomStart:
            return moveZoomArea ? TNCTMultyTrim::crMTMoveLB : Skin::crDefault;
        case htZoomEnd:
            return moveZoomArea ? TNCTMultyTrim::crMTMoveRB : Skin::crDefault;
        default:
            return Skin::crDefault;
    }
}

void Raise(const TNCTMTNotifyEvent& event, QObject* sender) {
    if (event) event(sender);
}

}  // namespace

// Sets up the drag that MouseMove continues and MouseUp ends. fDragCode keeps the sign of the hit
// code, positive for the upper scale and negative for the lower, and DragValue later reads the
// scale from that sign.
void TNCTMultyTrim::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) {
    if (fMouseSupport) {
        const TNCTMTHit hit = HitTest(x, y);
        switch (std::abs(hit.Code)) {
            case htSelStart:
            case htSelEnd:
            case htFadeIn:
            case htFadeOut:
                fDragCode = hit.Code;
                fDragIndex = hit.Index;
                break;
            case htMarker:
                SelectMarker(hit.Index);
                // Also a marker that may not move: its click jumps to it.
                fDragCode = hit.Code;
                Skin::SetScreenCursor(*this, fMoveMarkerByMouse ? crMTCloseHand : Skin::crHandPoint);
                break;
            case htThumb:
                fDragCode = hit.Code;
                // The distance between pointer and thumb centre is kept, so the thumb does not
                // jump when grabbed. With the thumb at pixel 100 and a press at 103 the offset is
                // 3, and moving to 120 asks for pixel 117.
                fGrabOffset = x - ValueToPixel(fValue, hit.Code > 0, false, true);
                fThumbDragged = true;
                Skin::SetScreenCursor(*this, crMTCloseHand);
                Raise(OnStartDragButton, this);
                break;
            case htZoomArea:
                if (!fMoveZoomAreaByMouse) break;
                fDragCode = htZoomArea;
                fGrabOffset = x - fZoomArea.left;
                Skin::SetScreenCursor(*this, crMTCloseHand);
                break;
            case htZoomStart:
            case htZoomEnd:
                if (fMoveZoomAreaByMouse) fDragCode = hit.Code;
                break;
            case htFixedMarker:
                // Marks the press on a fixed marker; it never drags.
                if (hit.Code > 0) fDragCode = htFixedMarker;
                break;
            default:
                break;
        }
        if (fCanFocused) setFocus(Qt::MouseFocusReason);
    }
    // The handler runs with the drag already set up. fPressValue is taken after it, so a value the
    // handler sets does not count as changed by this press when MouseUp compares.
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    update();
    fPressValue = fValue;
}

void TNCTMultyTrim::MouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y) {
    // One below the minimum means no hover line. The 64-bit sum keeps this distinct even when
    // fMinValue is the smallest int.
    fHoverValue = int64_t{fMinValue} - 1;
    // A press on a fixed marker is treated as hovering, and Hover then drops that state once the
    // pointer leaves the marker.
    if (fDragCode != htNone && fDragCode != htFixedMarker) {
        DragStep(x);
    } else if (fMouseSupport) {
        Hover(x, y);
    }
    update();
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TNCTMultyTrim::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) {
    // The code is saved in h and the drag state cleared before any event is raised, so handlers
    // find no drag in progress. fMoved and fDragIndex have to last longer, as they are read below.
    const int32_t h = std::abs(fDragCode);
    fDragCode = htNone;
    fThumbDragged = false;
    fGrabOffset = 0;
    // Releasing the thumb closes with OnLastChange and never makes a click jump.
    if (h == htThumb && fMouseSupport) {
        Raise(OnLastChange, this);
    } else {
        // Only a press that moved nothing counts as a click. This must run before fDragIndex is
        // reset, because ClickValue uses it to find the selection.
        if (fMouseSupport && fJumpWhenClick && h != htZoomArea && !fMoved) SetValue(ClickValue(h, x, y));
        if (IsSelectionHandle(h)) {
            // Raised for any release of a selection handle, moved or not, while OnChangeMarker
            // below needs a real move.
            if (OnChangeSelection) OnChangeSelection(this, fDragIndex);
            fDragIndex = 0;
        }
        if (h == htMarker && fMarkerMoved) {
            fMarkerMoved = false;
            if (OnChangeMarker) OnChangeMarker(this, fSelectedMarker);
        }
    }
    fMoved = false;
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
    update();
    // Compared last, so changes by the drag, the click jump and the handlers above all count.
    if (fValue != fPressValue) Raise(OnEndChangingValue, this);
}

bool TNCTMultyTrim::MouseWheel(int delta) {
    // False tells wheelEvent to pass the turn on. A bar without the focus therefore leaves the
    // wheel to its parent.
    if (delta == 0 || !fCanFocused || !hasFocus()) return false;
    // Saturated, so that a step past the int range clamps like any other.
    SetValue(static_cast<int32_t>(std::clamp(int64_t{fValue} + (delta > 0 ? -1 : 1), kInt32Min, kInt32Max)));
    Raise(OnLastChange, this);
    return true;
}

void TNCTMultyTrim::mousePressEvent(QMouseEvent* event) {
    fHeldButton = event->button();
    const QPoint at = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TNCTMultyTrim::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseMove(event->modifiers(), at.x(), at.y());
}

void TNCTMultyTrim::mouseReleaseEvent(QMouseEvent* event) {
    // A popup menu already ended this press.
    if (fHeldButton == Qt::NoButton) return;
    // With a second button still down the press stays marked as held, so its own release is
    // handled too.
    if (event->buttons() == Qt::NoButton) fHeldButton = Qt::NoButton;
    const QPoint at = event->position().toPoint();
    MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TNCTMultyTrim::wheelEvent(QWheelEvent* event) {
    // Unused wheel turns go on to the parent.
    if (!MouseWheel(event->angleDelta().y())) SkinCustomControl::wheelEvent(event);
}

void TNCTMultyTrim::leaveEvent(QEvent* event) {
    SkinCustomControl::leaveEvent(event);
    // Without this the hover line would stay at the last handle after the pointer has left.
    fHoverValue = int64_t{fMinValue} - 1;
    Skin::SetScreenCursor(*this, Skin::crDefault);
    update();
}

void TNCTMultyTrim::focusInEvent(QFocusEvent* event) {
    SkinCustomControl::focusInEvent(event);
    update();
}

void TNCTMultyTrim::focusOutEvent(QFocusEvent* event) {
    SkinCustomControl::focusOutEvent(event);
    update();
}

void TNCTMultyTrim::contextMenuEvent(QContextMenuEvent* event) {
    if (fPopupMenu == nullptr) {
        SkinCustomControl::contextMenuEvent(event);
        return;
    }
    // The open menu takes the release of a press still held, which would
    // leave a drag running: the press ends here instead.
    if (fHeldButton != Qt::NoButton)
        MouseUp(std::exchange(fHeldButton, Qt::NoButton), event->modifiers(), event->pos().x(),
                event->pos().y());
    // By now any held press has been ended and fHeldButton cleared, so a release arriving later is
    // ignored by mouseReleaseEvent.
    fPopupMenu->popup(event->globalPos());
    event->accept();
}

void TNCTMultyTrim::keyPressEvent(QKeyEvent* event) {
    Platform::RaiseKeyDown(this, *event, OnKeyDown, OnKeyPress);
    SkinCustomControl::keyPressEvent(event);
}

void TNCTMultyTrim::keyReleaseEvent(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
    SkinCustomControl::keyReleaseEvent(event);
}

// Takes 64 bits because a pointer position less the grab offset can leave the int range; it is
// saturated before the conversion.
int32_t TNCTMultyTrim::DragValue(int64_t x) const {
    const bool upper = fDragCode > 0;
    const int32_t v =
        PixelToScaleValue(static_cast<int32_t>(std::clamp(x, kInt32Min, kInt32Max)), upper, true);
    // The upper scale allows the full range, the lower one just the visible view, so a drag on the
    // lower scale cannot leave it.
    return upper ? std::max(std::min(v, fMaxValue), fMinValue) : std::max(std::min(v, fEndView), fStartView);
}

void TNCTMultyTrim::DragStep(int32_t x) {
    const int32_t h = std::abs(fDragCode);
    if (IsSelectionHandle(h)) {
        // The selection is looked up again at each step, and if it has gone the step does nothing.
        if (const TNCTMTSelection* s = fSelections->GetSelection(fDragIndex)) DragHandle(h, *s, DragValue(x));
        return;
    }
    switch (h) {
        case htThumb:
            SetValue(DragValue(int64_t{x} - fGrabOffset));
            break;
        case htMarker:
            if (fMoveMarkerByMouse) DragMarker(DragValue(x));
            break;
        case htZoomStart:
        case htZoomEnd:
            if (fMoveZoomAreaByMouse) DragViewEdge(x);
            break;
        case htZoomArea:
            if (fMoveZoomAreaByMouse) DragZoomArea(x);
            break;
        default:
            break;
    }
}

void TNCTMultyTrim::DragHandle(int32_t h, const TNCTMTSelection& s, int64_t v) {
    // In 64 bits: a bound one past a range's end may lie outside the int range.
    const int64_t start = s.Start();
    const int64_t end = s.End();
    const int64_t fadeIn = s.FadeIn();
    const int64_t fadeOut = s.FadeOut();
    switch (h) {
        case htFadeIn:
            // The later limits win: first the previous selection's end, then the fade-out, then
            // the selection's start. With start 10 and fade-out 50, a pointer value of 70 gives 50
            // and one of 3 gives 10.
            v = std::max(std::min(std::max<int64_t>(v, PreviousEnd(fDragIndex)), fadeOut), start);
            if (v != fadeIn) StepSelection(scFadeIn, v, {start, end, v, fadeOut});
            break;
        case htFadeOut:
            v = std::min(std::max(std::min<int64_t>(v, NextStart(fDragIndex)), fadeIn), end);
            if (v != fadeOut) StepSelection(scFadeOut, v, {start, end, fadeIn, v});
            break;
        case htSelStart: {
            // Without fades the range keeps a length of at least 1: for 20 to 30 a value of 35
            // becomes 29. With fades the start may go up to the fade-out, and is limited further
            // below.
            v = std::min(std::max<int64_t>(v, PreviousEnd(fDragIndex)), s.UseFade ? fadeOut : end - 1);
            if (v == start) break;
            // The fade-in keeps its length.
            const int64_t d = fadeIn - start;
            // The moved fade-in must not pass the fade-out. With start 10, fade-in 20 and fade-out
            // 50, d is 10, so a value of 45 is held at 40 and the fade-in lands on 50.
            v = std::min(v, fadeOut - d);
            StepSelection(scStart, v, {v, end, v + d, fadeOut});
            break;
        }
        case htSelEnd: {
            v = std::max(std::min<int64_t>(v, NextStart(fDragIndex)), s.UseFade ? fadeIn : start + 1);
            if (v == end) break;
            // The fade-out keeps its length.
            const int64_t d = fadeOut - end;
            // Here d is zero or negative. With fade-in 20, fade-out 40 and end 50 it is -10, so a
            // value of 25 is raised to 30 and the fade-out lands on 20.
            v = std::max(v, fadeIn - d);
            StepSelection(scEnd, v, {start, v, fadeIn, v + d});
            break;
        }
        default:
            break;
    }
}

void TNCTMultyTrim::StepSelection(TORBTLSelChanging changeType, int64_t v, const Positions& to) {
    // Set before the step can be refused, so even a drag that the handler rejects throughout is
    // not taken for a click on release.
    fMoved = true;
    // Below the range nothing is offered; past the int range (a bound one
    // beyond a range at its end) nothing could be stored.
    if (v < fMinValue || v > kInt32Max) return;
    const auto start = static_cast<int32_t>(to.Start);
    const auto end = static_cast<int32_t>(to.End);
    const auto fadeIn = static_cast<int32_t>(to.FadeIn);
    const auto fadeOut = static_cast<int32_t>(to.FadeOut);
    bool accept = true;
    if (OnChangingSelection)
        OnChangingSelection(this, fDragIndex, changeType, start, end, fadeIn, fadeOut, accept);
    // The handler may have changed the list.
    TNCTMTSelection* s = fSelections->GetSelection(fDragIndex);
    // The pointer is fetched after the event, since one taken earlier could refer to a selection
    // the handler has removed.
    if (!accept || s == nullptr) return;
    switch (changeType) {
        case scStart:
            s->SetFadeIn(fadeIn);
            s->SetStart(start);
            break;
        case scEnd:
            s->SetFadeOut(fadeOut);
            s->SetEnd(end);
            break;
        case scFadeIn:
            s->SetFadeIn(fadeIn);
            break;
        case scFadeOut:
            s->SetFadeOut(fadeOut);
            break;
        default:
            break;
    }
    // The thumb follows the dragged edge, and just for steps that were accepted and stored.
    if (fMoveThumbIfMoveSelection) SetValue(static_cast<int32_t>(v));
}

void TNCTMultyTrim::DragMarker(int32_t v) {
    if (OnChangingMarker) OnChangingMarker(this, fSelectedMarker, v);
    // Looked up after the event for the same reason as in StepSelection; a marker that no longer
    // exists ends the step without marking a move.
    TNCTMTMarker* marker = fMarkers->GetMarker(fSelectedMarker);
    if (marker == nullptr) return;
    fMarkerMoved = true;
    marker->SetValue(v);
    if (fMoveThumbIfMoveMarker) SetValue(v);
    fMoved = true;
}

void TNCTMultyTrim::DragViewEdge(int32_t x) {
    const int32_t v = PixelToScaleValue(x, true, true);
    if (fDragCode == htZoomStart) {
        SetStartView(v);
    } else {
        SetEndView(v);
    }
    fMoved = true;
}

void TNCTMultyTrim::DragZoomArea(int32_t x) {
    // Pixels lead here and the values follow, so the area keeps its exact width. Grabbed at 130
    // with its left side at 100, the offset is 30, and moving to 140 puts the left side at 110.
    const int64_t left = int64_t{x} - fGrabOffset;
    const int64_t width = Platform::RectWidth(fZoomArea);
    if (left < fTrack.left || left + width > fTrack.right) {
        // Held at the track's edge, the area moves again as soon as the
        // pointer turns back.
        fGrabOffset = x - fZoomArea.left;
        return;
    }
    fZoomArea.left = static_cast<int32_t>(left);
    fZoomArea.right = static_cast<int32_t>(left + width);
    // The area is the view: the setters would lay it out again from values.
    fStartView = PixelToScaleValue(fZoomArea.left, true, true);
    fEndView = PixelToScaleValue(fZoomArea.right, true, true);
    // fMoved is not needed for this drag, because MouseUp excludes htZoomArea from the click jump
    // by its code.
    update();
}

int32_t TNCTMultyTrim::PreviousEnd(int index) const {
    // For the first selection this asks for index -1, and null means no neighbour, so the range's
    // minimum is the limit. Neighbours are taken by list order, so the limits make sense as long
    // as the list is ordered by position.
    const TNCTMTSelection* previous = fSelections->GetSelection(index - 1);
    return previous != nullptr ? previous->End() : fMinValue;
}

int32_t TNCTMultyTrim::NextStart(int index) const {
    const TNCTMTSelection* next = fSelections->GetSelection(index + 1);
    return next != nullptr ? next->Start() : fMaxValue;
}

void TNCTMultyTrim::Hover(int32_t x, int32_t y) {
    const TNCTMTHit hit = HitTest(x, y);
    const int32_t h = std::abs(hit.Code);
    // The fixed-marker state lasts while the pointer stays on one.
    fDragCode = h == htFixedMarker ? htFixedMarker : htNone;
    // The hover line takes the handle's exact value, not the pointer's, so it stays on the edge
    // across the handle's whole width.
    if (IsSelectionHandle(h)) fHoverValue = HandleValue(*fSelections->GetSelection(hit.Index), h);
    Skin::SetScreenCursor(*this, HoverCursor(h, fMoveZoomAreaByMouse, fMoveMarkerByMouse));
}

int32_t TNCTMultyTrim::ClickValue(int32_t h, int32_t x, int32_t y) const {
    // h is passed in because MouseUp has already cleared fDragCode, while fDragIndex still names
    // the pressed selection. A click on a handle jumps to that handle's exact value.
    const TNCTMTSelection* s = fSelections->GetSelection(fDragIndex);
    if (IsSelectionHandle(h) && s != nullptr) return HandleValue(*s, h);
    // A movable marker was selected by the press, so its value is known without another hit test.
    if (h == htMarker && fMoveMarkerByMouse) {
        const TNCTMTMarker* selected = fMarkers->GetMarker(fSelectedMarker);
        if (selected != nullptr) return selected->Value();
    }
    if (h == htMarker || h == htFixedMarker) {
        // The marker now under the pointer, if any.
        const TNCTMTHit hit = HitTest(x, y);
        const int32_t code = std::abs(hit.Code);
        if (code == htMarker || code == htFixedMarker) return fMarkers->GetMarker(hit.Index)->Value();
    }
    // Reached for a click on plain scale, on a zoom handle, or when the pressed marker is no
    // longer under the pointer; the value then comes from the pixel.
    return PixelToValue(x, y, true);
}
