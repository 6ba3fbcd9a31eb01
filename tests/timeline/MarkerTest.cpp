// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Marker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::POINT;
using Platform::RECT;
using Platform::TColor;
using Frames = std::vector<int64_t>;
using Indexes = std::vector<int64_t>;
using Strings = std::vector<std::string>;

// The colour a new list has both as ColorDefault and as ColorActived. The cases that change a
// colour use 5, 7 or 9, so that a value left as it was stands out.
constexpr TColor kGreen = 32768;
// What GetMarkerColor answers for an index outside the list.
constexpr TColor kNone = 0x1FFFFFFF;
// kInHintRect lies in the middle of this rectangle, and both lie within the 200 x 40 ruler.
// ShownHint depends on that: it asks for the tip at the point after setting the rectangle.
constexpr RECT kHintRect{10, 0, 30, 20};
constexpr POINT kInHintRect{20, 10};

// The ruler's stand-in: a shown control that counts its paints.
class Ruler : public QWidget {
public:
    // The control has to be shown, as Qt sends no paint events to a hidden widget and RepaintedBy
    // would then answer false for everything.
    Ruler() {
        resize(200, 40);
        show();
        Settle();
    }

    // Whether what act asked for repainted the control.
    bool RepaintedBy(const std::function<void()>& act) {
        // Settling first delivers the repaints that earlier calls left waiting, so that they are
        // not counted as act's. Settling again after act is needed because update() only posts a
        // request: without it the count would still be 0.
        Settle();
        fPaints = 0;
        act();
        Settle();
        return fPaints > 0;
    }

protected:
    void paintEvent(QPaintEvent*) override { ++fPaints; }

private:
    // Delivers the events posted so far, update requests among them, and then those waiting in the
    // event loop.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    int fPaints = 0;
};

// A list on a ruler with hints shown, its events logged.
struct Fixture {
    // The handlers capture this, so a Fixture has to stay where it was made: a copy or a move
    // would leave them writing to the old log.
    Fixture() {
        list.SetParent(&ruler);
        list.SetShowHint(true);
        list.OnMarkerEventForParent = [this] { log.push_back("change"); };
        list.OnMarkerAdd = [this](int64_t frame, int64_t index) {
            log.push_back("add " + std::to_string(frame) + " at " + std::to_string(index));
        };
        list.OnMarkerRemove = [this](int64_t index) { log.push_back("remove " + std::to_string(index)); };
    }

    // Markers at frames, in the order given, with hints "a", "b", ... in
    // that order; the log emptied.
    void Fill(const Frames& frames) {
        // Each hint goes to the index that Add returned, so it belongs to its marker wherever
        // sorting put it. Fill({300, 100}) gives "b" at 100 and then "a" at 300. The letters are
        // enough for 26 markers.
        for (size_t i = 0; i < frames.size(); ++i) {
            const auto index = static_cast<int>(list.Add(frames[i]));
            list.SetHint(index, std::string(1, static_cast<char>('a' + i)));
        }
        // Drops the entries of the Add calls above, so that a test sees what its own calls cause.
        log.clear();
    }

    // What the tooltip would show over the hint's rectangle.
    std::optional<std::string> ShownHint() {
        // The hint's tool has an empty rectangle until one is set, so no point would hit it. The
        // answer has two kinds of nothing: nullopt means no tip at the point, as with ShowHint off
        // or no tool, while "" means a tool that is there with an empty text.
        list.SetToolRect(kHintRect);
        const auto tip = TTooltipWnd::TipAt(&ruler, kInHintRect);
        return tip ? std::optional(tip->text) : std::nullopt;
    }

    // The members go in reverse order: log, list, ruler. The list therefore still has its ruler
    // when it is destroyed, and it must not notify by then, since the log is already gone;
    // AListThatGoesTellsItsRulerAndNeitherNotifiesNorRepaints checks that.
    Ruler ruler;
    TORBMarker2 list;
    Strings log;
};

Frames Positions(const TORBMarker2& list) {
    Frames positions;
    for (int i = 0; i < list.GetCount(); ++i) positions.push_back(list.GetMarker(i));
    return positions;
}

// In the same order as Positions, so the two results read side by side tell which marker stands
// where.
Strings Hints(const TORBMarker2& list) {
    Strings hints;
    for (int i = 0; i < list.GetCount(); ++i) hints.push_back(list.GetHint(i));
    return hints;
}

TEST(Marker, StartsEmptyWithItsDefaultsAndAnUnboundTooltip) {
    const TORBMarker2 list;
    EXPECT_EQ(list.GetCount(), 0);
    // A new list answers -2, unlike the -1 that is left after Clear, after deleting or fixing the
    // active marker, or after activating an index outside the list.
    EXPECT_EQ(list.ActivedMarker(), -2);
    EXPECT_TRUE(list.Sorted());
    EXPECT_FALSE(list.ShowHint());
    EXPECT_TRUE(list.ShowDigitDefault());
    EXPECT_EQ(list.ColorDefault(), kGreen);
    EXPECT_EQ(list.ColorActived(), kGreen);
    EXPECT_EQ(list.StyleDefault(), 0);
    EXPECT_EQ(list.GetToolRect(), RECT{});
    EXPECT_EQ(list.Parent(), nullptr);
    // The tooltip exists from the start, before there is a marker or a ruler; only Clear takes it
    // away.
    ASSERT_NE(list.Tooltip(), nullptr);
    EXPECT_FALSE(list.Tooltip()->GetVisible());
    EXPECT_TRUE(list.CheckConsistency());
}

TEST(Marker, AddPlacesEachMarkerAfterThoseAtOrBeforeItsPositionWhenSorted) {
    // The i-th frame added gets the i-th letter as its hint, which tells markers at equal
    // positions apart. In "an equal position goes after", 100 "a" and 200 "b" go to 0 and 1; the
    // second 100, "c", goes behind the first one and before 200, so Add returns 1 and the hints
    // read a, c, b.
    const struct {
        const char* what;
        bool sorted;
        Frames added;
        Indexes returned;
        Frames positions;
        Strings hints;
    } cases[] = {
        {"sorted", true, {300, 100, 200}, {0, 0, 1}, {100, 200, 300}, {"b", "c", "a"}},
        {"unsorted", false, {300, 100, 200}, {0, 1, 2}, {300, 100, 200}, {"a", "b", "c"}},
        {"an equal position goes after", true, {100, 200, 100}, {0, 1, 1}, {100, 100, 200}, {"a", "c", "b"}},
        {"all equal", true, {200, 200, 200}, {0, 1, 2}, {200, 200, 200}, {"a", "b", "c"}},
        {"first, last and between",
         true,
         {100, 300, 200, 50, 400},
         {0, 1, 1, 0, 4},
         {50, 100, 200, 300, 400},
         {"d", "a", "c", "b", "e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TORBMarker2 list;
        list.SetSorted(c.sorted);
        Indexes returned;
        for (size_t i = 0; i < c.added.size(); ++i) {
            returned.push_back(list.Add(c.added[i]));
            // The hint has to be set before the next Add, which may insert in front of this marker
            // and make the returned index point at another one.
            list.SetHint(static_cast<int>(returned.back()), std::string(1, static_cast<char>('a' + i)));
            EXPECT_TRUE(list.CheckConsistency());
        }
        EXPECT_EQ(returned, c.returned);
        EXPECT_EQ(Positions(list), c.positions);
        EXPECT_EQ(Hints(list), c.hints);
    }
}

// Sorted governs where later markers go and does not reorder those present. In 300, 100 the new
// 200 lands at 0, in front of 300, the first position above it, although the smaller 100 stands
// further on.
TEST(Marker, SwitchingSortedOnLeavesTheListAsItIs) {
    TORBMarker2 list;
    list.SetSorted(false);
    for (const int64_t frame : {300, 100}) list.Add(frame);
    list.SetSorted(true);
    EXPECT_EQ(Positions(list), (Frames{300, 100}));
    EXPECT_EQ(list.Add(200), 0);
    EXPECT_EQ(Positions(list), (Frames{200, 300, 100}));
}

// Adds, moves and deletes in any order keep a sorted list in order, each new
// or moved marker after those at its frame (its hint tells them apart).
TEST(Marker, ASortedListStaysInOrderThroughAddsMovesAndDeletes) {
    TORBMarker2 list;
    // The seed is fixed, so each run takes the same 3000 steps and a reported step can be reached
    // again. The unsigned arithmetic wraps at 32 bits, and the shift drops the low bits, which
    // repeat quickly in such a generator.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int64_t>((seed >> 8) % range);
    };
    // About six steps in ten add, two move and two delete, so the list grows by some 0.4 markers a
    // step, to around 1200 in the end. With only 200 different frames, equal positions are
    // frequent.
    for (int step = 0; step < 3000; ++step) {
        const int64_t frame = next(200);
        const int64_t choice = next(10);
        int64_t placed = -1;
        // An empty list has to take this branch: next(0) in the others would divide by zero.
        if (choice < 6 || list.GetCount() == 0) {
            placed = list.Add(frame);
        } else if (choice < 8) {
            placed = list.SetMarker(static_cast<int>(next(static_cast<uint32_t>(list.GetCount()))), frame);
        } else {
            list.Delete(next(static_cast<uint32_t>(list.GetCount())));
        }
        ASSERT_TRUE(list.CheckConsistency()) << "step " << step;
        const Frames positions = Positions(list);
        ASSERT_TRUE(std::is_sorted(positions.begin(), positions.end())) << "step " << step;
        // is_sorted accepts equal neighbours in any order. That the next marker lies strictly
        // beyond the frame shows that the placed one is the last of its equals. After a delete
        // placed is still -1 and there is nothing to check.
        if (placed >= 0 && placed + 1 < list.GetCount()) {
            ASSERT_GT(list.GetMarker(static_cast<int>(placed) + 1), frame) << "step " << step;
        }
    }
}

TEST(Marker, NewMarkersTakeTheDefaultsAndAnEmptyHint) {
    // The three defaults differ from those of a new list, which are kGreen, true and 0, so a
    // marker that ignored them would show.
    TORBMarker2 list;
    list.SetColorDefault(5);
    list.SetShowDigitDefault(false);
    list.SetStyleDefault(3);
    list.Add(100);
    EXPECT_EQ(list.GetMarkerColor(0), 5);
    EXPECT_FALSE(list.GetDigit(0));
    EXPECT_EQ(list.GetStyle(0), 3);
    EXPECT_EQ(list.GetHint(0), "");
    EXPECT_FALSE(list.GetFixed(0));
}

TEST(Marker, AddNotifiesThenAnnouncesTheMarker) {
    // The parent's handler is called before OnMarkerAdd, and the index announced is the final one:
    // with 300 in the list, 100 is announced at 0 when sorted and at 1, the end, when not.
    const struct {
        bool sorted;
        Strings log;
    } cases[] = {
        // The sorting notifies too.
        {true, {"change", "change", "add 100 at 0"}},
        {false, {"change", "add 100 at 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sorted);
        Fixture f;
        f.list.SetSorted(c.sorted);
        f.Fill({300});
        f.list.Add(100);
        EXPECT_EQ(f.log, c.log);
    }
}

TEST(Marker, SetMarkerMovesAMarkerThatIsNotFixedToItsPlace) {
    // A fixed of -1 fixes no marker. SetMarker returns the marker's new index, or the given index
    // unchanged when it refuses, and a refusal does not notify. In "to the right", "a" goes from
    // 100 to 250, passes 200 and stops before 300, so it returns 1 and the hints read b, a, c. A
    // move in a sorted list notifies twice, even one that keeps its place; in an unsorted list it
    // notifies once.
    const struct {
        const char* what;
        bool sorted;
        int fixed;
        int index;
        int64_t frame;
        int returned;
        Frames positions;
        Strings hints;
        int notifications;
    } cases[] = {
        {"to the right", true, -1, 0, 250, 1, {200, 250, 300}, {"b", "a", "c"}, 2},
        {"past the end", true, -1, 0, 400, 2, {200, 300, 400}, {"b", "c", "a"}, 2},
        {"to the left", true, -1, 2, 50, 0, {50, 100, 200}, {"c", "a", "b"}, 2},
        {"in place", true, -1, 1, 150, 1, {100, 150, 300}, {"a", "b", "c"}, 2},
        {"onto the one before", true, -1, 1, 100, 1, {100, 100, 300}, {"a", "b", "c"}, 2},
        {"onto the one after", true, -1, 0, 200, 1, {200, 200, 300}, {"b", "a", "c"}, 2},
        {"past a fixed one", true, 1, 0, 250, 1, {200, 250, 300}, {"b", "a", "c"}, 2},
        {"a fixed one", true, 1, 1, 50, 1, {100, 200, 300}, {"a", "b", "c"}, 0},
        {"before the list", true, -1, -1, 50, -1, {100, 200, 300}, {"a", "b", "c"}, 0},
        {"after the list", true, -1, 3, 50, 3, {100, 200, 300}, {"a", "b", "c"}, 0},
        {"unsorted", false, -1, 0, 400, 0, {400, 200, 300}, {"a", "b", "c"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Fill({100, 200, 300});
        // The list is filled in rising order while still sorted, so the unsorted case starts from
        // the same three markers as the others.
        f.list.SetSorted(c.sorted);
        f.list.SetFixed(c.fixed, true);
        // SetFixed notifies when its index is in the list, and that entry must not count as the
        // move's.
        f.log.clear();
        EXPECT_EQ(f.list.SetMarker(c.index, c.frame), c.returned);
        EXPECT_EQ(Positions(f.list), c.positions);
        EXPECT_EQ(Hints(f.list), c.hints);
        // The whole log is compared, so a move that was announced as an add or a remove would fail
        // too.
        EXPECT_EQ(f.log, Strings(static_cast<size_t>(c.notifications), "change"));
        EXPECT_TRUE(f.list.CheckConsistency());
    }
}

TEST(Marker, TheActiveMarkerStaysActiveWhereverAMoveTakesIt) {
    // The active marker is kept as an index, so each move that carries a marker across it has to
    // shift that index. With "b" active at 1, moving "a" to 350 takes it past "b" and "c", and "b"
    // becomes 0. With "c" active at 2, moving "d" to 50 puts it in front of all, and "c" becomes
    // 3.
    const struct {
        const char* what;
        int active;
        int index;
        int64_t frame;
        int activeAfter;
    } cases[] = {
        {"moved right past others", 0, 0, 350, 2},
        {"moved left past others", 3, 3, 50, 0},
        {"moved in place", 1, 1, 150, 1},
        {"a marker before it moved past it", 1, 0, 350, 0},
        {"a marker after it moved before it", 2, 3, 50, 3},
        {"a move elsewhere", 3, 0, 250, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Fill({100, 200, 300, 400});
        f.list.SetActivedMarker(c.active);
        // Read before the move, the hint identifies the marker itself, whatever its index is
        // afterwards.
        const std::string hint = f.list.GetHint(c.active);
        f.list.SetMarker(c.index, c.frame);
        EXPECT_EQ(f.list.ActivedMarker(), c.activeAfter);
        EXPECT_EQ(f.list.GetHint(f.list.ActivedMarker()), hint);
        EXPECT_EQ(f.ShownHint(), hint);
        EXPECT_TRUE(f.list.CheckConsistency());
    }
}

TEST(Marker, SetActivedMarkerMakesAMarkerThatIsNotFixedActiveAndShowsItsHint) {
    // A fixed marker cannot become active, yet the tooltip takes its hint: index 2 gives -1 and
    // "c". An index outside the list, be it 3 or -5, is stored as -1 and empties the tooltip's
    // text, while the tool stays.
    const struct {
        const char* what;
        int index;
        int active;
        std::optional<std::string> shown;
    } cases[] = {
        {"a marker", 1, 1, "b"},        {"a fixed marker", 2, -1, "c"},  {"none", -1, -1, ""},
        {"beyond the list", 3, -1, ""}, {"before the list", -5, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Fill({100, 200, 300});
        f.list.SetFixed(2, true);
        f.list.SetActivedMarker(c.index);
        EXPECT_EQ(f.list.ActivedMarker(), c.active);
        EXPECT_EQ(f.ShownHint(), c.shown);
        EXPECT_TRUE(f.list.CheckConsistency());
    }
}

TEST(Marker, AHintChangeReachesTheTooltipOnlyForTheActiveMarker) {
    // The tooltip holds a text of its own, so SetHint has to pass on a change to the active
    // marker's hint. A change to another marker must leave that text alone.
    Fixture f;
    f.Fill({100, 200});
    f.list.SetActivedMarker(0);
    f.list.SetHint(1, "Chapter 2");
    EXPECT_EQ(f.ShownHint(), "a");
    f.list.SetHint(0, "Chapter 1");
    EXPECT_EQ(f.ShownHint(), "Chapter 1");
}

TEST(Marker, FixingTheActiveMarkerLeavesNoneActive) {
    Fixture f;
    f.Fill({100, 200});
    f.list.SetActivedMarker(1);
    // Fixing another marker leaves the active one as it is. Together with SetActivedMarker's
    // refusal of fixed markers, this keeps a fixed marker from being the active one.
    f.list.SetFixed(0, true);
    EXPECT_EQ(f.list.ActivedMarker(), 1);
    f.list.SetFixed(1, true);
    EXPECT_EQ(f.list.ActivedMarker(), -1);
    EXPECT_TRUE(f.list.CheckConsistency());
}

TEST(Marker, DefaultsThatChangeApplyToEveryMarkerAndNotify) {
    using Act = std::function<void(TORBMarker2&)>;
    using Read = std::function<int64_t(const TORBMarker2&, int)>;
    // The three readers widen their values to int64_t, so that colours, digits and styles fit the
    // same columns of the table; a digit reads as 0 or 1.
    const auto color = [](const TORBMarker2& l, int i) -> int64_t { return l.GetMarkerColor(i); };
    const auto digit = [](const TORBMarker2& l, int i) -> int64_t { return l.GetDigit(i); };
    const auto style = [](const TORBMarker2& l, int i) -> int64_t { return l.GetStyle(i); };
    // A default that changes overwrites the values set on single markers too: ColorDefault 7 turns
    // 9 and kGreen into 7 and 7. Setting the value it already has does nothing, so marker 0 keeps
    // its 9 and no one is notified. ColorActived belongs to the list and not to a marker, so it
    // notifies without changing either one.
    const struct {
        const char* what;
        Act set;
        Read read;
        Frames before;
        Frames after;
        Strings log;
    } cases[] = {
        {"ColorDefault",
         [](TORBMarker2& l) { l.SetColorDefault(7); },
         color,
         {9, kGreen},
         {7, 7},
         {"change"}},
        {"ColorDefault as it is",
         [](TORBMarker2& l) { l.SetColorDefault(kGreen); },
         color,
         {9, kGreen},
         {9, kGreen},
         {}},
        {"ColorActived",
         [](TORBMarker2& l) { l.SetColorActived(7); },
         color,
         {9, kGreen},
         {9, kGreen},
         {"change"}},
        {"ShowDigitDefault",
         [](TORBMarker2& l) { l.SetShowDigitDefault(false); },
         digit,
         {0, 1},
         {0, 0},
         {"change"}},
        {"ShowDigitDefault as it is",
         [](TORBMarker2& l) { l.SetShowDigitDefault(true); },
         digit,
         {0, 1},
         {0, 1},
         {}},
        {"StyleDefault", [](TORBMarker2& l) { l.SetStyleDefault(4); }, style, {2, 0}, {4, 4}, {"change"}},
        {"StyleDefault as it is", [](TORBMarker2& l) { l.SetStyleDefault(0); }, style, {2, 0}, {2, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Fill({100, 200});
        // Marker 0 set one by one, marker 1 from the defaults.
        f.list.SetMarkerColor(0, 9);
        f.list.SetDigit(0, false);
        f.list.SetStyle(0, 2);
        const auto values = [&] { return Frames{c.read(f.list, 0), c.read(f.list, 1)}; };
        EXPECT_EQ(values(), c.before);
        // SetDigit and SetStyle above have notified; only what the case's own setter logs is
        // compared.
        f.log.clear();
        c.set(f.list);
        EXPECT_EQ(values(), c.after);
        EXPECT_EQ(f.log, c.log);
    }
}

TEST(Marker, ColorActivedIsKept) {
    TORBMarker2 list;
    list.SetColorActived(7);
    EXPECT_EQ(list.ColorActived(), 7);
    EXPECT_EQ(list.ColorDefault(), kGreen);
}

TEST(Marker, ClearEndsTheTooltipAndTheFirstSetHintMakesItAgain) {
    Fixture f;
    f.Fill({100, 200});
    f.list.SetActivedMarker(1);
    f.list.Clear();
    EXPECT_EQ(f.list.GetCount(), 0);
    EXPECT_EQ(f.list.ActivedMarker(), -1);
    EXPECT_EQ(f.list.Tooltip(), nullptr);
    // One notification for the whole list: Clear does not announce the markers one by one as
    // Delete does.
    EXPECT_EQ(f.log, Strings{"change"});

    f.list.Add(300);
    // Add alone does not bring the tooltip back; the first hint does, bound to the same ruler and
    // with an empty tool.
    EXPECT_EQ(f.list.Tooltip(), nullptr);
    f.list.SetHint(0, "Chapter 1");
    ASSERT_NE(f.list.Tooltip(), nullptr);
    EXPECT_EQ(f.list.Tooltip()->Parent(), &f.ruler);
    EXPECT_EQ(f.list.Tooltip()->GetToolRect(1), RECT{});
    // The text is empty because marker 0 has a hint but is not active. This is also the first call
    // of ShownHint here, so its rectangle still differs from the list's and reaches the new
    // tooltip.
    EXPECT_EQ(f.ShownHint(), "");
    f.list.SetActivedMarker(0);
    EXPECT_EQ(f.ShownHint(), "Chapter 1");
    EXPECT_TRUE(f.list.CheckConsistency());
}

TEST(Marker, TheTooltipShowsOnlyWhileShowHintIsOn) {
    Fixture f;
    f.Fill({100});
    f.list.SetActivedMarker(0);
    f.list.SetShowHint(false);
    // With ShowHint off there is no tip at all, rather than one with an empty text. The text
    // itself is kept, so "a" is back as soon as ShowHint is on.
    EXPECT_EQ(f.ShownHint(), std::nullopt);
    f.list.SetShowHint(true);
    EXPECT_EQ(f.ShownHint(), "a");
}

// The list keeps a rectangle of its own beside the one in the tooltip, and SetToolRect compares
// with the list's own. A caller that binds the list again therefore has to set a different
// rectangle before the tool gets one.
TEST(Marker, SetToolRectMovesTheHintsToolOnlyWhenItDiffers) {
    Fixture f;
    f.Fill({100});
    f.list.SetToolRect(kHintRect);
    EXPECT_EQ(f.list.GetToolRect(), kHintRect);
    EXPECT_EQ(f.list.Tooltip()->GetToolRect(1), kHintRect);
    // Rebinding resets the tool; the same rectangle is not given again.
    f.list.SetParent(&f.ruler);
    f.list.SetToolRect(kHintRect);
    EXPECT_EQ(f.list.Tooltip()->GetToolRect(1), RECT{});
}

// Each case starts from markers "a" to "d" at 100 to 400 with one active.
TEST(Marker, DeleteRemovesAMarkerAndKeepsTheActiveOneOrNone) {
    // The active index follows its marker: with "c" active at 2, deleting marker 0 leaves "c" at
    // 1. Deleting the active marker leaves -1 and an empty text. "remove" carries the index the
    // marker had, and comes after the notification. The index is 64 bits wide: 1 << 40 cut to 32
    // bits would be 0 and delete the first marker, so the range has to be checked before any
    // narrowing.
    const struct {
        const char* what;
        int active;
        int64_t index;
        Frames positions;
        int activeAfter;
        std::optional<std::string> shown;
        Strings log;
    } cases[] = {
        {"before the list", 1, -1, {100, 200, 300, 400}, 1, "b", {}},
        {"beyond the list", 1, 4, {100, 200, 300, 400}, 1, "b", {}},
        {"far beyond the list", 1, 1LL << 40, {100, 200, 300, 400}, 1, "b", {}},
        {"after the active one", 1, 3, {100, 200, 300}, 1, "b", {"change", "remove 3"}},
        {"before the active one", 2, 0, {200, 300, 400}, 1, "c", {"change", "remove 0"}},
        {"the active one", 2, 2, {100, 200, 400}, -1, "", {"change", "remove 2"}},
        {"with none active", -1, 1, {100, 300, 400}, -1, "", {"change", "remove 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Fill({100, 200, 300, 400});
        f.list.SetActivedMarker(c.active);
        f.list.Delete(c.index);
        EXPECT_EQ(Positions(f.list), c.positions);
        EXPECT_EQ(f.list.ActivedMarker(), c.activeAfter);
        EXPECT_EQ(f.ShownHint(), c.shown);
        EXPECT_EQ(f.log, c.log);
        EXPECT_TRUE(f.list.CheckConsistency());
    }
}

TEST(Marker, DeletingTheLastMarkerRemovesTheHintsTool) {
    Fixture f;
    f.Fill({100});
    f.list.SetActivedMarker(0);
    f.list.Delete(0);
    // Here there is no tip, whereas deleting the active one of several markers leaves a tip with
    // an empty text. The tooltip object itself stays, unlike after Clear.
    EXPECT_EQ(f.ShownHint(), std::nullopt);
    ASSERT_NE(f.list.Tooltip(), nullptr);
}

TEST(Marker, FindAndGetIndexByFrame) {
    // Find wants an exact match and returns the first one; GetIndexByFrame returns the last marker
    // at or before the frame. For 200 they give 1 and 2, for 250 they give -1 and 2. A frame
    // before the first marker still gives GetIndexByFrame 0, and only an empty list gives -1.
    const struct {
        Frames positions;
        int64_t frame;
        int found;
        int byFrame;
    } cases[] = {
        {{}, 100, -1, -1},
        {{100, 200, 200, 300}, 50, -1, 0},
        {{100, 200, 200, 300}, 100, 0, 0},
        {{100, 200, 200, 300}, 150, -1, 0},
        {{100, 200, 200, 300}, 200, 1, 2},
        {{100, 200, 200, 300}, 250, -1, 2},
        {{100, 200, 200, 300}, 300, 3, 3},
        {{100, 200, 200, 300}, 1000, -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        TORBMarker2 list;
        for (const int64_t frame : c.positions) list.Add(frame);
        EXPECT_EQ(list.Find(c.frame), c.found);
        EXPECT_EQ(list.GetIndexByFrame(c.frame), c.byFrame);
    }
}

TEST(Marker, OutsideTheListGettersAreNeutralAndSettersDoNothing) {
    // The indexes next to either end of a list of two.
    for (const int index : {-1, 2}) {
        SCOPED_TRACE(index);
        Fixture f;
        f.Fill({100, 200});
        EXPECT_EQ(f.list.GetMarker(index), -1);
        EXPECT_EQ(f.list.GetMarkerColor(index), kNone);
        EXPECT_EQ(f.list.GetHint(index), "");
        EXPECT_FALSE(f.list.GetFixed(index));
        EXPECT_FALSE(f.list.GetDigit(index));
        // The neutral style is -1, since 0 is a real style and the default one.
        EXPECT_EQ(f.list.GetStyle(index), -1);
        EXPECT_EQ(f.list.Sort(index), index);

        // Both the repaint and the log are watched, as the setters report in different ways:
        // SetMarkerColor only repaints and would leave the log empty even if it took effect.
        const bool repainted = f.ruler.RepaintedBy([&] {
            f.list.SetMarkerColor(index, 1);
            f.list.SetHint(index, "x");
            f.list.SetFixed(index, true);
            f.list.SetDigit(index, false);
            f.list.SetStyle(index, 9);
        });
        EXPECT_FALSE(repainted);
        EXPECT_EQ(f.log, Strings{});
        EXPECT_EQ(Hints(f.list), (Strings{"a", "b"}));
        EXPECT_TRUE(f.list.CheckConsistency());
    }
}

// Each change goes to OnMarkerEventForParent when it is set, else the ruler
// repaints; the marker colour only ever repaints, and Add does both.
TEST(Marker, ChangesReachTheHandlerOrElseRepaintTheRuler) {
    using Act = std::function<void(TORBMarker2&)>;
    // handled counts the calls of the parent's handler. Add and SetMarker make two on this sorted
    // list, one for the change and one for the sorting. SetHint and SetActivedMarker do neither,
    // as they concern the tooltip.
    const struct {
        const char* what;
        Act act;
        size_t handled;
        bool repaintedWithHandler;
    } cases[] = {
        {"Add", [](TORBMarker2& l) { l.Add(150); }, 2, true},
        {"SetMarker", [](TORBMarker2& l) { l.SetMarker(0, 50); }, 2, false},
        {"Delete", [](TORBMarker2& l) { l.Delete(0); }, 1, false},
        {"Clear", [](TORBMarker2& l) { l.Clear(); }, 1, false},
        {"SetFixed", [](TORBMarker2& l) { l.SetFixed(0, true); }, 1, false},
        {"SetDigit", [](TORBMarker2& l) { l.SetDigit(0, false); }, 1, false},
        {"SetStyle", [](TORBMarker2& l) { l.SetStyle(0, 3); }, 1, false},
        {"SetColorActived", [](TORBMarker2& l) { l.SetColorActived(7); }, 1, false},
        {"SetMarkerColor", [](TORBMarker2& l) { l.SetMarkerColor(0, 7); }, 0, true},
        {"SetHint", [](TORBMarker2& l) { l.SetHint(0, "x"); }, 0, false},
        {"SetActivedMarker", [](TORBMarker2& l) { l.SetActivedMarker(0); }, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Fill({100, 200});
        size_t handled = 0;
        f.list.OnMarkerEventForParent = [&handled] { ++handled; };
        f.list.OnMarkerAdd = nullptr;
        EXPECT_EQ(f.ruler.RepaintedBy([&] { c.act(f.list); }), c.repaintedWithHandler);
        EXPECT_EQ(handled, c.handled);

        // A fresh fixture, because the first list already carries the change; a second Clear or
        // Delete(0) there would start from another state.
        Fixture unhandled;
        unhandled.Fill({100, 200});
        unhandled.list.OnMarkerEventForParent = nullptr;
        // Without the handler each change that would have called it has to repaint, and those that
        // repaint anyway still do.
        EXPECT_EQ(unhandled.ruler.RepaintedBy([&] { c.act(unhandled.list); }),
                  c.handled > 0 || c.repaintedWithHandler);
    }
}

TEST(Marker, SetParentBindsTheTooltipToTheRuler) {
    Ruler ruler;
    TORBMarker2 list;
    list.Add(100);
    list.SetHint(0, "Chapter 1");
    list.SetActivedMarker(0);
    // The marker is active and has its hint before the list gets a ruler, yet binding starts the
    // tool with an empty text rather than carrying the hint over.
    list.SetParent(&ruler);
    EXPECT_EQ(list.Parent(), &ruler);
    EXPECT_EQ(list.Tooltip()->Parent(), &ruler);
    // Bound with an empty tool, hidden while ShowHint is off.
    EXPECT_EQ(list.Tooltip()->GetToolText(1), "");
    list.SetToolRect(kHintRect);
    EXPECT_EQ(TTooltipWnd::TipAt(&ruler, kInHintRect), std::nullopt);
}

TEST(Marker, ARulerThatGoesIsForgottenWithItsHandler) {
    TORBMarker2 list;
    Strings log;
    {
        // The inner scope destroys the ruler while the list lives on. The list has to drop its
        // pointer, its handler and the tooltip's parent, as the calls after the scope would
        // otherwise reach a control that is gone.
        Ruler ruler;
        list.SetParent(&ruler);
        list.OnMarkerEventForParent = [&log] { log.push_back("change"); };
    }
    EXPECT_EQ(list.Parent(), nullptr);
    EXPECT_FALSE(list.OnMarkerEventForParent);
    EXPECT_EQ(list.Tooltip()->Parent(), nullptr);
    list.Add(100);
    list.SetHint(0, "Chapter 1");
    list.SetActivedMarker(0);
    list.Delete(0);
    // Empty for two reasons: the ruler's end did not notify, and the later changes found no
    // handler to call.
    EXPECT_EQ(log, Strings{});
    EXPECT_TRUE(list.CheckConsistency());
}

TEST(Marker, AListThatGoesTellsItsRulerAndNeitherNotifiesNorRepaints) {
    Fixture f;
    auto list = std::make_unique<TORBMarker2>();
    list->SetParent(&f.ruler);
    list->Add(100);
    Strings log;
    // Set after Add, so the log can only hold what destroying the list causes.
    list->OnMarkerEventForParent = [&log] { log.push_back("change"); };
    QObject::connect(list.get(), &QObject::destroyed, [&log] { log.push_back("destroyed"); });
    // The list is on the heap so that it can be destroyed inside act, where a repaint it asked for
    // would be counted.
    EXPECT_FALSE(f.ruler.RepaintedBy([&] { list.reset(); }));
    EXPECT_EQ(log, Strings{"destroyed"});
}

}  // namespace
