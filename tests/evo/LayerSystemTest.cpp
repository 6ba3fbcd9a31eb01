// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoLayerSystem.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evo/ContentTestSupport.h"

namespace {

using namespace Evo;
using EvoTest::Lines;
using EvoTest::NamedLayer;
using EvoTest::RectAt;
using EvoLayerSystem = EvoTest::ContentFixture;

// A drawn system counts as valid and keeps its image, so a second Redraw puts nothing in the
// painter's log. Invalidate makes it stale again, and the next Redraw then repeats the same
// drawing from Start to Stop.
TEST_F(EvoLayerSystem, RedrawsOnlyWhenStale) {
    const auto system = MakeRef<TEvoLayerSystem>();
    system->SetSize(8, 4);
    // The colour has its top bit set and does not fit a signed 32-bit value, hence the cast. The
    // same bits are compared as 0xFF102030 with the pixels below.
    system->fBackColor = static_cast<int32_t>(0xFF102030);
    system->fLayerList->Add(NamedLayer("A", RectAt(1, 2, 3, 4).Get()).Get());
    // Logged hands over the lines gathered so far and empties the log. Calling it here drops
    // whatever the setup wrote, so that the first line checked below comes from Redraw.
    Logged();

    // Redraw takes its painter from this global. It has to be set again before the next Redraw, or
    // the system would stay stale and the checks on its pixels would fail.
    GlobalPainter = nullptr;
    system->Redraw();
    EXPECT_FALSE(system->IsValid()) << "no painter: stays stale";
    EXPECT_TRUE(system->fBackBuffer->IsEmpty()) << "and without pixels";
    GlobalPainter = fPainter.Get();

    system->Redraw();
    EXPECT_TRUE(system->IsValid());
    EXPECT_TRUE(EvoTest::AllPixels(*system->fBackBuffer, 0xFF102030));
    const Lines first = Logged();
    EXPECT_EQ(first.front(), "paint.Start(8x4)");
    EXPECT_NE(std::find(first.begin(), first.end(), "paint.DrawRectangle(1,2,3,4,1)"), first.end());
    EXPECT_EQ(first.back(), "paint.Stop");

    system->Redraw();
    EXPECT_TRUE(Logged().empty()) << "valid: nothing drawn";
    system->Invalidate();
    EXPECT_FALSE(system->IsValid());
    system->Redraw();
    EXPECT_EQ(Logged(), first);
}

// The pixels exist only while the image is drawn: a size, a change or a
// resize lets them go, and the next drawing makes them at the page size.
TEST_F(EvoLayerSystem, HoldsPixelsOnlyWhileDrawn) {
    const auto system = MakeRef<TEvoLayerSystem>();
    system->SetSize(8, 4);
    EXPECT_EQ(system->GetWidth(), 8);
    EXPECT_EQ(system->GetHeight(), 4);
    EXPECT_TRUE(system->fBackBuffer->IsEmpty()) << "sizing makes no pixels";
    // The call is dropped as a whole, not just its zero width: the Redraw below makes a buffer 4
    // high, not 9.
    system->SetSize(0, 9);
    EXPECT_EQ(system->GetWidth(), 8) << "a zero size is ignored";

    system->Redraw();
    EXPECT_EQ(system->fBackBuffer->GetWidth(), 8u);
    EXPECT_EQ(system->fBackBuffer->GetHeight(), 4u);
    system->Invalidate();
    EXPECT_TRUE(system->fBackBuffer->IsEmpty()) << "a stale image holds no pixels";

    // This drawing fills the buffer first, so that the check for emptiness after SetSize shows
    // that the resize released the pixels.
    system->Redraw();
    system->SetSize(5, 6);
    EXPECT_FALSE(system->IsValid());
    EXPECT_TRUE(system->fBackBuffer->IsEmpty());
    system->Redraw();
    EXPECT_EQ(system->fBackBuffer->GetWidth(), 5u);
    EXPECT_EQ(system->fBackBuffer->GetHeight(), 6u);
    EXPECT_EQ(Logged().back(), "paint.Stop");
}

// The view moves a point first and scales it afterwards. The corner (1,2) becomes ((1+10)*2,
// (2+20)*2) = (22,44), and (3,4) becomes (26,48). Scaling first would give 12 for the left edge.
TEST_F(EvoLayerSystem, DrawsThroughItsViewTransformWhenAsked) {
    const auto system = MakeRef<TEvoLayerSystem>();
    system->SetSize(8, 4);
    system->fLayerList->Add(NamedLayer("A", RectAt(1, 2, 3, 4).Get()).Get());
    system->fTransform->Translate(10, 20);
    system->fTransform->Scale(2);
    system->fUseTransform = true;
    system->Redraw();
    const Lines drawn = Logged();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "paint.DrawRectangle(22,44,26,48,1)"), drawn.end());
    EXPECT_TRUE(fPainter->GetUseTransform()) << "left as the system used it";
    // The system drew at scale 2, so a scale of 1 here shows that its transform was in place just
    // for the drawing. The flag checked above is not put back in the same way.
    EXPECT_EQ(fPainter->GetTransform()->fScale, 1) << "the painter's own transform is back";
}

// The search goes through sub-layers too: Text1 lies at the top and Text2 inside Buttons, so the
// next name is Text3. The plain name Text takes no number, and the base is compared with its case,
// so "text" starts at 1.
TEST_F(EvoLayerSystem, UniqueNamesCountPastEveryLayerOfTheTree) {
    const auto system = MakeRef<TEvoLayerSystem>();
    EXPECT_EQ(system->GetUniqueLayerName("Text"), "Text1");
    const Ref<TEvoLayer> group = NamedLayer("Buttons");
    group->fLayerList->Add(NamedLayer("Text2").Get());
    system->fLayerList->Add(NamedLayer("Text1").Get());
    system->fLayerList->Add(group.Get());
    system->fLayerList->Add(NamedLayer("Text").Get());
    EXPECT_EQ(system->GetUniqueLayerName("Text"), "Text3");
    EXPECT_EQ(system->GetUniqueLayerName("text"), "text1");
}

// Only a name that is the base followed by a number as it is written
// (no sign, no leading zero, nothing after it) takes that number.
TEST_F(EvoLayerSystem, UniqueNamesTakeTheFirstNumberNoLayerHas) {
    struct Case {
        std::vector<std::string> names;
        std::string expected;
    };
    // The base asked for is "Text " with its space. A gap is filled before counting on, so 1, 2, 4
    // gives 3. A number too long for 64 bits must neither fail nor wrap round to a small one, and
    // a name used twice takes its number once.
    const std::vector<Case> cases = {
        {{"Text 2", "Text 3"}, "Text 1"},
        {{"Text 1", "Text 2", "Text 4"}, "Text 3"},
        {{"Text 01", "Text +1", "Text -1", "Text 1x", "Text 1 ", "Text  1", "Text"}, "Text 1"},
        {{"Text 1", "Text 99999999999999999999"}, "Text 2"},
        {{"Text 1", "Text 1", "Text 2"}, "Text 3"},
    };
    for (const Case& c : cases) {
        // Each case needs its own system, as the layers of an earlier case would take numbers as
        // well.
        const auto system = MakeRef<TEvoLayerSystem>();
        for (const std::string& name : c.names) system->fLayerList->Add(NamedLayer(name).Get());
        EXPECT_EQ(system->GetUniqueLayerName("Text "), c.expected) << c.names.front() << ", ...";
    }
}

// Each name handed out counts as taken for the next, although no layer is added. With 1, 3 and 6
// in use, the four free numbers are 2, 4, 5 and 7.
TEST_F(EvoLayerSystem, ManyUniqueNamesAreTheOnesAddingOneByOneWouldGive) {
    const auto system = MakeRef<TEvoLayerSystem>();
    for (const char* name : {"Text 1", "Text 3", "Text 6"}) system->fLayerList->Add(NamedLayer(name).Get());
    EXPECT_EQ(system->GetUniqueLayerNames("Text ", 4),
              (std::vector<std::string>{"Text 2", "Text 4", "Text 5", "Text 7"}));
}

// The selection is a plain list beside the layer tree. It may hold a group and its own sub-layer,
// or one layer twice, and each entry keeps a reference. Add returns the index of the new entry.
TEST_F(EvoLayerSystem, SelectionHoldsLayersFlatAndMarked) {
    const Ref<TEvoLayer> group = NamedLayer("G", RectAt(0, 0, 10, 10).Get());
    const Ref<TEvoLayer> sub = NamedLayer("S", RectAt(20, 20, 30, 30).Get());
    group->fLayerList->Add(sub.Get());
    auto selection = MakeRef<TEvoSelection>();
    EXPECT_TRUE(selection->IsEmpty());
    const auto bounds = MakeRef<TEvoBoundRect>();
    selection->GetBounds(bounds.Get());
    EXPECT_TRUE(bounds->fEmpty);

    EXPECT_EQ(selection->Add(sub.Get()), 0);
    EXPECT_EQ(selection->Add(group.Get()), 1);
    EXPECT_EQ(selection->Add(sub.Get()), 2) << "nothing stops a second entry";
    EXPECT_TRUE(sub->fSelected);
    EXPECT_EQ(EvoTest::RefCount(sub.Get()), 4) << "the test, the group's list and two entries";
    EXPECT_EQ(selection->GetItem(2), sub.Get());
    // Reading just past the last entry gives null, while a negative index throws.
    EXPECT_EQ(selection->GetItem(3), nullptr);
    EXPECT_THROW(selection->GetItem(-1), std::out_of_range);

    // The move runs inside an operation so that the Undo at the end of the test can take it back.
    history().BeginOperation("move");
    // Each entry is moved by 1 in x, and a group takes its sub-layers along. The entries are S, G,
    // S, so S goes from 20 to 23 and G from 0 to 1. The bounds then run from G's left edge, 1, to
    // S's right edge, 30 + 3 = 33.
    selection->ApplyTransform(MakeRef<TEvoTransform>(1, 0, 1).Get());
    history().EndOperation();
    EXPECT_EQ(dynamic_cast<TEvoRect&>(*sub->fContent).GetRect()->x1, 23)
        << "moved as itself twice and once with its group";
    EXPECT_EQ(dynamic_cast<TEvoRect&>(*group->fContent).GetRect()->x1, 1);
    selection->GetBounds(bounds.Get());
    EXPECT_EQ(bounds->fLeft, 1);
    EXPECT_EQ(bounds->fRight, 33);

    // Remove drops the first matching entry, so S, G, S becomes G, S. The mark on the layer is a
    // simple flag and does not count the entries that are left.
    selection->Remove(sub.Get());
    EXPECT_EQ(selection->GetCount(), 2);
    EXPECT_EQ(selection->GetItem(0), group.Get()) << "the first entry went";
    EXPECT_FALSE(sub->fSelected) << "cleared although still listed once";
    selection->Remove(NamedLayer("stranger").Get());
    EXPECT_EQ(selection->GetCount(), 2);
    selection->Clear();
    EXPECT_TRUE(selection->IsEmpty());
    EXPECT_FALSE(group->fSelected);
    EXPECT_EQ(EvoTest::RefCount(sub.Get()), 2);

    selection->Add(group.Get());
    selection.Reset();
    EXPECT_FALSE(group->fSelected) << "a selection that goes lets go of its layers";
    EXPECT_EQ(EvoTest::RefCount(group.Get()), 1);
    // The undo works although the selection is gone, and takes all three moves of S back in one
    // step, from 23 to 20.
    EXPECT_TRUE(history().Undo());
    EXPECT_EQ(dynamic_cast<TEvoRect&>(*sub->fContent).GetRect()->x1, 20);
}

}  // namespace
