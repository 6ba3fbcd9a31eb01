// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "timeline/TimelineEvents.h"

// The rules of the fragment editor's stretch: how its length snaps to round
// values, how its edges catch marker times, where the guides for the
// preferred lengths go. All times in whole milliseconds. Pure functions.

struct ChunkLimits {
    int64_t maxLength = 0;
    int64_t minLength = 0;
    // Lengths of whole grids plus the tolerance, and the grid's whole
    // fractions plus the tolerance, are preferred.
    int64_t grid = 0;
    // How far a length is drawn; 0 turns snapping off.
    int64_t tolerance = 0;
};

struct ChunkRange {
    int64_t begin = 0;
    int64_t end = 0;
    int64_t Length() const { return end - begin; }
    bool operator==(const ChunkRange&) const = default;
};

// Which edge a drag moves: the begin for kChunkBeginEdge, the end otherwise.
inline constexpr int kChunkBeginEdge = 1;
inline constexpr int kChunkEndEdge = 2;

// The length held to the limits and drawn to the preferred lengths.
int64_t SnapChunkLength(int64_t length, const ChunkLimits& limits);
// A quarter of the length, at most one second.
int64_t MarkerCatchDistance(int64_t length);
// The proposed range of an edge drag: the moving edge caught by the first
// marker nearer than the catch distance, then the length snapped with the
// other edge kept.
ChunkRange DragChunkEdge(int edge, ChunkRange proposed, const std::vector<int64_t>& markers,
                         const ChunkLimits& limits);
// The proposed range of a move: pinned at 0 when it starts before it, then
// moved, length kept, to the first marker that catches its begin or its end.
ChunkRange MoveChunk(ChunkRange proposed, const std::vector<int64_t>& markers);
// The range moved, length kept, to lie inside [0, duration] where it can.
ChunkRange FitChunkIntoFile(ChunkRange range, int64_t duration);

// One guide of an edge drag: its x in the item and its pen width.
struct ChunkGuide {
    int64_t x = 0;
    int width = 1;
    bool operator==(const ChunkGuide&) const = default;
};

// Where the guides of an edge drag go. timeToX gives the item x of a time;
// the view reaches from viewBegin to viewEnd. Guides mark the kept edge
// moved by every whole number of grids plus the tolerance that fits in the
// view and the maximum, then by the grid's halves, thirds and so on plus the
// tolerance while that exceeds the minimum, the grid's fraction is at least
// one millisecond, and the guide stays 3 pixels clear of the tolerance's own.
std::vector<ChunkGuide> ChunkGuides(int edge, ChunkRange clip, const ChunkLimits& limits, int64_t viewBegin,
                                    int64_t viewEnd, const std::function<int64_t(int64_t)>& timeToX);

// The editor lets the cursor change over everything but the fades, which it
// does not use.
bool ChunkCursorAllowed(TORBTLTryChangeCursor zone);
