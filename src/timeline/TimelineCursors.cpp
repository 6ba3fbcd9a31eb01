// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
#include "timeline/TimelineCursors.h"

#include <cstdint>
#include <mutex>

#include "platform/skin/ScreenCursors.h"

namespace {

// Holds the table of the timeline's cursors, each with its number, resource name and hot spot, and
// hands every entry to the skin's cursor registry. The numbers jump from 21 to 29, so they are not
// table indices.
struct TimelineCursor {
    int32_t number;
    const char* name;
    int hotX;
    int hotY;
};

constexpr TimelineCursor kTimelineCursors[] = {
    {10, "IDC_BOTHARROW", 15, 15},   {11, "IDC_LEFTARROW", 15, 15},      {12, "IDC_RIGHTARROW", 10, 15},
    {13, "IDC_BOTTOMARROW", 15, 15}, {14, "IDC_GRIPHAND", 15, 15},       {15, "IDC_HAND", 16, 12},
    {16, "IDC_HAND_C", 15, 15},      {17, "IDC_CROSS_ENVELOPE", 15, 15}, {18, "IDC_INACC", 16, 16},
    {19, "IDC_RIGHTARROW2", 15, 22}, {20, "IDC_LEFTARROW2", 16, 22},     {21, "IDC_COPY", 1, 1},
    {29, "IDC_MOVE", 15, 15},
};

}  // namespace

void RegisterTimelineCursors() {
    // The table is the program's; the pictures go in once.
    static std::once_flag registered;
    // Calls from several threads are covered too: the others wait until the whole table is
    // registered.
    std::call_once(registered, [] {
        for (const TimelineCursor& cursor : kTimelineCursors)
            Skin::RegisterResourceCursor(cursor.number, cursor.name, cursor.hotX, cursor.hotY);
    });
}
