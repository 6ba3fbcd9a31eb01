// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ChunkGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "media/TimeConversions.h"

namespace {

// Turns proposed time ranges into ones that respect markers, preferred lengths and the file's
// bounds, and places the guide lines for an edge drag. In an edge drag a marker first catches the
// moving edge and the length is snapped afterwards, so the length rules have the last word. Moving
// and fitting shift a range without changing its length. Nothing is kept between calls; each
// result depends on the arguments alone.
constexpr int64_t kLongestCatch = 1000;
// Guides nearer than this to the one before, or to the tolerance's, are not drawn.
constexpr int64_t kGuideGap = 3;

// The first marker nearer than distance to the time, if any.
std::optional<int64_t> CatchingMarker(int64_t time, int64_t distance, const std::vector<int64_t>& markers) {
    // The list's order decides, not nearness: the first marker within reach wins even if a later
    // one is closer. The comparison is strict, so a distance of 0 catches nothing.
    for (const int64_t marker : markers) {
        if (std::abs(marker - time) < distance) return marker;
    }
    return std::nullopt;
}

// Collects guides in drawing order, skipping those too near the last drawn
// and those left of the item.
class GuideList {
public:
    void Add(int64_t x, int width) {
        // The gap is measured from the last guide kept, not the last one offered: after 100, 102
        // is skipped but 104 is drawn.
        if (x < 0 || (fLast && std::abs(x - *fLast) < kGuideGap)) return;
        fGuides.push_back({x, width});
        fLast = x;
    }
    std::vector<ChunkGuide> Take() { return std::move(fGuides); }

private:
    std::vector<ChunkGuide> fGuides;
    std::optional<int64_t> fLast;
};

}  // namespace

// SnapTimeToFrameGrid takes the maximum before the minimum, the opposite of what one might assume
// when editing this call.
int64_t SnapChunkLength(int64_t length, const ChunkLimits& limits) {
    return static_cast<int64_t>(
        SnapTimeToFrameGrid(static_cast<double>(length), static_cast<double>(limits.maxLength),
                            static_cast<double>(limits.minLength), static_cast<double>(limits.grid),
                            static_cast<double>(limits.tolerance)));
}

// A length of 2000 gives 500 and one of 10000 gives 1000. Below 4 the division gives 0, so no
// marker catches.
int64_t MarkerCatchDistance(int64_t length) {
    return std::min(length / 4, kLongestCatch);
}

ChunkRange DragChunkEdge(int edge, ChunkRange proposed, const std::vector<int64_t>& markers,
                         const ChunkLimits& limits) {
    const bool begin = edge == kChunkBeginEdge;
    // A reference into the local copy, so catching a marker also changes the Length() that is
    // snapped next. The snapping may take the edge off the marker again.
    int64_t& moving = begin ? proposed.begin : proposed.end;
    if (const auto marker = CatchingMarker(moving, MarkerCatchDistance(proposed.Length()), markers))
        moving = *marker;
    const int64_t length = SnapChunkLength(proposed.Length(), limits);
    if (begin)
        proposed.begin = proposed.end - length;
    else
        proposed.end = proposed.begin + length;
    return proposed;
}

// With {1000, 3000} the catch distance is 500, so a marker at 3400 catches the end and gives
// {1400, 3400}. When a marker is equally near to both edges, the begin is tested first.
ChunkRange MoveChunk(ChunkRange proposed, const std::vector<int64_t>& markers) {
    const int64_t length = std::abs(proposed.Length());
    const int64_t distance = MarkerCatchDistance(length);
    if (proposed.begin < 0) proposed = {0, length};
    for (const int64_t marker : markers) {
        const int64_t toBegin = std::abs(marker - proposed.begin);
        const int64_t toEnd = std::abs(marker - proposed.end);
        if (toBegin <= toEnd && toBegin < distance) return {marker, marker + length};
        if (toEnd < distance) return {marker - length, marker};
    }
    return proposed;
}

// The begin is checked last and so wins when the range is longer than the file: {0, 5000} in a
// file of 3000 becomes {-2000, 3000} and then {0, 5000} again.
ChunkRange FitChunkIntoFile(ChunkRange range, int64_t duration) {
    const int64_t length = range.Length();
    if (range.end > duration) range = {duration - length, duration};
    if (range.begin < 0) range = {0, length};
    return range;
}

std::vector<ChunkGuide> ChunkGuides(int edge, ChunkRange clip, const ChunkLimits& limits, int64_t viewBegin,
                                    int64_t viewEnd, const std::function<int64_t(int64_t)>& timeToX) {
    if (limits.grid <= 0) return {};
    const bool begin = edge == kChunkBeginEdge;
    // The kept edge moved by a length towards the dragged one.
    const auto guideX = [&](int64_t length) {
        return timeToX(begin ? clip.end - length : clip.begin + length);
    };
    const int64_t room = std::min(limits.maxLength, begin ? clip.end - viewBegin : viewEnd - clip.begin);
    GuideList guides;
    // Runs from the longest length down. With a grid of 1000, a tolerance of 100 and room for
    // 3500, k starts at 3 and the guides mark 3100, 2100 and 1100, the last with the wider pen.
    // Room below the tolerance gives no k of 1 or more.
    for (int64_t k = (room - limits.tolerance) / limits.grid; k >= 1; --k)
        guides.Add(guideX(k * limits.grid + limits.tolerance), k == 1 ? 2 : 1);
    const int64_t toleranceX = guideX(limits.tolerance);
    // For the same grid the lengths go on with 600, 433 and 350, closing in on the tolerance's own
    // position. The loop has no upper bound for k, but must end because the integer division
    // reaches 0 once k exceeds the grid.
    for (int64_t k = 2;; ++k) {
        const int64_t part = limits.grid / k;
        const int64_t length = part + limits.tolerance;
        if (part < 1 || length <= limits.minLength) break;
        const int64_t x = guideX(length);
        if (std::abs(x - toleranceX) < kGuideGap) break;
        guides.Add(x, 1);
    }
    return guides.Take();
}

bool ChunkCursorAllowed(TORBTLTryChangeCursor zone) {
    return zone != tccFadeIn && zone != tccFadeOut;
}
