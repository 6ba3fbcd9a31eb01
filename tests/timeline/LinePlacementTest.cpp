// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "timeline/EnvelopeTestSupport.h"
#include "timeline/LineTestSupport.h"

namespace {

using TestSupport::kMaxPos;
using TestSupport::kMinPos;
using TestSupport::TwoPixelsPerPosition;

// A header of 100 keeps the container's sums easy to check; the line stays
// as wide as the fixture makes it.
constexpr int32_t kHead = 100;
// Takes the fixture's header, not kHead: MakeLine changes the header afterwards, and the full
// width does not follow.
constexpr int32_t kLineWidth = TestSupport::kHeadWidth + TestSupport::kTrackWidth;

struct Range {
    int64_t start = 0;
    int64_t end = 0;
    bool operator==(const Range&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Range; without it a failure would print raw bytes.
void PrintTo(const Range& range, std::ostream* out) {
    *out << '[' << range.start << ", " << range.end << ']';
}

using Ranges = std::vector<Range>;

// The fixture's line with a header of kHead, holding plain clips of those
// ranges named "A", "B", … in that order.
std::unique_ptr<TORBLine2> MakeLine(TORBTLSuperposition rule, const Ranges& clips,
                                    const TORBTLGetParentParametr& hook = TestSupport::LineTimeline) {
    auto line = TestSupport::MakeLine();
    // An empty hook is allowed and gives a line that cannot ask for its ruler.
    line->OnGetParentParametr = hook;
    line->Superposition = rule;
    line->ChangeHeadWidth(kHead);
    for (const Range& clip : clips) {
        TORBSelection2* selection = TestSupport::AddClip(*line, clip.start, clip.end);
        // The caption is taken from the index at creation and stays with the clip, so OrderOf can
        // tell clips apart after the list was reordered. One letter is enough for 26 clips.
        selection->SetCaption(std::string(1, static_cast<char>('A' + selection->Index)));
    }
    return line;
}

// In list order, which need not be the order on the track: a clip that moved past others keeps its
// place in this result.
Ranges RangesOf(const TORBLine2& line) {
    Ranges ranges;
    for (int i = 0; i < line.GetSelectionCount(); ++i)
        ranges.push_back({line.GetSelection(i)->StartPos(), line.GetSelection(i)->EndPos()});
    return ranges;
}

// The clips' captions in list order, each checked to know its index.
std::string OrderOf(const TORBLine2& line) {
    std::string order;
    for (int i = 0; i < line.GetSelectionCount(); ++i) {
        EXPECT_EQ(line.GetSelection(i)->Index, i);
        order += line.GetSelection(i)->Caption();
    }
    return order;
}

// Each clip's rectangle must follow its range on the track.
void ExpectDrawnAtTheirRanges(const TORBLine2& line) {
    for (int i = 0; i < line.GetSelectionCount(); ++i) {
        const TORBSelection2& clip = *line.GetSelection(i);
        SCOPED_TRACE(clip.Caption());
        // Rectangles are in track pixels, so kHead is not added here: position 40 is expected at
        // pixel 60, while the container shows it at 160.
        EXPECT_EQ(clip.DrawRect().left, TwoPixelsPerPosition(ipPosToPixel, clip.StartPos()));
        EXPECT_EQ(clip.DrawRect().right, TwoPixelsPerPosition(ipPosToPixel, clip.EndPos()));
        EXPECT_EQ(clip.DrawRect().top, line.TopParagraph());
        EXPECT_EQ(clip.DrawRect().bottom, line.DrawHeight() - line.BottomParagraph());
    }
}

TORBSelection2* ClipOrNull(const TORBLine2& line, int index) {
    return index < 0 ? nullptr : line.GetSelection(index);
}

// ---- IsContinualSelection ----

const Ranges kAbutting{{kMinPos, 80}, {80, kMaxPos}};

// A chain needs a clip that starts exactly where another ends, whatever their order in the list.
// In "overlapping clips" the first ends at 90 and nothing starts there, so the chain breaks
// although the ruler is covered. A clip that reaches the end is finished: the one from 60 needs no
// successor. A single clip over the whole ruler is not a chain.
TEST(LinePlacement, ContinualOnlyWhenAChainOnABetweenLineCoversTheRuler) {
    const struct {
        const char* name;
        TORBTLSuperposition rule;
        Ranges clips;
        bool continual;
    } cases[] = {
        {"two abutting clips", spBetween, kAbutting, true},
        {"three abutting clips out of order", spBetween, {{80, 100}, {kMinPos, 80}, {100, kMaxPos}}, true},
        {"clips beyond both ends", spBetween, {{kMinPos - 10, 80}, {80, kMaxPos + 10}}, true},
        {"a clip reaching the end needs no link",
         spBetween,
         {{kMinPos, 80}, {60, kMaxPos}, {80, kMaxPos}},
         true},
        {"a gap of one position", spBetween, {{kMinPos, 80}, {81, kMaxPos}}, false},
        {"one clip over the whole ruler", spBetween, {{kMinPos, kMaxPos}}, false},
        {"no clip", spBetween, {}, false},
        {"the start not covered", spBetween, {{kMinPos + 1, 80}, {80, kMaxPos}}, false},
        {"the end not covered", spBetween, {{kMinPos, 80}, {80, kMaxPos - 1}}, false},
        {"overlapping clips", spBetween, {{kMinPos, 90}, {80, kMaxPos}}, false},
        {"no rule", spNone, kAbutting, false},
        {"crossing", spInsertIn, kAbutting, false},
        {"insert and move", spInsertAndMove, kAbutting, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = MakeLine(c.rule, c.clips);
        // Set to the opposite first, so the check below proves that the call writes the field as
        // well as returning the answer.
        line->Continual = !c.continual;
        EXPECT_EQ(line->IsContinualSelection(), c.continual);
        EXPECT_EQ(line->Continual, c.continual);
    }
}

TEST(LinePlacement, ContinualReadsTheLow32BitsOfTheRulerAsSigned) {
    const auto wide = [](TORBTLIntParam code, int64_t value) {
        const int64_t answer = TestSupport::LineTimeline(code, value);
        // Adding 2^32 leaves the low 32 bits as they were. A comparison in 64 bits would put the
        // ruler far beyond the clips and find no chain.
        return code == ipScalePoint ? answer + (int64_t{1} << 32) : answer;
    };
    auto line = MakeLine(spBetween, kAbutting, wide);
    EXPECT_TRUE(line->IsContinualSelection());
}

// ---- GetInsertSelectionIndex ----

// The container's x of a position on a line with the header kHead.
int32_t ContainerX(int64_t position) {
    // Position 80 is track pixel 140 and therefore container pixel 240.
    return static_cast<int32_t>(TwoPixelsPerPosition(ipPosToPixel, position)) + kHead;
}

// The result is the clip's index plus one, negative when that clip comes before the dragged one in
// the list. From B, a drop on C gives 3 and a drop on A gives -1. A clip's end still belongs to
// it, as 60 shows for A. Empty track gives the dragged clip's own number, so B stays at 2.
TEST(LinePlacement, InsertIndexTellsWhichClipTheDropLandsOnAndOnWhichSide) {
    const struct {
        const char* name;
        int dragged;
        int64_t position;
        int index;
    } cases[] = {
        {"inside the dragged clip itself", 1, 80, 2},
        {"inside a later clip", 1, 105, 3},
        {"inside an earlier clip", 1, 50, -1},
        {"on an earlier clip's end", 1, 60, -1},
        {"on empty track", 1, 95, 2},
        {"the first clip onto the next", 0, 80, 2},
        {"the last clip onto the first", 2, 40, -1},
    };
    auto line = MakeLine(spInsertAndMove, {{40, 60}, {70, 90}, {100, 110}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line->GetInsertSelectionIndex(ContainerX(c.position), line->GetSelection(c.dragged)),
                  c.index);
    }
    // Numbers start at one, which leaves 0 free to mean that there is nothing to insert.
    EXPECT_EQ(line->GetInsertSelectionIndex(ContainerX(80), nullptr), 0);
}

TEST(LinePlacement, InsertIndexOnAnEmptyTrackKeepsThePlace) {
    auto line = MakeLine(spInsertAndMove, {});
    TORBSelection2 loose;
    // The clip is not in the line's list, so the 5 can only come from its own Index plus one.
    loose.Index = 4;
    EXPECT_EQ(line->GetInsertSelectionIndex(ContainerX(50), &loose), 5);
}

// ---- SeparateContinualSelection ----

TEST(LinePlacement, SeparatingInsertsAClipAndKeepsTheChainClosed) {
    // A at container pixels 140…180, B at 180…240, C at 240…280, D at 280…340.
    const Ranges chain{{30, 50}, {50, 80}, {80, 100}, {100, 130}};
    // In the first case A leaves a gap of 20, so B and C move back by 20 and C ends at 80. The
    // drop at pixel 250 is position 85, close enough to be pulled to 80, and D stays at 100. In
    // the second case D is 30 long and goes before B, so B and C move on by 30. The third drop is
    // at 125, too far from C's end to be pulled there, yet B and C close up all the same.
    const struct {
        const char* name;
        int moved;
        int insertIndex;
        int32_t left, right;
        Ranges after;
    } cases[] = {
        {"after a later clip, those between close up",
         0,
         3,
         250,
         290,
         {{80, 100}, {30, 60}, {60, 80}, {100, 130}}},
        {"before an earlier clip, those between make room",
         3,
         -2,
         190,
         250,
         {{30, 50}, {80, 110}, {110, 130}, {50, 80}}},
        {"a drop away from the neighbour lands where dropped",
         0,
         3,
         330,
         370,
         {{125, 145}, {30, 60}, {60, 80}, {100, 130}}},
        {"insert index 0", 0, 0, 250, 290, chain},
        {"an index past the end", 0, 5, 250, 290, chain},
        {"an index before the start", 3, -5, 190, 250, chain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = MakeLine(spInsertAndMove, chain);
        line->SeparateContinualSelection(c.insertIndex, line->GetSelection(c.moved), c.left, c.right);
        EXPECT_EQ(RangesOf(*line), c.after);
        // Only the ranges change. After the first case the track reads B, C, A, D while the list
        // still reads A, B, C, D.
        EXPECT_EQ(OrderOf(*line), "ABCD");
        ExpectDrawnAtTheirRanges(*line);
    }
    auto line = MakeLine(spInsertAndMove, chain);
    // The index is a valid one, so it is the missing clip alone that makes the call do nothing.
    line->SeparateContinualSelection(3, nullptr, 250, 290);
    EXPECT_EQ(RangesOf(*line), chain);
}

// ---- CorrectSuperPos ----

// As a drag handler does; a correction clears it.
void Propose(TORBSelection2* selection) {
    if (selection == nullptr) return;
    // Any values other than -1 would do, since -1 is what a cleared proposal holds.
    selection->PendingStart = 70;
    selection->PendingEnd = 80;
}

void ExpectProposalCleared(const TORBSelection2* selection) {
    if (selection == nullptr) return;
    EXPECT_EQ(selection->PendingStart, -1);
    EXPECT_EQ(selection->PendingEnd, -1);
}

// A at track pixels 60…100 (container 160…200), B at 120…160 (220…260),
// C at 180…200 (280…300).
const Ranges kThree{{40, 60}, {70, 90}, {100, 110}};

// A proposed edge (modes 1, 2) or place (mode 3) and what CorrectSuperPos
// makes of it; subject -1 corrects without a selection.
struct Correction {
    const char* name;
    // Mode 1 corrects a start edge, mode 2 an end edge, mode 3 a whole clip.
    int16_t mode;
    // Says whether a and b come in with the header's width included, that is, in container pixels.
    bool withHeader;
    int subject;
    // For an edge, a is the edge and b passes through untouched; the answer is in track pixels, so
    // a free edge at 270 comes back as 170. For a move, a and b are left and right, and both stay
    // in the coordinates they came in.
    int32_t a, b;
    bool accepted;
    int32_t afterA, afterB;
};

void ExpectCorrections(TORBTLSuperposition rule, const Ranges& clips, const std::vector<Correction>& cases,
                       const TORBTLGetParentParametr& hook = TestSupport::LineTimeline) {
    auto line = MakeLine(rule, clips, hook);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TORBSelection2* subject = ClipOrNull(*line, c.subject);
        // Proposed anew for each case, so the check after the call cannot pass on what an earlier
        // case cleared. Refused places have to clear the proposal too.
        Propose(subject);
        int32_t a = c.a;
        int32_t b = c.b;
        EXPECT_EQ(line->CorrectSuperPos(a, b, c.mode, false, c.withHeader, subject), c.accepted);
        EXPECT_EQ(a, c.afterA);
        EXPECT_EQ(b, c.afterB);
        ExpectProposalCleared(subject);
    }
    // CorrectSuperPos answers through a and b alone; the clips of the line must be where they were
    // after all cases.
    EXPECT_EQ(RangesOf(*line), clips);
}

// What counts is the way from the clip to the edge, not just the point it lands on. C's start
// dragged to 210 is track pixel 110, on free track to the left of B, and still stops at B's end,
// 160. With A on the way as well, B is nearer and decides. Without a clip, C itself becomes an
// obstacle: 290 is 190 inside it, and the edge goes to its end at 200.
TEST(LinePlacement, DraggedEdgesStopAtTheNeighbours) {
    ExpectCorrections(
        spNone, kThree,
        {
            {"a start edge into the previous clip stops at its end", 1, true, 2, 250, 200, true, 160, 200},
            {"a start edge over a whole clip stops at its end", 1, true, 2, 210, 200, true, 160, 200},
            {"a start edge through two clips stops at the nearer", 1, true, 2, 170, 200, true, 160, 200},
            {"a start edge on free track stays", 1, true, 2, 270, 200, true, 170, 200},
            {"a start edge in track coordinates", 1, false, 2, 150, 200, true, 160, 200},
            {"without a clip every clip is a neighbour", 1, true, -1, 290, 200, true, 200, 200},
            {"an end edge into the next clip stops at its start", 2, true, 0, 230, 60, true, 120, 60},
            {"an end edge over a whole clip stops at its start", 2, true, 0, 330, 60, true, 120, 60},
            {"an end edge on free track stays", 2, true, 0, 210, 60, true, 110, 60},
            {"an end edge in track coordinates", 2, false, 0, 130, 60, true, 120, 60},
        });
}

// With spInsertIn clips may overlap, so the edge at 250 comes back as 150, in the middle of B. A
// move keeps its container pixels.
TEST(LinePlacement, CrossingClipsTakeEveryPlaceAndOnlyLoseTheHeader) {
    ExpectCorrections(spInsertIn, kThree,
                      {
                          {"a start edge", 1, true, 2, 250, 200, true, 150, 200},
                          {"an end edge", 2, true, 0, 250, 60, true, 150, 60},
                          {"an edge in track coordinates", 1, false, 2, 250, 200, true, 250, 200},
                          {"a move onto two clips", 3, true, 2, 190, 220, true, 190, 220},
                      });
}

// With the header the ruler spans container pixels 120…380.
TEST(LinePlacement, AMovedClipIsKeptOnTheRulerAndShiftedClearOnce) {
    // One shift is all a clip gets. From 190 to 220 it starts inside A and moves to 200…230, which
    // meets B at 220, so the place is refused and a and b keep the values they came with. From 190
    // to 210 the shift ends exactly at 220, and touching B is allowed. The last case mixes
    // coordinates: 150…170 is compared with A at 160…200, header included, and so ends at 160.
    ExpectCorrections(
        spNone, kThree,
        {
            {"left of the ruler starts at the pixel of MinPos", 3, true, 2, 100, 120, true, 120, 140},
            {"right of the ruler ends at the pixel of MaxPos", 3, true, 2, 370, 390, true, 360, 380},
            {"a start inside a clip moves to its end", 3, true, 2, 190, 210, true, 200, 220},
            {"an end inside a clip moves to its start", 3, true, 2, 215, 225, true, 210, 220},
            {"shifted onto a second clip is refused", 3, true, 2, 190, 220, false, 190, 220},
            {"covering a clip, then onto the next, is refused", 3, true, 2, 150, 210, false, 150, 210},
            {"the moved clip is no obstacle", 3, true, 2, 270, 290, true, 270, 290},
            {"without a clip every clip is an obstacle", 3, true, -1, 270, 290, true, 260, 280},
            {"without the header the ruler stays on the track", 3, false, 2, 10, 30, true, 20, 40},
            {"without the header the clips still count it", 3, false, 2, 150, 170, true, 140, 160},
        });
}

// The clip is 300 wide and the ruler 260, so one end has to stick out. Whichever side it came in
// on, the start is put at 120 and the end runs over to 420.
TEST(LinePlacement, AMovedClipWiderThanTheRulerSticksOutAtItsStart) {
    ExpectCorrections(spNone, {},
                      {
                          {"ending right of the ruler", 3, true, -1, 150, 450, true, 120, 420},
                          {"starting left of the ruler", 3, true, -1, 100, 400, true, 120, 420},
                      });
}

// The null hook takes the ruler away. With the header the left bound is kHead and the right one
// the whole line width plus kHead; in track coordinates the right bound is the line width itself.
TEST(LinePlacement, WithoutTheTimelineTheTrackBoundsAMovedClip) {
    ExpectCorrections(
        spNone, {},
        {
            {"left of the track", 3, true, -1, -10, 10, true, kHead, kHead + 20},
            {"right of the track", 3, true, -1, 470, 500, true, kLineWidth + kHead - 30, kLineWidth + kHead},
            {"in track coordinates", 3, false, -1, 370, 400, true, kLineWidth - 30, kLineWidth},
        },
        nullptr);
}

// ---- MoveSelection, block form ----

// A at container pixels 120…160, B at 200…240, C at 240…260.
const Ranges kBlock{{20, 40}, {60, 80}, {80, 90}};

TEST(LinePlacement, AMovedClipPushesTheClipsItMeetsAside) {
    // In the first case pixels 190…230 are positions 55…75, so B is pushed to 75…95 and then C to
    // 95…105. With high at 280, which is position 100, C would not fit, and the whole move is
    // refused instead of being done in part. Low at 120 does the same to A, which would have to
    // start at 15, before position 20. A place outside low and high is first moved inside at its
    // full width: 80…120 becomes 100…140.
    const struct {
        const char* name;
        int moved;
        int32_t left, right;
        // The direction in which clips in the way are pushed. With testOnly the result is the same
        // as for a real move, but no range changes.
        bool toRight, testOnly;
        int32_t low, high;
        bool moves;
        Ranges after;
    } cases[] = {
        {"to the right, two in turn",
         0,
         190,
         230,
         true,
         false,
         100,
         500,
         true,
         {{55, 75}, {75, 95}, {95, 105}}},
        {"to the left, two in turn",
         2,
         190,
         210,
         false,
         false,
         100,
         500,
         true,
         {{15, 35}, {35, 55}, {55, 65}}},
        {"onto free track", 1, 300, 340, true, false, 100, 500, true, {{20, 40}, {110, 130}, {80, 90}}},
        {"left of low", 0, 80, 120, true, false, 100, 500, true, {{10, 30}, {60, 80}, {80, 90}}},
        {"right of high", 0, 480, 520, true, false, 100, 500, true, {{190, 210}, {60, 80}, {80, 90}}},
        {"only a test", 0, 190, 230, true, true, 100, 500, true, kBlock},
        {"out of room on the right, nothing moves", 0, 190, 230, true, false, 100, 280, false, kBlock},
        {"out of room on the left, nothing moves", 2, 190, 210, false, false, 120, 500, false, kBlock},
        {"a test out of room", 0, 190, 230, true, true, 100, 280, false, kBlock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = MakeLine(spNone, kBlock);
        EXPECT_EQ(line->MoveSelection(c.left, c.right, c.testOnly, c.toRight, line->GetSelection(c.moved),
                                      c.low, c.high),
                  c.moves);
        EXPECT_EQ(RangesOf(*line), c.after);
        EXPECT_EQ(OrderOf(*line), "ABC");
        ExpectDrawnAtTheirRanges(*line);
    }
    auto line = MakeLine(spNone, kBlock);
    // The same place and limits succeed for A above; without a clip the answer is false.
    EXPECT_FALSE(line->MoveSelection(190, 230, false, true, nullptr, 100, 500));
    EXPECT_EQ(RangesOf(*line), kBlock);
}

// ---- MoveSelection, list form ----

TEST(LinePlacement, MovingInTheListClampsTheIndexesAndKeepsTheRanges) {
    const Ranges four{{0, 10}, {10, 20}, {20, 30}, {30, 40}};
    // Both indexes are clamped before they are compared. Target 10 becomes 3, current -3 becomes
    // 0, and 5 to 9 becomes 3 to 3, which is no move and so asks for no redraw. The target is the
    // index the clip has afterwards: A moved to 2 gives BCAD.
    const struct {
        int current, target;
        const char* order;
        int redraws;
    } cases[] = {
        {0, 10, "BCDA", 1}, {-3, 2, "BCAD", 1}, {3, 1, "ADBC", 1}, {2, 2, "ABCD", 0}, {5, 9, "ABCD", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " to " << c.target);
        auto line = MakeLine(spNone, four);
        int redraws = 0;
        // Set after the clips are added, so redraws counts the move alone.
        line->OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
        line->MoveSelection(c.current, c.target);
        EXPECT_EQ(OrderOf(*line), c.order);
        EXPECT_EQ(redraws, c.redraws);
        Ranges ranges = RangesOf(*line);
        // The list order has changed on purpose; sorting by start shows that each range is still
        // there once and unchanged.
        std::sort(ranges.begin(), ranges.end(),
                  [](const Range& x, const Range& y) { return x.start < y.start; });
        EXPECT_EQ(ranges, four);
    }
    auto empty = MakeLine(spNone, {});
    // There is no valid index to clamp to, so the call must leave the empty list as it is.
    empty->MoveSelection(0, 1);
    EXPECT_EQ(empty->GetSelectionCount(), 0);
}

// ---- GetIntersectionSelection ----

TEST(LinePlacement, TheIntersectionOfTwoClipsIsTheirCommonRange) {
    // Clips that only touch do overlap here, in a range of no length: 10…30 and 30…50 share {30,
    // 30}. First and Second follow the order of the arguments, not the order on the track.
    const struct {
        const char* name;
        Range a, b;
        bool overlap;
        Range common;
    } cases[] = {
        {"a starts first", {10, 30}, {20, 40}, true, {20, 30}},
        {"b starts first", {20, 40}, {10, 30}, true, {20, 30}},
        {"a holds b", {10, 50}, {20, 30}, true, {20, 30}},
        {"b holds a", {20, 30}, {10, 50}, true, {20, 30}},
        {"a ends where b starts", {10, 30}, {30, 50}, true, {30, 30}},
        {"b ends where a starts", {30, 50}, {10, 30}, true, {30, 30}},
        {"a before b", {10, 20}, {30, 40}, false, {}},
        {"b before a", {30, 40}, {10, 20}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = MakeLine(spInsertIn, {c.a, c.b});
        TORBSelection2* a = line->GetSelection(0);
        TORBSelection2* b = line->GetSelection(1);
        const auto record = line->GetIntersectionSelection(a, b);
        ASSERT_EQ(record != nullptr, c.overlap);
        // Clips apart from each other give no record, so there is nothing further to read.
        if (!record) continue;
        EXPECT_EQ(record->First, a);
        EXPECT_EQ(record->Second, b);
        EXPECT_EQ((Range{record->Start, record->End}), c.common);
    }
}

struct Overlap {
    // The captions of First and Second in that order, so "AB" and "BA" are different results.
    std::string pair;
    Range common;
    bool operator==(const Overlap&) const = default;
};

void PrintTo(const Overlap& overlap, std::ostream* out) {
    *out << overlap.pair << ' ';
    PrintTo(overlap.common, out);
}

std::vector<Overlap> OverlapsOf(const TORBSelectionIntersections& list) {
    std::vector<Overlap> overlaps;
    for (const auto& record : list)
        overlaps.push_back(
            {record->First->Caption() + record->Second->Caption(), {record->Start, record->End}});
    return overlaps;
}

TEST(LinePlacement, TheListsOfIntersectionsAppendEveryOverlap) {
    auto line = MakeLine(spInsertIn, {{10, 30}, {20, 40}, {35, 50}, {60, 70}});
    TORBSelection2 outsider;
    outsider.SetCaption("X");
    // Each list starts with a record of a clip that is not on the line. Were the list cleared
    // instead of extended, "XX" would be missing from the result.
    auto kept = [&outsider] {
        TORBSelectionIntersections list;
        list.push_back(std::make_unique<TORBSelectionIntersection>(
            TORBSelectionIntersection{&outsider, &outsider, 1, 2}));
        return list;
    };

    TORBSelectionIntersections all = kept();
    // Over the whole line each pair is listed once, with the earlier clip first. B ends at 40 and
    // C starts at 35, which gives {35, 40}; D touches nothing.
    line->GetIntersectionSelection(all);
    EXPECT_EQ(OverlapsOf(all), (std::vector<Overlap>{{"XX", {1, 2}}, {"AB", {20, 30}}, {"BC", {35, 40}}}));

    TORBSelectionIntersections ofB = kept();
    // Asked for one clip, the list names it first in each pair, so the overlap with A appears as
    // "BA".
    line->GetIntersectionSelection(line->GetSelection(1), ofB);
    EXPECT_EQ(OverlapsOf(ofB), (std::vector<Overlap>{{"XX", {1, 2}}, {"BA", {20, 30}}, {"BC", {35, 40}}}));

    TORBSelectionIntersections ofD = kept();
    line->GetIntersectionSelection(line->GetSelection(3), ofD);
    EXPECT_EQ(OverlapsOf(ofD), (std::vector<Overlap>{{"XX", {1, 2}}}));
}

}  // namespace
