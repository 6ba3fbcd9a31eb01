// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "timeline/EnvelopeTestSupport.h"
#include "timeline/LineContainerTestSupport.h"
#include "timeline/LineTestSupport.h"
#include "timeline/Marker.h"

using namespace TestSupport;

namespace {

// "G L T" with clips a and b on the group's line and c on the top-level line,
// each item known by a one-letter name.
struct NamedRows {
    explicit NamedRows(TORBLineContainer2& container)
        : group(container.GetGroup(0)), line(container.GetLine(0)), top(container.GetLine(1)) {
        a = AddClip(*line, 30, 60);
        b = AddClip(*line, 70, 90);
        c = AddClip(*top, 30, 60);
    }

    // Null gives "-" and an item outside the six gives "?", so an unexpected item turns up as
    // readable text in a failed comparison.
    std::string Name(const TORBDrawItem2* item) const {
        for (const auto& [name, known] : Items())
            if (known == item) return name;
        return item == nullptr ? "-" : "?";
    }

    // The names of the selected items, in the order G L T a b c.
    std::string SelectedNames() const {
        // Each item's own Selected flag is read, not the container's pointers. A row or clip that
        // stays highlighted after the selection moved on therefore appears as an extra name.
        std::string names;
        for (const auto& [name, item] : Items())
            if (item->Selected()) names += names.empty() ? name : " " + name;
        return names;
    }

    // The list is built afresh on each call, so it holds the pointers as they are now. They are
    // borrowed from the container: once a clip has been destroyed, SelectedNames must not be
    // called, because it dereferences all six.
    std::vector<std::pair<std::string, const TORBDrawItem2*>> Items() const {
        return {{"G", group}, {"L", line}, {"T", top}, {"a", a}, {"b", b}, {"c", c}};
    }

    TORBLineGroup2* group;
    TORBLine2* line;
    TORBLine2* top;
    TORBSelection2* a = nullptr;
    TORBSelection2* b = nullptr;
    TORBSelection2* c = nullptr;
};

// One top-level line with one clip over positions 30 to 60.
struct OneClip {
    // The line and clip pointers refer into the container held by test, so they are valid only as
    // long as this object lives.
    OneClip() {
        Build(*test.container, "T");
        line = test.container->GetLine(0);
        clip = AddClip(*line, 30, 60);
    }

    TestContainer test;
    TORBLine2* line = nullptr;
    TORBSelection2* clip = nullptr;
};

}  // namespace

// Each case runs on a fresh container and is checked from four sides: the events raised, the
// container's active row, its selected clip and the flags on the items. They are kept apart
// because they can differ: after selecting nothing, the active row is still L although no item is
// flagged.
TEST(LineContainerEvents, SelectingAnItemFollowsTheRowAndClipRules) {
    struct Case {
        const char* what;
        // A selection is refused only when this flag is set and the mouse is busy. The last three
        // cases show it: flag with msSelectionPressed refuses, flag with msIdle accepts, and
        // msLineWork without the flag accepts.
        bool moveOnlySelected;
        TORBTLMouseState mouse;
        std::function<void(TORBLineContainer2&, NamedRows&)> act;
        // Items handed to OnSelectItem, in order. Deselecting raises no entry of its own: going
        // from a to c gives "L a T c", with nothing logged for L and a being left.
        const char* log;
        const char* active;
        const char* selection;
        const char* selected;
    };
    const Case cases[] = {
        {"a clip on an unselected line selects the line first", false, msIdle,
         [](TORBLineContainer2&, NamedRows& r) { r.a->SetSelected(true); }, "L a", "L", "a", "L a"},
        {"another row deselects the old row and its clip", false, msIdle,
         [](TORBLineContainer2&, NamedRows& r) {
             r.a->SetSelected(true);
             r.c->SetSelected(true);
         },
         "L a T c", "T", "c", "T c"},
        {"another clip of the same line", false, msIdle,
         [](TORBLineContainer2&, NamedRows& r) {
             // The line is already active when b is selected, so only b is added to the log: "L a
             // b", not "L a L b".
             r.a->SetSelected(true);
             r.b->SetSelected(true);
         },
         "L a b", "L", "b", "L b"},
        {"a group takes over from a line", false, msIdle,
         [](TORBLineContainer2&, NamedRows& r) {
             r.a->SetSelected(true);
             r.group->SetSelected(true);
         },
         "L a G", "G", "-", "G"},
        {"a line brings its active clip", false, msIdle,
         [](TORBLineContainer2&, NamedRows& r) {
             // The clip is made the line's active one before the line itself is selected. The two
             // calls together must log the line first and then its clip.
             r.line->SetSelectedSelection(r.b);
             r.line->SetSelected(true);
         },
         "L b", "L", "b", "L b"},
        {"the active row again raises nothing", false, msIdle,
         [](TORBLineContainer2& c, NamedRows& r) {
             // Selecting the clip has already made its line active, so passing the same line again
             // must add no event and must leave the clip selected.
             r.a->SetSelected(true);
             c.SelectItemInContainer(nullptr, r.line);
         },
         "L a", "L", "a", "L a"},
        {"none deselects the row and the clip", false, msIdle,
         [](TORBLineContainer2& c, NamedRows& r) {
             r.a->SetSelected(true);
             // A null item clears the flags and the selected clip and raises one event with a null
             // item, logged as "-".
             c.SelectItemInContainer(nullptr, nullptr);
         },
         "L a -", "L", "-", ""},
        {"during a mouse operation only the selected object moves", true, msSelectionPressed,
         [](TORBLineContainer2&, NamedRows& r) { r.c->SetSelected(true); }, "", "-", "-", ""},
        {"with the mouse idle anything may be selected", true, msIdle,
         [](TORBLineContainer2&, NamedRows& r) { r.c->SetSelected(true); }, "T c", "T", "c", "T c"},
        {"a mouse operation alone refuses nothing", false, msLineWork,
         [](TORBLineContainer2&, NamedRows& r) { r.c->SetSelected(true); }, "T c", "T", "c", "T c"},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L T");
        NamedRows rows(container);
        std::string log;
        // The handler is installed after the rows and clips are built, so the log holds only what
        // the case's own action raises. The sender must be the container even when the selection
        // was asked of a clip or a row.
        container.OnSelectItem = [&](QObject* sender, TORBDrawItem2* item) {
            EXPECT_EQ(sender, &container) << c.what;
            log += log.empty() ? rows.Name(item) : " " + rows.Name(item);
        };
        container.MoveOnlySelectedObject = c.moveOnlySelected;
        container.MouseState = c.mouse;
        c.act(container, rows);
        EXPECT_EQ(log, c.log) << c.what;
        EXPECT_EQ(rows.Name(container.ActiveItem), c.active) << c.what;
        EXPECT_EQ(rows.Name(container.SelectedSelection), c.selection) << c.what;
        EXPECT_EQ(rows.SelectedNames(), c.selected) << c.what;
        EXPECT_TRUE(container.CheckConsistency()) << c.what;
    }
}

// The container first drops the marks it holds, then adds one for the edge being changed, and asks
// the handler exactly once whatever the kind. The begin and end kinds have no edge, so they leave
// the list empty.
TEST(LineContainerEvents, AChangingSelectionLeavesOneEditMarkAtTheEdgeInQuestion) {
    // The clip spans positions 30 to 60: pixels 40 to 100 of the track.
    struct Case {
        TORBTLSelChanging kind;
        bool withClip;
        std::vector<int64_t> marks;
    };
    // The pixel values follow from two pixels to a position. A fade-in of 5 from the left edge 40
    // gives 40 + 10 = 50, and a fade-out of 7 back from the right edge 100 gives 100 - 14 = 86.
    const Case cases[] = {
        {scStart, true, {(30 - kViewStart) * 2}},
        {scEnd, true, {(60 - kViewStart) * 2}},
        {scFadeIn, true, {40 + 5 * 2}},
        {scFadeOut, true, {100 - 7 * 2}},
        {scBeginChange, true, {}},
        {scEndChange, true, {}},
        // Without the clip there is no edge to mark a fade at.
        {scStart, false, {(30 - kViewStart) * 2}},
        {scFadeIn, false, {}},
        {scFadeOut, false, {}},
    };
    for (const Case& c : cases) {
        OneClip one;
        TORBLineContainer2& container = *one.test.container;
        TORBLine2* line = one.line;
        TORBSelection2* clip = one.clip;
        // These two checks tie the literal 40 and 100 in the table to the real layout. If the
        // scale or view start changed, the test would stop here instead of failing with puzzling
        // marks.
        ASSERT_EQ(clip->DrawRect().left, 40);
        ASSERT_EQ(clip->DrawRect().right, 100);
        // A leftover mark at 123, a value no case expects, shows up in the comparison if the old
        // marks are not dropped.
        container.EditMarks()->Add(123);
        int handled = 0;
        container.OnSelectionChangeing = [&](QObject* sender, TORBTLSelChanging kind, TORBLine2* changed,
                                             TORBSelection2* selection, int64_t&, int64_t&, int64_t&,
                                             int64_t&) {
            EXPECT_EQ(sender, &container);
            EXPECT_EQ(kind, c.kind);
            EXPECT_EQ(changed, line);
            EXPECT_EQ(selection, c.withClip ? clip : nullptr);
            ++handled;
        };
        int64_t start = 30;
        int64_t end = 60;
        // The two fades differ so that a mark computed from the wrong one gives a different pixel.
        int64_t fadeIn = 5;
        int64_t fadeOut = 7;
        container.SelectionChangeing(nullptr, c.kind, line, c.withClip ? clip : nullptr, start, end, fadeIn,
                                     fadeOut);
        EXPECT_EQ(handled, 1) << int{c.kind} << c.withClip;
        std::vector<int64_t> marks;
        for (int i = 0; i < container.EditMarks()->GetCount(); ++i)
            marks.push_back(container.EditMarks()->GetMarker(i));
        EXPECT_EQ(marks, c.marks) << int{c.kind} << c.withClip;
    }
}

// The handler receives the values by reference, and what it writes back is used both for the clip
// and for the mark, so the two cannot drift apart.
TEST(LineContainerEvents, AHandlersCorrectionReachesTheClipAndItsMark) {
    OneClip one;
    TORBLineContainer2& container = *one.test.container;
    TORBSelection2* clip = one.clip;
    container.OnSelectionChangeing = [](QObject*, TORBTLSelChanging kind, TORBLine2*, TORBSelection2*,
                                        int64_t& start, int64_t&, int64_t&, int64_t&) {
        if (kind == scStart) start = 40;
    };
    clip->BeginExternChange(false);
    // The clip is asked to start at 35, the handler turns that into 40, and the mark lands at (40
    // - 10) * 2 = 60 instead of the 50 that belongs to 35.
    clip->SetStartPos(35);
    EXPECT_EQ(clip->StartPos(), 40);
    ASSERT_EQ(container.EditMarks()->GetCount(), 1);
    EXPECT_EQ(container.EditMarks()->GetMarker(0), (40 - kViewStart) * 2);
    // Without a line nobody is asked, but the mark still follows the edge.
    int64_t start = 50;
    int64_t end = 60;
    int64_t fades = 0;
    // Both fades share one variable, which is harmless for scStart because the fades play no part
    // in its mark. The handler is still installed and would have written 40, so a start that stays
    // at 50 proves it was not called.
    container.SelectionChangeing(nullptr, scStart, nullptr, clip, start, end, fades, fades);
    EXPECT_EQ(start, 50);
    ASSERT_EQ(container.EditMarks()->GetCount(), 1);
    EXPECT_EQ(container.EditMarks()->GetMarker(0), (50 - kViewStart) * 2);
}

// The finished change is reported in each case, but the marks go only when the mouse is in one of
// the two busy states tested here. With msIdle the mark set beforehand must survive.
TEST(LineContainerEvents, AChangedSelectionClearsTheMarksOnlyDuringAMouseOperation) {
    struct Case {
        TORBTLMouseState mouse;
        int marksLeft;
    };
    const Case cases[] = {{msIdle, 1}, {msSelectionPressed, 0}, {msSelectionDrag, 0}};
    for (const Case& c : cases) {
        OneClip one;
        TORBLineContainer2& container = *one.test.container;
        TORBLine2* line = one.line;
        TORBSelection2* clip = one.clip;
        container.EditMarks()->Add(40);
        container.MouseState = c.mouse;
        // Filled only by the handler, so comparing it with the four values also proves that the
        // handler ran.
        std::vector<int64_t> reported;
        container.OnSelectionChange = [&](QObject* sender, TORBTLSelChanging kind, TORBLine2* changed,
                                          TORBSelection2* selection, int64_t start, int64_t end,
                                          int64_t fadeIn, int64_t fadeOut) {
            EXPECT_EQ(sender, &container);
            EXPECT_EQ(kind, scEnd);
            EXPECT_EQ(changed, line);
            EXPECT_EQ(selection, clip);
            reported = {start, end, fadeIn, fadeOut};
        };
        // The end is given as 70 while the clip really ends at 60. The report must carry the
        // arguments as passed, not values read back from the clip.
        container.SelectionChange(nullptr, scEnd, line, clip, 30, 70, 1, 2);
        EXPECT_EQ(container.EditMarks()->GetCount(), c.marksLeft) << int{c.mouse};
        EXPECT_EQ(reported, (std::vector<int64_t>{30, 70, 1, 2})) << int{c.mouse};
    }
}

// Overlapping runs are counted, and only the edges of the count are reported: 0 to 1 raises the
// start, 1 to 0 raises the end. Here the count goes 1, 2, 1, 0, which gives one of each.
TEST(LineContainerEvents, ParsingIsReportedOnceForOverlappingRuns) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "T");
    TORBLine2* line = container.GetLine(0);
    std::vector<std::string> log;
    container.OnStartAudioParsing = [&](QObject* sender) {
        EXPECT_EQ(sender, &container);
        log.emplace_back("start");
    };
    container.OnEndAudioParsing = [&](QObject* sender) {
        EXPECT_EQ(sender, &container);
        log.emplace_back("end");
    };
    // Through the line's hooks, as its audio clips report.
    line->OnAudioParsingBegin(nullptr);
    line->OnAudioParsingBegin(nullptr);
    EXPECT_EQ(container.AudioParsingCount(), 2);
    line->OnAudioParsingEnd(nullptr);
    line->OnAudioParsingEnd(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(container.AudioParsingCount(), 0);
}

// The count is held at zero when an end comes first. If it went to -1, the next begin would only
// bring it back to 0 and the start event would be lost. An installed end handler is still called
// for the unmatched end.
TEST(LineContainerEvents, AnEndWithoutAStartNeverLowersTheCountBelowZero) {
    struct Case {
        const char* what;
        bool endHandler;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"without an end handler", false, {"start"}},
        {"with an end handler", true, {"end", "start"}},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        std::vector<std::string> log;
        container.OnStartAudioParsing = [&](QObject*) { log.emplace_back("start"); };
        if (c.endHandler) container.OnEndAudioParsing = [&](QObject*) { log.emplace_back("end"); };
        container.EndAudioParsing(nullptr);
        EXPECT_EQ(container.AudioParsingCount(), 0) << c.what;
        container.BeginAudioParsing(nullptr);
        EXPECT_EQ(container.AudioParsingCount(), 1) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
    }
}

// The line has no clips, so there is no running clip to take progress from. The incoming 40 and 7
// are not passed on; 100 is reported for both, through the line's hook and by the direct call.
TEST(LineContainerEvents, ParsingProgressIsCompleteWithoutABusyAudioClip) {
    TestContainer test;
    TORBLineContainer2& container = *test.container;
    Build(container, "T");
    std::vector<int32_t> reported;
    container.OnAudioParsing = [&](QObject* sender, int32_t percent) {
        EXPECT_EQ(sender, &container);
        reported.push_back(percent);
    };
    container.GetLine(0)->OnAudioParsingStep(nullptr, 40);
    container.AudioParsing(nullptr, 7);
    EXPECT_EQ(reported, (std::vector<int32_t>{100, 100}));
}

TEST(LineContainerEvents, TheActiveLineAndGroupFollowTheActiveRow) {
    struct Case {
        const char* what;
        // Returns the row to select, or null to select nothing. The base type is needed because a
        // case may name a line or a group.
        std::function<TORBBaseLine2*(NamedRows&)> row;
        const char* line;
        const char* group;
    };
    const Case cases[] = {
        {"nothing selected", [](NamedRows&) { return nullptr; }, "-", "-"},
        {"a line of the group", [](NamedRows& r) { return r.line; }, "L", "G"},
        {"a top-level line", [](NamedRows& r) { return r.top; }, "T", "-"},
        {"the group", [](NamedRows& r) { return r.group; }, "-", "G"},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L T");
        NamedRows rows(container);
        if (TORBBaseLine2* row = c.row(rows)) row->SetSelected(true);
        EXPECT_EQ(rows.Name(container.GetActivedLine()), c.line) << c.what;
        EXPECT_EQ(rows.Name(container.GetActivedGroup()), c.group) << c.what;
    }
}

// The container keeps its own pointers to the selected and the pressed clip, and both must be
// cleared however the line lets go of the clip. The line stays the active row, since only its clip
// went away.
TEST(LineContainerEvents, AClipTheLineRemovesIsForgotten) {
    struct Case {
        const char* what;
        std::function<void(NamedRows&)> remove;
    };
    // Clip a was added first, so it is at index 0 in the line's list.
    const Case cases[] = {
        {"deleted", [](NamedRows& r) { r.line->DeleteSelection(0); }},
        {"detached", [](NamedRows& r) { r.line->DeleteSelection(0, false); }},
        {"cleared with the others", [](NamedRows& r) { r.line->ClearSelections(); }},
    };
    for (const Case& c : cases) {
        TestContainer test;
        TORBLineContainer2& container = *test.container;
        Build(container, "G L T");
        NamedRows rows(container);
        rows.a->SetSelected(true);
        // Set by hand to stand for a mouse press on the clip, so that both pointers refer to it
        // before it is removed.
        container.PressedSelection = rows.a;
        // After this call rows.a may point to a destroyed clip, so the checks below compare the
        // container's pointers with null and never touch the clip.
        c.remove(rows);
        EXPECT_EQ(container.SelectedSelection, nullptr) << c.what;
        EXPECT_EQ(container.PressedSelection, nullptr) << c.what;
        EXPECT_EQ(container.ActiveItem, rows.line) << c.what;
    }
}
