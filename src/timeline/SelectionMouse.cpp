// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The mouse on a selection: its zones, the fade and envelope drags, and the
// cursor over each zone.
#include "platform/skin/ScreenCursors.h"
#include "timeline/Selection.h"

using Platform::POINT;
using Platform::RECT;

namespace {

// The right and bottom edges are outside: a rectangle from 10 to 20 holds 10 to 19. An empty
// rectangle therefore holds no point.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

// Zones are tried from the smallest target to the largest: envelopes in list order, then the fade
// handles, then the body. An envelope point lying over a fade handle therefore wins the click.
int TORBSelection2::HitTest(POINT point, TORBDrawItem2* /*item*/) {
    if (!Visible() || !Contains(LastDrawRect(), point)) return kHitNone;
    for (int i = 0; i < GetEnvelopeCount(); ++i) {
        const int hit = fEnvelopes[static_cast<size_t>(i)]->HitTest(point);
        if (hit == TORBEnvelope2::kHitPoint || hit == TORBEnvelope2::kHitCurve) {
            // Written only on a hit, so the index is meaningful only right after HitTest answered
            // an envelope zone; a miss leaves the previous one standing.
            fHitEnvelopeIndex = i;
            return hit;
        }
    }
    if (fFadeEnabled) {
        const int32_t fadeInLine = DrawRect().left + fFadeInPixels;
        // Both ends count: with left 100 and a fade-in of 30 pixels the handle covers x 130 to
        // 135. Where the two handles overlap on a short clip, this test comes first and fade-in
        // wins.
        if (point.x >= fadeInLine && point.x <= fadeInLine + kFadeHandleWidth) return kHitFadeIn;
        const int32_t fadeOutLine = DrawRect().right - fFadeOutPixels;
        if (point.x >= fadeOutLine - kFadeHandleWidth && point.x <= fadeOutLine) return kHitFadeOut;
    }
    return kHitBody;
}

int TORBSelection2::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    if (!Enabled()) {
        MouseAction = 0;
        return MouseAction;
    }
    if (button == Qt::RightButton) {
        MouseAction = kActionRightButton;
        return MouseAction;
    }
    // Turns a zone into an action by subtraction: kHitFadeIn gives 2001 - 2000 = 1, the body gives
    // 0, which is also the idle state, and a miss gives 1000 - 2000 = -1000, which matches no
    // drag.
    MouseAction = HitTest({x, y}, nullptr) - kHitBody;
    // Pressing another envelope makes it the active one before any drag starts. Index and pointer
    // change together and must keep naming the same envelope.
    if (MouseAction >= kActionPoint && GetEnvelope(fHitEnvelopeIndex) != fActiveEnvelope) {
        if (fActiveEnvelope != nullptr) fActiveEnvelope->SetSelected(false);
        fActiveEnvelopeIndex = fHitEnvelopeIndex;
        fActiveEnvelope = GetEnvelope(fHitEnvelopeIndex);
        fActiveEnvelope->SetSelected(true);
    }
    // CursorAccepted holds the answer ChangeCursor got while hovering. A refusal stops the drag
    // here, but the switch of the active envelope above has already happened.
    if (!CursorAccepted) {
        MouseAction = 0;
        return MouseAction;
    }
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (MouseAction == kActionCurve && fActiveEnvelope != nullptr) {
        const TORBTLEnvelopeType type = fActiveEnvelope->Type();
        if (!ctrl) {
            fActiveEnvelope->StartMoveLine(x, y);
        } else if (type != etConstant && type != etLine) {
            // The new point is then dragged as any point.
            MouseAction = kActionPoint;
            fActiveEnvelope->InternalAddPointByCoordinate(x, y);
        }
    } else if (MouseAction == kActionFadeIn || MouseAction == kActionFadeOut) {
        // Announces the start of a fade drag with the current values; MouseUp sends the matching
        // scEndChange.
        SendSelectionChanging(scBeginChange, fStartPos, fEndPos, fFadeInLen, fFadeOutLen, 1);
    }
    return MouseAction;
}

int TORBSelection2::MouseMove(Qt::KeyboardModifiers /*modifiers*/, int x, int y,
                              const TORBTLTryChangeCursorEvent& tryChangeCursor) {
    switch (MouseAction) {
        // Also the state after a press on the body, so hovering goes on as if no button were down.
        case 0:
            ChangeCursor(HitTest({x, y}, nullptr), tryChangeCursor);
            return 0;
        case kActionFadeIn:
            // The fade is the distance from the clip's own edge: with left 100 and x 130 it is 30
            // pixels. It goes negative when the mouse leaves the clip on that side, which is why
            // the clamping pixel setter is used.
            SetFadeInFromScr(x - DrawRect().left);
            return 0;
        case kActionFadeOut:
            SetFadeOutFromScr(DrawRect().right - x);
            return 0;
        case kActionPoint:
            if (fActiveEnvelope == nullptr) break;
            // A point dragged out of the clip is gone, and so is the drag.
            if (fActiveEnvelope->SetPointValueByCoordinate(fActiveEnvelope->HitIndex(), x, y) < 0)
                MouseAction = 0;
            return 0;
        case kActionCurve:
            if (fActiveEnvelope == nullptr) break;
            // A constant envelope is held by its points 0 and 1. Both get the same y, at the left
            // and right edges, so the line stays level while it moves.
            if (fActiveEnvelope->Type() == etConstant) {
                fActiveEnvelope->SetPointValueByCoordinate(0, DrawRect().left, y);
                fActiveEnvelope->SetPointValueByCoordinate(1, DrawRect().right, y);
            } else {
                fActiveEnvelope->MoveLine(x, y);
            }
            return 0;
        default:
            break;
    }
    // Reached by the right button, an external action, a press that missed, and an envelope drag
    // with no active envelope.
    SetParentCursor(Skin::crDefault);
    return 0;
}

void TORBSelection2::ChangeCursor(int hit, const TORBTLTryChangeCursorEvent& tryChangeCursor) {
    TORBTLTryChangeCursor zone = tccFadeIn;
    int32_t cursor = kCursorFadeIn;
    switch (hit) {
        case kHitFadeIn:
            break;
        case kHitFadeOut:
            zone = tccFadeOut;
            cursor = kCursorFadeOut;
            break;
        case TORBEnvelope2::kHitPoint:
            zone = tccEnvelopePoint;
            cursor = kCursorEnvelopePoint;
            break;
        case TORBEnvelope2::kHitCurve:
            zone = tccEnvelopeLine;
            cursor = Skin::crHandPoint;
            break;
        default:
            SetParentCursor(Skin::crDefault);
            return;
    }
    // Without a handler to ask, the zone's cursor is wanted.
    bool accept = true;
    if (tryChangeCursor) tryChangeCursor(EventSender, this, zone, accept);
    // Kept beyond this hover, because MouseDown and DblClick read it later. If the handler refuses
    // over the fade-in handle, the cursor stays as it is and a press there answers 0.
    CursorAccepted = accept;
    if (accept) SetParentCursor(cursor);
}

void TORBSelection2::SetParentCursor(int32_t number) {
    if (Parent() != nullptr) Skin::SetScreenCursor(*Parent(), number);
}

int TORBSelection2::MouseUp(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*modifiers*/, int /*x*/,
                            int /*y*/) {
    if (MouseAction == kActionFadeIn || MouseAction == kActionFadeOut)
        SendSelectionChanging(scEndChange, fStartPos, fEndPos, fFadeInLen, fFadeOutLen, 1);
    // Runs after every release, not just after fade drags. MouseAction is cleared last, so both
    // calls still run under the finished operation.
    ReportChange();
    MouseAction = 0;
    return 0;
}

bool TORBSelection2::DblClick(POINT point) {
    // Drops any operation an earlier press began, so later moves only hover.
    MouseAction = 0;
    const int32_t lineTop = OwnerItem != nullptr ? OwnerItem->DrawRect().top : 0;
    if (!Contains(DrawRect(), {point.x, point.y + lineTop})) return false;
    // A double-click on a curve belongs to the envelope: OnDblClick is not raised for it, even
    // when the refused cursor keeps a point from being added.
    if (HitTest(point, nullptr) == TORBEnvelope2::kHitCurve) {
        if (CursorAccepted && fActiveEnvelope != nullptr)
            fActiveEnvelope->InternalAddPointByCoordinate(point.x, point.y);
    } else if (OnDblClick) {
        OnDblClick(EventSender, this, 0);
    }
    return true;
}
