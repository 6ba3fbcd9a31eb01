// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Envelope.h"

#include <gtest/gtest.h>

#include "timeline/EnvelopeTestSupport.h"

namespace {

using Platform::RECT;
using TestSupport::kEnvelopeRect;
using TestSupport::MakeEnvelope;
using TestSupport::PointsOf;

using Points = std::vector<TORBPoint>;

// Point 1 sits at pixel (100, 50); the first piece runs from (20, 90).
const Points kBend = {{0, 20.0f}, {40, 60.0f}, {100, 60.0f}};

// Positions are whole numbers and must match exactly, while values may be off by 1e-5 from the
// conversion between rows and values.
void ExpectPoints(const TORBEnvelope2& envelope, const Points& expected, const std::string& name) {
    const Points points = PointsOf(envelope);
    // Keeps the loop from indexing past the end of expected. A failed ASSERT leaves this helper
    // only, so the calling test goes on with its next case.
    ASSERT_EQ(points.size(), expected.size()) << name;
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, expected[i].x) << name << " point " << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5) << name << " point " << i;
    }
}

// Moves one edge and keeps the other three, as dragging the end of a clip would. At 2 pixels per
// position, a right edge of 200 stands for position (200 - 20) / 2 = 90.
RECT WithRight(int32_t right) {
    RECT rect = kEnvelopeRect;
    rect.right = right;
    return rect;
}

RECT WithLeft(int32_t left) {
    RECT rect = kEnvelopeRect;
    rect.left = left;
    return rect;
}

// Pixels relate to points by x = 20 + 2 * position and row = 110 - value. At pixel 60 the bend is
// at position 20 with value 40, so its curve runs through row 70: row 73 still hits and row 74
// misses, until a line width of 5 lets row 75 hit too.
TEST(EnvelopeEditing, HitTestFindsPointsThenTheCurveWithinTheirTolerances) {
    const Points step = {{0, 20.0f}, {50, 20.0f}, {50, 80.0f}, {100, 80.0f}};
    const Points line = {{0, 20.0f}, {100, 80.0f}};
    constexpr int kPoint = TORBEnvelope2::kHitPoint;
    constexpr int kCurve = TORBEnvelope2::kHitCurve;
    const struct {
        const char* name;
        TORBTLEnvelopeType type;
        Points points;
        Platform::POINT at;
        int result;
        // For a hit on the curve the cases leave this at -1, so nothing is claimed about HitIndex
        // there.
        int hitIndex;  // -1: not looked at
        bool visible = true;
        int lineWidth = 2;
    } cases[] = {
        {"on a point", etPolyline, kBend, {100, 50}, kPoint, 1},
        {"three rows off a point", etPolyline, kBend, {102, 53}, kPoint, 1},
        {"four rows off a point", etPolyline, kBend, {100, 54}, -1, -1},
        {"three rows off the curve", etPolyline, kBend, {60, 73}, kCurve, -1},
        {"four rows off the curve", etPolyline, kBend, {60, 74}, -1, -1},
        {"a wide line's own tolerance", etPolyline, kBend, {60, 75}, kCurve, -1, true, 5},
        {"invisible", etPolyline, kBend, {100, 50}, -1, -1, false},
        {"along a vertical step", etPolyline, step, {120, 60}, kCurve, -1},
        {"the step's upper point", etPolyline, step, {120, 30}, kPoint, 2},
        {"above the step", etPolyline, step, {120, 20}, -1, -1},
        {"a line's start", etLine, line, {21, 91}, kPoint, 0},
        {"a line's end", etLine, line, {218, 30}, kPoint, 1},
        {"near a line's end, off it", etLine, line, {218, 40}, -1, -1},
        {"a line's middle", etLine, line, {120, 60}, kCurve, -1},
        {"a constant", etConstant, {{0, 30.0f}, {100, 30.0f}}, {150, 82}, kCurve, -1},
        {"off a constant", etConstant, {{0, 30.0f}, {100, 30.0f}}, {150, 84}, -1, -1},
    };
    for (const auto& c : cases) {
        TORBEnvelope2 envelope = MakeEnvelope(c.type, c.points);
        envelope.SetVisible(c.visible);
        envelope.SetLineWidth(c.lineWidth);
        EXPECT_EQ(envelope.HitTest(c.at), c.result) << c.name;
        if (c.hitIndex >= 0) {
            EXPECT_EQ(envelope.HitIndex(), c.hitIndex) << c.name;
        }
    }
}

// The rectangle spans 20 to 220 and 10 to 110, with a margin of 10 pixels around it. Row 120 is 10
// below the bottom and snaps to value 0, while row 121 removes the point. The first and last
// points are never removed and keep their positions; only their values follow the mouse, clamped
// to the range.
TEST(EnvelopeEditing, ADraggedPointSnapsToTheEdgesOrIsRemovedWhenDraggedWellOutside) {
    const struct {
        const char* name;
        TORBTLEnvelopeType type;
        int index;
        int32_t x, y;
        // The point's index after the move, or -1 both for a removed point and for an index out of
        // range. The expected points tell those two apart.
        int result;
        Points after;
    } cases[] = {
        {"moved", etPolyline, 1, 60, 90, 1, {{0, 20.0f}, {20, 20.0f}, {100, 60.0f}}},
        {"10 below snaps", etPolyline, 1, 100, 120, 1, {{0, 20.0f}, {40, 0.0f}, {100, 60.0f}}},
        {"11 below deletes", etPolyline, 1, 100, 121, -1, {{0, 20.0f}, {100, 60.0f}}},
        {"10 above snaps", etPolyline, 1, 100, -10, 1, {{0, 20.0f}, {40, 100.0f}, {100, 60.0f}}},
        {"11 above deletes", etPolyline, 1, 100, -11, -1, {{0, 20.0f}, {100, 60.0f}}},
        {"10 right stops at the neighbour",
         etPolyline,
         1,
         230,
         50,
         1,
         {{0, 20.0f}, {100, 60.0f}, {100, 60.0f}}},
        {"11 right deletes", etPolyline, 1, 231, 50, -1, {{0, 20.0f}, {100, 60.0f}}},
        {"the first is only clamped", etPolyline, 0, 500, 500, 0, {{0, 0.0f}, {40, 60.0f}, {100, 60.0f}}},
        {"the last is only clamped", etPolyline, 2, 0, -500, 2, {{0, 20.0f}, {40, 60.0f}, {100, 100.0f}}},
        {"out of range", etPolyline, 3, 100, 50, -1, kBend},
        {"a line's end moves only up and down", etLine, 1, 100, 60, 1, {{0, 20.0f}, {100, 50.0f}}},
    };
    for (const auto& c : cases) {
        // A line has two points, so it gets its own start; its end at position 100 moves to row
        // 60, which is value 50, and ignores the x of 100.
        TORBEnvelope2 envelope =
            MakeEnvelope(c.type, c.type == etLine ? Points{{0, 20.0f}, {100, 80.0f}} : kBend);
        EXPECT_EQ(envelope.SetPointValueByCoordinate(c.index, c.x, c.y), c.result) << c.name;
        ExpectPoints(envelope, c.after, c.name);
    }
}

// The band reaches slightly past the rectangle: rows 8 and below are accepted, row 7 and row 113
// are not. A row inside the band but above the rectangle is not clamped, so row 8 gives 110 - 8 =
// 102.
TEST(EnvelopeEditing, PointsAreAddedSortedInsideTheBandAndNeverToATwoPointType) {
    const struct {
        const char* name;
        TORBTLEnvelopeType type;
        int32_t x, y;
        int result;
        Points after;
    } cases[] = {
        {"sorted in", etPolyline, 60, 50, 1, {{0, 20.0f}, {20, 60.0f}, {40, 60.0f}, {100, 60.0f}}},
        {"at the right edge", etPolyline, 220, 60, 3, {{0, 20.0f}, {40, 60.0f}, {100, 60.0f}, {100, 50.0f}}},
        {"just inside the band's top",
         etPolyline,
         120,
         8,
         2,
         {{0, 20.0f}, {40, 60.0f}, {50, 102.0f}, {100, 60.0f}}},
        {"above the band", etPolyline, 120, 7, -1, kBend},
        {"below the band", etPolyline, 120, 113, -1, kBend},
        {"left of the rectangle", etPolyline, 19, 60, -1, kBend},
        {"a line", etLine, 120, 60, -1, {{0, 20.0f}, {100, 60.0f}}},
        {"a constant", etConstant, 120, 60, -1, {{0, 20.0f}, {100, 60.0f}}},
    };
    for (const auto& c : cases) {
        // The two-point types start with two points, and must still have the same two after the
        // refused call.
        TORBEnvelope2 envelope =
            MakeEnvelope(c.type, c.type == etPolyline ? kBend : Points{{0, 20.0f}, {100, 60.0f}});
        EXPECT_EQ(envelope.InternalAddPointByCoordinate(c.x, c.y), c.result) << c.name;
        // A successful add also makes the new point the hit one, so a caller can go on to drag it.
        // On failure HitIndex is left unchecked.
        if (c.result >= 0) {
            EXPECT_EQ(envelope.HitIndex(), c.result) << c.name;
        }
        ExpectPoints(envelope, c.after, c.name);
    }
    // Here the coordinates are offsets from the rectangle's corner: (40, 40) is pixel (60, 50),
    // which is position 20 and value 60.
    TORBEnvelope2 relative = MakeEnvelope(etPolyline, kBend);
    EXPECT_EQ(relative.AddPointByCoordinate(40, 40), 1) << "from the rectangle's top left";
    EXPECT_EQ(relative.GetValue(1), TORBPoint(20, 60.0f));
    // The refusal holds for adding by position and value too, not just by pixel.
    EXPECT_EQ(MakeEnvelope(etLine, {{0, 20.0f}, {100, 60.0f}}).AddPoint(50, 50.0f), -1);
    EXPECT_EQ(MakeEnvelope(etPolyline, kBend).AddPoint(50, 50.0f), 2);
}

TEST(EnvelopeEditing, ASegmentDragMovesBothPointsAndStopsAtTheEdges) {
    TORBEnvelope2 envelope = MakeEnvelope(etPolyline, kBend);
    // Grabs the first piece at its middle, since pixel 60 is position 20 and row 70 is value 40.
    // Points 0 and 1 move together from here on; point 2 stays.
    envelope.StartMoveLine(60, 70);
    // 45 rows up would take the values 20 and 60 to 65 and 105. The move stops at 40 rows, when
    // the higher point reaches 100, so the piece keeps its slope. The x of 0 changes nothing.
    envelope.MoveLine(0, 25);
    ExpectPoints(envelope, {{0, 60.0f}, {40, 100.0f}, {100, 60.0f}}, "up, stopped at the top");
    // The lower point stops at 0 and the other stays 40 above it, so the earlier stop at the top
    // has not altered the slope.
    envelope.MoveLine(0, 170);
    ExpectPoints(envelope, {{0, 0.0f}, {40, 40.0f}, {100, 60.0f}}, "down, stopped at the bottom");
    envelope.EndMoveLine();
}

TEST(EnvelopeEditing, AShrinkingRightEdgeTakesTheCurveAndCutsWhatItPassed) {
    TORBEnvelope2 envelope = MakeEnvelope(etPolyline, {{0, 20.0f}, {40, 80.0f}, {100, 50.0f}});
    // true means that the right edge is about to move, false the left one. The pair of calls
    // brackets the whole drag, with any number of SetDrawRect calls in between.
    envelope.BeginExternChange(true);
    EXPECT_EQ(envelope.GetCountNew(), 4) << "the end's duplicate follows the edge";
    // Each step, the last one past the inner point, leaves the anchor on the old curve.
    const struct {
        int32_t right;
        TORBPoint anchor;
    } steps[] = {{200, {90, 55.0f}}, {120, {50, 75.0f}}, {80, {30, 65.0f}}};
    // Each expected value lies on the original curve: right edge 120 is position 50, where the
    // second piece gives 80 - 10 * 0.5 = 75, and 80 is position 30, where the first gives 20 + 30
    // * 1.5 = 65. Reading from an already shortened curve would let errors add up.
    for (const auto& s : steps) {
        envelope.SetDrawRect(WithRight(s.right));
        const TORBPoint anchor = envelope.GetValue(envelope.AnchorIndex());
        EXPECT_EQ(anchor.x, s.anchor.x) << s.right;
        EXPECT_NEAR(anchor.y, s.anchor.y, 1e-5) << s.right;
    }
    // Points beyond the new end are dropped only now, so until this call the drag could still be
    // reversed without losing them.
    envelope.EndExternChange();
    ExpectPoints(envelope, {{0, 20.0f}, {30, 65.0f}}, "shrunk");

    // Continues from the shrunk envelope, whose right edge is at 80. The old end at position 30
    // stays as an inner point, and the anchor carries its value of 65 out to position 100.
    envelope.BeginExternChange(true);
    envelope.SetDrawRect(WithRight(140));
    envelope.SetDrawRect(WithRight(220));
    envelope.EndExternChange();
    ExpectPoints(envelope, {{0, 20.0f}, {30, 65.0f}, {100, 65.0f}}, "grown: flat past the old end");
}

// Must give the same points as the drag in steps above: the result depends on where the edge ends,
// not on the SetDrawRect calls made on the way.
TEST(EnvelopeEditing, AOneShotShrinkReadsTheCurveAtTheNewEnd) {
    TORBEnvelope2 envelope = MakeEnvelope(etPolyline, {{0, 20.0f}, {40, 80.0f}, {100, 50.0f}});
    envelope.BeginExternChange(true);
    envelope.SetDrawRect(WithRight(80));
    envelope.EndExternChange();
    ExpectPoints(envelope, {{0, 20.0f}, {30, 65.0f}}, "one step");
}

TEST(EnvelopeEditing, TwoPointTypesKeepTheirValuesWhileAnEdgeMoves) {
    for (const TORBTLEnvelopeType type : {etConstant, etLine}) {
        TORBEnvelope2 envelope = MakeEnvelope(type, {{0, 20.0f}, {100, 80.0f}});
        envelope.BeginExternChange(true);
        EXPECT_EQ(envelope.AnchorIndex(), 1) << "no duplicate: the end follows itself";
        envelope.SetDrawRect(WithRight(120));
        // (320 - 20) / 2 = 150, so the end moves past its first position of 100 while its value
        // stays 80 rather than being read off the line.
        envelope.SetDrawRect(WithRight(320));
        envelope.EndExternChange();
        ExpectPoints(envelope, {{0, 20.0f}, {150, 80.0f}}, "right edge");

        // Outside a Begin and End pair a new rectangle leaves the points alone, so the end is
        // still at 150. Moving the left edge by 20 pixels then takes 10 positions off it, giving
        // 140.
        envelope.SetDrawRect(kEnvelopeRect);
        envelope.BeginExternChange(false);
        envelope.SetDrawRect(WithLeft(40));
        envelope.EndExternChange();
        ExpectPoints(envelope, {{0, 20.0f}, {140, 80.0f}}, "left edge");
    }
}

TEST(EnvelopeEditing, AShrinkingLeftEdgeShiftsEveryPointAndCutsWhatItPassed) {
    TORBEnvelope2 envelope = MakeEnvelope(etPolyline, kBend);
    envelope.BeginExternChange(false);
    envelope.SetDrawRect(WithLeft(40));
    // Positions count from the left edge, so each point moves by -10. The anchor is put at the new
    // position 0 with the old curve's value at 10, which is 20 + 10 = 30. The first point stays at
    // -10 until the change ends.
    ExpectPoints(envelope, {{-10, 20.0f}, {0, 30.0f}, {30, 60.0f}, {90, 60.0f}}, "10 positions in");
    EXPECT_EQ(envelope.AnchorIndex(), 1);
    // Another 80 pixels make 50 positions in all. The inner point goes to 40 - 50 = -10, before
    // the anchor, whose index therefore rises to 2.
    envelope.SetDrawRect(WithLeft(120));
    EXPECT_EQ(envelope.AnchorIndex(), 2);
    envelope.EndExternChange();
    ExpectPoints(envelope, {{0, 60.0f}, {50, 60.0f}}, "40 positions in, past the inner point");

    // A point removed before the anchor leaves it on its point.
    TORBEnvelope2 again = MakeEnvelope(etPolyline, kBend);
    // Starts with a duplicate of the first point as the anchor, both at position 0, so deleting
    // index 0 has to lower the anchor's index by one.
    again.BeginExternChange(false);
    again.DeletePoint(0);
    EXPECT_EQ(again.AnchorIndex(), 0);
    EXPECT_EQ(again.GetValue(0), TORBPoint(0, 20.0f));
}

}  // namespace
