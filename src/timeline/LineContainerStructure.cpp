// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The container's row list: its index schemes, and inserting, deleting,
// duplicating and renumbering rows.
#include <QLoggingCategory>
#include <algorithm>
#include <utility>

#include "timeline/ImageSelection.h"
#include "timeline/LineContainer.h"
#include "timeline/LineGroup.h"
#include "timeline/Marker.h"
#include "timeline/RowKinds.h"

// The default threshold is warnings, so the debug line in RenameGroup stays silent unless the
// logging rules enable this category.
Q_LOGGING_CATEGORY(lcTimeline, "tessaly.timeline", QtWarningMsg)

namespace {

// How many top-level entries (groups and lines outside a group) come
// before the line.
int TopLevelEntry(const TORBLineContainer2& container, const TORBLine2& line) {
    // With a group of two lines followed by lines A and B, B has global index 4 and gets 2: the
    // group and A count, the two member lines do not. The Group pointers must be up to date.
    int entry = 0;
    for (int g = 0; g < line.GlobalIndex; ++g) {
        const TORBLine2* other = AsLine(container.GetRow(g));
        if (other == nullptr || other->Group == nullptr) ++entry;
    }
    return entry;
}

}  // namespace

// Access.

TORBBaseLine2* TORBLineContainer2::GetRow(int globalIndex) const {
    // The index conversions return -1 for an unknown row and pass it straight on to this method,
    // so the range test is what turns a bad index into a null row.
    if (globalIndex < 0 || globalIndex >= GetRowCount()) return nullptr;
    return fRows[static_cast<size_t>(globalIndex)].get();
}

int TORBLineContainer2::GetLineCount() const {
    // This relies on fGroupCount matching the list. Right after a group is inserted it does not,
    // until SettleAppendedRow or RenameGroup has run.
    return GetRowCount() - fGroupCount;
}

TORBLine2* TORBLineContainer2::GetLine(int lineIndex) const {
    return AsLine(GetRow(LineIndexToGlobalIndex(lineIndex)));
}

TORBLineGroup2* TORBLineContainer2::GetGroup(int groupIndex) const {
    return AsGroup(GetRow(GroupIndexToGlobalIndex(groupIndex)));
}

TORBLine2* TORBLineContainer2::GetActivedLine() const {
    return AsLine(ActiveItem);
}

TORBLineGroup2* TORBLineContainer2::GetActivedGroup() const {
    // An active line stands for its group, so the result is null just when nothing is active or
    // the active line is a top-level one.
    if (TORBLineGroup2* group = AsGroup(ActiveItem)) return group;
    const TORBLine2* line = AsLine(ActiveItem);
    return line != nullptr ? line->Group : nullptr;
}

// Index schemes.

int TORBLineContainer2::DrawIndexToGlobalIndex(int drawIndex) const {
    // A draw index counts top-level entries. With line A, a group of two lines and line B, draw
    // index 2 steps over A to 1 and over the whole group to 4, which is B. The result is therefore
    // not a place inside a run.
    const int count = GetRowCount();
    if (drawIndex < 0) return 0;
    // There are at most as many entries as rows, so an index this large means the end of the list.
    // InsertGroup and InsertLine accept that as a place to append.
    if (drawIndex >= count) return count;
    int global = 0;
    for (int entry = 0; entry < drawIndex && global < count;) {
        const TORBBaseLine2* row = GetRow(global);
        if (const TORBLineGroup2* group = AsGroup(row)) {
            global += group->LineCount() + 1;
            ++entry;
        } else {
            const TORBLine2* line = AsLine(row);
            // A line of a group's run counts as part of that entry.
            if (line == nullptr || line->Group == nullptr) ++entry;
            ++global;
        }
    }
    // A group's line count may reach past the list, and the jump over its run with it.
    return std::min(global, count);
}

int TORBLineContainer2::GlobalIndexToLineIndex(int globalIndex) const {
    const TORBLine2* line = AsLine(GetRow(globalIndex));
    return line != nullptr ? line->Index : -1;
}

int TORBLineContainer2::LineIndexToGlobalIndex(int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= GetLineCount()) return -1;
    if (fGroupCount == 0) return lineIndex;
    // Each group found at or before the running place pushes it one further. For rows G, a, b, H,
    // c, line index 2 starts at 2, moves to 3 for G and to 4 for H, which is c.
    int global = lineIndex;
    for (int k = 0; k <= global && k < GetRowCount(); ++k)
        if (AsGroup(GetRow(k)) != nullptr) ++global;
    return global < GetRowCount() ? global : -1;
}

int TORBLineContainer2::GlobalIndexToGroupIndex(int globalIndex) const {
    const TORBLineGroup2* group = AsGroup(GetRow(globalIndex));
    return group != nullptr ? group->Index : -1;
}

int TORBLineContainer2::GroupIndexToGlobalIndex(int groupIndex) const {
    if (groupIndex < 0 || groupIndex >= fGroupCount) return -1;
    // The search compares stored group numbers, so it finds the right row only after they have
    // been renewed.
    for (int g = 0; g < GetRowCount(); ++g) {
        const TORBLineGroup2* group = AsGroup(GetRow(g));
        if (group != nullptr && group->Index == groupIndex) return g;
    }
    return -1;
}

int TORBLineContainer2::IndexInGroupToGlobalIndex(const TORBLineGroup2* group, int indexInGroup) const {
    if (group == nullptr) return DrawIndexToGlobalIndex(indexInGroup);
    // The place after the last line is allowed, because it is where a line is appended. A group at
    // 3 with two lines gives 4 to 6, so an index of 9 becomes 6 and -1 becomes 4.
    const int first = group->GlobalIndex + 1;
    // A stale line count must not lead past the list.
    const int last = std::min(first + group->LineCount(), GetRowCount());
    // std::clamp needs its lower bound not above the upper one, which a stale GlobalIndex near the
    // end of the list could break; hence the inner min.
    return std::clamp(first + indexInGroup, std::min(first, last), last);
}

// Renumbering.

void TORBLineContainer2::RenameGroup() {
    // The order of the rows and the groups' line counts are the input here; global indexes, line
    // and group numbers, Group pointers and fGroupCount are derived from them. A caller must
    // therefore correct the line counts before calling this.
    const int count = GetRowCount();
    int groups = 0;
    for (int g = 0; g < count; ++g) {
        TORBBaseLine2* row = GetRow(g);
        row->GlobalIndex = g;
        if (TORBLineGroup2* group = AsGroup(row)) {
            const int last = std::min(g + group->LineCount(), count - 1);
            for (int j = g + 1; j <= last; ++j) {
                TORBBaseLine2* member = GetRow(j);
                member->GlobalIndex = j;
                TORBLine2* line = AsLine(member);
                if (line == nullptr) continue;
                // The flag is set before the pointer changes, as the comparison needs the old
                // group. Lines that stay in their group keep their flag as it was.
                if (line->Group != group) line->NeedRedraw = true;
                line->Group = group;
                // At this point groups counts the groups before this one, and the extra 1 stands
                // for the group itself. In the rows a, G, b, line b is at 2 with no earlier group
                // and gets line index 1.
                line->Index = j - groups - 1;
            }
            group->Index = groups++;
            // The run is done, so the loop goes on with the row after it.
            g = last;
            qCDebug(lcTimeline) << "Index after change group" << g;
        } else if (TORBLine2* line = AsLine(row)) {
            line->Index = g - groups;
            if (line->Group != nullptr) {
                // The line has dropped out of its group's run. Joining a group makes no such
                // LineToGroup call here; MoveLine and InsertLine make it themselves.
                line->Group = nullptr;
                line->LineToGroup(-1);
                line->NeedRedraw = true;
            }
        }
    }
    fGroupCount = groups;
}

bool TORBLineContainer2::SettleAppendedRow(int place, int fixedLines) {
    // A fixed area that grows or reaches the new row changes other rows' heights.
    if (place < 1 || place != GetRowCount() - 1 || fixedLines < 0 || FixedCount >= place ||
        FixedRowsOf(fixedLines) != FixedCount)
        return false;
    // The group whose run holds the row before, and whether the run goes on.
    const TORBBaseLine2* const before = GetRow(place - 1);
    // A group as the last row may be the start of a run that the new line continues; a top-level
    // line leaves run null.
    const TORBLineGroup2* run = AsGroup(before);
    if (const TORBLine2* line = AsLine(before); line != nullptr) run = line->Group;
    // The group's count must already include the new line. A group at 3 that had one line now
    // counts 2, and 3 + 2 reaches place 5, so the new row belongs to it.
    const bool runGoesOn = run != nullptr && run->GlobalIndex + run->LineCount() >= place;

    TORBBaseLine2* const row = GetRow(place);
    TORBLine2* const line = AsLine(row);
    if (TORBLineGroup2* const group = AsGroup(row)) {
        // A group in the middle of another's run, or one that already claims lines, needs the full
        // renumbering. Every refusal in this method comes before the first change, so the caller
        // can start from an untouched state.
        if (runGoesOn || group->LineCount() != 0) return false;
        group->Index = fGroupCount++;
    } else if (line != nullptr && line->Group == run && runGoesOn) {
        // The run's Index is the number of groups before it, and 1 more is the group itself, the
        // same sum as in RenameGroup.
        line->Index = place - run->Index - 1;
    } else if (line != nullptr && line->Group == nullptr && !runGoesOn) {
        // With five rows before it, two of them groups, the new line gets index 3.
        line->Index = place - fGroupCount;
    } else {
        return false;
    }
    row->GlobalIndex = place;
    // The new row lies below the fixed area, so it gets the value SetFixedHeight would give it,
    // without a pass over the other lines.
    if (line != nullptr) line->SetFixedHeight(FixedBottom());
    return true;
}

bool TORBLineContainer2::CheckConsistency() const {
    // Walks the list once, counting down the lines still owed to the current group in runLeft, and
    // compares the stored numbers with those the order implies. It changes nothing.
    int groups = 0;
    int lines = 0;
    const TORBLineGroup2* runGroup = nullptr;
    int runLeft = 0;
    for (int g = 0; g < GetRowCount(); ++g) {
        const TORBBaseLine2* row = GetRow(g);
        if (row->GlobalIndex != g) return false;
        // The fixed area holds whole groups.
        if (g == FixedCount && runLeft > 0) return false;
        if (const TORBLineGroup2* group = AsGroup(row)) {
            // A group may not begin before the previous run is complete, and group numbers must
            // rise by one from 0.
            if (runLeft > 0 || group->Index != groups++) return false;
            runGroup = group;
            runLeft = group->LineCount();
            continue;
        }
        const TORBLine2* line = AsLine(row);
        if (line == nullptr || line->Index != lines++) return false;
        // Both directions are checked: a line inside a run must point to that group, and one
        // outside must point to none.
        if (line->Group != (runLeft > 0 ? runGroup : nullptr)) return false;
        if (runLeft > 0) --runLeft;
    }
    // A run left open here means that the last group claims more lines than the list holds.
    return runLeft == 0 && groups == fGroupCount && FixedCount >= 0;
}

// Fixed rows.

int TORBLineContainer2::FixedRowsOf(int entries) const {
    // The limit grows while the loop runs, so groups beyond the first entries are reached too. Two
    // entries, a group of three lines and a single line, give 2 + 3 = 5 rows.
    for (int k = 0; k < entries && k < GetRowCount(); ++k)
        if (const TORBLineGroup2* group = AsGroup(GetRow(k))) entries += group->LineCount();
    return entries;
}

void TORBLineContainer2::SetFixedLines(int count) {
    // The argument counts top-level entries, while FixedCount counts rows. Methods that change the
    // list read GetFixedLines before the change and pass it back here, so the same number of
    // entries stays fixed even when a group's size changes.
    if (count < 0) return;
    FixedCount = FixedRowsOf(count);
    SetFixedHeight();
}

int TORBLineContainer2::GetFixedLines() const {
    if (FixedCount < 1) return 0;
    // The reverse of FixedRowsOf: five fixed rows made of a group with three lines and a single
    // line give 5 - 3 = 2 entries.
    int entries = FixedCount;
    for (int g = 0; g < FixedCount && g < GetRowCount(); ++g)
        if (const TORBLineGroup2* group = AsGroup(GetRow(g))) entries -= group->LineCount();
    return entries;
}

int32_t TORBLineContainer2::FixedBottom() const {
    // When no row is fixed, or all of them are, nothing scrolls beneath a fixed area and the
    // bottom is 0.
    if (FixedCount > 0 && FixedCount < GetRowCount())
        if (const TORBBaseLine2* last = GetPreviosVisibleItem(FixedCount)) return last->DrawRect().bottom;
    return 0;
}

void TORBLineContainer2::SetFixedHeight() {
    const int32_t bottom = FixedBottom();
    // Lines inside the fixed area get 0, since nothing covers them; those below get the bottom
    // edge of the area. Group rows are not told.
    for (int g = 0; g < GetRowCount(); ++g)
        if (TORBLine2* line = AsLine(GetRow(g))) line->SetFixedHeight(g < FixedCount ? 0 : bottom);
}

// Inserting.

TORBLine2* TORBLineContainer2::InsertLine(TORBLineGroup2* group, int indexInGroup) {
    auto line = std::make_unique<TORBLine2>();
    // The height is set before the insertion, which moves the rows below by it.
    line->SetHeight(LineHeight);
    SetLineProperty(line.get());
    return InsertLine(group, indexInGroup, std::move(line));
}

TORBLine2* TORBLineContainer2::InsertLine(TORBLineGroup2* group, int indexInGroup,
                                          std::unique_ptr<TORBLine2> owned) {
    if (!owned) return nullptr;
    // This has to be read while FixedCount still matches the list; after the insertion it would
    // count over shifted rows.
    const int fixedLines = GetFixedLines();
    const int place = IndexInGroupToGlobalIndex(group, indexInGroup);
    // Ownership passes to fRows below, and the plain pointer stays valid because the list holds
    // the row by pointer.
    TORBLine2* line = owned.get();
    // A row that comes in while an update is open begins one of its own.
    if (fUpdateCount > 0) line->BeginUpdate();
    SetLineEvent(line);
    line->Group = group;
    line->LineToGroup(group != nullptr ? group->Index : -1);
    line->GlobalIndex = place;
    // A line stays visible in a hidden group when that group does not hide its lines; otherwise it
    // follows the group.
    if (group != nullptr) line->SetVisible(!group->HideLineIfHideGroup() || group->Visible());
    fRows.insert(fRows.begin() + place, std::move(owned));
    line->SetDrawRect(RectForNewLine(place, line), true);
    // The count is raised before the numbering, which takes the extent of the run from it. Without
    // this, the last line of the run would be taken for a top-level line.
    if (group != nullptr) group->SetLineCount(group->LineCount() + 1);
    if (!SettleAppendedRow(place, fixedLines)) {
        RenameGroup();
        SetFixedLines(fixedLines);
    }
    // A shown line pushes the rows below it down by its height; a line in a closed group takes no
    // room and is closed as well. As the last row it has nothing to push.
    const bool shown = group == nullptr || group->Expanded;
    if (shown && line->Visible() && place < GetRowCount() - 1)
        ChangePosY(place + 1, GetRowCount() - 1, line->DrawHeight());
    else if (group != nullptr)
        line->ExpandCollapse(group->Expanded);
    RefreshScrollBar();
    update();
    return line;
}

TORBLine2* TORBLineContainer2::AddLine(TORBLineGroup2* group) {
    // Without a group the row count serves as a draw index, which means the end of the list.
    TORBLine2* line = InsertLine(group, group != nullptr ? group->LineCount() : GetRowCount());
    update();
    return line;
}

TORBLineGroup2* TORBLineContainer2::InsertGroup(int drawIndex) {
    auto group = std::make_unique<TORBLineGroup2>();
    group->SetHeight(GroupHeight);
    TORBLineGroup2* inserted = InsertGroup(drawIndex, std::move(group));
    SetGroupProperty(inserted);
    SetGroupEvent(inserted);
    return inserted;
}

TORBLineGroup2* TORBLineContainer2::InsertGroup(int drawIndex, std::unique_ptr<TORBLineGroup2> owned) {
    if (!owned) return nullptr;
    // Read before the insertion for the same reason as in InsertLine.
    const int fixedLines = GetFixedLines();
    const int place = DrawIndexToGlobalIndex(drawIndex);
    TORBLineGroup2* group = owned.get();
    if (fUpdateCount > 0) group->BeginUpdate();
    fRows.insert(fRows.begin() + place, std::move(owned));
    group->SetDrawRect(RectForNewLine(place, group), true);
    SetGroupEvent(group);
    // The quick way works for an empty group at the end of the list; elsewhere the rows after it
    // need new numbers.
    if (!SettleAppendedRow(place, fixedLines)) {
        RenameGroup();
        SetFixedLines(fixedLines);
    }
    if (group->Visible() && place < GetRowCount() - 1)
        ChangePosY(place + 1, GetRowCount() - 1, group->DrawHeight());
    RefreshScrollBar();
    update();
    return group;
}

TORBLineGroup2* TORBLineContainer2::AddGroup() {
    return InsertGroup(GetRowCount());
}

// Deleting.

void TORBLineContainer2::Delete(int64_t globalIndex, int64_t& heightChange, bool withLines) {
    if (globalIndex < 0 || globalIndex >= GetRowCount()) {
        // Past this test heightChange is added to, not set, so the caller must start it at 0. The
        // numbering is also left to the caller: DeleteRowAt renews it and closes the gap.
        heightChange = 0;
        return;
    }
    const auto place = static_cast<int>(globalIndex);
    TORBBaseLine2* row = GetRow(place);
    if (TORBLineGroup2* group = AsGroup(row)) {
        // A hidden group takes no room, like a hidden line.
        if (group->Visible()) heightChange -= group->DrawHeight();
        if (withLines) {
            // Bounded by the list, whatever the group's count says.
            const int lines = std::min(group->LineCount(), GetRowCount() - place - 1);
            for (int k = 0; k < lines; ++k) {
                // Each erase moves the next line up, so the one to delete is at place + 1 every
                // time.
                TORBLine2* line = AsLine(GetRow(place + 1));
                if (line != nullptr && ItemIsVisible(line)) heightChange -= line->DrawHeight();
                // The row must be forgotten before the erase destroys it, since ForgetRow compares
                // the owners of clips with it.
                ForgetRow(GetRow(place + 1));
                fRows.erase(fRows.begin() + place + 1);
            }
            group->SetLineCount(0);
        } else {
            // Lines that stay are top-level lines, which are never closed.
            if (!group->Expanded) {
                // The lines are opened while they still belong to the group, because
                // LayOutGroupLines finds them through it.
                group->Expanded = true;
                LayOutGroupLines(group, true);
            }
            // Until the renumbering, the lines must not reach the group.
            for (int k = 1; k <= group->LineCount() && place + k < GetRowCount(); ++k)
                if (TORBLine2* line = AsLine(GetRow(place + k))) {
                    line->Group = nullptr;
                    line->LineToGroup(-1);
                }
        }
        // Lowered at once, so that GetLineCount is right again as soon as the row is gone.
        --fGroupCount;
    } else if (TORBLine2* line = AsLine(row)) {
        if (ItemIsVisible(line)) heightChange -= line->DrawHeight();
        // With the old count, RenameGroup would draw the row after the run into the group.
        if (line->Group != nullptr) line->Group->SetLineCount(line->Group->LineCount() - 1);
    }
    ForgetRow(row);
    fRows.erase(fRows.begin() + place);
}

void TORBLineContainer2::ForgetRow(const TORBBaseLine2* row) {
    // The clips go with their line, so pointers to them are cleared along with those to the line
    // itself. A group has no clips to check.
    if (const TORBLine2* line = AsLine(row)) {
        if (SelectedSelection != nullptr && SelectedSelection->OwnerItem == line) SelectedSelection = nullptr;
        if (PressedSelection != nullptr && PressedSelection->OwnerItem == line) PressedSelection = nullptr;
        if (DropLine == line) {
            DropLine = nullptr;
            DropShown = false;
        }
    }
    if (ActiveItem == row) ActiveItem = nullptr;
    if (PressedItem == row) PressedItem = nullptr;
}

void TORBLineContainer2::DeleteRowAt(int globalIndex, bool withLines) {
    // An unknown line or group index arrives here as -1 from the conversion.
    if (globalIndex < 0) return;
    // The number of entries is kept, not the entries themselves: when a fixed one is deleted, the
    // next entry moves up into the fixed area.
    const int fixedLines = GetFixedLines();
    int64_t change = 0;
    Delete(globalIndex, change, withLines);
    BeginUpdate();
    RenameGroup();
    SetFixedLines(fixedLines);
    // The first row to move is the one now at the deleted place. The change is negative: a shown
    // group 30 high, deleted with two shown lines of 20 each, gives -70.
    ChangePosY(globalIndex, GetRowCount() - 1, static_cast<int32_t>(change));
    EndUpdate();
    RefreshScrollBar();
    update();
}

void TORBLineContainer2::DeleteLine(int lineIndex) {
    DeleteRowAt(LineIndexToGlobalIndex(lineIndex), false);
}

void TORBLineContainer2::DeleteGroup(int groupIndex, bool withLines) {
    DeleteRowAt(GroupIndexToGlobalIndex(groupIndex), withLines);
}

void TORBLineContainer2::Clear() {
    const int fixedLines = GetFixedLines();
    while (!fRows.empty()) {
        // Same order as in Delete: the pointers are cleared while the row still exists.
        ForgetRow(fRows.back().get());
        fRows.pop_back();
    }
    if (fEditMarks != nullptr) fEditMarks->Clear();
    fGroupCount = 0;
    PressedSelection = nullptr;
    SelectedSelection = nullptr;
    ActiveItem = nullptr;
    PressedItem = nullptr;
    // The number of entries is stored as a number of rows. In an empty list the two are equal, and
    // SetFixedLines counts the groups in again as rows are added.
    FixedCount = fixedLines;
    DropLine = nullptr;
    DropShown = false;
    update();
}

// Duplicates.

TORBLineGroup2* TORBLineContainer2::DuplicateGroup(TORBLineGroup2* source, int drawIndex, bool withLines,
                                                   bool withSelections) {
    if (source == nullptr) return nullptr;
    auto owned = std::make_unique<TORBLineGroup2>();
    // Height and visibility are set before the insertion, which uses them to make room below.
    owned->SetHeight(source->DrawHeight());
    owned->SetVisible(source->Visible());
    owned->Expanded = source->Expanded;
    TORBLineGroup2* group = owned.get();
    SetGroupEvent(group);
    SetGroupProperty(group);
    InsertGroup(drawIndex, std::move(owned));
    // 2 copies the lines with their clips, 1 the lines alone and 0 neither. Clips without lines
    // count as 0, since there would be no line to hold them.
    const int flags = withLines && withSelections ? 2 : (withLines ? 1 : 0);
    group->Copy(source, flags);
    group->SetSelected(false);
    // Copy works on a group that is already in the list, so the numbers are renewed after it.
    RenameGroup();
    RefreshScrollBar();
    return group;
}

TORBLine2* TORBLineContainer2::DuplicateLine(TORBLine2* source, TORBLineGroup2* group, bool withSelections,
                                             int indexInGroup) {
    if (source == nullptr) return nullptr;
    const int fixedLines = GetFixedLines();
    auto owned = std::make_unique<TORBLine2>();
    owned->SetHeight(source->DrawHeight());
    SetLineProperty(owned.get());
    SetLineEvent(owned.get());
    TORBLine2* line = InsertLine(group, indexInGroup, std::move(owned));
    line->Copy(source, withSelections ? 1 : 0);
    RenameGroup();
    SetFixedLines(fixedLines);
    // The duplicate may take over the selected state from its source; both the line and its active
    // clip are cleared, so the source keeps the selection.
    line->SetSelected(false);
    if (TORBSelection2* active = line->SelectedSelection()) active->SetSelected(false);
    RefreshScrollBar();
    return line;
}

TORBSelection2* TORBLineContainer2::DuplicateSelection(TORBLine2* target, TORBSelection2* source) {
    if (target == nullptr || source == nullptr) return nullptr;
    TORBSelection2* copy = nullptr;
    const bool reindex = target->ReindexSelection;
    // Adding a clip to the target must happen with reindexing off. The old value is put back at
    // the end, also when the kind is unknown and null is returned.
    target->ReindexSelection = false;
    switch (source->ItemKind()) {
        case ikSelection:
            copy = target->AddSimpleSelection();
            break;
        case ikAudioSelection:
            copy = target->AddAudioSelection();
            break;
        case ikImageSelection:
            copy = target->AddImageSelection();
            break;
        default:
            break;
    }
    if (copy != nullptr) {
        // The properties travel as XML: the source writes itself under a root and the copy reads
        // the same root. What the source does not write is not carried over.
        Dom::Document document;
        const Dom::Node root = document.CreateRoot(source->XMLName());
        source->GetXMLString(root, 0, true);
        copy->SetXMLString(root, target->DrawHeight());
        // Header width and owner depend on the line, so they come from the target and not from the
        // source.
        copy->SetHeaderWidth(target->HeadWidth - target->Indent);
        copy->OwnerItem = target;
    }
    target->ReindexSelection = reindex;
    return copy;
}

void TORBLineContainer2::DeleteSelectionInLine(TORBSelection2* selection) {
    // Just the container's pointers are cleared here; the clip itself is not deleted.
    // TransferSelection saves and restores both pointers, since a moved clip lives on.
    if (SelectedSelection == selection) SelectedSelection = nullptr;
    if (PressedSelection == selection) PressedSelection = nullptr;
}

void TORBLineContainer2::MultiplyChannel(TORBLine2* line, TORBAudioSelection2* selection, int channels) {
    if (line == nullptr || selection == nullptr) return;
    BeginUpdate();
    // Channel c goes c - 1 places below the line, beside it in its group
    // or among the top-level entries.
    const int place = line->Group != nullptr ? line->GetIndexInGroup() : TopLevelEntry(*this, *line);
    // Channel 1 stays on the given line. With three channels and the line at place 4, the copies
    // go to 5 and 6; fewer than two channels add nothing.
    for (int channel = 2; channel <= channels; ++channel) {
        TORBLine2* copy = DuplicateLine(line, line->Group, false, place + channel - 1);
        TORBAudioSelection2* audio = copy->AddAudioSelection();
        // The channel is set after Copy, so that the value from the source does not remain.
        audio->Copy(selection, copy->DrawHeight());
        audio->SetChannel(channel);
    }
    EndUpdate();
}
