// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The steps of a drag on the container: the drop place of a dragged row, the
// group that takes a dragged line, a row's new height, and the place a
// dragged clip would land on.
#include <algorithm>

#include "timeline/LineContainer.h"
#include "timeline/RowKinds.h"

namespace {

// The drop place one shown row from i towards step (-1 up, +1 down); past
// either end, the end itself when the row there shows, else i.
int NextDropPlace(const TORBLineContainer2& container, int i, int step) {
    const int count = container.GetRowCount();
    for (int k = i + step; k >= 0 && k < count; k += step)
        if (container.ItemIsVisible(container.GetRow(k))) return k;
    const TORBBaseLine2* end = container.GetRow(step < 0 ? 0 : count - 1);
    if (!end->Visible()) return i;
    return step < 0 ? 0 : count;
}

// Shifts [start, end) onto the ruler's range, keeping its length, as the
// line keeps a frame there in pixels; a clip longer than the range stays at
// its start. Without the timeline positions are pixels, which the line
// bounds itself.
void KeepOnLine(const TORBTLGetParentParametr& hook, int64_t& start, int64_t& end) {
    if (!hook) return;
    const int64_t length = end - start;
    start = std::min(start, hook(ipScalePoint, RulerPoint::MaxPos) - length);
    start = std::max(start, hook(ipScalePoint, RulerPoint::MinPos));
    end = start + length;
}

}  // namespace

bool TORBLineContainer2::MoveLine(int /*x*/, int y) {
    const int i = std::min(DropIndex, GetRowCount() - 1);
    if (i < 0) return false;
    const Platform::RECT& rect = GetRow(i)->DrawRect();
    int place = DropIndex;
    if (y < rect.top)
        place = NextDropPlace(*this, i, -1);
    else if (y > rect.bottom)
        place = NextDropPlace(*this, i, 1);
    place = std::max(place, 0);
    if (place == DropIndex) return false;
    DropIndex = place;
    return true;
}

bool TORBLineContainer2::SelectGroupHeader(int globalIndex, int x, int y) {
    if (AsLine(PressedItem) == nullptr) return false;
    TORBLineGroup2* target = nullptr;
    TORBBaseLine2* row = GetRow(globalIndex);
    if (TORBLineGroup2* group = AsGroup(row)) {
        const int code = HitTest(x, y, globalIndex);
        if (code == TORBLineGroup2::kHitStrip || code == TORBLineGroup2::kHitButton) target = group;
    } else if (const TORBLine2* line = AsLine(row)) {
        target = line->Group;
    }
    if (target == TargetGroup) return false;
    if (TargetGroup != nullptr) TargetGroup->SelectHeader(false);
    TargetGroup = target;
    if (target != nullptr) target->SelectHeader(true);
    return true;
}

void TORBLineContainer2::ChangeSize(int /*x*/, int y) {
    TORBBaseLine2* row = PressedItem;
    if (row == nullptr) return;
    Platform::RECT rect = row->DrawRect();
    int32_t height = std::max(y - rect.top, row->MinHeight);
    RowResized = true;
    if (OnLineResizeing) {
        OnLineResizeing(Sender(), row, height);
        height = std::max(height, row->MinHeight);
    }
    const int32_t change = height - (rect.bottom - rect.top);
    rect.bottom = rect.top + height;
    row->SetDrawRect(rect, true);
    SetFixedHeight();
    if (row->GlobalIndex + 1 < GetRowCount()) ChangePosY(row->GlobalIndex + 1, GetRowCount() - 1, change);
    RedrawLines();
}

void TORBLineContainer2::SendOnMoveSelection() {
    TORBSelection2* selection = PressedSelection;
    TORBLine2* target = AsLine(GetRow(DropIndex));
    if (selection == nullptr || target == nullptr) return;
    const auto toPos = [this](int32_t pixel) {
        return AskParent(OnGetParentParametr, ipPixelToPos, int64_t{pixel} - HeadWidth);
    };
    const auto toPixel = [this](int64_t position) {
        return static_cast<int32_t>(AskParent(OnGetParentParametr, ipPosToPixel, position) + HeadWidth);
    };
    DropAccepted = true;
    // The clip goes as far as the pointer went: its edges taken from pixels
    // one by one would each round their own way. Straight onto another line
    // it keeps its place.
    const int64_t length = selection->EndPos() - selection->StartPos();
    DragStart =
        selection->StartPos() + toPos(LastDragX - GrabLeft) - toPos(selection->DrawRect().left + HeadWidth);
    DragEnd = DragStart + length;
    // The view bounds the clip, which keeps its length.
    const int64_t low = AskParent(OnGetParentParametr, ipScalePoint, RulerPoint::StartView);
    const int64_t high = OnGetParentParametr ? OnGetParentParametr(ipScalePoint, RulerPoint::EndView)
                                             : int64_t{width() - HeadWidth};
    if (DragStart < low || DragEnd > high) {
        DragStart = DragStart < low ? low : high - length;
        DragEnd = DragStart + length;
    }
    bool handlerChanged = false;
    if (!target->Enabled()) {
        DropAccepted = false;
    } else if (OnMoveSelDrag) {
        const int64_t start = DragStart;
        const int64_t end = DragEnd;
        OnMoveSelDrag(Sender(), selection, target, DragStart, DragEnd, DropAccepted);
        if (DropAccepted && DragStart != start) {
            selection->PendingStart = DragStart;
            handlerChanged = true;
        }
        if (DropAccepted && DragEnd != end) {
            selection->PendingEnd = DragEnd;
            handlerChanged = true;
        }
    }
    if (!DropAccepted) return;
    // The handler's range stands as given, only kept on the line; the
    // pixels follow so that the place checked is the place reported.
    KeepOnLine(OnGetParentParametr, DragStart, DragEnd);
    int32_t left = toPixel(DragStart);
    int32_t right = toPixel(DragEnd);
    const int32_t asked = left;
    Placement = CorrectSuperPos(left, right, target, selection);
    if (left != asked) {
        // Moved clear of another clip by whole pixels (without the timeline
        // also onto the line); it keeps its length all the same.
        const int64_t kept = DragEnd - DragStart;
        DragStart = toPos(left);
        DragEnd = DragStart + kept;
        left = toPixel(DragStart);
        right = toPixel(DragEnd);
    }
    const Platform::RECT& row = target->DrawRect();
    if (Placement != 0 || handlerChanged) {
        DragRect = {left, row.top + target->TopParagraph(), right, row.bottom - target->BottomParagraph()};
    } else {
        // Not placeable: the frame stays at the clip's own place.
        const Platform::RECT& own = selection->DrawRect();
        const auto* owner = dynamic_cast<const TORBBaseLine2*>(selection->OwnerItem);
        const Platform::RECT pressed = owner != nullptr ? owner->DrawRect() : row;
        DragRect = {own.left + HeadWidth, pressed.top + target->TopParagraph(), own.right + HeadWidth,
                    pressed.bottom - target->BottomParagraph()};
    }
}

int TORBLineContainer2::CorrectSuperPos(int32_t& left, int32_t& right, TORBBaseLine2* row,
                                        TORBSelection2* selection) {
    TORBLine2* line = AsLine(row);
    if (line == nullptr) return 0;
    if (selection != nullptr && selection->OwnerItem == line && Superposition == spInsertAndMove) {
        InsertIndex = line->GetInsertSelectionIndex(LastDragX, PressedSelection);
        return InsertIndex == selection->Index + 1 ? 0 : 4;
    }
    constexpr int16_t kWholeClip = 3;
    return line->CorrectSuperPos(left, right, kWholeClip, true, true, selection) ? 1 : 0;
}
