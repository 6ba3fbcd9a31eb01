// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <map>
#include <string>
#include <vector>

#include "timeline/LineContainer.h"
#include "timeline/LineContainerTestSupport.h"

namespace TestSupport {

// One-letter names for the rows of a built container, by their place at the
// time of naming: a group upper case, a line lower case ("G L T" is A b c).
// Other items get names through Name(); anything unnamed is "?", none "-".
class ItemNames {
public:
    explicit ItemNames(const TORBLineContainer2& container);

    void Name(const TORBDrawItem2* item, const std::string& name) { fNames[item] = name; }
    std::string operator()(const TORBDrawItem2* item) const;
    // The rows' names in list order, e.g. "A c b".
    std::string Rows() const;

private:
    const TORBLineContainer2& fContainer;
    std::map<const TORBDrawItem2*, std::string> fNames;
};

// Records the container's move and end-of-drag events as text:
// "move <type> <item> <subItem>", "end-sel <line> <selection> <old line>",
// "end-line <line> <old group> <old index>" and
// "end-group <group> <old index> <old global index>".
struct MoveLog {
    MoveLog(TORBLineContainer2& container, const ItemNames& names);

    std::vector<std::string> entries;
};

// Rows of a shape on a container without the timeline: positions are pixels.
struct PlainRows {
    explicit PlainRows(const std::string& shape);

    TORBLineContainer2& container() { return *test.container; }
    // Null where the row is of the other kind or missing.
    TORBLine2* line(int globalIndex) const;
    TORBLineGroup2* group(int globalIndex) const;

    TestContainer test;
};

// Clips x over 30-60 and y over 70-90 on first, z over 30-60 on second,
// named.
struct ThreeClips {
    ThreeClips(TORBLine2& first, TORBLine2& second, ItemNames& names);

    TORBSelection2* x;
    TORBSelection2* y;
    TORBSelection2* z;
};

// The lines' clips in index order with their ranges, the lines apart by
// " |": "x30-60 y70-90 | z30-60". Checks that each clip knows its index and
// its line.
std::string ClipLists(const std::vector<const TORBLine2*>& lines, const ItemNames& names);

}  // namespace TestSupport
