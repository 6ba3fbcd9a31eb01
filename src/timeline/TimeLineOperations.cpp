// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: the operations the application calls on the timeline's rows.
#include "timeline/TimeLine.h"

TORBLine2* TORBTimeLine2::AddLine(TORBLineGroup2*) {
    return nullptr;
}
TORBLine2* TORBTimeLine2::InsertLine(TORBLineGroup2*, int) {
    return nullptr;
}
TORBLine2* TORBTimeLine2::InsertLine(TORBLineGroup2*, int, std::unique_ptr<TORBLine2>) {
    return nullptr;
}
TORBLine2* TORBTimeLine2::DuplicateLine(TORBLine2*, TORBLineGroup2*, int, bool) {
    return nullptr;
}
TORBSelection2* TORBTimeLine2::DuplicateSelection(TORBLine2*, TORBSelection2*) {
    return nullptr;
}
TORBLineGroup2* TORBTimeLine2::DuplicateGroup(TORBLineGroup2*, int, bool, bool) {
    return nullptr;
}
TORBLineGroup2* TORBTimeLine2::InsertGroup(int) {
    return nullptr;
}
TORBLineGroup2* TORBTimeLine2::InsertGroup(int, std::unique_ptr<TORBLineGroup2>) {
    return nullptr;
}
TORBLineGroup2* TORBTimeLine2::AddGroup() {
    return nullptr;
}
void TORBTimeLine2::DeleteLine(int) {}
void TORBTimeLine2::DeleteLine(TORBLine2*) {}
void TORBTimeLine2::DeleteGroup(int, bool) {}
void TORBTimeLine2::DeleteGroup(TORBLineGroup2*, bool) {}
void TORBTimeLine2::MoveLine(TORBLine2*, int, int) {}
void TORBTimeLine2::MoveLine(TORBLine2*, TORBLineGroup2*, int) {}
void TORBTimeLine2::MoveLine(TORBLine2*, int) {}
void TORBTimeLine2::MoveGroup(TORBLineGroup2*, int) {}
void TORBTimeLine2::MoveSelection(TORBSelection2*, TORBLine2*, int) {}
int TORBTimeLine2::AddLineToGroup(int, int) {
    return -1;
}
void TORBTimeLine2::StopParsingAudio() {}
void TORBTimeLine2::CheckDragSelection(TORBDragDrop&) {}
void TORBTimeLine2::DrawDropRect(TORBLine2*, int32_t, int32_t) {}
void TORBTimeLine2::Clear() {}
TORBDrawItem2* TORBTimeLine2::GetObjectByCoordinate(int, int) const {
    return nullptr;
}
void TORBTimeLine2::GetOjectsListByCoordinate(int, int, std::vector<TORBTLObjectHit>*) const {}
TORBBaseLine2* TORBTimeLine2::GetItems(int64_t) const {
    return nullptr;
}
TORBLine2* TORBTimeLine2::GetLines(int64_t) const {
    return nullptr;
}
TORBLineGroup2* TORBTimeLine2::GetGroup(int64_t) const {
    return nullptr;
}
int TORBTimeLine2::GetItemCount() const {
    return 0;
}
int TORBTimeLine2::GetLineCount() const {
    return 0;
}
int TORBTimeLine2::GetGroupCount() const {
    return 0;
}
TORBLine2* TORBTimeLine2::GetActivedLine() const {
    return nullptr;
}
TORBLineGroup2* TORBTimeLine2::GetActivedGroup() const {
    return nullptr;
}
TORBSelection2* TORBTimeLine2::GetSelectSelection() const {
    return nullptr;
}
TORBBaseLine2* TORBTimeLine2::GetNextVisibleItem(TORBBaseLine2*) const {
    return nullptr;
}
TORBBaseLine2* TORBTimeLine2::GetPreviousVisibleItem(TORBBaseLine2*) const {
    return nullptr;
}
int TORBTimeLine2::GetMoveCursorPos() const {
    return -1;
}
int TORBTimeLine2::GetVSmallChange() const {
    return 0;
}
int TORBTimeLine2::GetVLargeChange() const {
    return 0;
}
int32_t TORBTimeLine2::GetLineHeadWidth() const {
    return 0;
}
void TORBTimeLine2::ZoomIn() {}
void TORBTimeLine2::ZoomOut() {}
void TORBTimeLine2::ZoomFull() {}
void TORBTimeLine2::BeginUpdate() {}
void TORBTimeLine2::EndUpdate() {}
void TORBTimeLine2::BeginMoveCursor() {}
void TORBTimeLine2::EndMoveCursor() {}
void TORBTimeLine2::DrawMoveCursor(int64_t) {}
bool TORBTimeLine2::OwnsRow(const TORBBaseLine2*) const {
    return false;
}
