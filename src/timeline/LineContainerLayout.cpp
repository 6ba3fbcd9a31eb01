// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The rows' vertical layout: the fixed area at the top, the scrolled rest,
// opening and closing groups, showing and hiding rows, and the update
// bracket that defers it all.
#include <QScrollBar>
#include <algorithm>

#include "timeline/LineContainer.h"
#include "timeline/LineGroup.h"
#include "timeline/RowKinds.h"

using Platform::RECT;

namespace {

// Moves rect so that it starts at top and keeps its left, right and height: a row at 40..70 placed
// at 100 becomes 100..130.
RECT Placed(const RECT& rect, int32_t top) {
    return {rect.left, top, rect.right, top + rect.bottom - rect.top};
}

RECT Shifted(const RECT& rect, int32_t dy) {
    return {rect.left, rect.top + dy, rect.right, rect.bottom + dy};
}

}  // namespace

// Visibility.

bool TORBLineContainer2::ItemIsVisible(const TORBBaseLine2* row) const {
    // A line in a closed group counts as hidden although its own Visible() stays true, so code
    // that walks rows has to ask here and not the row.
    if (row == nullptr || !row->Visible()) return false;
    const TORBLine2* line = AsLine(row);
    return line == nullptr || line->Group == nullptr || line->Group->Expanded;
}

TORBBaseLine2* TORBLineContainer2::GetNextVisibleItem(const TORBBaseLine2* row) const {
    return row != nullptr ? GetNextVisibleItem(row->GlobalIndex) : nullptr;
}

// The search starts after globalIndex. Any negative index starts it at row 0, and an index at or
// past the end yields null.
TORBBaseLine2* TORBLineContainer2::GetNextVisibleItem(int globalIndex) const {
    if (globalIndex >= GetRowCount()) return nullptr;
    for (int g = std::max(globalIndex + 1, 0); g < GetRowCount(); ++g)
        if (ItemIsVisible(GetRow(g))) return GetRow(g);
    return nullptr;
}

TORBBaseLine2* TORBLineContainer2::GetPreviosVisibleItem(const TORBBaseLine2* row) const {
    return row != nullptr ? GetPreviosVisibleItem(row->GlobalIndex) : nullptr;
}

TORBBaseLine2* TORBLineContainer2::GetPreviosVisibleItem(int globalIndex) const {
    if (globalIndex < 0) return nullptr;
    // The index itself is excluded and may lie past the end: with 5 rows, asking for 5 or 9 starts
    // at row 4.
    for (int g = std::min(globalIndex, GetRowCount()) - 1; g >= 0; --g)
        if (ItemIsVisible(GetRow(g))) return GetRow(g);
    return nullptr;
}

// Placing rows.

RECT TORBLineContainer2::RectForNewLine(int globalIndex, const TORBBaseLine2* row) const {
    // The rectangle comes from the neighbours' places and the row's own height, so the row's old
    // rectangle doesn't matter. With no visible row before it the row starts at 0 and spans the
    // container's width.
    const int32_t height = row->DrawHeight();
    RECT rect{0, 0, width(), height};
    if (fRows.empty()) return rect;
    const TORBLine2* line = AsLine(row);
    const bool topLevel = line == nullptr || line->Group == nullptr;
    // A row at the start of the scrolled area takes the place of the first
    // scrolling row, wherever the bar stands.
    if (topLevel && globalIndex == FixedCount && globalIndex != GetRowCount() - 1)
        if (const TORBBaseLine2* next = GetNextVisibleItem(globalIndex)) {
            const RECT& at = next->DrawRect();
            return {at.left, at.top, at.right, at.top + height};
        }
    if (const TORBBaseLine2* previous = GetPreviosVisibleItem(globalIndex)) {
        const RECT& above = previous->DrawRect();
        rect = {above.left, above.bottom, above.right, above.bottom + height};
    }
    return rect;
}

// Shifts the visible rows of the range by dy. A caller whose changed row is the last one passes
// from = count and to = count - 1; the swap turns that into to = count, and the range check
// returns before a row is touched.
void TORBLineContainer2::ChangePosY(int from, int to, int32_t dy) {
    if (to < from && to >= 0) std::swap(from, to);
    if (from < 0 || to >= GetRowCount()) return;
    for (int g = from; g <= to; ++g) {
        TORBBaseLine2* row = GetRow(g);
        if (!ItemIsVisible(row)) continue;
        const TORBBaseLine2* previous = GetPreviosVisibleItem(g);
        const int32_t previousBottom = previous != nullptr ? previous->DrawRect().bottom : 0;
        RECT rect = Shifted(row->DrawRect(), dy);
        if (g < FixedCount) {
            // The fixed area stays packed from the top.
            if (previous == nullptr || rect.top != previousBottom) rect = Placed(rect, previousBottom);
            // Since the rectangle was packed against the row above, dy has no lasting effect in
            // the fixed area; only a changed height or visibility moves these rows.
            row->SetDrawRect(rect, true);
        } else if (g == FixedCount && ScrollPos > 0 && rect.top == previousBottom) {
            // A first scrolling row flush with the row above would mean scroll position 0, but
            // ScrollPos says otherwise. With ScrollPos 30 and a landing at 100, the rows are
            // stacked from 70. StackFrom runs to the end of the list, past the range if need be,
            // so the loop is done.
            StackFrom(g, static_cast<int32_t>(rect.top - ScrollPos));
            break;
        } else {
            row->SetDrawRect(rect, true);
        }
    }
    SetFixedHeight();
}

// Packs the visible rows from globalIndex to the end of the list without gaps, the first one at
// top. Hidden rows keep their rectangles and take no space.
void TORBLineContainer2::StackFrom(int globalIndex, int32_t top) {
    for (int g = globalIndex; g < GetRowCount(); ++g) {
        TORBBaseLine2* row = GetRow(g);
        if (!ItemIsVisible(row)) continue;
        row->SetDrawRect(Placed(row->DrawRect(), top), true);
        top = row->DrawRect().bottom;
    }
}

// Fixed rows are left out whatever from says. Hidden rows are shifted too, unlike in ChangePosY.
void TORBLineContainer2::Scroll(int32_t dy, int from) {
    for (int g = std::max(from, FixedCount); g < GetRowCount(); ++g) {
        TORBBaseLine2* row = GetRow(g);
        row->SetDrawRect(Shifted(row->DrawRect(), dy), true);
    }
}

void TORBLineContainer2::SetVertScrollBar(QScrollBar* bar) {
    // Drops each connection from the old bar to this container, so that it can no longer scroll
    // the rows. A null bar just detaches the old one.
    if (fVertScrollBar) disconnect(fVertScrollBar, nullptr, this, nullptr);
    fVertScrollBar = bar;
    if (bar != nullptr) connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollChange(); });
}

void TORBLineContainer2::ScrollChange() {
    if (ScrollLock || !fVertScrollBar || fVertScrollBar->isHidden()) return;
    const int position = fVertScrollBar->value();
    // Rows in their update mode would only note the shift.
    const bool updating = fUpdateCount > 0;
    if (updating)
        for (const auto& row : fRows) row->EndUpdate();
    // The shift is old position minus new: going from 40 to 100 moves the rows by -60, up.
    // ScrollPos may therefore be updated only afterwards.
    Scroll(static_cast<int32_t>(ScrollPos - position), 0);
    if (updating)
        for (const auto& row : fRows) row->BeginUpdate();
    ScrollPos = position;
    if (position == 0) RefreshScrollBar();
    RedrawLines();
}

// Moves only the bar; its valueChanged signal then runs ScrollChange, which moves the rows and
// updates ScrollPos. A value the bar already has emits no signal, so nothing moves. The clamp
// comes before the cast so that a 64-bit position can't wrap.
void TORBLineContainer2::SetScrollPosition(int64_t position) {
    if (fVertScrollBar)
        fVertScrollBar->setValue(static_cast<int>(std::clamp<int64_t>(position, 0, INT32_MAX)));
}

void TORBLineContainer2::MakeVisible(TORBBaseLine2* row) {
    if (!ItemIsVisible(row) || row->GlobalIndex < FixedCount) return;
    // A visible row can still be covered by the fixed area, so the usable view begins at the
    // bottom of the last visible fixed row and not at 0.
    const TORBBaseLine2* lastFixed = FixedCount > 0 ? GetPreviosVisibleItem(FixedCount) : nullptr;
    const int32_t fixedBottom = lastFixed != nullptr ? lastFixed->DrawRect().bottom : 0;
    // Bar positions count from the first scrolling row's top.
    const TORBBaseLine2* first = FixedCount > 0 ? GetPreviosVisibleItem(FixedCount + 1) : GetRow(0);
    const int32_t firstTop = first != nullptr ? first->DrawRect().top : 0;
    const int32_t top = row->DrawRect().top;
    int32_t bottom = row->DrawRect().bottom;
    const TORBLineGroup2* group = AsGroup(row);
    const bool openGroup = group != nullptr && group->Expanded && group->LineCount() > 0;
    if (openGroup)
        bottom =
            GetRow(std::min(group->GlobalIndex + group->LineCount(), GetRowCount() - 1))->DrawRect().bottom;
    // An open group too tall for the view is aligned by its top. With fixedBottom 50, firstTop
    // -150 and a row at 10, the position becomes 160, 40 less than the current 200, and the row
    // lands at 50. At the lower edge, with height 400, firstTop 50 and bottom 460, the position 60
    // brings the bottom to 400.
    if (top < fixedBottom || (openGroup && bottom - top >= height()))
        SetScrollPosition(top - firstTop);
    else if (bottom > height())
        SetScrollPosition(fixedBottom + bottom - firstTop - height());
}

// Expects the row's Visible() to hold the new state already; the sign below turns it into opening
// a gap or closing one.
void TORBLineContainer2::SetVisibleItem(TORBDrawItem2* item) {
    auto* row = dynamic_cast<TORBBaseLine2*>(item);
    // A row on its way into the list is laid out by the insert.
    if (row == nullptr || GetRow(row->GlobalIndex) != row) return;
    BeginUpdate();
    if (PressedItem == row) PressedItem = nullptr;
    const int32_t sign = row->Visible() ? 1 : -1;
    if (TORBLine2* line = AsLine(row)) {
        // In a closed group the line takes no space, so it just gets the group's rectangle and the
        // rows below stay put.
        const bool shown = line->Group == nullptr || line->Group->Expanded;
        if (line->Visible())
            line->SetDrawRect(shown ? RectForNewLine(line->GlobalIndex, line) : line->Group->DrawRect(),
                              true);
        if (shown) ChangePosY(line->GlobalIndex + 1, GetRowCount() - 1, sign * line->DrawHeight());
    } else if (TORBLineGroup2* group = AsGroup(row)) {
        if (group->Visible()) group->SetDrawRect(RectForNewLine(group->GlobalIndex, group), true);
        // Not Scroll, which leaves the fixed area alone: fixed rows after the
        // group must close up too.
        const int last = GetRowCount() - 1;
        // When the lines go with their group, the shift here covers the header's height alone and
        // starts after the group's last line. Otherwise the lines stay on screen and move up with
        // everything below the header, losing indent and group until the group is shown again.
        if (group->HideLineIfHideGroup()) {
            ChangePosY(group->GlobalIndex + group->LineCount() + 1, last, sign * group->DrawHeight());
            for (int k = 0; k < group->LineCount(); ++k)
                if (TORBLine2* line = group->GetLine(k)) line->SetVisible(group->Visible());
        } else {
            ChangePosY(group->GlobalIndex + 1, last, sign * group->DrawHeight());
            for (int k = 0; k < group->LineCount(); ++k)
                if (TORBLine2* line = group->GetLine(k)) {
                    line->Indent = group->Visible() ? line->Paragraph : 0;
                    line->LineToGroup(group->Visible() ? group->Index : -1);
                    line->RedrawMe();
                }
        }
    }
    SetFixedHeight();
    RefreshScrollBar();
    EndUpdate();
    update();
}

void TORBLineContainer2::CollapseExpand(int globalIndex, bool expand) {
    TORBLineGroup2* group = AsGroup(GetRow(globalIndex));
    if (group == nullptr) return;
    bool accept = true;
    if (OnGroupExpanding) OnGroupExpanding(Sender(), group, !group->Expanded, accept);
    // A refusal leaves the group as it was: neither the flag nor a row has been touched yet.
    if (!accept) return;
    // Set first: the layout asks which of the group's lines show.
    group->Expanded = expand;
    if (group->LineCount() > 0) LayOutGroupLines(group, expand);
    group->NeedRedraw = true;
    if (OnGroupExpand) OnGroupExpand(Sender(), group, group->Expanded);
}

void TORBLineContainer2::LayOutGroupLines(TORBLineGroup2* group, bool expand) {
    const bool fixedGroup = group->GlobalIndex < FixedCount;
    int32_t fixedBottom = 0;
    if (fixedGroup)
        if (const TORBBaseLine2* last = GetRow(std::min(FixedCount, GetRowCount()) - 1))
            fixedBottom = last->DrawRect().bottom;
    // Opening stacks the lines from here: under a header at 100..120, two lines of 30 go to
    // 120..150 and 150..180. Closing leaves lastBottom at 120, where the next row belongs.
    int32_t lastBottom = group->DrawRect().bottom;
    bool someVisible = false;
    for (int k = 0; k < group->LineCount(); ++k) {
        TORBLine2* line = group->GetLine(k);
        if (line == nullptr) continue;
        line->ExpandCollapse(expand);
        if (!line->Visible()) continue;
        someVisible = true;
        // A closed line keeps its own height under the group's rectangle.
        const RECT& rect = line->DrawRect();
        line->SetDrawRect(expand ? RECT{rect.left, lastBottom, rect.right, lastBottom + line->DrawHeight()}
                                 : group->DrawRect(),
                          true);
        lastBottom = expand ? line->DrawRect().bottom : group->DrawRect().bottom;
    }
    const int after = std::min(group->GlobalIndex + group->LineCount(), GetRowCount() - 1);
    TORBBaseLine2* next = GetNextVisibleItem(after);
    if (!someVisible || next == nullptr) {
        RefreshScrollBar();
        return;
    }
    SetFixedHeight();
    const int32_t nextTop = next->DrawRect().top;
    const int32_t bar = fVertScrollBar ? fVertScrollBar->value() : 0;
    // Opening in the example gives 180 - 120 = 60. The bar's value comes off when the group is
    // fixed and the next visible row scrolls: with the bar at 40 that row stood at 80, and 180 -
    // 80 - 40 = 60 moves it to 140, still 40 behind the fixed area's end.
    ChangePosY(next->GlobalIndex, GetRowCount() - 1, lastBottom - nextTop - (fixedGroup ? bar : 0));
    RefreshScrollBar();
    // nextTop and fixedBottom were read before the rows moved. If the next row's top lay above the
    // fixed area's bottom, closing returns the bar to the top.
    if (!expand && nextTop < fixedBottom && nextTop >= group->DrawRect().bottom) SetScrollPosition(0);
}

void TORBLineContainer2::Zoom(bool full) {
    const bool cursorWanted = MoveCursorWanted;
    if (cursorWanted) EndMoveCursor();
    for (const auto& row : fRows) row->Zoom();
    if (cursorWanted) BeginMoveCursor();
    if (full)
        RedrawLines();
    else
        update();
}

void TORBLineContainer2::Resize() {
    for (const auto& row : fRows) {
        // Hidden rows are widened as well, since they may be shown later without another resize.
        RECT rect = row->DrawRect();
        rect.right = width();
        row->SetDrawRect(rect, true);
    }
}

// The update bracket.

void TORBLineContainer2::BeginUpdate() {
    // Brackets nest: only the outermost call puts the rows into their update mode, and only its
    // matching EndUpdate takes them out.
    if (++fUpdateCount == 1)
        for (const auto& row : fRows) row->BeginUpdate();
}

void TORBLineContainer2::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count can't go negative.
    if (fUpdateCount == 0) return;
    if (--fUpdateCount > 0) return;
    for (const auto& row : fRows) row->EndUpdate();
    RefreshScrollBar();
    update();
}
