// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The mouse on a line: which selection and zone a point hits, the edge
// drags the line runs itself, and what it hands on to the selections.
#include <algorithm>

#include "platform/skin/ScreenCursors.h"
#include "timeline/Line.h"

using Platform::POINT;
using Platform::RECT;

namespace {

// Right and bottom are outside, so two selections that touch do not both claim the shared pixel
// column.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Inner zones count as the body for the callers of FullHitTest.
int AsBody(int code) {
    return code == TORBLine2::kHitInner ? TORBLine2::kHitBody : code;
}

}  // namespace

// The order of the tests is the order of priority: envelope points and curve, edges, fades, body.
// The point is in the container's coordinates, while the selection counts x from the end of the
// header column and y from the top of the row, hence the shifts.
int TORBLine2::HitTest(POINT point, TORBDrawItem2* item) {
    if (point.x < HeadWidth) return kHitHeader;
    auto* selection = dynamic_cast<TORBSelection2*>(item);
    if (selection == nullptr) return kHitNone;
    const int inner = selection->HitTest({point.x - HeadWidth, point.y - DrawRect().top}, nullptr);
    if (inner == TORBEnvelope2::kHitPoint || inner == TORBEnvelope2::kHitCurve) return kHitInner;
    const RECT& rect = selection->DrawRect();
    const int32_t left = rect.left + HeadWidth;
    // With left at 100 this takes 95 to 102, mostly outside the selection. The end edge mirrors
    // it: with right at 200 it takes 198 to 205. On a very narrow selection, where both zones
    // overlap, the start edge wins.
    if (left - 6 < point.x && point.x < left + 3) return kHitStartEdge;
    const int32_t right = rect.right + HeadWidth;
    if (right - 3 < point.x && point.x < right + 6) return kHitEndEdge;
    if (inner == TORBSelection2::kHitFadeIn || inner == TORBSelection2::kHitFadeOut) return kHitInner;
    const RECT onLine{left, rect.top + DrawRect().top, right, rect.bottom + DrawRect().top};
    return Contains(onLine, point) ? kHitBody : kHitNone;
}

// Finds the selection under the point and its zone; index is -1 when there is none. A code above
// kHitBody ends the search at once, which relies on the edge and inner codes being greater than
// kHitBody.
int TORBLine2::FullHitTest(POINT point, int& index) {
    index = -1;
    int code = kHitNone;
    // On a selected line the selected selection's edges and zones come
    // first, and its body before other bodies.
    TORBSelection2* first = Selected() && fSelectedSelection != nullptr && fSelectedSelection->Visible()
                                ? fSelectedSelection
                                : nullptr;
    bool firstBody = false;
    if (first != nullptr) {
        code = HitTest(point, first);
        if (code > kHitBody) {
            index = first->Index;
            return AsBody(code);
        }
        // Only remembered for now: the edge or inner zone of another selection lying on this body
        // must still be reachable. The loop then passes over other bodies, and this one is
        // reported after it.
        firstBody = code == kHitBody;
    }
    for (size_t i = 0; i < fSelections.size(); ++i) {
        TORBSelection2* selection = fSelections[i].get();
        if (selection == first || !selection->Enabled() || !selection->Visible()) continue;
        code = HitTest(point, selection);
        if (code > kHitBody || (code == kHitBody && !firstBody)) {
            index = static_cast<int>(i);
            return AsBody(code);
        }
    }
    if (firstBody) {
        index = first->Index;
        return kHitBody;
    }
    return code;
}

// Fixes MouseSelectionIndex and MouseAction, which MouseMove and MouseUp then follow.
// CursorAccepted comes from the last Hover, so a press that the cursor hook refused starts no
// action.
int TORBLine2::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    if (!Visible()) return -1;
    int index = -1;
    const int code = FullHitTest({x, y}, index);
    TORBSelection2* selection = GetSelection(index);
    if (code == kHitBody && selection != nullptr) {
        MouseSelectionIndex = index;
        // The selection is asked first. A positive answer means that it runs the drag itself;
        // otherwise the press becomes a move or a right-button action of the line.
        const int answer = selection->MouseDown(button, modifiers, x - HeadWidth, y - DrawRect().top);
        if (!CursorAccepted)
            MouseAction = 0;
        else if (answer > 0)
            MouseAction = kActionSelection;
        else
            MouseAction = button == Qt::RightButton ? kActionRightButton : kActionMove;
    } else if ((code == kHitStartEdge || code == kHitEndEdge) && selection != nullptr && CursorAccepted) {
        MouseSelectionIndex = index;
        if (button == Qt::RightButton)
            MouseAction = kActionRightButton;
        else
            MouseAction = code == kHitStartEdge ? kActionStartEdge : kActionEndEdge;
        // Tells the selection that its edge is about to be changed from outside. MouseUp closes
        // this with EndExternChange.
        selection->BeginExternChange(MouseAction == kActionEndEdge);
    }
    if (code == kHitNone) return -1;
    // A disabled line still reports which selection was hit, but starts no drag.
    if (!Enabled()) MouseAction = 0;
    return index;
}

int TORBLine2::MouseMove(Qt::KeyboardModifiers modifiers, int x, int y,
                         const TORBTLTryChangeCursorEvent& tryChangeCursor) {
    if (!Visible() || !Enabled()) return -1;
    TORBSelection2* active = GetSelection(MouseSelectionIndex);
    switch (MouseAction) {
        case 0:
            break;
        case kActionMove:
            // The line moves nothing here; it reports the index and shows the default cursor. A
            // null selection means that the index no longer names one.
            if (active == nullptr) return -1;
            if (Parent() != nullptr) Skin::SetScreenCursor(*Parent(), Skin::crDefault);
            return MouseSelectionIndex;
        case kActionStartEdge:
        case kActionEndEdge:
            if (active == nullptr) return -1;
            DragEdge(active, x);
            return MouseSelectionIndex;
        case kActionSelection:
            if (active == nullptr) return -1;
            active->MouseMove(modifiers, x - HeadWidth, y - DrawRect().top, tryChangeCursor);
            return MouseSelectionIndex;
        // A right-button action lands here and is not tracked.
        default:
            return -1;
    }
    return Hover(modifiers, x, y, tryChangeCursor);
}

// Answers the index over an edge alone; over a body the selection handles the move and the answer
// is -1. The decision stays in CursorAccepted for the next press.
int TORBLine2::Hover(Qt::KeyboardModifiers modifiers, int x, int y,
                     const TORBTLTryChangeCursorEvent& tryChangeCursor) {
    int index = -1;
    const int code = FullHitTest({x, y}, index);
    TORBSelection2* selection = GetSelection(index);
    if (code == kHitBody && selection != nullptr) {
        // Only the selection's handles ask; its body takes the press.
        selection->CursorAccepted = true;
        selection->MouseMove(modifiers, x - HeadWidth, y - DrawRect().top, tryChangeCursor);
        CursorAccepted = selection->CursorAccepted;
        return -1;
    }
    if ((code == kHitStartEdge || code == kHitEndEdge) && selection != nullptr) {
        // Starts as true, so that an edge can be dragged when no hook is set.
        bool accept = true;
        if (tryChangeCursor)
            tryChangeCursor(EventSender, selection,
                            code == kHitStartEdge ? tccSelectionStart : tccSelectionEnd, accept);
        CursorAccepted = accept;
        if (accept && Parent() != nullptr) Skin::SetScreenCursor(*Parent(), kCursorEdge);
        return index;
    }
    if (Parent() != nullptr) Skin::SetScreenCursor(*Parent(), Skin::crDefault);
    return -1;
}

void TORBLine2::DragEdge(TORBSelection2* selection, int32_t x) {
    RECT rect = selection->DrawRect();
    const bool start = MouseAction == kActionStartEdge;
    if (start) {
        // CorrectSuperPos takes the dragged edge in the container's x and hands it back without
        // the header, stopped at a neighbour. The opposite edge is already free of the header.
        int32_t opposite = rect.right;
        CorrectSuperPos(x, opposite, 1, true, true, selection);
        rect.left = std::max(x, 0);
    } else {
        int32_t opposite = rect.left;
        CorrectSuperPos(x, opposite, 2, true, true, selection);
        rect.right = std::min(x, DrawWidth() - HeadWidth);
    }
    // The fades keep their room; the dragged edge gives way.
    const int32_t fades = selection->FadeInPixels() + selection->FadeOutPixels();
    const int32_t least = selection->FadeEnabled() && fades > 0 ? fades : 1;
    // With fades of 20 and 10 pixels and the right edge at 200, a start dragged to 185 leaves 15
    // and is put back to 170. Without fades at least one pixel remains.
    if (rect.right - rect.left < least) {
        if (start)
            rect.left = rect.right - least;
        else
            rect.right = rect.left + least;
    }
    selection->SetDrawRect(rect, true);
    if (selection->NeedRedraw) RedrawMe();
}

// Ends whatever MouseDown began and answers the index that was active, or -1. The action and index
// are cleared even when the selection is gone, so the next move hovers again.
int TORBLine2::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    if (!Visible()) return -1;
    const int active = MouseSelectionIndex;
    if (TORBSelection2* selection = GetSelection(active)) {
        if (MouseAction == kActionSelection) {
            selection->MouseUp(button, modifiers, x - HeadWidth, y - DrawRect().top);
        } else {
            if (selection->MouseAction == TORBSelection2::kActionExtern) selection->EndExternChange();
            if (MouseAction == kActionStartEdge || MouseAction == kActionEndEdge) {
                // DragEdge worked in pixels; the rect is now brought in line with the selection's
                // positions before the last redraw.
                selection->SnapDrawRectToPositions();
                selection->RedrawMe();
            }
        }
    }
    MouseSelectionIndex = -1;
    MouseAction = 0;
    return active;
}

bool TORBLine2::DblClick(POINT point) {
    const POINT onTrack{point.x - HeadWidth, point.y - DrawRect().top};
    for (const auto& selection : fSelections) {
        // The selection tests the point against the line's whole height.
        const RECT saved = selection->DrawRect();
        selection->SetDrawRect({saved.left, DrawRect().top, saved.right, DrawRect().bottom}, false);
        const bool hit = selection->DblClick(onTrack);
        // Put back before the result is looked at, so a hit does not leave the selection
        // stretched.
        selection->SetDrawRect(saved, true);
        if (hit) return true;
    }
    // Reached when no selection took the click. The line then handles it as its own, so the answer
    // is true either way.
    TORBDrawItem2::DblClick(point);
    return true;
}
