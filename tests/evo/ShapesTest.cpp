// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoShapes.h"

#include <functional>

#include <gtest/gtest.h>

#include "evo/ContentTestSupport.h"

namespace {

using namespace Evo;
using EvoTest::Lines;
using EvoShapes = EvoTest::ContentFixture;

// T cannot be deduced from the four floats, so each call names the class. Corners go through as
// given; several tests put the larger one first.
template <class T>
Ref<T> Shape(float x1, float y1, float x2, float y2) {
    return EvoTest::ContentAt<T>(x1, y1, x2, y2);
}

struct Probe {
    float x, y;
    bool hit;
};

// EXPECT lets the remaining probes run after a miss; the message names the point because the whole
// table shares one source line.
void ExpectHits(TEvoContent& shape, std::initializer_list<Probe> probes, const char* what) {
    for (const Probe& probe : probes)
        EXPECT_EQ(shape.HitTest(probe.x, probe.y), probe.hit) << what << " at " << probe.x << "," << probe.y;
}

TEST(EvoShapesHit, LinesCountTheirPenAndTwoUnitsAround) {
    const auto thin = Shape<TEvoLine>(0, 0, 100, 0);
    // Width 1 reaches about 2.5 across the line, half the pen plus two, but only 2 past either
    // end.
    ExpectHits(*thin,
               {{50, 2.4f, true},
                {50, 2.6f, false},
                {50, -2.4f, true},
                {-1.9f, 0, true},
                {101.9f, 0, true},
                {-2.1f, 0, false},
                {102.1f, 0, false}},
               "width 1");
    const auto wide = Shape<TEvoLine>(0, 0, 100, 0);
    wide->GetPen()->fWidth = 4;
    // Here the reach is half the pen alone: 2.0 hits and 2.1 misses, so a wide pen gets no extra
    // two units.
    ExpectHits(*wide, {{50, 2.0f, true}, {50, 2.1f, false}, {50, -2.0f, true}}, "width 4");
    const auto reversed = Shape<TEvoLine>(100, 100, 0, 0);
    // (50, 54) lies 4 / √2 ≈ 2.8 from the diagonal and misses; (-1, -1) lies 1.4 beyond the end
    // and hits.
    ExpectHits(*reversed, {{50, 50, true}, {50, 54, false}, {-1, -1, true}}, "diagonal from the far end");
    const auto dot = Shape<TEvoLine>(10, 10, 10, 10);
    ExpectHits(*dot, {{10, 10, true}, {12.4f, 10, true}, {10, 12.6f, false}}, "corners that coincide");
    dot->GetPen()->fWidth = 6;
    ExpectHits(*dot, {{13, 10, true}, {10, 13.1f, false}}, "a wide dot");
}

TEST(EvoShapesHit, RectanglesAndEllipses) {
    const auto rect = Shape<TEvoRect>(10, 10, 20, 30);
    ExpectHits(*rect, {{10, 20, true}, {20, 30, true}, {9.999f, 20, false}, {15, 30.001f, false}}, "rect");
    const auto small = Shape<TEvoEllipse>(0, 0, 1, 1);
    // The probes fit a circle of radius 2 around (2, 2), not around the middle of the unit square:
    // x = 3.5 is 1.5 away, x = 4.1 is 2.1 away.
    ExpectHits(*small, {{3.5f, 2, true}, {2, 2, true}, {4.1f, 2, false}}, "radii raised to 2");
    const auto ellipse = Shape<TEvoEllipse>(100, 50, 0, 0);
    // Centre (50, 25), radii 50 and 25: (5, 5) gives 0.9² + 0.8² = 1.45, above 1, so it misses
    // inside the box.
    ExpectHits(*ellipse, {{50, 25, true}, {100, 25, true}, {5, 5, false}, {50, 50, true}, {50, 50.5f, false}},
               "ellipse");
}

TEST(EvoShapesHit, SectorsByRingAndAngle) {
    const auto sector = Shape<TEvoSector>(0, 0, 100, 100);
    // Outer radius 50, hole radius 25, angles 45 to 315. (90, 50) at angle 0 falls in the gap;
    // (80, 80) lies on an end of the sweep and still counts.
    ExpectHits(
        *sector,
        {{10, 50, true}, {90, 50, false}, {80, 80, true}, {55, 50, false}, {50, 10, true}, {50, 95, true}},
        "45 over 270, ratio 0.5");
    sector->start_angle = 300;
    sector->sweep_angle = 120;
    // 0.866 and 0.5 are the cosine and sine of 30°, so the first two probes lie at 30 and 330. The
    // sweep ends at 420, which is 60.
    ExpectHits(
        *sector,
        {{50 + 40 * 0.866f, 50 + 40 * 0.5f, true}, {50 + 40 * 0.866f, 50 - 40 * 0.5f, true}, {50, 90, false}},
        "300 over 120 wraps past 0");
    sector->start_angle = 45;
    sector->sweep_angle = 270;
    sector->ratio = -1;
    // The exact centre must hit too, although it has no angle to compare with the sweep.
    ExpectHits(*sector, {{45, 50, true}, {50, 50, true}}, "a pie has no hole");

    const auto wide = Shape<TEvoSector>(0, 0, 200, 100);
    // Distance is taken as a fraction of each radius: 90 of 100 across and 45 of 50 upward both
    // give 0.9, outside the hole.
    ExpectHits(*wide, {{10, 50, true}, {100, 5, true}, {100, 95, true}, {100, 50, false}}, "stretched");
    const auto flat = Shape<TEvoSector>(0, 50, 100, 50);
    ExpectHits(*flat, {{10, 50, false}, {50, 50, false}}, "no height");
    const auto thin = Shape<TEvoSector>(50, 0, 50, 100);
    ExpectHits(*thin, {{50, 10, false}}, "no width");
}

TEST_F(EvoShapes, DrawPenAndBrushThenFillThenOutline) {
    const auto line = Shape<TEvoLine>(80, 10, 20, 40);
    EXPECT_EQ(Drawn(*line), (Lines{"paint.pen", "text.pen", "paint.DrawLine(80,10,20,40)"}))
        << "from the first corner to the second";

    const auto rect = Shape<TEvoRect>(30, 40, 10, 20);
    // The corners reach the painter sorted, unlike those of a line. The last argument is 1 for the
    // fill and 0 for the outline drawn over it.
    EXPECT_EQ(Drawn(*rect),
              (Lines{"paint.pen", "text.pen", "paint.brush", "text.brush",
                     "paint.DrawRectangle(10,20,30,40,1)", "paint.DrawRectangle(10,20,30,40,0)"}));
    const auto ellipse = Shape<TEvoEllipse>(30, 40, 10, 20);
    EXPECT_EQ(Drawn(*ellipse),
              (Lines{"paint.pen", "text.pen", "paint.brush", "text.brush", "paint.DrawEllipse(10,20,30,40,1)",
                     "paint.DrawEllipse(10,20,30,40,0)"}));
    const auto sector = Shape<TEvoSector>(0, 0, 10, 20);
    const Lines state = {"paint.pen", "text.pen", "paint.brush", "text.brush"};
    Lines ring = state;
    ring.insert(ring.end(),
                {"paint.DrawSector(0,0,10,20,45,270,0.5,1)", "paint.DrawSector(0,0,10,20,45,270,0.5,0)"});
    EXPECT_EQ(Drawn(*sector), ring);
    // A negative ratio switches from DrawSector to DrawPie, which takes no ratio.
    sector->ratio = -0.5;
    Lines pie = state;
    pie.insert(pie.end(), {"paint.DrawPie(0,0,10,20,45,270,1)", "paint.DrawPie(0,0,10,20,45,270,0)"});
    EXPECT_EQ(Drawn(*sector), pie);

    GlobalPainter = nullptr;
    sector->Draw();
    EXPECT_TRUE(Logged().empty()) << "no painter, no drawing";
}

TEST_F(EvoShapes, NewShapesMatchTheGoldenElements) {
    const std::pair<Ref<IEvoXMLObject>, const char*> shapes[] = {
        {MakeRef<TEvoLine>(), "line_new.xml"},
        {MakeRef<TEvoRect>(), "rect_new.xml"},
        {MakeRef<TEvoEllipse>(), "ellipse_new.xml"},
        {MakeRef<TEvoSector>(), "sector_new.xml"},
    };
    for (const auto& [shape, file] : shapes) {
        const std::string golden = EvoTest::ReadData(file);
        EXPECT_EQ(shape->GetXML(""), golden) << file;
        // Reading the element brings a changed shape back to the defaults.
        const Ref<TEvoContent> read = GlobalCA->Create(dynamic_cast<TEvoContent&>(*shape).GetContentID());
        // Casting to a reference throws if the factory made another class, so a wrong content ID
        // cannot pass unnoticed.
        auto& changed = dynamic_cast<TEvoShape&>(*read);
        changed.GetRect()->x1 = 7;
        changed.GetPen()->fWidth = 9;
        ASSERT_TRUE(read->SetXML(golden)) << file;
        EXPECT_EQ(read->GetXML(""), golden) << file;
    }
}

TEST_F(EvoShapes, BoundsAreTheNormalisedRectangle) {
    const auto line = Shape<TEvoLine>(100, 10, 20, 60);
    line->GetPen()->fWidth = 10;
    const auto bounds = MakeRef<TEvoBoundRect>();
    line->GetBounds(bounds.Get());
    EXPECT_EQ(bounds->fLeft, 20);
    EXPECT_EQ(bounds->fRight, 100);
    EXPECT_EQ(bounds->fTop, 10);
    EXPECT_EQ(bounds->fBottom, 60) << "the pen adds nothing";
}

TEST_F(EvoShapes, TransformScalesPenAndRectangleInOneStep) {
    // Both entries are converted to Ref<TEvoShape> because auto needs one element type for the
    // list.
    const auto shapes = {Ref<TEvoShape>(Shape<TEvoRect>(10, 10, 20, 20)),
                         Ref<TEvoShape>(Shape<TEvoSector>(10, 10, 20, 20))};
    for (const Ref<TEvoShape>& shape : shapes) {
        const std::string before = shape->GetXML("");
        history().BeginOperation("scale");
        shape->ApplyTransform(MakeRef<TEvoTransform>(5, 0, 2).Get());
        history().EndOperation();
        EXPECT_EQ(shape->GetPen()->fWidth, 2);
        // Scaling comes before the offset: 10 × 2 + 5 = 25, where the other order would give 30.
        EXPECT_EQ(shape->GetRect()->x1, 25);
        EXPECT_EQ(shape->GetRect()->y2, 40);
        EXPECT_EQ(shape->GetBrush()->fColor1, 0xFFFFFF) << "the brush is not scaled";
        // Pen and rectangle changed inside one operation, so a single undo must restore both.
        ASSERT_TRUE(history().Undo());
        EXPECT_EQ(shape->GetXML(""), before);
    }
}

}  // namespace
