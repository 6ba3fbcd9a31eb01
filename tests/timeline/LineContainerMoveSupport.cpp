// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/LineContainerMoveSupport.h"

#include <gtest/gtest.h>

#include <string>

#include "timeline/LineGroup.h"
#include "timeline/LineTestSupport.h"
#include "timeline/RowKinds.h"

namespace TestSupport {

// Turns a container's rows, clips and drag events into short strings, so that tests can compare
// expected and actual text. The constructor gives each row a letter by its place at that moment,
// and later lookups go by item address, so a row keeps its letter when it moves and the row list
// shows the new order. The event log and the clip lists print through the same names. Names have
// to be taken before the move under test, or the letters would just follow the new order.
ItemNames::ItemNames(const TORBLineContainer2& container) : fContainer(container) {
    for (int g = 0; g < container.GetRowCount(); ++g) {
        const TORBBaseLine2* row = container.GetRow(g);
        const char base = row->ItemKind() == ikLineGroup ? 'A' : 'a';
        // Groups and lines share one run of letters, so in "G L T" the line at index 1 becomes 'a'
        // + 1 = b. Past 26 rows the characters leave the alphabet.
        fNames[row] = std::string(1, static_cast<char>(base + g));
    }
}

std::string ItemNames::operator()(const TORBDrawItem2* item) const {
    if (item == nullptr) return "-";
    const auto found = fNames.find(item);
    return found != fNames.end() ? found->second : "?";
}

std::string ItemNames::Rows() const {
    std::string rows;
    for (const auto& row : fContainer.Rows()) rows += (rows.empty() ? "" : " ") + (*this)(row.get());
    return rows;
}

// The handlers keep this log and the names by address, so both must stay alive and in place while
// the container can fire them.
MoveLog::MoveLog(TORBLineContainer2& container, const ItemNames& names) {
    container.OnMoveItem = [this, &names](QObject*, TORBTLItemMoveType type, TORBDrawItem2* item,
                                          TORBDrawItem2* subItem) {
        entries.push_back("move " + std::to_string(type) + " " + names(item) + " " + names(subItem));
    };
    container.OnEndSelDrag = [this, &names](QObject*, TORBLine2* line, TORBSelection2* selection,
                                            TORBLine2* oldLine) {
        entries.push_back("end-sel " + names(line) + " " + names(selection) + " " + names(oldLine));
    };
    container.OnEndLineDrag = [this, &names](QObject*, TORBLine2* line, TORBLineGroup2* oldGroup,
                                             int oldIndex) {
        entries.push_back("end-line " + names(line) + " " + names(oldGroup) + " " + std::to_string(oldIndex));
    };
    container.OnEndGroupDrag = [this, &names](QObject*, TORBLineGroup2* group, int oldIndex,
                                              int oldGlobalIndex) {
        entries.push_back("end-group " + names(group) + " " + std::to_string(oldIndex) + " " +
                          std::to_string(oldGlobalIndex));
    };
}

PlainRows::PlainRows(const std::string& shape) {
    test.container->OnGetParentParametr = nullptr;
    Build(*test.container, shape);
}

TORBLine2* PlainRows::line(int globalIndex) const {
    return AsLine(test.container->GetRow(globalIndex));
}

TORBLineGroup2* PlainRows::group(int globalIndex) const {
    return AsGroup(test.container->GetRow(globalIndex));
}

ThreeClips::ThreeClips(TORBLine2& first, TORBLine2& second, ItemNames& names)
    : x(AddClip(first, 30, 60)), y(AddClip(first, 70, 90)), z(AddClip(second, 30, 60)) {
    names.Name(x, "x");
    names.Name(y, "y");
    names.Name(z, "z");
}

std::string ClipLists(const std::vector<const TORBLine2*>& lines, const ItemNames& names) {
    std::string lists;
    for (const TORBLine2* line : lines) {
        // Compares with the front line instead of testing for empty text, so a first line without
        // clips still gets its bar: " | z30-60".
        if (line != lines.front()) lists += " |";
        for (int i = 0; i < line->GetSelectionCount(); ++i) {
            const TORBSelection2* clip = line->GetSelection(i);
            // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
            // that returns void; the list is still finished after a mismatch.
            EXPECT_EQ(clip->Index, i) << names(clip);
            EXPECT_EQ(clip->OwnerItem, line) << names(clip);
            if (!lists.empty()) lists += " ";
            lists += names(clip) + std::to_string(clip->StartPos()) + "-" + std::to_string(clip->EndPos());
        }
    }
    return lists;
}

}  // namespace TestSupport
