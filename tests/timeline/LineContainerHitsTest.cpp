// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "timeline/LineContainerTestSupport.h"
#include "timeline/LineTestSupport.h"

using namespace TestSupport;

// Lets GoogleTest print a hit.
void PrintTo(const TORBTLObjectHit& hit, std::ostream* out) {
    *out << '(' << hit.Object << ", " << hit.Kind << ')';
}

namespace {

// "G L L T": the group's first line holds clips A (positions 20 to 120,
// with an envelope from 0.5 to 1) and B (60 to 140), crossing from 60 to
// 120; its second line one clip C (20 to 40).
struct HitScene {
    HitScene() : container(*test.container) {
        Build(container, "G L L T");
        group = container.GetGroup(0);
        line = container.GetLine(0);
        a = AddClip(*line, 20, 120);
        b = AddClip(*line, 60, 140);
        c = AddClip(*container.GetLine(1), 20, 40);
        envelope = a->AddEnvelope(etPolyline, 0.5f, 1.0f);
    }

    // Client coordinates of a track pixel of the line and a row of it.
    int X(int trackPixel) const { return container.HeadWidth + trackPixel; }
    // Rows are addressed from their current top, so the test points stay right if the heights of
    // the rows above change.
    int Y(const TORBBaseLine2* row, int rowPixel) const { return row->DrawRect().top + rowPixel; }
    // The client row of an envelope value on clip A.
    int EnvelopeY(float value) const { return Y(line, static_cast<int>(envelope->EnvelopeToPoint(value))); }
    // The track pixel of a position on clip A.
    int PixelOf(int position) const { return a->DrawRect().left + (position - 20) * 2; }

    // Must stay declared before the reference below it, because members are initialised in this
    // order and the reference is bound to what this one holds.
    TestContainer test;
    TORBLineContainer2& container;
    TORBLineGroup2* group = nullptr;
    TORBLine2* line = nullptr;
    TORBSelection2* a = nullptr;
    TORBSelection2* b = nullptr;
    TORBSelection2* c = nullptr;
    TORBEnvelope2* envelope = nullptr;
};

// Starts from an empty list, because the container's method adds to the list it is given and does
// not clear it.
std::vector<TORBTLObjectHit> HitsAt(const TORBLineContainer2& container, int x, int y) {
    std::vector<TORBTLObjectHit> hits;
    container.GetOjectsListByCoordinate(x, y, hits);
    return hits;
}

}  // namespace

TEST(LineContainerHits, AnEmptyContainerHasNothingUnderAnyPoint) {
    TestContainer test;
    EXPECT_EQ(test.container->GetObjectByCoordinate(100, 10), nullptr);
    // One made-up hit is put in first, so the test sees that an empty container neither adds to
    // the list nor clears it.
    std::vector<TORBTLObjectHit> hits{{&test, 9}};
    test.container->GetOjectsListByCoordinate(100, 10, hits);
    ASSERT_EQ(hits.size(), 1U);
    EXPECT_EQ(hits[0].Kind, 9);
}

// The topmost answer is a clip only on the track; in the header and on the group bar the row
// itself answers. The points come from the scene: position 30 lies in A alone, 100 in both A and
// B, 130 in B alone, and 149 past B's end at 140. Row pixel 0 already belongs to the row, and a
// point below the last row gives null.
TEST(LineContainerHits, TheFirstObjectUnderAPointIsTheRowOrTheClipOnItsTrack) {
    HitScene scene;
    // Index 2 is the top-level line T: the group is not counted among the lines.
    const TORBBaseLine2* t = scene.container.GetLine(2);
    const struct {
        const char* what;
        int x;
        int y;
        const TORBDrawItem2* expected;
    } cases[] = {
        {"group bar past the header", scene.X(100), scene.Y(scene.group, 5), scene.group},
        {"group's top edge", scene.X(100), scene.Y(scene.group, 0), scene.group},
        {"line header", scene.container.HeadWidth - 1, scene.Y(scene.line, 10), scene.line},
        {"clip A alone", scene.X(scene.PixelOf(30)), scene.Y(scene.line, 10), scene.a},
        {"A and B cross: the first in the list", scene.X(scene.PixelOf(100)), scene.Y(scene.line, 10),
         scene.a},
        {"clip B alone", scene.X(scene.PixelOf(130)), scene.Y(scene.line, 10), scene.b},
        {"track past the clips", scene.X(scene.PixelOf(149)), scene.Y(scene.line, 10), scene.line},
        {"top-level line's track", scene.X(scene.PixelOf(30)), scene.Y(t, 10), t},
        {"below every row", scene.X(10), scene.Y(t, t->DrawHeight() + 5), nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene.container.GetObjectByCoordinate(c.x, c.y), c.expected) << c.what;
}

TEST(LineContainerHits, OnASelectedLineTheActiveClipComesFirst) {
    HitScene scene;
    // Selecting the clip through the container also selects its line, and the two checks after it
    // make sure of that. The active clip's precedence depends on both.
    scene.container.SelectItemInContainer(nullptr, scene.b);
    ASSERT_TRUE(scene.line->Selected());
    ASSERT_EQ(scene.line->SelectedSelection(), scene.b);
    // Below A's envelope, which runs near the top there.
    const int y = scene.Y(scene.line, 45);
    EXPECT_EQ(scene.container.GetObjectByCoordinate(scene.X(scene.PixelOf(100)), y), scene.b);
    // Outside the active clip the others still answer.
    EXPECT_EQ(scene.container.GetObjectByCoordinate(scene.X(scene.PixelOf(30)), y), scene.a);
    // The row comes first, then the active clip B, then A, although A was added earlier. Without
    // the selection the two clips would come the other way round.
    const std::vector<TORBTLObjectHit> expected{
        {scene.line, ikLine}, {scene.b, ikSelection}, {scene.a, ikSelection}};
    EXPECT_EQ(HitsAt(scene.container, scene.X(scene.PixelOf(100)), y), expected);
}

// Hits are listed from the row inwards: the line, a clip, that clip's envelope if the point
// touches it, then the next clip. The envelope thus stands directly after its own clip and before
// B.
TEST(LineContainerHits, TheListGivesEveryObjectUnderAPointWithItsKind) {
    HitScene scene;
    TORBLine2* line = scene.line;
    TORBSelection2* a = scene.a;
    TORBEnvelope2* envelope = scene.envelope;
    // Position 70 is halfway through A's range of 20 to 120, so the envelope there is halfway
    // between 0.5 and 1, at 0.75. That is the value used for a point on the curve, while 0.1 at
    // the same pixel column lies well below it.
    const int curveX = scene.X(scene.PixelOf(70));
    const struct {
        const char* what;
        int x;
        int y;
        std::vector<TORBTLObjectHit> expected;
    } cases[] = {
        {"group", scene.X(100), scene.Y(scene.group, 5), {{scene.group, ikLineGroup}}},
        {"line header", 10, scene.Y(line, 10), {{line, ikLine}}},
        {"envelope point at A's start",
         scene.X(a->DrawRect().left),
         scene.EnvelopeY(0.5f),
         {{line, ikLine}, {a, ikSelection}, {envelope, TORBTLObjectHit::kEnvelopePoint}}},
        {"envelope curve between the points",
         curveX,
         scene.EnvelopeY(0.75f),
         {{line, ikLine},
          {a, ikSelection},
          {envelope, TORBTLObjectHit::kEnvelopeCurve},
          {scene.b, ikSelection}}},
        {"A below its curve, crossing B",
         curveX,
         scene.EnvelopeY(0.1f),
         {{line, ikLine}, {a, ikSelection}, {scene.b, ikSelection}}},
        {"second line's clip",
         scene.X(scene.c->DrawRect().left + 2),
         scene.Y(scene.container.GetLine(1), 10),
         {{scene.container.GetLine(1), ikLine}, {scene.c, ikSelection}}},
    };
    for (const auto& c : cases) EXPECT_EQ(HitsAt(scene.container, c.x, c.y), c.expected) << c.what;
}

TEST(LineContainerHits, TheListAppendsToWhatTheCallerHolds) {
    HitScene scene;
    // An entry with a null object and an unusual kind is easy to recognise. It must still stand
    // first, with the new hit after it.
    std::vector<TORBTLObjectHit> hits{{nullptr, 7}};
    scene.container.GetOjectsListByCoordinate(scene.X(100), scene.Y(scene.group, 5), hits);
    const std::vector<TORBTLObjectHit> expected{{nullptr, 7}, {scene.group, ikLineGroup}};
    EXPECT_EQ(hits, expected);
}

TEST(LineContainerHits, HiddenRowsAndClipsAreNotHit) {
    HitScene scene;
    // Only B covers position 130, so once it is hidden the point falls through to the line.
    scene.b->SetVisible(false);
    const int y = scene.Y(scene.line, 10);
    EXPECT_EQ(scene.container.GetObjectByCoordinate(scene.X(scene.PixelOf(130)), y), scene.line);
    // A closed group's lines lie under its bar; only the bar answers.
    scene.container.CollapseExpand(0, false);
    // The check that follows means something only if the group really closed, so this stops the
    // test otherwise. A still covers position 30 on its line, yet neither the line nor the clip
    // may be listed.
    ASSERT_FALSE(scene.group->Expanded);
    const std::vector<TORBTLObjectHit> expected{{scene.group, ikLineGroup}};
    EXPECT_EQ(HitsAt(scene.container, scene.X(scene.PixelOf(30)), scene.Y(scene.group, 5)), expected);
}
