// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The drops that end a drag on the container: a row to its new place, a
// clip to its new place or line, moved or copied.
#include <algorithm>

#include "timeline/LineContainer.h"
#include "timeline/LineGroup.h"
#include "timeline/RowKinds.h"

using Platform::RECT;

namespace {

// The drag frame in the track coordinates of line, where the line keeps
// its selections' rectangles.
RECT InTrack(const RECT& frame, const TORBLine2& line, int32_t headWidth) {
    const int32_t top = line.DrawRect().top;
    return {frame.left - headWidth, frame.top - top, frame.right - headWidth, frame.bottom - top};
}

bool StrictlyInside(int32_t x, const RECT& rect) {
    return rect.left < x && x < rect.right;
}

// Whether a copy dropped at frame on its source's own line lies over the
// source.
bool OverSource(const RECT& frame, const RECT& source) {
    return frame == source || StrictlyInside(frame.left, source) || StrictlyInside(frame.right, source);
}

}  // namespace

// Selections.

void TORBLineContainer2::MoveSelection() {
    if (Placement == 0 || PressedSelection == nullptr || fRows.empty()) return;
    DropIndex = std::min(DropIndex, GetRowCount() - 1);
    TORBLine2* target = AsLine(GetRow(DropIndex));
    auto* source = dynamic_cast<TORBLine2*>(PressedSelection->OwnerItem);
    if (target == nullptr || source == nullptr) return;
    if (DragRect.top != target->DrawRect().top + target->TopParagraph()) return;
    TORBSelection2* selection = PressedSelection;
    const bool same = source == target;
    const RECT dropped = InTrack(DragRect, *target, HeadWidth);
    // By positions: a handler's range may differ from the clip's within a
    // pixel.
    if (same && DragStart == selection->StartPos() && DragEnd == selection->EndPos()) return;
    if (MoveKind == 2) {
        if (same && OverSource(dropped, selection->DrawRect())) return;
        RaiseMoveItem(same ? imtBeforeSelectionInLine : imtBeforeSelectionToLine, source, selection);
        selection->SetSelected(false);
        selection = DuplicateSelection(target, selection);
        // A kind that cannot be copied leaves the lines as they were.
        if (selection == nullptr) return;
        selection->SetSelected(true);
    } else if (!same) {
        RaiseMoveItem(imtBeforeSelectionToLine, source, selection);
        MoveSelection(selection, target, target->GetSelectionCount());
    }
    if (Placement == 4)
        target->SeparateContinualSelection(InsertIndex, selection, LastDragX - GrabLeft,
                                           LastDragX - GrabRight);
    else if (Placement == 1)
        selection->SetViewRect(DragStart, DragEnd, true);
    Placement = 0;
    target->SetSelectedSelection(selection);
    if (!same) target->SetSelected(true);
    source->IndexSelectionList();
    target->IndexSelectionList();
    if (!same)
        RaiseMoveItem(imtAfterSelectionToLine, target, selection);
    else if (selection->DrawRect() == dropped)
        RaiseMoveItem(imtAfterSelectionInLine, target, selection);
    if (OnEndSelDrag) OnEndSelDrag(Sender(), target, selection, source);
    target->RedrawMe();
}

// Rows.

int TORBLineContainer2::GetMoveParametr(int& groupIndex, int& position, int& moveType) {
    if (PressedItem == nullptr || fRows.empty() || DropIndex < 0) return -1;
    const bool atEnd = DropIndex >= GetRowCount();
    if (atEnd) DropIndex = GetRowCount() - 1;
    if (AsLine(PressedItem) != nullptr) {
        const TORBLineGroup2* group = TargetGroup;
        groupIndex = group != nullptr ? group->GlobalIndex : -1;
        if (group == nullptr)
            position = DropIndex;
        else if (DropIndex == groupIndex)
            position = groupIndex + 1;
        else
            position = group->Expanded ? DropIndex : groupIndex + group->LineCount() + 1;
        // The bar shows the place before the row at DropIndex; a line taken
        // from above that place lands one index higher. A group of its own
        // that it stays in counts its places likewise; another group counts
        // the place before which it goes.
        const TORBLine2* line = AsLine(PressedItem);
        const bool sameRun = group == nullptr ? !atEnd : group == line->Group;
        if (sameRun && line->GlobalIndex < position) --position;
        if (group == line->Group && position == line->GlobalIndex) return 0;
        moveType = group != nullptr ? imtAfterLineInGroup : imtAfterLine;
        return 1;
    }
    const TORBLineGroup2* dragged = AsGroup(PressedItem);
    if (dragged == nullptr) return -1;
    moveType = imtAfterGroup;
    int place = DropIndex;
    if (const TORBLine2* line = AsLine(GetRow(DropIndex)); line != nullptr && line->Group != nullptr) {
        if (line->Group == dragged) return -1;
        // Into the run that follows its own: it stays where it is.
        if (line->Group->GlobalIndex == dragged->GlobalIndex + dragged->LineCount() + 1) return 0;
        place = line->Group->GlobalIndex;
    }
    if (place == dragged->GlobalIndex) {
        position = -1;
        return -1;
    }
    position = dragged->GlobalIndex < place && !atEnd ? place - 1 : place;
    return 1;
}

void TORBLineContainer2::MoveElement() {
    int groupIndex = -1;
    int position = -1;
    int moveType = 0;
    if (GetMoveParametr(groupIndex, position, moveType) != 1) return;
    TORBBaseLine2* row = PressedItem;
    TORBLine2* line = AsLine(row);
    TORBLineGroup2* group = AsGroup(row);
    TORBTLItemMoveType before = imtBeforeGroup;
    if (line != nullptr) before = moveType == imtAfterLineInGroup ? imtBeforeLineInGroup : imtBeforeLine;
    RaiseMoveItem(before, line != nullptr ? line->Group : nullptr, row);
    const int oldGlobalIndex = row->GlobalIndex;
    TORBLineGroup2* oldGroup = line != nullptr ? line->Group : nullptr;
    const int oldIndex = line != nullptr ? line->GetIndexInGroup() : group->Index;
    const TORBTLMouseState state = MouseState;
    MouseState = msApplying;
    if (group != nullptr) {
        MoveGroup(group, position);
    } else {
        TORBLineGroup2* target = AsGroup(GetRow(groupIndex));
        MoveLine(line, target, target != nullptr ? position - groupIndex - 1 : position);
    }
    MouseState = state;
    RaiseMoveItem(static_cast<TORBTLItemMoveType>(moveType), line != nullptr ? line->Group : nullptr, row);
    if (line != nullptr) {
        if (OnEndLineDrag) OnEndLineDrag(Sender(), line, oldGroup, oldIndex);
    } else if (OnEndGroupDrag) {
        OnEndGroupDrag(Sender(), group, oldIndex, oldGlobalIndex);
    }
}

void TORBLineContainer2::RaiseMoveItem(TORBTLItemMoveType moveType, TORBDrawItem2* item,
                                       TORBDrawItem2* subItem) {
    if (OnMoveItem) OnMoveItem(Sender(), moveType, item, subItem);
}
