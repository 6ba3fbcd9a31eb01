// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The container's input: what a point hits, the hover cursors, the press,
// move and release of the mouse with the drags they start, the double click,
// the wheel, the context menu, the keys, and the platform's drag and drop.
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "platform/KeyEvents.h"
#include "platform/skin/ScreenCursors.h"
#include "timeline/LineContainer.h"
#include "timeline/Marker.h"
#include "timeline/RowKinds.h"

namespace {

// Hit codes of HitTest.
constexpr int kHitBorder = 0;
constexpr int kHitNothing = 1;
constexpr int kHitHeader = 2;
constexpr int kHitTrack = 3;
// HitTest passes a group's own codes through unchanged, and PressRow switches over them together
// with these. The values must stay distinct, because duplicate case labels don't compile.
constexpr int kHitGroupButton = 5;
constexpr int kHitBottom = 7;
constexpr int kHitHeadEdge = 8;

// The control's edge and the bottom strip of a row, in pixels.
constexpr int kBorder = 2;
// For a row whose bottom is 100, the strip takes in y from 97 to 99.
constexpr int kBottomStrip = 4;
// The header edge's zone reaches this far left and right of it.
constexpr int kHeadEdgeLeft = 8;
// With HeadWidth 120 the zone covers x from 113 to 123.
constexpr int kHeadEdgeRight = 4;

// Screen cursors over the zones and while dragging.
constexpr int32_t kCursorHeadWidth = 11;
constexpr int32_t kCursorRowHeight = 13;
constexpr int32_t kCursorCopy = 21;
constexpr int32_t kCursorMove = 29;

// MoveKind values.
constexpr int kMoveKindNone = 0;
constexpr int kMoveKindMove = 1;
constexpr int kMoveKindCopy = 2;

constexpr int kAutoScrollInterval = 50;
// A wheel notch (120 eighths of a degree) scrolls this many bar positions.
constexpr int kWheelNotch = 120;
constexpr int kWheelStep = 10;

// Right and bottom are excluded, so a pixel on the seam of two stacked rows belongs to the lower
// one only. SpansRow, used by GetObjectByCoordinate, counts both edges.
bool Inside(const Platform::RECT& rect, int x, int y) {
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

}  // namespace

// Hits.

int TORBLineContainer2::HitTest(int x, int y, int globalIndex) const {
    // The border is tested before the row, so its code comes back for any index, even one without
    // a row. The order below matters as well: the bottom strip wins over a group's own zones and
    // over the header edge.
    if (x < kBorder || y < kBorder || x > width() - kBorder || y > height() - kBorder) return kHitBorder;
    TORBBaseLine2* row = GetRow(globalIndex);
    if (!ItemIsVisible(row) || !Inside(row->DrawRect(), x, y)) return kHitNothing;
    if (ResizeLine && row->DrawRect().bottom - kBottomStrip < y) return kHitBottom;
    if (TORBLineGroup2* group = AsGroup(row)) return group->HitTest({x, y}, nullptr);
    const bool edgeShown = HeadStyle == lhtMouse || HeadStyle == lhtAll;
    if (edgeShown && HeadWidth - kHeadEdgeLeft < x && x < HeadWidth + kHeadEdgeRight) return kHitHeadEdge;
    return x < HeadWidth ? kHitHeader : kHitTrack;
}

QPoint TORBLineContainer2::InTimeline(int x, int y) const {
    // Adds the container's position in its parent, which gives the coordinates the event handlers
    // receive. The parameters hide the widget's x() and y(), hence this->.
    return {x + this->x(), y + this->y()};
}

bool TORBLineContainer2::VertBarShown() const {
    // isHidden asks about the bar's own state; isVisible would also be false while a parent isn't
    // on screen.
    return fVertScrollBar && !fVertScrollBar->isHidden();
}

bool TORBLineContainer2::CopyWanted(Qt::KeyboardModifiers shift) const {
    return CopySelectionByMouse && shift.testFlag(Qt::ControlModifier);
}

// Hover.

void TORBLineContainer2::Hover(Qt::KeyboardModifiers shift, int x, int y) {
    // The answer outlives this call: PressRow refuses a press on a header or a resize zone if the
    // last hover was refused. Each hover starts afresh from true.
    HoverAccepted = true;
    TORBDrawItem2* hovered = nullptr;
    int32_t cursor = Skin::crDefault;
    for (int g = 0; g < GetRowCount(); ++g) {
        TORBBaseLine2* row = GetRow(g);
        if (!ItemIsVisible(row)) continue;
        const int code = HitTest(x, y, g);
        // The first row that answers ends the search. On the border that is the first visible row,
        // whatever the height of the point.
        if (code == kHitNothing) continue;
        // The border starts nothing, as for a press.
        if (code != kHitBorder) hovered = row;
        if (code == kHitHeadEdge) {
            cursor = HoverCursor(row, tccHeadWidth, kCursorHeadWidth);
        } else if (code == kHitBottom) {
            cursor =
                HoverCursor(row, AsGroup(row) != nullptr ? tccGroupHeight : tccLineHeight, kCursorRowHeight);
        } else if (code == kHitTrack) {
            // Not null here, because HitTest returns the track code only after the group case has
            // been handled.
            TORBLine2* line = AsLine(row);
            // The line sets the cursor over its clips itself.
            const int index = line->MouseMove(shift, x, y, OnTryChangeCursor);
            if (TORBSelection2* selection = line->GetSelection(index)) hovered = selection;
            // Reads back the cursor the line has just set, as the SetScreenCursor call after the
            // loop would otherwise replace it with the default.
            cursor = Skin::ScreenCursorNumber(*this);
        }
        break;
    }
    if (hovered != nullptr && !hovered->Enabled()) cursor = Skin::crDefault;
    Skin::SetScreenCursor(*this, cursor);
    if (OnMouseMove) {
        const QPoint at = InTimeline(x, y);
        OnMouseMove(Sender(), shift, at.x(), at.y(), hovered);
    }
}

// The handler may clear HoverAccepted, which both decides the cursor here and blocks a later press
// on this zone.
int32_t TORBLineContainer2::HoverCursor(TORBBaseLine2* row, TORBTLTryChangeCursor zone, int32_t cursor) {
    if (OnTryChangeCursor) OnTryChangeCursor(Sender(), row, zone, HoverAccepted);
    // Refused, the cursor stays what it was.
    return HoverAccepted ? cursor : Skin::ScreenCursorNumber(*this);
}

// Press.

void TORBLineContainer2::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    if (fUpdateCount > 0) return;
    // Keeps MouseMove out while the press is being handled, for instance if a handler runs its own
    // event loop.
    InMouseDown = true;
    // MouseMove ignores a move to this same point, so a press without real movement can't begin a
    // drag.
    LastMouseX = x;
    LastMouseY = y;
    if (focusPolicy() & Qt::TabFocus) setFocus(Qt::MouseFocusReason);
    TORBDrawItem2* pressed = nullptr;
    for (int g = 0; g < GetRowCount(); ++g) {
        if (!ItemIsVisible(GetRow(g))) continue;
        const int code = HitTest(x, y, g);
        if (code == kHitNothing) continue;
        pressed = PressRow(button, shift, x, y, g, code);
        break;
    }
    // A press on a disabled item is still reported to OnMouseDown, but it leaves no state from
    // which a move could start a drag.
    if (pressed != nullptr && !pressed->Enabled()) MouseState = msIdle;
    // The timer starts with the press and not with the drag, so it runs before the first move. A
    // right press on a row has its own state and gets no timer.
    if (VertBarShown() && (MouseState == msSelectionPressed || MouseState == msRowPressed)) StartAutoScroll();
    // The group's button and the height strip act on the row without selecting it; a press on the
    // header edge does select it.
    if (pressed != nullptr && pressed->Enabled() && MouseState != msExpandButton && MouseState != msRowHeight)
        pressed->SetSelected(true);
    if (OnMouseDown) {
        const QPoint at = InTimeline(x, y);
        OnMouseDown(Sender(), button, shift, at.x(), at.y(), pressed);
    }
    update();
    InMouseDown = false;
}

TORBDrawItem2* TORBLineContainer2::PressRow(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                                            int globalIndex, int code) {
    TORBBaseLine2* row = GetRow(globalIndex);
    // A press on the border or a group's button keeps the earlier PressedItem.
    if (code != kHitBorder && code != kHitGroupButton) PressedItem = row;
    switch (code) {
        case kHitHeader:
        case TORBLineGroup2::kHitStrip:
        case TORBLineGroup2::kHitElsewhere:
            if (!HoverAccepted) return nullptr;
            // MouseMove has no case for msRowPressedRight, so dragging with the right button does
            // nothing.
            MouseState = button == Qt::RightButton ? msRowPressedRight : msRowPressed;
            DropIndex = globalIndex;
            return row;
        case kHitTrack:
            return PressTrack(button, shift, x, y, globalIndex);
        case kHitBottom:
        case kHitHeadEdge:
            if (!HoverAccepted) return nullptr;
            MouseState = code == kHitBottom ? msRowHeight : msHeadWidth;
            return row;
        case kHitGroupButton:
            MouseState = msExpandButton;
            // The group toggles on the press itself; the release has nothing left to do for this
            // state.
            if (row->Enabled()) CollapseExpand(globalIndex, !row->Expanded);
            return row;
        default:
            return nullptr;
    }
}

TORBDrawItem2* TORBLineContainer2::PressTrack(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                              int y, int globalIndex) {
    TORBLine2* line = AsLine(GetRow(globalIndex));
    // The line handles the press first, and its MouseAction decides who gets the moves that
    // follow: the container when a clip is to be moved, the line itself for other work.
    const int index = line->MouseDown(button, shift, x, y);
    TORBSelection2* selection = line->GetSelection(index);
    if (selection != nullptr && line->MouseAction == TORBLine2::kActionMove) {
        MouseState = msSelectionPressed;
        PressedSelection = selection;
        DropIndex = globalIndex;
        // Auto-scroll may step the clip before the drag starts.
        GrabSelection(x);
        return selection;
    }
    MouseState = msLineWork;
    PressedSelection = line->MouseAction != 0 ? selection : nullptr;
    // Clip rectangles are measured from the header's right edge: x 170 with HeadWidth 120 is track
    // pixel 50.
    const int u = x - HeadWidth;
    // If the clip the line reports doesn't span the point, the line is returned instead, and
    // MouseDown then selects the line and not the clip.
    const bool onSelection = PressedSelection != nullptr && PressedSelection->DrawRect().left <= u &&
                             u <= PressedSelection->DrawRect().right;
    return onSelection ? static_cast<TORBDrawItem2*>(PressedSelection) : line;
}

void TORBLineContainer2::StartAutoScroll() {
    // The timer is made on first use, belongs to the container and is reused for later presses.
    // MouseUp stops it.
    if (fAutoScroll == nullptr) {
        fAutoScroll = new QTimer(this);
        fAutoScroll->setInterval(kAutoScrollInterval);
        connect(fAutoScroll, &QTimer::timeout, this, [this] { OnTimer(); });
    }
    fAutoScroll->start();
}

// Move.

void TORBLineContainer2::MouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    // Repeated events at one position are dropped, so the steps below can count on a real change
    // of place.
    if (fUpdateCount > 0 || InMouseDown || (x == LastMouseX && y == LastMouseY)) return;
    LastMouseX = x;
    LastMouseY = y;
    switch (MouseState) {
        case msIdle:
            Hover(shift, x, y);
            break;
        case msRowHeight:
            ChangeSize(x, y);
            RefreshScrollBar();
            RedrawLines();
            break;
        // The first real move after a press on a row turns into a drag or a refusal; StartRowDrag
        // changes the state, so it is asked once per press.
        case msRowPressed:
            StartRowDrag(shift, x, y);
            break;
        case msRowDrag:
            RowDragStep(shift, x, y);
            break;
        case msSelectionPressed:
            if (PressedSelection != nullptr) StartSelectionDrag(shift, x, y);
            break;
        case msSelectionDrag:
            SelectionDragStep(x, y);
            break;
        case msHeadWidth:
            // The header begins at the container's left edge, so x is the wanted width as it
            // stands.
            SetLineHeadWidth(x);
            break;
        case msLineWork:
            if (TORBLine2* line = AsLine(PressedItem)) line->MouseMove(shift, x, y, OnTryChangeCursor);
            break;
        // A refused drag, a right press on a row and a press on a group's button all wait here for
        // the release.
        default:
            break;
    }
}

void TORBLineContainer2::StartRowDrag(Qt::KeyboardModifiers shift, int x, int y) {
    bool accept = true;
    const bool enabled = PressedItem != nullptr && PressedItem->Enabled();
    if (TORBLine2* line = AsLine(PressedItem)) {
        if (enabled && OnStartLineDrag) OnStartLineDrag(Sender(), line, accept);
    } else if (TORBLineGroup2* group = AsGroup(PressedItem)) {
        if (enabled && OnStartGroupDrag) OnStartGroupDrag(Sender(), group, accept);
    }
    // A disabled row is refused without asking the handlers. msRefused keeps further moves from
    // asking again, and it still lets the line hear of the release.
    if (!accept || !enabled) {
        MouseState = msRefused;
        return;
    }
    MoveKind = CopyWanted(shift) ? kMoveKindCopy : kMoveKindMove;
    MouseState = msRowDrag;
    // A place is accepted only once a step has offered it.
    DropAccepted = false;
    // Takes the first step at once, so the place under the pointer is offered without waiting for
    // another move.
    RowDragStep(shift, x, y);
}

void TORBLineContainer2::RowDragStep(Qt::KeyboardModifiers shift, int x, int y) {
    bool changed = MoveLine(x, y);
    Skin::SetScreenCursor(*this, CopyWanted(shift) ? kCursorCopy : kCursorMove);
    // DropIndex may equal the row count, meaning after the last row, so it is clamped to a real
    // row here. The call stands on its own and isn't joined to MoveLine by an or, which would skip
    // it once the place has changed.
    if (SelectGroupHeader(std::min(DropIndex, GetRowCount() - 1), x, y)) changed = true;
    if (!changed) return;
    // Each new place starts out accepted, so a handler's refusal holds only until the next change.
    DropAccepted = true;
    ReportRowStep();
    RedrawLines();
}

void TORBLineContainer2::ReportRowStep() {
    const int n = std::min(DropIndex, GetRowCount());
    if (TORBLineGroup2* group = AsGroup(PressedItem)) {
        if (OnMoveGroupDrag) OnMoveGroupDrag(Sender(), group, GlobalIndexToGroupIndex(n), n, DropAccepted);
    } else if (TORBLine2* line = AsLine(PressedItem)) {
        // Stays -1 without a target group. For a target group at row 4 and a drop at 6 the place
        // is 6 - 4 - 1 = 1; a drop at 4, the group's own row, gives 0.
        int indexInGroup = -1;
        if (TargetGroup != nullptr)
            indexInGroup = TargetGroup->GlobalIndex < n ? n - TargetGroup->GlobalIndex - 1
                                                        : n - TargetGroup->GlobalIndex;
        if (OnMoveLineDrag)
            OnMoveLineDrag(Sender(), line, TargetGroup, GlobalIndexToLineIndex(n), indexInGroup, n,
                           DropAccepted);
    }
}

void TORBLineContainer2::StartSelectionDrag(Qt::KeyboardModifiers shift, int x, int y) {
    bool accept = true;
    if (OnStartSelDrag) OnStartSelDrag(Sender(), AsLine(GetRow(DropIndex)), PressedSelection, accept);
    if (!accept) {
        MouseState = msRefused;
        return;
    }
    // Measured again because the auto-scroll may have moved the clip since PressTrack measured it.
    GrabSelection(x);
    MoveKind = CopyWanted(shift) ? kMoveKindCopy : kMoveKindMove;
    MouseState = msSelectionDrag;
    DropAccepted = false;
    Skin::SetScreenCursor(*this, MoveKind == kMoveKindCopy ? kCursorCopy : kCursorMove);
    SelectionDragStep(x, y);
}

// Needs PressedSelection. It turns the clip's rectangle from the line's space into the
// container's: with HeadWidth 120, a clip at 50..90 lies at 170..210. Grabbed at x 180, GrabLeft
// is 10 and GrabRight is -30. The clip's start and end are kept from before the drag.
void TORBLineContainer2::GrabSelection(int x) {
    const Platform::RECT& rect = PressedSelection->DrawRect();
    const auto* owner = dynamic_cast<const TORBBaseLine2*>(PressedSelection->OwnerItem);
    const int32_t top = owner != nullptr ? owner->DrawRect().top : 0;
    DragRect = {rect.left + HeadWidth, rect.top + top, rect.right + HeadWidth, rect.bottom + top};
    GrabLeft = x - DragRect.left;
    GrabRight = x - DragRect.right;
    DragStart = PressedSelection->StartPos();
    DragEnd = PressedSelection->EndPos();
    LastDragX = x;
}

void TORBLineContainer2::SelectionDragStep(int x, int y) {
    const bool moved = MoveLine(x, y);
    // A clip also moves along its own line, so a changed x counts even when MoveLine reports no
    // new row.
    const bool changed = moved || x != LastDragX;
    LastDragX = x;
    DropIndex = std::min(DropIndex, GetRowCount() - 1);
    if (!changed) return;
    // Over a group's row there is no line to offer the clip to: no handler is called, and
    // DropAccepted keeps its last value.
    if (AsLine(GetRow(DropIndex)) != nullptr) {
        DropAccepted = true;
        SendOnMoveSelection();
    }
    RedrawLines();
}

// Auto-scroll.

void TORBLineContainer2::OnTimer() {
    // A refused drag only waits for the release.
    if (MouseState == msIdle || MouseState == msRefused || !fVertScrollBar) return;
    const QPoint mouse = MousePosition ? MousePosition() : QPoint();
    // The fixed area counts as above the scrolled rows: if it ends at 50, a pointer at y 30
    // scrolls up. Downward scrolling needs the pointer below the container.
    const TORBBaseLine2* lastFixed = FixedCount > 0 ? GetRow(FixedCount - 1) : nullptr;
    const int32_t top = lastFixed != nullptr ? lastFixed->DrawRect().bottom : 0;
    int step = 0;
    if (mouse.y() < top)
        step = -fVertScrollBar->singleStep();
    else if (mouse.y() > height())
        step = fVertScrollBar->singleStep();
    if (step == 0) return;
    SetScrollPosition(int64_t{fVertScrollBar->value()} + step);
    // The pointer may be at rest, but the rows have moved beneath it, so the drop place is worked
    // out anew after the step.
    if (!MoveLine(mouse.x(), mouse.y())) return;
    DropAccepted = true;
    const bool selectionState = MouseState == msSelectionPressed || MouseState == msSelectionDrag;
    if (selectionState && PressedSelection != nullptr)
        SelectionStepAfterScroll();
    else
        ReportRowStep();
    update();
}

void TORBLineContainer2::SelectionStepAfterScroll() {
    DropIndex = std::min(DropIndex, GetRowCount() - 1);
    if (TORBLine2* line = AsLine(GetRow(DropIndex))) {
        // A disabled line can't take the clip, and its handler isn't asked.
        DropAccepted = line->Enabled();
        if (DropAccepted) SendOnMoveSelection();
    }
}

// Release.

void TORBLineContainer2::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    if (fUpdateCount > 0) return;
    // No point in the container equals -1, -1, so the next move there is handled even if it comes
    // at the spot of the release.
    LastMouseX = -1;
    LastMouseY = -1;
    if (fAutoScroll != nullptr) fAutoScroll->stop();
    // The drop is carried out before OnMouseUp, so the handler, and the lookup of the item under
    // the pointer, see the rows as the drop left them.
    ReleaseDrag(button, shift, x, y);
    if (OnMouseUp) {
        const QPoint at = InTimeline(x, y);
        OnMouseUp(Sender(), button, shift, at.x(), at.y(), GetObjectByCoordinate(x, y));
    }
    // A new row height is reported once, on the release, and not for each step of the drag.
    if (RowResized) {
        if (OnLineResize && PressedItem != nullptr)
            OnLineResize(Sender(), PressedItem, PressedItem->DrawHeight());
        RowResized = false;
    }
    // Cleared only now because ReleaseDrag and the resize report still depend on the state of the
    // press.
    PressedSelection = nullptr;
    if (TargetGroup != nullptr) TargetGroup->SelectHeader(false);
    TargetGroup = nullptr;
    MoveKind = kMoveKindNone;
    MouseState = msIdle;
    fEditMarks->Clear();
    RedrawLines();
}

void TORBLineContainer2::ReleaseDrag(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    TORBLine2* pressedLine = AsLine(PressedItem);
    switch (MouseState) {
        case msRowDrag:
            // False when the last place was refused or no step has offered one; the row then stays
            // where it is.
            if (!DropAccepted) return;
            // The highlight goes before the move, while TargetGroup still points to the group that
            // shows it.
            if (TargetGroup != nullptr) TargetGroup->SelectHeader(false);
            MoveElement();
            TargetGroup = nullptr;
            Skin::SetScreenCursor(*this, Skin::crDefault);
            return;
        case msSelectionDrag:
            // The line hears of the release even when the drop is refused,
            // so that it does not keep its clip pressed.
            if (pressedLine != nullptr) pressedLine->MouseUp(button, shift, x, y);
            if (PressedSelection == nullptr || !DropAccepted) return;
            MoveSelection();
            Skin::SetScreenCursor(*this, Skin::crDefault);
            return;
        case msSelectionPressed:
        case msLineWork:
        // The pressed row may be a line that has already taken the press, so it gets the release
        // even though the container refused the drag.
        case msRefused:
            if (pressedLine != nullptr) pressedLine->MouseUp(button, shift, x, y);
            return;
        default:
            return;
    }
}

// Double click, wheel, menu.

void TORBLineContainer2::WMDBLClick(int x, int y) {
    if (fUpdateCount > 0) return;
    TORBBaseLine2* clicked = nullptr;
    int code = kHitNothing;
    // Stops at the first row with a real hit. Otherwise code ends as border or nothing and clicked
    // stays null, which OnDblClick receives as such.
    for (int g = 0; g < GetRowCount() && clicked == nullptr; ++g) {
        if (!ItemIsVisible(GetRow(g))) continue;
        code = HitTest(x, y, g);
        if (code != kHitBorder && code != kHitNothing) clicked = GetRow(g);
    }
    // Qt sends the double click in place of the second press, so MouseDown doesn't run for it, and
    // the release that follows finds an idle state.
    MouseState = msIdle;
    if (code == kHitTrack) {
        // The line deals with double clicks on its track itself; OnDblClick isn't raised for them.
        AsLine(clicked)->DblClick({x, y});
        return;
    }
    if (code == kHitGroupButton) return;
    if (clicked != nullptr) clicked->SetSelected(true);
    if (OnDblClick) OnDblClick(Sender(), clicked, code == kHitHeader ? 1 : 0);
}

void TORBLineContainer2::MouseWheelHandler(int delta) {
    if (!VertBarShown()) return;
    // Turning the wheel away from the user gives a positive delta and moves towards the top: 240
    // lowers the position by 20, -240 raises it by 20.
    SetScrollPosition(int64_t{fVertScrollBar->value()} - (delta / kWheelNotch) * kWheelStep);
}

void TORBLineContainer2::WMContextMenu(Platform::POINT point) {
    // The pair -1, -1 marks a menu opened from the keyboard. It must reach the handler untouched,
    // so it isn't converted to the timeline's coordinates.
    const bool fromKeyboard = point.x == -1 && point.y == -1;
    if (!fromKeyboard) {
        const QPoint at = InTimeline(point.x, point.y);
        point = {at.x(), at.y()};
    }
    if (OnContextPopup) OnContextPopup(this, point);
}

// The platform's drag and drop: the timeline's handlers decide.

void TORBLineContainer2::DragOver(QObject* source, int x, int y, TDragState state, bool& accept) {
    // Without a handler accept keeps the caller's value, so the caller has to preset it.
    if (!OnDragOver) return;
    const QPoint at = InTimeline(x, y);
    OnDragOver(Sender(), source, at.x(), at.y(), state, accept);
}

void TORBLineContainer2::DragDrop(QObject* source, int x, int y) {
    if (!OnDragDrop) return;
    const QPoint at = InTimeline(x, y);
    OnDragDrop(Sender(), source, at.x(), at.y());
}

void TORBLineContainer2::DoEndDrag(QObject* target, int x, int y) {
    if (!OnEndDrag) return;
    const QPoint at = InTimeline(x, y);
    OnEndDrag(Sender(), target, at.x(), at.y());
}

// Qt events. The widget holds Qt's implicit grab from press to release.

void TORBLineContainer2::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TORBLineContainer2::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseMove(event->modifiers(), at.x(), at.y());
}

void TORBLineContainer2::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TORBLineContainer2::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double clicks of the other buttons are dropped.
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    WMDBLClick(at.x(), at.y());
}

void TORBLineContainer2::wheelEvent(QWheelEvent* event) {
    MouseWheelHandler(event->angleDelta().y());
    // Accepted even when the bar is hidden and nothing scrolls, so the wheel doesn't go on to the
    // parent widget.
    event->accept();
}

void TORBLineContainer2::contextMenuEvent(QContextMenuEvent* event) {
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    WMContextMenu(fromKeyboard ? Platform::POINT{-1, -1}
                               : Platform::POINT{event->pos().x(), event->pos().y()});
    event->accept();
}

namespace {

// A Qt drag over the container: accepted only when a handler says so.
void OfferDrag(TORBLineContainer2& container, QDropEvent* event, TDragState state) {
    // With a handler the answer starts as yes, and the handler clears it to refuse; without one
    // the drag is turned down. Enter and move events both derive from QDropEvent, so one function
    // serves them.
    bool accept = static_cast<bool>(container.OnDragOver);
    const QPoint at = event->position().toPoint();
    container.DragOver(event->source(), at.x(), at.y(), state, accept);
    event->setAccepted(accept);
}

}  // namespace

void TORBLineContainer2::dragEnterEvent(QDragEnterEvent* event) {
    OfferDrag(*this, event, dsDragEnter);
}

void TORBLineContainer2::dragMoveEvent(QDragMoveEvent* event) {
    OfferDrag(*this, event, dsDragMove);
}

void TORBLineContainer2::dragLeaveEvent(QDragLeaveEvent* event) {
    bool accept = static_cast<bool>(OnDragOver);
    // A leave event carries neither position nor source, so the point is taken from the screen
    // cursor and the source is null.
    const QPoint at = mapFromGlobal(QCursor::pos());
    DragOver(nullptr, at.x(), at.y(), dsDragLeave, accept);
    event->setAccepted(accept);
}

void TORBLineContainer2::dropEvent(QDropEvent* event) {
    const QPoint at = event->position().toPoint();
    DragDrop(event->source(), at.x(), at.y());
    event->acceptProposedAction();
}

void TORBLineContainer2::keyPressEvent(QKeyEvent* event) {
    // The handlers run before the base class, which gets the event whatever they did.
    Platform::RaiseKeyDown(this, *event, OnKeyDown, OnKeyPress);
    SkinCustomControl::keyPressEvent(event);
}

void TORBLineContainer2::keyReleaseEvent(QKeyEvent* event) {
    // A copy: if a handler changes it, the event passed to the base class still holds the original
    // key.
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
    SkinCustomControl::keyReleaseEvent(event);
}
