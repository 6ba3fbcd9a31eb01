// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Rows and clips moved on request: lines into and out of groups, groups
// between the top-level entries, clips between lines, and where a clip
// dragged in from outside would land.
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "timeline/LineContainer.h"
#include "timeline/LineGroup.h"
#include "timeline/RowKinds.h"

using Platform::RECT;

namespace {

// Moves the entries first … last-1 of rows so that they start at place,
// counted in the list without them.
void MoveEntries(TORBRowList& rows, int first, int last, int place) {
    const auto begin = rows.begin();
    if (place < first)
        std::rotate(begin + place, begin + first, begin + last);
    else
        std::rotate(begin + first, begin + last, begin + place + (last - first));
}

// Where a line goes to be the k-th of group.
int PlaceInGroup(const TORBLine2& line, const TORBLineGroup2& group, int k) {
    const int count = group.LineCount();
    k = std::min(k, count);
    if (line.Group == &group) return group.GlobalIndex + std::min(count, k + 1);
    const int after = group.GlobalIndex + k + 1;
    return line.GlobalIndex >= after ? after : after - 1;
}

// Where a line goes to be a top-level entry at index: a draw index, or the
// final global place while a drop is applied.
int TopLevelPlace(const TORBLineContainer2& container, const TORBLine2& line, int index) {
    // A drop names the final place already.
    if (container.MouseState == msApplying) return index;
    int place = container.DrawIndexToGlobalIndex(index);
    if (line.GlobalIndex >= place) return place;
    // Moving down onto a group lands after its lines.
    if (const TORBLineGroup2* group = AsGroup(container.GetRow(place))) place += group->LineCount();
    // Out of the group that ends right above the place: right under it.
    if (const TORBLineGroup2* own = line.Group;
        own != nullptr && own->GlobalIndex + own->LineCount() == place - 1)
        --place;
    return place;
}

// Lays every row out again from the top: the fixed ones packed, the
// scrolled ones under them moved by the bar, a closed group's lines under
// their group.
void StackRows(TORBLineContainer2& container) {
    int32_t top = 0;
    for (int g = 0; g < container.GetRowCount(); ++g) {
        if (g == container.FixedCount) top -= static_cast<int32_t>(container.ScrollPos);
        TORBBaseLine2* row = container.GetRow(g);
        const RECT& rect = row->DrawRect();
        if (container.ItemIsVisible(row)) {
            row->SetDrawRect({rect.left, top, rect.right, top + row->DrawHeight()}, true);
            top = row->DrawRect().bottom;
        } else if (const TORBLine2* line = AsLine(row); line != nullptr && line->Group != nullptr) {
            row->SetDrawRect(line->Group->DrawRect(), true);
        }
    }
}

// A changed row list laid out again.
void Relayout(TORBLineContainer2& container) {
    StackRows(container);
    container.SetFixedHeight();
}

// Moves selection from one line to another. Taking it out makes the
// container forget it; it lives on on the other line.
void TransferSelection(TORBLineContainer2& container, TORBSelection2* selection, TORBLine2& from,
                       TORBLine2& to, int index) {
    TORBSelection2* const selected = container.SelectedSelection;
    TORBSelection2* const pressed = container.PressedSelection;
    to.InsertSelection(index, from.DeleteSelection(selection->Index, false));
    // Between the new line's margins, which need not be the old one's.
    const RECT& rect = selection->DrawRect();
    selection->SetDrawRect({rect.left, to.TopParagraph(), rect.right, to.DrawHeight() - to.BottomParagraph()},
                           false);
    container.SelectedSelection = selected;
    container.PressedSelection = pressed;
}

}  // namespace

// Lines.

void TORBLineContainer2::MoveLine(TORBLine2* line, TORBLineGroup2* group, int indexInGroup) {
    if (line == nullptr) return;
    const int k = std::max(indexInGroup, 0);
    const int place = group != nullptr ? PlaceInGroup(*line, *group, k) : TopLevelPlace(*this, *line, k);
    if (place < 0 || place >= GetRowCount()) return;
    const int fixedEntries = GetFixedLines();
    TORBLineGroup2* oldGroup = line->Group;
    if (oldGroup != group) {
        if (oldGroup != nullptr) oldGroup->SetLineCount(oldGroup->LineCount() - 1);
        if (group != nullptr) group->SetLineCount(group->LineCount() + 1);
    }
    const bool shown = group == nullptr || group->Expanded;
    if (place != line->GlobalIndex || shown != line->Expanded) {
        MoveLineInGlobalIndex(line, group != nullptr ? group->GlobalIndex : -1, fixedEntries, place);
    } else {
        const int fixedBefore = FixedCount;
        RenameGroup();
        SetFixedLines(fixedEntries);
        // A line that joined or left a group at the end of the fixed area
        // moved across it.
        if (FixedCount != fixedBefore) {
            BeginUpdate();
            Relayout(*this);
            EndUpdate();
        }
        if (FixedCount > fixedBefore && fVertScrollBar)
            SetScrollPosition(fVertScrollBar->value() - line->DrawHeight());
    }
    // After the renumbering, so that the line reads its new group.
    if (oldGroup != group) line->LineToGroup(group != nullptr ? group->Index : -1);
}

void TORBLineContainer2::MoveLineInGlobalIndex(TORBLine2* line, int groupGlobalIndex, int fixedEntries,
                                               int globalIndex) {
    if (line == nullptr || globalIndex < 0 || globalIndex >= GetRowCount()) return;
    if (GetRow(line->GlobalIndex) != line) return;
    const TORBLineGroup2* group = AsGroup(GetRow(groupGlobalIndex));
    BeginUpdate();
    MoveEntries(fRows, line->GlobalIndex, line->GlobalIndex + 1, globalIndex);
    line->ExpandCollapse(group == nullptr || group->Expanded);
    RenameGroup();
    SetFixedLines(fixedEntries);
    Relayout(*this);
    EndUpdate();
    // Through its own callback, which makes room for it.
    if (group != nullptr && group->Visible() && !line->Visible()) line->SetVisible(true);
    update();
}

int TORBLineContainer2::AddLineToGroup(int lineIndex, int groupIndex) {
    if (groupIndex >= fGroupCount) return -1;
    TORBLine2* line = GetLine(lineIndex);
    TORBLineGroup2* group = GetGroup(groupIndex);
    if (line == nullptr || group == nullptr) return -1;
    MoveLine(line, group, group->LineCount());
    RefreshScrollBar();
    update();
    return 0;
}

// Groups.

void TORBLineContainer2::MoveGroup(TORBLineGroup2* group, int drawIndex) {
    if (group == nullptr) return;
    const int place = MouseState == msApplying ? drawIndex : DrawIndexToGlobalIndex(drawIndex);
    if (place < 0 || place >= GetRowCount() || place == group->GlobalIndex) return;
    MoveGroupInGlobalIndex(group, place);
}

void TORBLineContainer2::MoveGroupInGlobalIndex(TORBLineGroup2* group, int globalIndex) {
    if (group == nullptr || globalIndex < 0 || globalIndex >= GetRowCount()) return;
    const int first = group->GlobalIndex;
    if (GetRow(first) != group) return;
    const int last = std::min(first + group->LineCount(), GetRowCount() - 1);
    // A run is never split: the group goes before another group's run when
    // moving up, after its last line when moving down.
    int place = globalIndex;
    if (const TORBLine2* line = AsLine(GetRow(place)); line != nullptr && line->Group != nullptr)
        place = line->Group->GlobalIndex;
    const bool down = place > first;
    if (const TORBLineGroup2* other = AsGroup(GetRow(place)); other != nullptr && down)
        place = std::min(place + other->LineCount(), GetRowCount() - 1);
    if (place >= first && place <= last) return;
    const int fixedEntries = GetFixedLines();
    BeginUpdate();
    MoveEntries(fRows, first, last + 1, down ? place - (last - first) : place);
    RenameGroup();
    SetFixedLines(fixedEntries);
    Relayout(*this);
    EndUpdate();
    update();
}

// Clips.

void TORBLineContainer2::MoveSelection(TORBSelection2* selection, TORBLine2* line, int index) {
    if (selection == nullptr || line == nullptr) return;
    auto* oldLine = dynamic_cast<TORBLine2*>(selection->OwnerItem);
    if (oldLine == nullptr) return;
    if (oldLine == line) {
        if (!line->ReindexSelection) line->MoveSelection(selection->Index, index);
        return;
    }
    TransferSelection(*this, selection, *oldLine, *line, index);
    if (selection->Selected() && !line->Selected()) selection->SetSelected(false);
}

void TORBLineContainer2::DragSelection(TORBDragDrop& drop) {
    const auto ask = [this](TORBTLIntParam code, int64_t value) {
        return AskParent(OnGetParentParametr, code, value);
    };
    const auto half = static_cast<int32_t>(ask(ipLenToPixel, drop.Length) / 2);
    TORBSelection2 clip;
    clip.OnGetParentParametr = OnGetParentParametr;
    const int64_t start = ask(ipPixelToPos, int64_t{drop.X} - half - HeadWidth);
    clip.SetPos(start, start + drop.Length);
    // Fills start and end when the clip can be placed on line.
    const auto place = [&](TORBLine2& line, int64_t& placedStart, int64_t& placedEnd) {
        int32_t left = drop.X - half;
        int32_t right = drop.X + half;
        if (!line.CorrectSuperPos(left, right, 3, false, true, &clip)) return false;
        placedStart = ask(ipPixelToPos, int64_t{left} - HeadWidth);
        placedEnd = placedStart + drop.Length;
        return true;
    };
    for (int g = 0; g < GetRowCount(); ++g) {
        TORBBaseLine2* row = GetRow(g);
        if (!ItemIsVisible(row) || !row->Enabled()) continue;
        const int code = HitTest(drop.X, drop.Y, g);
        TORBLine2* line = AsLine(row);
        if (code == 3 && line != nullptr && place(*line, drop.HitStart, drop.HitEnd)) drop.HitLine = line;
        if (code > 1) break;
    }
    if (drop.SecondLine == nullptr) return;
    if (drop.SecondLine == drop.HitLine)
        drop.SecondLine = nullptr;
    else
        place(*drop.SecondLine, drop.SecondStart, drop.SecondEnd);
}
