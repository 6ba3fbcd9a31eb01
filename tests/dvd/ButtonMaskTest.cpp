// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/ButtonMask.h"

#include <gtest/gtest.h>

#include "evo/EvoHistory.h"
#include "evo/EvoPainter.h"
#include "evo/ModelTestSupport.h"
#include "support/FakeDrawing.h"

namespace {

using namespace Evo;

using EvoTest::ReadData;
using EvoTest::ReadError;

// Covers the button mask settings and the placeholder rectangle drawn for a button. The mask tests
// pin the default values, the XML form and the error codes for bad input. The placeholder tests
// cover geometry, painting through fake drawing components that log their calls, and the grey
// brush that living placeholders share. Some tests set the globals GlobalPainter or History to
// local objects and must clear them again before those objects go.
TEST(ButtonMask, NewMaskWritesTheDefaults) {
    EXPECT_EQ(MakeRef<TButtonMask>()->GetXML(""), ReadData("button_mask.xml"));
    const TButtonMask& fallback = DefaultButtonMask();
    EXPECT_EQ(fallback.type, 1);
    EXPECT_EQ(fallback.size, 5);
    EXPECT_EQ(fallback.color, 0xFFFFFF);
    EXPECT_EQ(fallback.alpha, 159);
    EXPECT_EQ(&DefaultButtonMask(), &fallback) << "one shared instance";
}

TEST(ButtonMask, ReadsItsFourChildrenInOrder) {
    const std::string golden = ReadData("button_mask.xml");
    // The root is called mask here and button_mask in the golden file; reading accepts both, and
    // GetXML writes the name it is given or, for an empty one, the mask's own.
    const std::string changed =
        "<mask><type>2</type><size>-3</size><color>255</color><alpha>40</alpha></mask>";
    const auto mask = MakeRef<TButtonMask>();
    EXPECT_EQ(ReadError(*mask, changed), 0);
    EXPECT_EQ(mask->GetXML("mask"),
              "<mask>\r\n<type>2</type>\r\n<size>-3</size>\r\n<color>255</color>\r\n"
              "<alpha>40</alpha>\r\n</mask>\r\n");
    // The same object is read a second time, so a value left over from the first text would show
    // in the comparison.
    EXPECT_EQ(ReadError(*mask, golden), 0);
    EXPECT_EQ(mask->GetXML(""), golden);

    // A child that is missing or out of order gives 3, a value that is not a whole number gives 4,
    // and a root without children gives 5.
    const struct {
        const char* name;
        std::string xml;
        int32_t code;
    } cases[] = {
        {"swapped", "<button_mask><size>5</size><type>1</type><color>0</color><alpha>1</alpha></button_mask>",
         3},
        {"no alpha", "<button_mask><type>1</type><size>5</size><color>0</color></button_mask>", 3},
        {"not a number",
         "<button_mask><type>1</type><size>5.5</size><color>0</color><alpha>1</alpha></button_mask>", 4},
        {"empty", "<button_mask/>", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadError(*MakeRef<TButtonMask>(), c.xml), c.code) << c.name;
        EXPECT_FALSE(MakeRef<TButtonMask>()->SetXML(c.xml)) << c.name;
    }
}

TEST(ButtonMask, ItsColourReadsBackInEitherForm) {
    EvoTest::CheckColor(EvoTest::Color("mask", "color", false, &TButtonMask::color));
}

TEST(ButtonMask, DefaultRectIsItsRectangle) {
    const std::string golden = ReadData("button_default_rect.xml");
    const auto placeholder = MakeRef<TButtonDefaultRect>();
    EXPECT_EQ(placeholder->GetContentID(), 258u);
    EXPECT_EQ(
        placeholder->GetXML(""),
        "<button_default_rect>\r\n<rect>\r\n<save_aspect>0</save_aspect>\r\n<x1>0</x1>\r\n<y1>0</y1>\r\n"
        "<x2>0</x2>\r\n<y2>0</y2>\r\n</rect>\r\n</button_default_rect>\r\n");
    ASSERT_TRUE(placeholder->SetXML(golden));
    EXPECT_EQ(placeholder->GetXML(""), golden);
    // The file stores its corners the wrong way round, with x1 = 30 as the right edge, and reading
    // keeps them so. Hit tests and bounds below still work with 10 as the left edge.
    EXPECT_EQ(dynamic_cast<IEvoRectangularContent&>(*placeholder).GetRect()->x1, 30);

    // Points exactly on an edge count as hits, here the left edge at 10 and the bottom one at
    // 40.5.
    EXPECT_TRUE(placeholder->HitTest(10, 40.5f));
    EXPECT_FALSE(placeholder->HitTest(9.9f, 30));
    const auto bounds = MakeRef<TEvoBoundRect>();
    placeholder->GetBounds(bounds.Get());
    EXPECT_EQ(bounds->fLeft, 10);
    EXPECT_EQ(bounds->fBottom, 40.5f);
    // Coordinates are scaled first and then moved: x1 becomes 30 · 2 + 1 = 61 and y2 becomes 40.5
    // · 2 + 2 = 83.
    placeholder->ApplyTransform(MakeRef<TEvoTransform>(1, 2, 2).Get());
    EXPECT_EQ(placeholder->fRect->x1, 61);
    EXPECT_EQ(placeholder->fRect->y2, 83);
}

TEST(ButtonMask, DefaultRectPaintsAFillOnly) {
    const auto log = std::make_shared<std::vector<std::string>>();
    const auto painter = MakeRef<TEvoPainter>(std::make_shared<TestSupport::FakeImagePaint>(log),
                                              std::make_shared<TestSupport::FakeImageTextStatic>(log),
                                              std::make_shared<TestSupport::FakeImageFile>(log));
    const auto target = MakeRef<TEvoBitmap>(4, 4);
    const auto placeholder = MakeRef<TButtonDefaultRect>();
    placeholder->fRect->SetRect(30, 40, 10, 20);
    // Draw takes no painter and finds it through this global, so it has to be set before the call.
    GlobalPainter = painter.Get();
    painter->BeginPaint(target.Get());
    // Whatever BeginPaint logged is dropped, so the expected list starts with the drawing itself.
    log->clear();
    placeholder->Draw();
    GlobalPainter = nullptr;
    painter->EndPaint();
    // The corners set as 30, 40, 10, 20 reach the painter in order as 10, 20, 30, 40. The colour
    // 8355711 is 0x7F7F7F in decimal, and no pen setting appears in the list.
    EXPECT_EQ(*log, (std::vector<std::string>{"paint.brushType=1000", "paint.brushColor1=8355711",
                                              "paint.brushAlpha1=127", "text.brushType=1000",
                                              "text.brushColor1=8355711", "text.brushAlpha1=127",
                                              "paint.DrawRectangle(10,20,30,40,1)", "paint.Stop"}));
}

TEST(ButtonMask, DefaultRectsShareOneGreyBrushWhileAnyLives) {
    auto first = MakeRef<TButtonDefaultRect>();
    auto second = MakeRef<TButtonDefaultRect>();
    ASSERT_EQ(first->GetBrush(), second->GetBrush());
    TEvoBrush& shared = *first->GetBrush();
    EXPECT_EQ(shared.fType, btSolid);
    EXPECT_EQ(shared.fColor1, 0x7F7F7F);
    EXPECT_EQ(shared.fAlpha1, 127);
    // The odd colour marks this one brush, so the checks below can tell whether a later
    // placeholder got the same brush or a new one.
    shared.fColor1 = 0x0000FF;
    first.Reset();
    EXPECT_EQ(MakeRef<TButtonDefaultRect>()->GetBrush()->fColor1, 0x0000FF) << "still shared while one lives";
    // With the last holder gone the reference named shared is no longer valid and must not be used
    // below.
    second.Reset();

    const auto next = MakeRef<TButtonDefaultRect>();
    EXPECT_EQ(next->GetBrush()->fColor1, 0x7F7F7F) << "a new brush after the last one went";
    EXPECT_EQ(next->GetBrush()->fAlpha1, 127);
}

// The first placeholder is often made inside the user's operation; undoing
// that operation must not turn the shared brush white.
TEST(ButtonMask, FirstDefaultRectInsideAnOperationStaysGrey) {
    const auto history = MakeRef<TEvoHistory>();
    History = history.Get();
    history->BeginOperation("new button");
    // Made while the operation is open, so that anything recorded during its construction would be
    // undone below.
    const auto placeholder = MakeRef<TButtonDefaultRect>();
    placeholder->fRect->SetRect(0, 0, 50, 20);
    history->EndOperation();
    ASSERT_TRUE(history->Undo());
    // The global is a plain pointer to the local history and must not outlive it.
    History = nullptr;
    EXPECT_EQ(placeholder->fRect->x2, 0) << "the operation was undone";
    EXPECT_EQ(placeholder->GetBrush()->fColor1, 0x7F7F7F);
    EXPECT_EQ(placeholder->GetBrush()->fAlpha1, 127);
}

}  // namespace
