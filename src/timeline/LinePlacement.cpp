// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Where a line's selections may lie, and how they make room for one another
// when one of them moves.
#include "timeline/Line.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

using Platform::RECT;

namespace {

// A ruler point, low 32 bits taken as signed; fallback without the timeline.
int32_t AskRulerPoint(const TORBTLGetParentParametr& hook, int64_t point, int32_t fallback) {
    return hook ? static_cast<int32_t>(hook(ipScalePoint, point)) : fallback;
}

// A stretch of the track in the container's x.
struct Span {
    int32_t left = 0;
    int32_t right = 0;
};

// A selection's rect counts x from the end of the header column; adding the column's width makes
// it comparable with places in the container.
Span ContainerSpan(const TORBSelection2& selection, int32_t headWidth) {
    return {selection.DrawRect().left + headWidth, selection.DrawRect().right + headWidth};
}

// Where a place moves to clear the first selection it collides with, in
// list order; nothing when it collides with none.
std::optional<Span> ClearOfFirstCollision(const TORBLine2& line, const TORBSelection2* moved, Span place) {
    const int32_t width = place.right - place.left;
    for (int i = 0; i < line.GetSelectionCount(); ++i) {
        const TORBSelection2* other = line.GetSelection(i);
        if (other == moved) continue;
        const Span r = ContainerSpan(*other, line.HeadWidth);
        // A place that starts inside another selection, or covers it whole, goes to its right; one
        // that only ends inside goes to its left. Against 100 to 150, the place 120 to 180 becomes
        // 150 to 210, and 80 to 120 becomes 60 to 100. Touching edges do not collide.
        if ((r.left < place.left && place.left < r.right) || (place.left <= r.left && place.right >= r.right))
            return Span{r.right, r.right + width};
        if (r.left < place.right && place.right < r.right) return Span{r.left - width, r.left};
    }
    return std::nullopt;
}

// Pushes the selections that the block [left, right] meets out of its way,
// all towards one side, growing the block by each; false when the block
// leaves low … high. Moves nothing unless apply is set.
bool PushAside(TORBLine2& line, const TORBSelection2* moved, Span block, bool toRight, int32_t low,
               int32_t high, bool apply) {
    const int count = line.GetSelectionCount();
    // The mark means "already pushed". It lets each selection be pushed at most once per call, and
    // old marks would make the loop skip selections.
    for (int i = 0; i < count; ++i) line.GetSelection(i)->PlacementMark = 0;
    int i = 0;
    while (i < count) {
        TORBSelection2* other = line.GetSelection(i);
        const Span r = ContainerSpan(*other, line.HeadWidth);
        const bool meets =
            (block.left <= r.left && r.left < block.right) || (r.left <= block.left && block.left < r.right);
        if (other == moved || other->PlacementMark == 1 || !meets) {
            ++i;
            continue;
        }
        const int32_t width = r.right - r.left;
        RECT rect = other->DrawRect();
        if (toRight) {
            // The block grows by the selection's width, and the selection takes the new end. A
            // block 100 to 150 that meets 140 to 170 becomes 100 to 180, with the selection at 150
            // to 180, so the pushed ones end up side by side in any case.
            block.right += width;
            if (block.right > high) return false;
            rect.right = block.right - line.HeadWidth;
            rect.left = rect.right - width;
        } else {
            block.left -= width;
            if (block.left < low) return false;
            rect.left = block.left - line.HeadWidth;
            rect.right = rect.left + width;
        }
        if (apply) other->SetDrawRect(rect, true);
        other->PlacementMark = 1;
        // The larger block may now meet a selection that was passed before, so the search starts
        // over. It ends because each restart has marked one more selection.
        i = 0;
    }
    return true;
}

}  // namespace

// Tells whether the selections form an unbroken chain over the ruler, and keeps the answer in
// Continual. On a ruler from 0 to 25, the selections 0 to 10 and 10 to 25 do; 0 to 10 and 12 to 25
// do not, since the first finds no partner. Positions must match exactly.
bool TORBLine2::IsContinualSelection() {
    Continual = false;
    if (Superposition != spBetween) return false;
    const int32_t lo = AskRulerPoint(OnGetParentParametr, RulerPoint::MinPos, 0);
    const int32_t hi = AskRulerPoint(OnGetParentParametr, RulerPoint::MaxPos, 0);
    Continual = true;
    bool startCovered = false;
    bool endCovered = false;
    const int count = GetSelectionCount();
    // The last selection is never the one that has to link on.
    for (int i = 0; i + 1 < count && Continual; ++i) {
        const TORBSelection2& first = *fSelections[i];
        // A selection that reaches the ruler's end needs no successor.
        if (first.EndPos() >= hi) continue;
        bool linked = false;
        for (int j = 0; j < count; ++j) {
            const TORBSelection2& second = *fSelections[j];
            startCovered = startCovered || second.StartPos() <= lo;
            endCovered = endCovered || second.EndPos() >= hi;
            if (j != i && (second.StartPos() == first.EndPos() || first.StartPos() == second.EndPos()))
                linked = true;
        }
        Continual = linked;
    }
    Continual = Continual && startCovered && endCovered;
    return Continual;
}

// The answer is a place counted from 1 with a sign, as SeparateContinualSelection takes it:
// positive for behind that selection, negative for before it, 0 without a selection. A hit on the
// third selection gives 3 when it starts at or after the moved one, and a hit on the first gives
// -1 when it starts earlier.
int TORBLine2::GetInsertSelectionIndex(int32_t x, TORBSelection2* selection) {
    if (selection == nullptr) return 0;
    const int64_t pos =
        static_cast<int32_t>(AskParent(OnGetParentParametr, ipPixelToPos, int64_t{x} - HeadWidth));
    const auto hit = std::find_if(fSelections.begin(), fSelections.end(), [pos](const auto& other) {
        return other->StartPos() <= pos && pos <= other->EndPos();
    });
    // No selection lies at the point, so the moved selection names its own place.
    if (hit == fSelections.end()) return selection->Index + 1;
    const int index = static_cast<int>(std::distance(fSelections.begin(), hit));
    return (*hit)->StartPos() >= selection->StartPos() ? index + 1 : -(index + 1);
}

// Takes a selection out of a chain and puts it next to another, shifting those between by its
// length. With 0 to 10, 10 to 25 and 25 to 40, moving the first behind the third gives 0 to 15 and
// 15 to 30 for the others, and 30 to 40 for the moved one.
void TORBLine2::SeparateContinualSelection(int insertIndex, TORBSelection2* selection, int32_t left,
                                           int32_t right) {
    if (selection == nullptr || insertIndex == 0 || std::abs(insertIndex) > GetSelectionCount()) return;
    const int64_t length = selection->EndPos() - selection->StartPos();
    const bool after = insertIndex > 0;
    const TORBSelection2& neighbour = *fSelections[after ? insertIndex - 1 : -insertIndex - 1];
    // Whether the drop meets or touches the neighbour, judged by where the neighbour is drawn
    // before the loop below shifts it.
    const bool fits =
        neighbour.DrawRect().left <= right - HeadWidth && neighbour.DrawRect().right >= left - HeadWidth;
    const int64_t start = selection->StartPos();
    // Read before the neighbour itself moves.
    const int64_t neighbourStart = neighbour.StartPos();
    const int64_t end = neighbour.EndPos();
    // The selections between the old place and the neighbour close the gap
    // it leaves, or open the one it goes into.
    const int64_t shift = after ? -length : length;
    for (const auto& other : fSelections) {
        if (other.get() == selection) continue;
        // The bounds are inclusive at the neighbour's far end, so the neighbour itself is shifted
        // too.
        const bool between = after ? other->StartPos() >= start && other->EndPos() <= end
                                   : other->StartPos() <= start && other->EndPos() >= end;
        if (between) other->SetViewRect(other->StartPos() + shift, other->EndPos() + shift, true);
    }
    // Dropped away from the neighbour: the selection stays where it was dropped, after the others
    // have closed up.
    if (!fits) {
        selection->SetDrawRect(
            {left - HeadWidth, fTopParagraph, right - HeadWidth, DrawHeight() - fBottomParagraph}, true);
        return;
    }
    const int64_t newStart = after ? end - length : neighbourStart;
    selection->SetViewRect(newStart, newStart + length, true);
}

// Corrects a place against the other selections. Modes 1 and 2 treat a as a dragged start or end
// edge, with b as the fixed opposite one; mode 3 treats a and b as the two ends of a whole place.
// The answer is false only when mode 3 finds no room, and a and b are then unchanged.
bool TORBLine2::CorrectSuperPos(int32_t& a, int32_t& b, int16_t mode, bool /*flag*/, bool withHeader,
                                TORBSelection2* selection) {
    if (selection != nullptr) {
        selection->PendingStart = -1;
        selection->PendingEnd = -1;
    }
    const int32_t header = withHeader ? HeadWidth : 0;
    const bool edge = mode == 1 || mode == 2;
    if (Superposition == spInsertIn) {
        // Overlap is allowed here, but an edge must still come back without the header, as
        // DragEdge expects.
        if (edge) a -= header;
        return true;
    }
    if (edge) {
        // The opposite edge arrives without the header, while a includes it.
        const int32_t opposite = b + header;
        for (const auto& other : fSelections) {
            if (other.get() == selection) continue;
            const Span r = ContainerSpan(*other, header);
            // The second half catches a neighbour that the edge has jumped over. With the end
            // fixed at 300 and a neighbour from 100 to 150, a start dragged to 120 or to 80 stops
            // at 150 both times. Mode 2 mirrors this.
            if (mode == 1 && ((r.left <= a && a < r.right) || (r.left >= a && r.right < opposite)))
                a = r.right;
            else if (mode == 2 && ((r.left < a && a <= r.right) || (r.left > opposite && r.right <= a)))
                a = r.left;
        }
        a -= header;
        return true;
    }
    if (mode != 3) return true;
    const int32_t width = b - a;
    const int32_t lo = AskRulerPoint(OnGetParentParametr, RulerPoint::MinPosPixel, 0) + header;
    const int32_t hi = AskRulerPoint(OnGetParentParametr, RulerPoint::MaxPosPixel, DrawWidth()) + header;
    Span place{a, b};
    // Moves the place into the ruler at its full width. With bounds 100 and 500, the place 80 to
    // 130 becomes 100 to 150, and 470 to 520 becomes 450 to 500. A width of 500 does not fit and
    // starts at 100.
    if (a < lo)
        place = {lo, lo + width};
    else if (b > hi)
        place = hi - width < lo ? Span{lo, lo + width} : Span{hi - width, hi};
    // One shift is allowed; a place that still collides is refused.
    if (const std::optional<Span> shifted = ClearOfFirstCollision(*this, selection, place)) {
        if (ClearOfFirstCollision(*this, selection, *shifted)) return false;
        place = *shifted;
    }
    // A selection wider than the ruler stays at its start and sticks out.
    if ((place.right > hi && place.left != lo) || place.left < lo) return false;
    a = place.left;
    b = place.right;
    return true;
}

// Puts a selection at the given place in the container's x and pushes the others to one side. With
// testOnly it merely tells whether that would work. False means that a pushed selection would
// leave the range from low to high.
bool TORBLine2::MoveSelection(int32_t left, int32_t right, bool testOnly, bool toRight,
                              TORBSelection2* selection, int32_t low, int32_t high) {
    if (selection == nullptr) return false;
    const int32_t width = right - left;
    // Shifted, not cut, so the selection keeps its width: with low at 100, the place 80 to 130
    // becomes 100 to 150.
    if (left < low) {
        left = low;
        right = low + width;
    } else if (right > high) {
        left = high - width;
        right = high;
    }
    // Decided before anything moves, so that a refused move leaves the line
    // as it was.
    if (!PushAside(*this, selection, {left, right}, toRight, low, high, false)) return false;
    if (testOnly) return true;
    // The same decisions again, since the pushed selections no longer count.
    PushAside(*this, selection, {left, right}, toRight, low, high, true);
    selection->SetDrawRect(
        {left - HeadWidth, fTopParagraph, right - HeadWidth, DrawHeight() - fBottomParagraph}, true);
    return true;
}

// Changes the order in the list, not the positions in time. Indexes out of range are pulled to the
// nearest end, and nothing happens on an empty line.
void TORBLine2::MoveSelection(int currentIndex, int newIndex) {
    const int last = GetSelectionCount() - 1;
    if (last < 0) return;
    currentIndex = std::clamp(currentIndex, 0, last);
    newIndex = std::clamp(newIndex, 0, last);
    if (currentIndex == newIndex) return;
    std::unique_ptr<TORBSelection2> moved = std::move(fSelections[currentIndex]);
    fSelections.erase(fSelections.begin() + currentIndex);
    // The selection is already taken out, so newIndex is its final place: moving 0 to 2 in A, B, C
    // leaves B, C after the erase and B, C, A after the insert.
    fSelections.insert(fSelections.begin() + newIndex, std::move(moved));
    // Index must equal the place in the list, since FullHitTest returns it and GetSelection looks
    // selections up by place.
    for (int i = 0; i <= last; ++i) fSelections[i]->Index = i;
    RedrawMe();
}

// The stretch that two selections share, or null when they share none. The ends are inclusive: 0
// to 10 and 10 to 20 give a record of no length at 10.
std::unique_ptr<TORBSelectionIntersection> TORBLine2::GetIntersectionSelection(TORBSelection2* a,
                                                                               TORBSelection2* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    int64_t start = 0;
    int64_t end = 0;
    // Here a starts first or together with b, and may end inside b or beyond it: 0 to 10 with 5 to
    // 20 gives 5 to 10, while 0 to 30 gives all of b. The next case has a ending at or after b's
    // end, and the last has a lying within b.
    if (a->StartPos() <= b->StartPos() && a->EndPos() >= b->StartPos()) {
        start = b->StartPos();
        end = std::min(a->EndPos(), b->EndPos());
    } else if (a->StartPos() <= b->EndPos() && a->EndPos() >= b->EndPos()) {
        start = a->StartPos();
        end = b->EndPos();
    } else if (a->StartPos() >= b->StartPos() && a->EndPos() <= b->EndPos()) {
        start = a->StartPos();
        end = a->EndPos();
    } else {
        return nullptr;
    }
    return std::make_unique<TORBSelectionIntersection>(TORBSelectionIntersection{a, b, start, end});
}

void TORBLine2::GetIntersectionSelection(TORBSelectionIntersections& list) {
    // The inner loop starts behind the outer one, so a pair is recorded once and no selection is
    // paired with itself. Records are added to what the list already holds.
    for (size_t i = 0; i < fSelections.size(); ++i)
        for (size_t j = i + 1; j < fSelections.size(); ++j)
            if (auto record = GetIntersectionSelection(fSelections[i].get(), fSelections[j].get()))
                list.push_back(std::move(record));
}

void TORBLine2::GetIntersectionSelection(TORBSelection2* selection, TORBSelectionIntersections& list) {
    // The given selection becomes the first of each record, whatever its place in the list.
    for (const auto& other : fSelections)
        if (other.get() != selection)
            if (auto record = GetIntersectionSelection(selection, other.get()))
                list.push_back(std::move(record));
}
