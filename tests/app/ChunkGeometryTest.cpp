// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/ChunkGeometry.h"

namespace {

using Markers = std::vector<int64_t>;
using Guides = std::vector<ChunkGuide>;

// The limits the main window gives for a video frame's fragment.
constexpr ChunkLimits kFrameLimits{20000, 2000, 5000, 1000};
// The same without snapping, so that a caught edge stays where the marker is.
constexpr ChunkLimits kNoSnapping{20000, 40, 5000, 0};
// Time 0 falls on x 74 instead of 0, so a guide position worked out without the view's origin
// shows up as a wrong number.
constexpr int64_t kHead = 74;

// A 30 s view 600 pixels wide behind the line head.
int64_t ThirtySecondView(int64_t time) {
    // One pixel is 50 ms and the division drops the rest: 2666 gives 53 and so x 127. The expected
    // guides below are counted with this truncation.
    return kHead + time / 50;
}

// The limits are the longest length, the shortest, the grid and the tolerance, in that order. Only
// the edge named by the case may move; the other has to come back unchanged.
TEST(ChunkGeometry, EdgeDragsSnapTheLengthAndCatchMarkers) {
    const struct {
        const char* name;
        int edge;
        ChunkRange proposed;
        Markers markers;
        ChunkLimits limits;
        // With the begin dragged to 1200 and the end kept at 12000 the length is 10800. That is
        // 200 from 10000 + 1000, so the length becomes 11000 and the begin 1000. A length of 30000
        // is cut to 20000 by moving the dragged begin to 10000.
        ChunkRange expected;
    } cases[] = {
        {"end within a second of 10000 + 1000", kChunkEndEdge, {0, 10800}, {}, kFrameLimits, {0, 11000}},
        {"end far from every round length", kChunkEndEdge, {0, 8000}, {}, kFrameLimits, {0, 8000}},
        {"end below the shortest", kChunkEndEdge, {3000, 4000}, {}, kFrameLimits, {3000, 5000}},
        {"begin snaps and the end stays", kChunkBeginEdge, {1200, 12000}, {}, kFrameLimits, {1000, 12000}},
        {"begin beyond the longest", kChunkBeginEdge, {0, 30000}, {}, kFrameLimits, {10000, 30000}},
        {"a marker 200 ms away catches the end", kChunkEndEdge, {0, 2000}, {2200}, kNoSnapping, {0, 2200}},
        {"a marker 600 ms away does not", kChunkEndEdge, {0, 2000}, {2600}, kNoSnapping, {0, 2000}},
        {"the first marker that catches wins",
         kChunkEndEdge,
         {0, 2000},
         {2300, 2100},
         kNoSnapping,
         {0, 2300}},
        {"a marker catches the begin", kChunkBeginEdge, {3000, 5000}, {2900}, kNoSnapping, {2900, 5000}},
        {"a marker near the kept edge is passed over",
         kChunkBeginEdge,
         {3000, 5000},
         {5100},
         kNoSnapping,
         {3000, 5000}},
        {"the catch reaches a second at most", kChunkEndEdge, {0, 16000}, {17100}, kNoSnapping, {0, 16000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DragChunkEdge(c.edge, c.proposed, c.markers, c.limits), c.expected);
    }
}

// A move takes no limits, since it never alters the length. Only the file's start and the markers
// correct it.
TEST(ChunkGeometry, MovesKeepTheLengthAndCatchMarkersByTheNearerEdge) {
    const struct {
        const char* name;
        ChunkRange proposed;
        Markers markers;
        // The caught edge lands on the marker and the other follows by the same amount: 4600 is
        // 400 before the end at 5000, so 1000 to 5000 becomes 600 to 4600. Markers are tried in
        // the order given, and one out of reach does not stop the search.
        ChunkRange expected;
    } cases[] = {
        {"before 0 it pins at 0", {-500, 1500}, {}, {0, 2000}},
        {"no marker in reach", {1000, 5000}, {2500}, {1000, 5000}},
        {"a marker near the begin", {1000, 5000}, {1500}, {1500, 5500}},
        {"a marker near the end", {1000, 5000}, {4600}, {600, 4600}},
        {"the first marker that catches wins", {1000, 5000}, {4600, 1500}, {600, 4600}},
        {"a far marker before a near one", {1000, 5000}, {9000, 1500}, {1500, 5500}},
        {"the catch reaches a second at most", {5000, 25000}, {26100}, {5000, 25000}},
        {"a second reaches", {5000, 25000}, {25900}, {5900, 25900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoveChunk(c.proposed, c.markers), c.expected);
    }
}

// The length survives the shift: 10000 to 12000 in a file of 3000 becomes its last 2000 ms, 1000
// to 3000. A stretch that begins before 0 is pushed right in the same way.
TEST(ChunkGeometry, AStretchIsMovedIntoTheFile) {
    const struct {
        ChunkRange range;
        int64_t duration;
        ChunkRange expected;
    } cases[] = {
        {{0, 3000}, 3000, {0, 3000}},         {{1000, 3000}, 3000, {1000, 3000}},
        {{10000, 12000}, 3000, {1000, 3000}}, {{25000, 31000}, 30000, {24000, 30000}},
        {{-500, 1500}, 30000, {0, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.begin << " … " << c.range.end);
        EXPECT_EQ(FitChunkIntoFile(c.range, c.duration), c.expected);
    }
}

// Each length is a multiple or a fraction of the grid plus the tolerance: 15000 + 1000, then 5000
// / 2 + 1000 = 3500 and 5000 / 3 + 1000 = 2666. A fifth would give 2000, the shortest itself, and
// gets no guide.
TEST(ChunkGeometry, GuidesMarkWholeGridsThenFractions) {
    const struct {
        const char* name;
        int edge;
        ChunkRange clip;
        // The first number is the x, the second is 2 for the guide on the clip's present edge and
        // 1 for the others. With the clip at 0 to 6000 that is x 194, 74 + 6000 / 50.
        Guides expected;
    } cases[] = {
        // 16000, 11000, 6000, then 3500, 2666, 2250; 2000 is the shortest.
        {"end dragged",
         kChunkEndEdge,
         {0, 6000},
         {{394, 1}, {294, 1}, {194, 2}, {144, 1}, {127, 1}, {119, 1}}},
        // The same lengths back from the end at 16000.
        {"begin dragged",
         kChunkBeginEdge,
         {10000, 16000},
         {{74, 1}, {174, 1}, {274, 2}, {324, 1}, {340, 1}, {349, 1}}},
        // 16000 would end past the view.
        {"end near the view's end",
         kChunkEndEdge,
         {18000, 24000},
         {{654, 1}, {554, 2}, {504, 1}, {487, 1}, {479, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChunkGuides(c.edge, c.clip, kFrameLimits, 0, 30000, ThirtySecondView), c.expected);
    }
}

TEST(ChunkGeometry, GuidesEndWhenTheFractionsCrowdTheTolerance) {
    // A video frame's fade as long as the shortest stretch: every fraction
    // plus the tolerance exceeds the minimum.
    const ChunkLimits fadeAsLongAsMinimum{20000, 2000, 5000, 2000};
    // The two scales differ 500 times, so the guides must end by their distance in pixels, not
    // after a fixed number of fractions.
    const struct {
        const char* name;
        std::function<int64_t(int64_t)> timeToX;
    } views[] = {
        {"a 30 s view", ThirtySecondView},
        {"a view of 10 pixels a millisecond", [](int64_t time) { return kHead + time * 10; }},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        const Guides guides =
            ChunkGuides(kChunkEndEdge, {0, 7000}, fadeAsLongAsMinimum, 0, 30000, view.timeToX);
        // The loop below would pass on an empty list. Four are certain here: 17000, 12000 and 7000
        // from whole grids, and 4500 from the first half.
        ASSERT_GE(guides.size(), 4u);
        // The clip begins at 0, so the tolerance of 2000 ms lies at the x of time 2000.
        const int64_t toleranceX = view.timeToX(2000);
        for (size_t i = 0; i < guides.size(); ++i) {
            EXPECT_GE(std::abs(guides[i].x - toleranceX), 3) << "guide " << i;
            if (i > 0) {
                EXPECT_GE(std::abs(guides[i].x - guides[i - 1].x), 3) << "guide " << i;
            }
        }
    }
}

TEST(ChunkGeometry, GuidesNearerThanThreePixelsAreSkipped) {
    // At 5000 ms a pixel, 77 is exactly 3 from the tolerance's 74 and stays, while 76 is only 1
    // from 77.
    const auto coarse = [](int64_t time) { return kHead + time / 5000; };
    // 16000, 11000 and 6000 fall on 77, 76 and 75; 3500 on the tolerance's own 74.
    EXPECT_EQ(ChunkGuides(kChunkEndEdge, {0, 6000}, kFrameLimits, 0, 30000, coarse), (Guides{{77, 1}}));
    // With a grid of 0 there is nothing to divide or multiply, and the answer is an empty list.
    EXPECT_EQ(ChunkGuides(kChunkEndEdge, {0, 6000}, {20000, 2000, 0, 1000}, 0, 30000, ThirtySecondView),
              Guides{})
        << "no grid";
}

TEST(ChunkGeometry, OnlyTheFadeCursorsAreRefused) {
    // The zones are walked as integers from the first to the last named here, so a new one placed
    // between them is expected to be allowed.
    for (int zone = tccHeadWidth; zone <= tccEnvelopePoint; ++zone) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(ChunkCursorAllowed(static_cast<TORBTLTryChangeCursor>(zone)),
                  zone != tccFadeIn && zone != tccFadeOut);
    }
}

}  // namespace
