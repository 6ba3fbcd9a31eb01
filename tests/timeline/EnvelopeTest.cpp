// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <QImage>
#include <QPainter>

#include "timeline/EnvelopeTestSupport.h"

namespace {

using Platform::RECT;
using TestSupport::kEnvelopeRect;
using TestSupport::MakeEnvelope;

// Draws once, which is when a smooth envelope samples its curve.
void DrawOnce(TORBEnvelope2& envelope) {
    // Nothing reads the pixels, so the image is not filled first.
    QImage image(300, 130, QImage::Format_RGB32);
    QPainter painter(&image);
    envelope.Draw(painter, 0);
}

// A row is bottom - (value - MinY) * height / range, so 0.25 in 0..1 gives 110 - 25 = 85. Without
// a range or a height the division is not possible: a value then gives the bottom row, and a row
// gives MinY.
TEST(Envelope, ValuesAndRowsConvertBothWaysAndADegenerateRangeGivesTheBottom) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        const char* name;
        float minY, maxY;
        RECT rect;
        float value, row;  // EnvelopeToPoint(value) = row
        int32_t rowIn;
        float valueOut;  // PointToEnvelope(rowIn) = valueOut
        // Lengths use the range as a whole number, unlike values and rows. A range of 0.5 becomes
        // 0 and gives lengths of 0, and 2e10 is held at the int32 maximum. For -1..3 the range is
        // 4, so a length of 2 is 2 * 100 / 4 = 50 pixels.
        int64_t length;
        int32_t pixels;  // EnvelopeLenToPointLen(length) = pixels
        int32_t pixelsIn;
        // Rounded rather than truncated: 50 pixels in a range of 1 are 50 * 1 / 100 = 0.5, which
        // gives 1.
        int64_t lengthOut;  // PointLenToEnvelopeLen(pixelsIn) = lengthOut
    } cases[] = {
        {"0..1", 0, 1, kEnvelopeRect, 0.25f, 85, 85, 0.25f, 2, 200, 50, 1},
        {"-1..3", -1, 3, kEnvelopeRect, 1.0f, 60, 60, 1.0f, 2, 50, 50, 2},
        {"range truncated to 0", 0, 0.5f, kEnvelopeRect, 0.25f, 60, 60, 0.25f, 2, 0, 50, 0},
        {"range saturated", -1e10f, 1e10f, kEnvelopeRect, 0.0f, 60, 60, 0.0f, 2, 0, 100, kMax},
        {"no range", 0.5f, 0.5f, kEnvelopeRect, 0.9f, 110, 60, 0.5f, 2, 0, 50, 0},
        {"no height", 0, 1, {20, 50, 220, 50}, 0.9f, 50, 60, 0.0f, 2, 0, 50, 0},
    };
    for (const auto& c : cases) {
        TORBEnvelope2 envelope(etPolyline);
        envelope.SetMinY(c.minY);
        envelope.SetMaxY(c.maxY);
        envelope.SetDrawRect(c.rect);
        EXPECT_FLOAT_EQ(envelope.EnvelopeToPoint(c.value), c.row) << c.name;
        EXPECT_FLOAT_EQ(envelope.PointToEnvelope(c.rowIn), c.valueOut) << c.name;
        EXPECT_EQ(envelope.EnvelopeLenToPointLen(c.length), c.pixels) << c.name;
        EXPECT_EQ(envelope.PointLenToEnvelopeLen(c.pixelsIn), c.lengthOut) << c.name;
    }
}

// The result is the first point whose position is not below x, or the number of points when x is
// past the last. Pixels count from the rectangle's left edge: 60 is position 30 and finds point 1,
// 62 is position 31 and finds point 2.
TEST(Envelope, FindIndexGivesThePointAtOrAfterAPositionOrAPixel) {
    TORBEnvelope2 envelope = MakeEnvelope(etPolyline, {{0, 0.5f}, {30, 0.5f}, {60, 0.5f}, {100, 0.5f}});
    const struct {
        int64_t x;
        bool inValues;
        int index;
    } cases[] = {
        {-5, true, 0},  {0, true, 0},   {15, true, 1},  {30, true, 1},  {31, true, 2},
        {100, true, 3}, {101, true, 4}, {60, false, 1}, {62, false, 2}, {202, false, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(envelope.FindIndex(c.x, c.inValues), c.index)
            << c.x << (c.inValues ? " position" : " pixel");
    EXPECT_EQ(TORBEnvelope2(etPolyline).FindIndex(5, true), 0) << "no points";
}

TEST(Envelope, SetValueXKeepsThePointsSortedAndTheAnchorOnItsPoint) {
    TORBEnvelope2 envelope = MakeEnvelope(etPolyline, {{0, 0.1f}, {30, 0.2f}, {60, 0.3f}, {100, 0.4f}});
    // Moving point 1 from 30 to 80 carries it past the point at 60, so it ends up at index 2. A
    // caller that is dragging it must take the index from CurrentIndex before the next call.
    envelope.SetValueX(1, 80);
    EXPECT_EQ(TestSupport::PointsOf(envelope),
              (std::vector<TORBPoint>{{0, 0.1f}, {60, 0.3f}, {80, 0.2f}, {100, 0.4f}}));
    EXPECT_EQ(envelope.CurrentIndex(), 2);
    envelope.SetValueX(2, 10);
    EXPECT_EQ(TestSupport::PointsOf(envelope),
              (std::vector<TORBPoint>{{0, 0.1f}, {10, 0.2f}, {60, 0.3f}, {100, 0.4f}}));
    EXPECT_EQ(envelope.CurrentIndex(), 1);
    // With four points, index 4 is one past the end.
    envelope.SetValueX(4, 5);
    EXPECT_EQ(envelope.GetValueX(4), 0) << "out of range changes and reads nothing";
    EXPECT_EQ(envelope.GetValueY(-1), 0.0f);

    // Other points jump over the anchor of a left-edge resize, both ways.
    envelope.BeginExternChange(false);
    const TORBPoint anchor = envelope.GetValue(envelope.AnchorIndex());
    // The first point leaves its place before the anchor, whose index falls to 0 although the
    // anchor itself has not moved.
    envelope.SetValueX(0, 45);
    EXPECT_EQ(envelope.AnchorIndex(), 0);
    EXPECT_EQ(envelope.GetValue(envelope.AnchorIndex()), anchor);
    // The last point goes to the front, so the anchor's index rises again.
    envelope.SetValueX(envelope.GetCountNew() - 1, -5);
    EXPECT_EQ(envelope.AnchorIndex(), 1);
    EXPECT_EQ(envelope.GetValue(envelope.AnchorIndex()), anchor);
}

// With inValues, x is a position and the result a value; without it, x is a pixel from the
// rectangle's left edge and the result a row. Pixel 140 is position 70, where the bend has value
// 30, so the row is 110 - 30 = 80.
TEST(Envelope, EachTypeGivesItsValueAtAPositionAndItsRowAtAPixel) {
    const std::vector<TORBPoint> bend = {{0, 20.0f}, {40, 60.0f}, {100, 0.0f}};
    const std::vector<TORBPoint> step = {{0, 20.0f}, {50, 20.0f}, {50, 80.0f}, {100, 80.0f}};
    const struct {
        const char* name;
        TORBTLEnvelopeType type;
        std::vector<TORBPoint> points;
        double x;
        bool inValues;
        // A fraction of a position is dropped first: 50.7 reads the line at 50, giving 20 + 50 *
        // 0.6 = 50. A constant reads its first point only, so the 90 of its second has no effect.
        // At a vertical step the value before the step holds at the step's own position.
        float expected;
    } cases[] = {
        {"constant", etConstant, {{0, 30.0f}, {100, 90.0f}}, 70, true, 30.0f},
        {"constant row", etConstant, {{0, 30.0f}, {100, 90.0f}}, 140, false, 80},
        {"line", etLine, {{0, 20.0f}, {100, 80.0f}}, 50.7, true, 50.0f},
        {"line extended", etLine, {{0, 20.0f}, {100, 80.0f}}, 150, true, 110.0f},
        {"line row", etLine, {{0, 20.0f}, {100, 80.0f}}, 100, false, 60},
        {"line, vertical, left", etLine, {{50, 20.0f}, {50, 80.0f}}, 40, true, 20.0f},
        {"line, vertical, at", etLine, {{50, 20.0f}, {50, 80.0f}}, 50, true, 20.0f},
        {"line, vertical, right", etLine, {{50, 20.0f}, {50, 80.0f}}, 60, true, 80.0f},
        {"polyline", etPolyline, bend, 20, true, 40.0f},
        {"polyline at a point", etPolyline, bend, 40, true, 60.0f},
        {"polyline, second piece", etPolyline, bend, 70, true, 30.0f},
        {"polyline row", etPolyline, bend, 140, false, 80},
        {"polyline before", etPolyline, bend, -5, true, 20.0f},
        {"polyline after holds the last value", etPolyline, bend, 150, true, 0.0f},
        {"polyline, step", etPolyline, step, 50, true, 20.0f},
        {"polyline, after the step", etPolyline, step, 51, true, 80.0f},
        {"bezier not yet sampled", etBezier, bend, 20, true, 40.0f},
    };
    for (const auto& c : cases) {
        TORBEnvelope2 envelope = MakeEnvelope(c.type, c.points);
        EXPECT_NEAR(envelope.GetCurrentValue(c.x, c.inValues), c.expected, 1e-4) << c.name;
    }
}

TEST(Envelope, AZeroRangeOrHeightReadsTheBottomRowWithoutTrapping) {
    for (const TORBTLEnvelopeType type : {etLine, etPolyline, etBezier}) {
        // All three types give 40 at position 20, as the line uses the first two of these points.
        TORBEnvelope2 envelope = MakeEnvelope(type, {{0, 20.0f}, {40, 60.0f}, {100, 20.0f}});
        envelope.SetMinY(0.5f);
        envelope.SetMaxY(0.5f);
        // Needed after each change of range or rectangle, as a smooth envelope would otherwise
        // have no samples for the new geometry.
        DrawOnce(envelope);
        EXPECT_FLOAT_EQ(envelope.GetCurrentValue(40, false), 110) << int(type);
        envelope.SetDrawRect({20, 50, 220, 50});
        DrawOnce(envelope);
        EXPECT_FLOAT_EQ(envelope.GetCurrentValue(40, false), 50) << int(type);
        // The straight types interpolate the stored values, giving 40 * 1000. The smooth one
        // converts a sampled row back into a value, which without a height is MinY, giving 0.5 *
        // 1000.
        EXPECT_EQ(envelope.GetParam(20, 1000), type == etBezier ? 500 : 40000)
            << int(type) << ": values stay, the smooth curve reads MinY off its flat rows";
    }
}

TEST(Envelope, ASmoothCurveOfThreePointsHas34SamplesAndReadsWholeRows) {
    TORBEnvelope2 envelope = MakeEnvelope(etBezier, {{0, 20.0f}, {50, 100.0f}, {100, 20.0f}});
    DrawOnce(envelope);
    // The sizes are asserted before front, back and the index below, which are undefined on
    // vectors that are too short.
    ASSERT_EQ(envelope.BezierCount(), 34);
    ASSERT_EQ(envelope.BezierX().size(), 34u);
    EXPECT_EQ(envelope.BezierX().front(), 0.0f);
    EXPECT_EQ(envelope.BezierX().back(), 200.0f) << "pixels of the last position";
    EXPECT_EQ(envelope.BezierY().front(), 90.0f);
    // Half way from (0, 20) to (50, 100) is position 25 with value 60, which is row 50.
    EXPECT_EQ(envelope.BezierY()[1], 50.0f) << "the piece starts half way to the middle point";
    EXPECT_FLOAT_EQ(envelope.GetEnvelopeValue(0), 20.0f);
    // The way from the first point to that sample is straight: position 10 is pixel 20, and 90 -
    // 40 * 20 / 50 = 74, which is value 36.
    EXPECT_FLOAT_EQ(envelope.GetEnvelopeValue(10), 36.0f) << "row 74, on the way to the first piece";
    EXPECT_FLOAT_EQ(envelope.GetEnvelopeValue(50), 90.0f) << "the corner is rounded off";
    EXPECT_FLOAT_EQ(envelope.GetEnvelopeValue(100), 20.0f);
    // One row is one unit of value here, so a curve read in whole rows gives whole values at each
    // position.
    for (int x = 0; x <= 100; ++x) {
        const float value = envelope.GetEnvelopeValue(x);
        EXPECT_NEAR(value, std::round(value), 1e-4) << x;
    }
}

// Between StartReadEnv and EndReadEnv the envelope is read in rising order, as playback would. The
// values must be exactly those of separate reads, with no tolerance.
TEST(Envelope, AReadRunGivesWhatFreshReadsGive) {
    for (const TORBTLEnvelopeType type : {etPolyline, etBezier}) {
        TORBEnvelope2 envelope =
            MakeEnvelope(type, {{0, 10.0f}, {20, 90.0f}, {50, 30.0f}, {70, 70.0f}, {100, 20.0f}});
        DrawOnce(envelope);
        std::vector<float> fresh;
        // Half steps from 0 to 100, so reads also fall between whole positions.
        for (int half = 0; half <= 200; ++half) fresh.push_back(envelope.GetEnvelopeValue(half / 2.0));
        // The second run starts again at 0 after the first ended at 100, so a place kept from an
        // earlier run must not affect it.
        for (int run = 0; run < 2; ++run) {
            envelope.StartReadEnv();
            EXPECT_TRUE(envelope.Reading());
            std::vector<float> read;
            for (int half = 0; half <= 200; ++half) read.push_back(envelope.GetEnvelopeValue(half / 2.0));
            envelope.EndReadEnv();
            EXPECT_EQ(read, fresh) << int(type) << " run " << run;
        }
        EXPECT_FALSE(envelope.Reading());
    }
}

// The sample is multiplied by the value itself, not by its share of the range: 3 * 2'000'000'000
// exceeds an int32 and is held at kMax, whereas 3/4 of it would fit. -7 * 0.5 = -3.5 gives -3,
// where rounding down would give -4.
TEST(Envelope, GetParamScalesTruncatesTowardZeroAndSaturates) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        float maxY, value;
        int64_t sample;
        int32_t expected;
    } cases[] = {
        {1, 0.5f, 7, 3},
        {1, 0.5f, -7, -3},
        {4, 3.0f, 2'000'000'000, kMax},
        {4, 3.0f, -2'000'000'000, kMin},
        {4, 3.0f, std::numeric_limits<int64_t>::max(), kMax},
    };
    for (const auto& c : cases) {
        TORBEnvelope2 envelope = MakeEnvelope(etConstant, {{0, c.value}, {100, c.value}});
        envelope.SetMaxY(c.maxY);
        EXPECT_EQ(envelope.GetParam(50, c.sample), c.expected) << c.sample;
        // Switching the envelope off does not turn GetParam into a pass-through, so a caller that
        // skips the check still gets scaled samples.
        envelope.SetApplied(false);
        EXPECT_EQ(envelope.GetParam(50, c.sample), c.expected) << "the caller looks at Applied";
    }
}

// A colour shows only in the state that uses it, and disabled takes precedence over selected.
// Changes of colour, width or selection need a redraw alone, while visibility, range and type also
// set Recalc.
TEST(Envelope, SettersRedrawOnlyForAChangeThatShows) {
    using Change = std::function<void(TORBEnvelope2&)>;
    const struct {
        const char* name;
        bool enabled, selected;
        Change change;
        bool redraws;
        bool recalc;  // after the change, which starts from Recalc false
    } cases[] = {
        {"line colour in use", true, false, [](TORBEnvelope2& e) { e.SetColor(Platform::clWhite); }, true,
         false},
        {"line colour unchanged", true, false, [](TORBEnvelope2& e) { e.SetColor(Platform::clBlack); }, false,
         false},
        {"line colour while selected", true, true, [](TORBEnvelope2& e) { e.SetColor(Platform::clWhite); },
         false, false},
        {"selected point colour in use", true, true,
         [](TORBEnvelope2& e) { e.SetSelectedPointColor(Platform::clWhite); }, true, false},
        {"disabled colour while enabled", true, false,
         [](TORBEnvelope2& e) { e.SetDisabledColor(Platform::clWhite); }, false, false},
        {"disabled point colour in use, even selected", false, true,
         [](TORBEnvelope2& e) { e.SetDisabledPointColor(Platform::clWhite); }, true, false},
        {"line width", true, false, [](TORBEnvelope2& e) { e.SetLineWidth(4); }, true, false},
        {"line width below 1", true, false, [](TORBEnvelope2& e) { e.SetLineWidth(0); }, false, false},
        {"point radius unchanged", true, false, [](TORBEnvelope2& e) { e.SetPointRadius(3); }, false, false},
        {"selection", true, false, [](TORBEnvelope2& e) { e.SetSelected(true); }, true, false},
        {"visibility unchanged", true, false, [](TORBEnvelope2& e) { e.SetVisible(true); }, false, false},
        {"visibility", true, false, [](TORBEnvelope2& e) { e.SetVisible(false); }, true, true},
        {"range", true, false, [](TORBEnvelope2& e) { e.SetMaxY(2); }, true, true},
        {"type", true, false, [](TORBEnvelope2& e) { e.SetType(etBezier); }, true, true},
    };
    for (const auto& c : cases) {
        // The cases named unchanged rely on the defaults of a new envelope: a black line, a point
        // radius of 3 and visible.
        TORBEnvelope2 envelope(etPolyline);
        envelope.SetEnabled(c.enabled);
        envelope.SetSelected(c.selected);
        // Clears Recalc, which the setup may have left set, so that a true value afterwards comes
        // from the change under test.
        envelope.RedrawMe(false);
        int redraws = 0;
        // Attached after the setup, so that the redraws caused by SetEnabled and SetSelected are
        // not counted.
        envelope.OnRedraw = [&redraws] { ++redraws; };
        c.change(envelope);
        // Exactly one redraw is expected for a change that shows, so a setter that notifies twice
        // fails as well.
        EXPECT_EQ(redraws, c.redraws ? 1 : 0) << c.name;
        EXPECT_EQ(envelope.Recalc(), c.recalc) << c.name;
    }
}

}  // namespace
