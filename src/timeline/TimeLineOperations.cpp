// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The operations the application calls on the timeline's rows, clips, view
// and update brackets; most go on to the container or the ruler.
#include <QScrollBar>
#include <utility>

#include "timeline/LineGroup.h"
#include "timeline/ScaleSlider.h"
#include "timeline/Selection.h"
#include "timeline/TimeLine.h"

using Platform::Low32;

namespace {

// Passes the application's calls on to the container or the ruler, after checks that keep foreign
// rows and clips out. Calls that make rows return null without a ruler, and moves first compare
// the item's parent with this container. Deleting by pointer goes through deleting by index, so
// both obey the same ruler test. Points come in the timeline's coordinates and are shifted by the
// container's top before the container sees them. Zooms need a ruler, while update brackets fall
// back to the container.
bool BelongsTo(const TORBDrawItem2* item, const TORBLineContainer2* container) {
    return item != nullptr && item->Parent() == container;
}

// Rows are made only under a ruler, at the top level or in a group of this
// container: a group of another timeline would have its counts changed here.
bool CanMakeRows(const TORBScaleSlider2* ruler, const TORBLineContainer2* container,
                 const TORBLineGroup2* group) {
    // Null means the top level and has to be let through first, since BelongsTo answers false for
    // it.
    return ruler != nullptr && (group == nullptr || BelongsTo(group, container));
}

}  // namespace

// False for null as well, so callers may read the row's fields straight after a true answer
// without a null test of their own.
bool TORBTimeLine2::OwnsRow(const TORBBaseLine2* row) const {
    return BelongsTo(row, fContainer);
}

// Rows made and removed; nothing without a ruler. A row of another timeline
// is refused: its index names a row of this one.

TORBLine2* TORBTimeLine2::AddLine(TORBLineGroup2* group) {
    if (!CanMakeRows(fScale, fContainer, group)) return nullptr;
    return fContainer->AddLine(group);
}

TORBLine2* TORBTimeLine2::InsertLine(TORBLineGroup2* group, int index) {
    if (!CanMakeRows(fScale, fContainer, group)) return nullptr;
    return fContainer->InsertLine(group, index);
}

TORBLine2* TORBTimeLine2::InsertLine(TORBLineGroup2* group, int index, std::unique_ptr<TORBLine2> line) {
    // The line is owned by this call from the start: on a refusal it is destroyed on return, and
    // the caller gets null.
    if (!CanMakeRows(fScale, fContainer, group)) return nullptr;
    return fContainer->InsertLine(group, index, std::move(line));
}

TORBLine2* TORBTimeLine2::DuplicateLine(TORBLine2* line, TORBLineGroup2* group, int index,
                                        bool withSelections) {
    if (!CanMakeRows(fScale, fContainer, group)) return nullptr;
    // The container takes the flag before the index, the reverse of this method. Since bool and
    // int convert to each other silently, a swapped pair would still compile.
    return fContainer->DuplicateLine(line, group, withSelections, index);
}

TORBSelection2* TORBTimeLine2::DuplicateSelection(TORBLine2* line, TORBSelection2* selection) {
    if (fScale == nullptr || !OwnsRow(line)) return nullptr;
    return fContainer->DuplicateSelection(line, selection);
}

TORBLineGroup2* TORBTimeLine2::DuplicateGroup(TORBLineGroup2* group, int index, bool withLines,
                                              bool withSelections) {
    if (fScale == nullptr) return nullptr;
    return fContainer->DuplicateGroup(group, index, withLines, withSelections);
}

TORBLineGroup2* TORBTimeLine2::InsertGroup(int index) {
    return fScale != nullptr ? fContainer->InsertGroup(index) : nullptr;
}

TORBLineGroup2* TORBTimeLine2::InsertGroup(int index, std::unique_ptr<TORBLineGroup2> group) {
    // As with a line handed over, a group given without a ruler is destroyed on return.
    return fScale != nullptr ? fContainer->InsertGroup(index, std::move(group)) : nullptr;
}

TORBLineGroup2* TORBTimeLine2::AddGroup() {
    return fScale != nullptr ? fContainer->AddGroup() : nullptr;
}

void TORBTimeLine2::DeleteLine(int index) {
    if (fScale != nullptr) fContainer->DeleteLine(index);
}

void TORBTimeLine2::DeleteLine(TORBLine2* line) {
    // Ownership is tested before Index is read; the overload by index then adds the ruler test.
    if (OwnsRow(line)) DeleteLine(line->Index);
}

void TORBTimeLine2::DeleteGroup(int index, bool withLines) {
    if (fScale != nullptr) fContainer->DeleteGroup(index, withLines);
}

void TORBTimeLine2::DeleteGroup(TORBLineGroup2* group, bool withLines) {
    if (OwnsRow(group)) DeleteGroup(group->Index, withLines);
}

// Moves of this timeline's own rows and clips.

void TORBTimeLine2::MoveLine(TORBLine2* line, int groupIndex, int index) {
    // Only the line needs the ownership test, because the group is looked up by number in this
    // very container.
    if (OwnsRow(line)) fContainer->MoveLine(line, fContainer->GetGroup(groupIndex), index);
}

// Into a group of another timeline, the line would leave this one's list
// counted wrongly.
void TORBTimeLine2::MoveLine(TORBLine2* line, TORBLineGroup2* group, int index) {
    // A null group is a valid target here, so it is let past the ownership test.
    if (OwnsRow(line) && (group == nullptr || OwnsRow(group))) fContainer->MoveLine(line, group, index);
}

void TORBTimeLine2::MoveLine(TORBLine2* line, int index) {
    // Passing the line's present group keeps it there, so only its place changes.
    if (OwnsRow(line)) fContainer->MoveLine(line, line->Group, index);
}

void TORBTimeLine2::MoveGroup(TORBLineGroup2* group, int index) {
    if (OwnsRow(group)) fContainer->MoveGroup(group, index);
}

// A clip of another timeline would leave its container pointing at it.
void TORBTimeLine2::MoveSelection(TORBSelection2* selection, TORBLine2* line, int index) {
    // Both ends are checked: the target line, and the item that owns the clip now. A clip without
    // an owner item is refused too.
    if (OwnsRow(line) && selection != nullptr && BelongsTo(selection->OwnerItem, fContainer))
        fContainer->MoveSelection(selection, line, index);
}

int TORBTimeLine2::AddLineToGroup(int lineIndex, int groupIndex) {
    return fContainer->AddLineToGroup(lineIndex, groupIndex);
}

void TORBTimeLine2::StopParsingAudio() {
    if (fScale != nullptr) fContainer->StopOpeningAudio();
}

// The container places in its own coordinates; the caller's record is given
// back in the timeline's.
void TORBTimeLine2::CheckDragSelection(TORBDragDrop& drop) {
    // Cleared before the container looks, so that a record reused during a drag doesn't carry the
    // last hit over: whatever is left unset reads as null or -1.
    drop.HitLine = nullptr;
    drop.HitStart = -1;
    drop.HitEnd = -1;
    drop.SecondStart = -1;
    drop.SecondEnd = -1;
    const int32_t y = drop.Y;
    // With the container's top at 40, a Y of 100 is 60 during the call and 100 again afterwards. X
    // needs no shift, as PlaceParts puts the container at the left edge.
    drop.Y = y - fContainer->y();
    fContainer->DragSelection(drop);
    drop.Y = y;
}

void TORBTimeLine2::DrawDropRect(TORBLine2* line, int32_t from, int32_t to) {
    fContainer->DrawDropRect(line, from, to);
}

void TORBTimeLine2::Clear() {
    fContainer->Clear();
    // With the rows gone the bar has to be worked out anew; in automatic mode an empty container
    // hides it. During an open container update this call returns without doing anything.
    SetVScrolParameter();
    update();
}

// Lookups.

TORBDrawItem2* TORBTimeLine2::GetObjectByCoordinate(int x, int y) const {
    // A point above the container, over the ruler or the head buttons, arrives with a negative y.
    return fContainer->GetObjectByCoordinate(x, y - fContainer->y());
}

void TORBTimeLine2::GetOjectsListByCoordinate(int x, int y, std::vector<TORBTLObjectHit>* list) const {
    if (list != nullptr) fContainer->GetOjectsListByCoordinate(x, y - fContainer->y(), *list);
}

TORBBaseLine2* TORBTimeLine2::GetItems(int64_t index) const {
    // The test is made on the full 64 bits, before the cast: narrowed first, an index of
    // 4294967296 would become 0 and name the first row.
    if (index < 0 || index >= fContainer->GetRowCount()) return nullptr;
    return fContainer->GetRow(static_cast<int>(index));
}

TORBLine2* TORBTimeLine2::GetLines(int64_t index) const {
    return fContainer->GetLine(Low32(index));
}

TORBLineGroup2* TORBTimeLine2::GetGroup(int64_t index) const {
    return fContainer->GetGroup(Low32(index));
}

int TORBTimeLine2::GetItemCount() const {
    return fContainer->GetRowCount();
}

int TORBTimeLine2::GetLineCount() const {
    return fContainer->GetLineCount();
}

int TORBTimeLine2::GetGroupCount() const {
    return fContainer->GetGroupCount();
}

TORBLine2* TORBTimeLine2::GetActivedLine() const {
    return fContainer->GetActivedLine();
}

TORBLineGroup2* TORBTimeLine2::GetActivedGroup() const {
    return fContainer->GetActivedGroup();
}

TORBSelection2* TORBTimeLine2::GetSelectSelection() const {
    return fContainer->GetSelectSelection();
}

TORBBaseLine2* TORBTimeLine2::GetNextVisibleItem(TORBBaseLine2* row) const {
    return fContainer->GetNextVisibleItem(row);
}

TORBBaseLine2* TORBTimeLine2::GetPreviousVisibleItem(TORBBaseLine2* row) const {
    return fContainer->GetPreviosVisibleItem(row);
}

int TORBTimeLine2::GetMoveCursorPos() const {
    // The ruler's position wins when there is one; the container's own field counts only without
    // it.
    return Low32(fScale != nullptr ? fScale->MoveCursorPos() : fContainer->MoveCursorPos);
}

int TORBTimeLine2::GetVSmallChange() const {
    // The question is whether the bar itself was hidden, not whether it is on screen, so a
    // timeline in a window not yet shown still reports its step.
    return fVertBar->isHidden() ? 0 : fVertBar->singleStep();
}

int TORBTimeLine2::GetVLargeChange() const {
    // The bar's own page step can't serve here, because ShowVertBar sets it as a percentage: 300
    // of 400 pixels in view gives 75. The field holds the line height instead.
    return fVertBar->isHidden() ? 0 : fVertLargeChange;
}

int32_t TORBTimeLine2::GetLineHeadWidth() const {
    return fContainer->HeadWidth;
}

// The view.

void TORBTimeLine2::ZoomIn() {
    if (fScale != nullptr) fScale->ZoomIn();
}

void TORBTimeLine2::ZoomOut() {
    if (fScale != nullptr) fScale->ZoomOut();
}

void TORBTimeLine2::ZoomFull() {
    if (fScale != nullptr) fScale->ZoomFull();
}

// Brackets and the move cursor.

void TORBTimeLine2::BeginUpdate() {
    // The bracket opens on one object only, so the ruler must not be set or removed before the
    // matching EndUpdate, which would then close the other one.
    if (fScale != nullptr)
        fScale->BeginUpdate();
    else
        fContainer->BeginUpdate();
}

void TORBTimeLine2::EndUpdate() {
    if (fScale != nullptr)
        fScale->EndUpdate();
    else
        fContainer->EndUpdate();
}

void TORBTimeLine2::BeginMoveCursor() {
    // The flag is set even without a ruler, since it records the caller's bracket; DrawMoveCursor
    // tests both.
    fMoveCursorActive = true;
    if (fScale != nullptr) fScale->BeginMoveCursor();
}

void TORBTimeLine2::EndMoveCursor() {
    // Lowered before the ruler is told, so a draw request arriving while it closes its cursor is
    // already ignored.
    fMoveCursorActive = false;
    if (fScale != nullptr) fScale->EndMoveCursor();
}

void TORBTimeLine2::DrawMoveCursor(int64_t position) {
    // Positions sent outside the bracket are dropped, so callers needn't check whether the cursor
    // is active.
    if (fMoveCursorActive && fScale != nullptr) fScale->DrawMoveCursor(position);
}
