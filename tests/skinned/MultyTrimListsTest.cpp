// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/MultyTrimLists.h"

#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Checks the rules of the range and marker lists without any widget: which changes are taken, what
// they do to neighbouring positions and how often OnChange is raised. Table rows run one operation
// on a fresh list, then compare a snapshot of the ranges or the marker count, and the
// notifications counted since the setup ended. A refused or empty change generally leaves the list
// as it was and stays silent, though Clear notifies even on an empty list.
struct Range {
    int32_t start, end, fadeIn, fadeOut;
    bool operator==(const Range&) const = default;
};

// GoogleTest uses this to print the four positions when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Range& r) {
    return out << "(" << r.start << ", " << r.end << ", " << r.fadeIn << ", " << r.fadeOut << ")";
}

// Copies the positions in list order, so one comparison covers the number of ranges, their order
// and all their values.
std::vector<Range> RangesOf(const TNCTMTSelections& list) {
    std::vector<Range> ranges;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TNCTMTSelection& s = *list.GetSelection(i);
        ranges.push_back({s.Start(), s.End(), s.FadeIn(), s.FadeOut()});
    }
    return ranges;
}

// A list of the ranges given, counting the notifications from then on, its
// items' included.
struct Counted {
    // The fade setting comes before the positions, so the ranges are built under the rules the row
    // is about. The counter is reset at the end because the insertions and setters above have
    // already notified.
    Counted(bool fades, const std::vector<Range>& ranges) {
        list.OnChange = [this] { ++notified; };
        list.SetUseFade(fades);
        for (const Range& r : ranges)
            list.Insert(list.GetCount())->SetPositions(r.start, r.end, r.fadeIn, r.fadeOut);
        notified = 0;
    }
    // OnChange holds this object's address, so a copy would count into the original, or into a
    // dead object once that is gone.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    TNCTMTSelections list;
    int notified = 0;
};

// Any number of notifications, at least one.
constexpr int kSome = -1;

// Setters refuse a position that breaks the order; they do not clamp it as a mouse drag does.
// Equal positions are allowed: with fades on, start 30 meets the fade-in at 30 and is taken, while
// 31 is refused without a notification. With fades off, moving an end carries its fade along, so
// SetStart(20) also sets the fade-in to 20, in one notification.
TEST(MultyTrimLists, SelectionSettersKeepTheOrderAndNotifyOncePerChange) {
    using S = TNCTMTSelection;
    const Range faded{10, 90, 30, 70};
    // The starting point with fades off, where each fade lies on its own end of the range.
    const Range plain{10, 90, 10, 90};
    const struct {
        const char* what;
        bool fades;
        std::function<void(TNCTMTSelection&)> set;
        Range after;
        int notified;
    } cases[] = {
        {"start moves", true, [](S& s) { s.SetStart(20); }, {20, 90, 30, 70}, 1},
        {"start up to the fade-in", true, [](S& s) { s.SetStart(30); }, {30, 90, 30, 70}, 1},
        {"start past the fade-in", true, [](S& s) { s.SetStart(31); }, faded, 0},
        {"start unchanged", true, [](S& s) { s.SetStart(10); }, faded, 0},
        {"end moves", true, [](S& s) { s.SetEnd(80); }, {10, 80, 30, 70}, 1},
        {"end before the fade-out", true, [](S& s) { s.SetEnd(69); }, faded, 0},
        {"fade-in moves", true, [](S& s) { s.SetFadeIn(50); }, {10, 90, 50, 70}, 1},
        {"fade-in past the fade-out", true, [](S& s) { s.SetFadeIn(71); }, faded, 0},
        // A drag moves the fade before the start; the setter checks the fade-out only.
        {"fade-in below the start", true, [](S& s) { s.SetFadeIn(5); }, {10, 90, 5, 70}, 1},
        {"fade-out moves", true, [](S& s) { s.SetFadeOut(40); }, {10, 90, 30, 40}, 1},
        {"fade-out before the fade-in", true, [](S& s) { s.SetFadeOut(29); }, faded, 0},
        {"positions in order", true, [](S& s) { s.SetPositions(0, 100, 0, 100); }, {0, 100, 0, 100}, 1},
        {"positions out of order", true, [](S& s) { s.SetPositions(0, 100, 60, 50); }, faded, 0},
        {"positions unchanged", true, [](S& s) { s.SetPositions(10, 90, 30, 70); }, faded, 0},
        {"start takes the fade-in along", false, [](S& s) { s.SetStart(20); }, {20, 90, 20, 90}, 1},
        {"start up to the end", false, [](S& s) { s.SetStart(90); }, {90, 90, 90, 90}, 1},
        {"start past the end", false, [](S& s) { s.SetStart(91); }, plain, 0},
        {"end takes the fade-out along", false, [](S& s) { s.SetEnd(50); }, {10, 50, 10, 50}, 1},
        {"end before the start", false, [](S& s) { s.SetEnd(9); }, plain, 0},
        {"no fade-in without fades", false, [](S& s) { s.SetFadeIn(20); }, plain, 0},
        {"no fade-out without fades", false, [](S& s) { s.SetFadeOut(80); }, plain, 0},
        {"positions, fades off", false, [](S& s) { s.SetPositions(0, 100, 20, 80); }, {0, 100, 20, 80}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's fade flag picks both the list's mode and the matching start positions, so the
        // expected values must be read against faded or plain accordingly.
        Counted counted(c.fades, {c.fades ? faded : plain});
        c.set(*counted.list.GetSelection(0));
        EXPECT_EQ(RangesOf(counted.list), std::vector<Range>{c.after});
        EXPECT_EQ(counted.notified, c.notified);
    }
}

// A split keeps the outer positions and limits the fades of both parts to their side of the cut.
// Cutting (0, 100, 20, 80) at 10 leaves (0, 10, 10, 10) on the left, as 20 and 80 drop to 10, and
// (10, 100, 20, 80) on the right. A cut at 90 raises both right fades to 90. A cut on either end
// would make an empty part and is refused.
TEST(MultyTrimLists, ListOperationsSplitInsertAndNotify) {
    using L = TNCTMTSelections;
    // Split cuts a range in two at pos.
    const auto split = [](int index, int32_t pos) { return [=](L& l) { return l.Split(index, pos); }; };
    // The comma operator lets operations without a result fit the table by returning true. Turning
    // fades on changes no position here, since the fades already have length 0, and the row
    // expects no notification.
    const auto fadesOn = [](L& l) { return l.SetUseFade(true), true; };
    // Valid indexes run from 0 up to and including the count. Others return null and change
    // nothing; a new range starts with all four positions at 0.
    const auto insert = [](int index) { return [=](L& l) { return l.Insert(index) != nullptr; }; };
    const Range wide{0, 100, 20, 80};
    const Range whole{0, 100, 0, 100};
    const Range zero{0, 0, 0, 0};
    const struct {
        const char* what;
        bool fades;
        std::vector<Range> before;
        std::function<bool(TNCTMTSelections&)> op;
        bool result;
        std::vector<Range> after;
        int notified;
    } cases[] = {
        {"split in fade-in", true, {wide}, split(0, 10), true, {{0, 10, 10, 10}, {10, 100, 20, 80}}, kSome},
        {"split in body", true, {wide}, split(0, 50), true, {{0, 50, 20, 50}, {50, 100, 50, 80}}, kSome},
        {"split in fade-out", true, {wide}, split(0, 90), true, {{0, 90, 20, 80}, {90, 100, 90, 90}}, kSome},
        {"split at start", true, {wide}, split(0, 0), false, {wide}, 0},
        {"split at end", true, {wide}, split(0, 100), false, {wide}, 0},
        {"split, no fades", false, {whole}, split(0, 40), true, {{0, 40, 0, 40}, {40, 100, 40, 100}}, kSome},
        {"split, no range", false, {whole}, split(1, 40), false, {whole}, 0},
        {"fades on: length 0", false, {whole}, fadesOn, true, {whole}, 0},
        {"insert at the end", false, {whole}, insert(1), true, {whole, zero}, 1},
        {"insert before the first", false, {whole}, insert(-1), false, {whole}, 0},
        {"insert past the end", false, {whole}, insert(2), false, {whole}, 0},
        {"delete", false, {whole, wide}, [](L& l) { return l.Delete(0), true; }, true, {wide}, 1},
        {"delete out of range", false, {whole}, [](L& l) { return l.Delete(1), true; }, true, {whole}, 0},
        {"clear an empty list", false, {}, [](L& l) { return l.Clear(), true; }, true, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Counted counted(c.fades, c.before);
        TNCTMTSelections& list = counted.list;
        // A reference, so the checks below see the count after the operation and not the one from
        // before it.
        const int& notified = counted.notified;
        EXPECT_EQ(c.op(list), c.result);
        EXPECT_EQ(RangesOf(list), c.after);
        if (c.notified == kSome) {
            EXPECT_GE(notified, 1);
        } else {
            EXPECT_EQ(notified, c.notified);
        }
        // Every range carries its own copy of the fade setting, and it must match the list's after
        // any operation, including for newly inserted ranges and both halves of a split.
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list.GetSelection(i)->UseFade, list.UseFade()) << i;
    }
}

// Each row starts with one marker, whose value is 0 and which is not fixed; setting either again
// is therefore no change and stays silent. Clear notifies each time, so calling it twice counts 2
// although the second call finds nothing to remove.
TEST(MultyTrimLists, MarkerOperationsNotifyOncePerChange) {
    using M = TNCTMTMarkers;
    using Op = std::function<bool(TNCTMTMarkers&)>;
    const struct {
        const char* what;
        Op op;
        bool result;
        int count;
        int notified;
    } cases[] = {
        {"value", [](M& l) { return l.GetMarker(0)->SetValue(5), l.GetMarker(0)->Value() == 5; }, true, 1, 1},
        {"same value", [](auto& l) { return l.GetMarker(0)->SetValue(0), true; }, true, 1, 0},
        {"fixed", [](M& l) { return l.GetMarker(0)->SetFixed(true), l.GetMarker(0)->Fixed(); }, true, 1, 1},
        {"not fixed again", [](auto& l) { return l.GetMarker(0)->SetFixed(false), true; }, true, 1, 0},
        {"insert", [](auto& l) { return l.Insert(0) != nullptr; }, true, 2, 1},
        {"insert before the first", [](auto& l) { return l.Insert(-1) != nullptr; }, false, 1, 0},
        {"insert past the end", [](auto& l) { return l.Insert(2) != nullptr; }, false, 1, 0},
        {"no marker there", [](auto& l) { return l.GetMarker(1) != nullptr; }, false, 1, 0},
        {"delete", [](auto& l) { return l.Delete(0), true; }, true, 0, 1},
        {"delete out of range", [](auto& l) { return l.Delete(-1), true; }, true, 1, 0},
        {"clear", [](auto& l) { return l.Clear(), l.Clear(), true; }, true, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TNCTMTMarkers list;
        int notified = 0;
        list.OnChange = [&notified] { ++notified; };
        list.Insert(0);
        // Drops the notification from inserting the starting marker, so the count belongs to the
        // row's operation alone.
        notified = 0;

        EXPECT_EQ(c.op(list), c.result);
        EXPECT_EQ(list.GetCount(), c.count);
        EXPECT_EQ(notified, c.notified);
    }
}

}  // namespace
