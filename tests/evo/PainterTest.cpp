// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoPainter.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "evo/ModelTestSupport.h"
#include "evo/PainterTestSupport.h"
#include "support/FakeDrawing.h"
#include "support/FakeFileCache.h"
#include "support/Frames.h"

namespace {

using namespace Evo;
using EvoTest::Lines;

// A painter over the recording components, with its log.
class PainterContract : public ::testing::Test, protected EvoTest::FakePainter {};

// Pins down which calls a painter makes on its paint and text components, with which values and in
// which order. The components write each call to a log; Logged returns the lines since the last
// look and empties it, so a bare call drops what the setup wrote, and Groups does the same with
// related lines condensed. Most tests begin a paint on the fixture's target, change state or draw,
// and compare the log. Brush supplies brushes whose two colours and two alphas all differ, so a
// mix-up would show.
Ref<TEvoBrush> Brush(TEvoBrushType type, const std::function<void(TEvoBrush&)>& change = {}) {
    Ref<TEvoBrush> brush = MakeRef<TEvoBrush>();
    brush->fType = type;
    brush->fColor1 = 0x0000FF;
    brush->fColor2 = 0xFF0000;
    brush->fAlpha1 = 200;
    brush->fAlpha2 = 100;
    if (change) change(*brush);
    return brush;
}

TEST_F(PainterContract, StartsWithNoBackColourAndPaintsIntoItsTarget) {
    // This line comes from building the fixture's painter, before any paint.
    EXPECT_EQ(Logged(), Lines{"paint.DrawImageScaleBackColor=-1"});
    fPainter->BeginPaint(fTarget.Get());
    EXPECT_EQ(fPaint->target, fTarget->fPixels.get());
    EXPECT_EQ(EvoTest::RefCount(fTarget.Get()), 2) << "the painter holds its target";
    // After the start the painter hands over its whole state: pen and brush go to both components,
    // the text settings to the text component alone.
    EXPECT_EQ(Groups(),
              (Lines{"paint.Start", "paint.pen", "text.pen", "paint.brush", "text.brush", "text.settings"}));
    fPainter->EndPaint();
    EXPECT_EQ(Logged(), Lines{"paint.Stop"});
    // Only the test's own reference is left once the paint has ended.
    EXPECT_EQ(EvoTest::RefCount(fTarget.Get()), 1);
}

TEST_F(PainterContract, TakesItsComponentsFromTheBackend) {
    const auto backend = std::make_shared<TestSupport::FakeBackend>();
    // The backend has to be in place before the painter is made, because the fixture's painter
    // already has other components.
    const TestSupport::ScopedBackend scoped(backend);
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    EXPECT_EQ(*backend->log, Lines{"paint.DrawImageScaleBackColor=-1"});
    painter->BeginPaint(fTarget.Get());
    painter->DrawText("hi", 0, 0, 8, 4, 0);
    // The backend refers to the component weakly, so this works only while the painter keeps it
    // alive.
    EXPECT_EQ(backend->text.lock()->target, fTarget->fPixels.get());
    EXPECT_EQ(backend->log->back(), "text.Draw(hi,0,0,8,4)");
    painter->EndPaint();
}

TEST_F(PainterContract, HandsBrushesOverAsCodes) {
    const auto texture = MakeRef<TEvoBitmap>(2, 2);
    // The log shows a texture as the decimal address of its bitmap.
    const std::string textureName = std::to_string(reinterpret_cast<intptr_t>(texture.Get()));
    struct Case {
        const char* name;
        Ref<TEvoBrush> brush;
        Lines lines;
    };
    // The order of the lines counts as well as their values: 0x0000FF appears as 255 and 0xFF0000
    // as 16711680.
    const Lines gradient3 = {"brushType=2004", "brushColor1=255", "brushAlpha1=200", "brushColor2=16711680",
                             "brushAlpha2=100"};
    const Lines hatch10 = {"brushType=4019", "brushColor1=255", "brushAlpha1=200", "brushColor2=16711680",
                           "brushAlpha2=100"};
    // A solid brush sends only its first colour and alpha, and a texture brush sends that alpha as
    // the texture's. An unknown type sends nothing, so the components keep the brush they had.
    // With both a path and a built-in texture set, only the path is sent, and with neither an
    // empty path goes out.
    const Case cases[] = {
        {"solid", Brush(btSolid), {"brushType=1000", "brushColor1=255", "brushAlpha1=200"}},
        {"gradient 3", Brush(btGradient, [](TEvoBrush& b) { b.fGradient = 3; }), gradient3},
        {"hatch 10", Brush(btHatch, [](TEvoBrush& b) { b.fHatch = 10; }), hatch10},
        {"type 7 keeps the brush", Brush(7), {}},
        {"texture path wins",
         Brush(btTexture,
               [&](TEvoBrush& b) {
                   b.fTexturePath = "/t.png";
                   b.fBuiltInTexture = texture;
               }),
         {"brushType=3008", "brushTexturePath=/t.png", "brushTextureAlpha=200"}},
        {"built-in texture",
         Brush(btTexture, [&](TEvoBrush& b) { b.fBuiltInTexture = texture; }),
         {"brushType=3008", "brushTexture=" + textureName, "brushTextureAlpha=200"}},
        {"no texture", Brush(btTexture), {"brushType=3008", "brushTexturePath=", "brushTextureAlpha=200"}},
    };
    fPainter->BeginPaint(fTarget.Get());
    for (const Case& c : cases) {
        Logged();
        fPainter->SetBrush(c.brush.Get());
        Lines expected;
        // Both components get the same lines, all of the paint component's before the first of the
        // text component's.
        for (const char* component : {"paint.", "text."})
            for (const std::string& line : c.lines) expected.push_back(component + line);
        EXPECT_EQ(Logged(), expected) << c.name;
    }
    fPainter->SetBrush(Brush(btTexture, [&](TEvoBrush& b) { b.fBuiltInTexture = texture; }).Get());
    // The log names the bitmap, but what the component receives is the bitmap's pixels.
    EXPECT_EQ(fPaint->brushTexture, texture->fPixels.get());
    fPainter->EndPaint();
}

TEST_F(PainterContract, ScalesPenAndTextLengthsWithTheTransform) {
    const auto pen = MakeRef<TEvoPen>();
    const auto settings = MakeRef<TEvoTextSettings>();
    settings->fFontSize = 10;
    settings->fShadowX = 2.7f;
    settings->fShadowY = -1.5f;
    settings->fShadowBlur = 1.9f;
    settings->fBold = true;
    fPainter->SetTextSettings(settings.Get());
    fPainter->BeginPaint(fTarget.Get());
    // Scales by 3 without moving. It takes part only while SetUseTransform is on, which the cases
    // below switch.
    const TEvoTransform triple(0, 0, 3);
    fPainter->SetTransform(&triple);

    struct Case {
        bool transform;
        float width;
        std::string penSize, edgeDistance;
    };
    // The pen size is the width, scaled if the transform is used, but at least 1. The edge
    // distance is that size cut to a whole number: 1.5 scaled gives 4.5 and 4, while 0.2 scaled
    // gives 0.6 and so 1 for both.
    const Case cases[] = {{false, 0.5f, "1", "1"}, {false, 2.5f, "2.5", "2"}, {true, 0.5f, "1.5", "1"},
                          {true, 2, "6", "6"},     {true, 0.2f, "1", "1"},    {true, 1.5f, "4.5", "4"}};
    for (const Case& c : cases) {
        fPainter->SetUseTransform(c.transform);
        pen->fWidth = c.width;
        // Switching the transform sends state of its own, so those lines are dropped before the
        // pen is set.
        Logged();
        fPainter->SetPen(pen.Get());
        const Lines lines = Logged();
        // Relies on the order of the lines: the size is the third one, the edge distance the last.
        EXPECT_EQ(lines[2], "paint.penSize=" + c.penSize) << c.width;
        EXPECT_EQ(lines.back(), "text.edgeDistance=" + c.edgeDistance) << c.width;
    }
    fPainter->SetUseTransform(true);
    Logged();
    fPainter->SetTextSettings(settings.Get());
    const Lines lines = Logged();
    // Lengths are scaled first and then cut towards zero: blur 1.9 becomes 5.7 and then 5, shadow
    // X 2.7 becomes 8.1 and then 8, and shadow Y -1.5 becomes -4.5 and then -4. Cutting first
    // would give 3, 6 and -3.
    for (const char* expected : {"text.fontSize=30", "text.fontBold=1", "text.shadowBlur=5",
                                 "text.shadowDistanceX=8", "text.shadowDistanceY=-4"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    fPainter->EndPaint();
}

// The pen is the text's edge. A transparent one is not drawn at all; one
// narrower than a pixel is drawn a pixel wide, so it stays on.
TEST_F(PainterContract, TurnsTheTextEdgeOffOnlyForATransparentPen) {
    struct Case {
        uint8_t alpha;
        float width;
        std::string visible, distance;
    };
    // Alpha 0 hides the edge at any width, and alpha 1 is already enough to show it. The distance
    // follows the width either way and does not fall below 1, even for width 0. No transform is in
    // use, so the widths arrive unscaled.
    const Case cases[] = {{0, 2, "0", "2"}, {0, 0, "0", "1"}, {1, 0, "1", "1"}, {255, 3, "1", "3"}};
    const auto pen = MakeRef<TEvoPen>();
    fPainter->BeginPaint(fTarget.Get());
    for (const Case& c : cases) {
        pen->fAlpha = c.alpha;
        pen->fWidth = c.width;
        Logged();
        fPainter->SetPen(pen.Get());
        const Lines lines = Logged();
        for (const std::string& expected :
             {"text.edgeVisible=" + c.visible, "text.edgeDistance=" + c.distance})
            EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
                << expected << " for alpha " << int{c.alpha} << ", width " << c.width;
    }
    fPainter->EndPaint();
}

TEST_F(PainterContract, PassesDrawingCalls) {
    const auto image = MakeRef<TEvoBitmap>(3, 2);
    const auto brush = Brush(btSolid);
    // Maps x to 10 + 2x and y to 20 + 2y, so the line from (1, 2) to (3, 4) becomes (12, 24) to
    // (16, 28).
    const TEvoTransform moved(10, 20, 2);
    struct Case {
        const char* name;
        bool transform;
        std::function<void(TEvoPainter&)> call;
        Lines lines;
    };
    // Coordinates are mapped when the transform is on, while angles and the sector's ratio pass
    // unchanged. Text gets its rotation before the draw call, and its angle and coordinates are
    // cut towards zero, so -30.5 becomes -30 and -0.5 becomes 0. A bitmap borrows the brush's
    // first alpha for its own opacity, which is why each bitmap case ends by setting it back to
    // 200. Scale type 5 is sent as 0, a plain stretch.
    const Case cases[] = {
        {"line", false, [](TEvoPainter& p) { p.DrawLine(1, 2, 3, 4); }, {"paint.DrawLine(1,2,3,4)"}},
        {"mapped line",
         true,
         [](TEvoPainter& p) { p.DrawLine(1, 2, 3, 4); },
         {"paint.DrawLine(12,24,16,28)"}},
        {"filled rectangle",
         false,
         [](TEvoPainter& p) { p.DrawRectangle(true, 1, 2, 3, 4); },
         {"paint.DrawRectangle(1,2,3,4,1)"}},
        {"ellipse outline",
         false,
         [](TEvoPainter& p) { p.DrawEllipse(false, 1, 2, 3, 4); },
         {"paint.DrawEllipse(1,2,3,4,0)"}},
        {"pie, angles as they are",
         true,
         [](TEvoPainter& p) { p.DrawPie(true, 0, 0, 1, 1, 45, 270); },
         {"paint.DrawPie(10,20,12,22,45,270,1)"}},
        {"sector, ratio as it is",
         true,
         [](TEvoPainter& p) { p.DrawSector(false, 0, 0, 1, 1, 45, 270, 0.5f); },
         {"paint.DrawSector(10,20,12,22,45,270,0.5,0)"}},
        {"text turned and truncated",
         false,
         [](TEvoPainter& p) { p.DrawText("Menu", 10.7f, 20.2f, 110.9f, 60.5f, 45.9f); },
         {"text.formatRotate=45", "text.Draw(Menu,10,20,110,60)"}},
        {"text backwards",
         false,
         [](TEvoPainter& p) { p.DrawText("x", -0.5f, 0, 1, 1, -30.5f); },
         {"text.formatRotate=-30", "text.Draw(x,0,0,1,1)"}},
        {"bitmap fit inside, then the brush's alpha again",
         false,
         [&](TEvoPainter& p) { p.DrawBitmap(image.Get(), 128, 1, 2, 3, 4, 1); },
         {"paint.DrawImageScaleType=256", "paint.settingsAlphMode=2", "paint.brushAlpha1=128",
          "paint.DrawImageScale(1,2,3,4,3x2)", "paint.brushAlpha1=200"}},
        {"bitmap cover, mapped",
         true,
         [&](TEvoPainter& p) { p.DrawBitmap(image.Get(), 255, 0, 0, 1, 1, 2); },
         {"paint.DrawImageScaleType=4352", "paint.settingsAlphMode=2", "paint.brushAlpha1=255",
          "paint.DrawImageScale(10,20,12,22,3x2)", "paint.brushAlpha1=200"}},
        {"bitmap stretched",
         false,
         [&](TEvoPainter& p) { p.DrawBitmap(image.Get(), 7, 0, 0, 1, 1, 5); },
         {"paint.DrawImageScaleType=0", "paint.settingsAlphMode=2", "paint.brushAlpha1=7",
          "paint.DrawImageScale(0,0,1,1,3x2)", "paint.brushAlpha1=200"}},
    };
    // Gives the painter the alpha of 200 that the bitmap cases expect to see put back.
    fPainter->SetBrush(brush.Get());
    fPainter->SetTransform(&moved);
    fPainter->BeginPaint(fTarget.Get());
    for (const Case& c : cases) {
        fPainter->SetUseTransform(c.transform);
        // Drops the state that switching the transform sends, so that just the drawing call is
        // compared.
        Logged();
        c.call(*fPainter);
        EXPECT_EQ(Logged(), c.lines) << c.name;
    }
    fPainter->EndPaint();
}

TEST_F(PainterContract, PushesStateInItsOrder) {
    const TEvoTransform doubling(0, 0, 2);
    fPainter->BeginPaint(fTarget.Get());
    Logged();
    fPainter->SetUseTransform(true);
    // A change of scale affects pen widths and text lengths, so the state is sent again in full.
    EXPECT_EQ(Groups(), (Lines{"text.settings", "paint.brush", "text.brush", "paint.pen", "text.pen"}));
    fPainter->SetUseTransform(true);
    EXPECT_TRUE(Logged().empty()) << "unchanged";
    // Pushing only saves the current state; nothing changes for the components yet.
    fPainter->PushTransform();
    EXPECT_TRUE(Logged().empty());
    fPainter->SetTransform(&doubling);
    EXPECT_EQ(Groups(), (Lines{"text.settings", "paint.brush", "text.brush", "paint.pen", "text.pen"}));
    EXPECT_EQ(fPainter->GetTransform()->fScale, 2);
    fPainter->PopTransform();
    // Popping sends the text settings last, whereas setting a transform sends them first.
    EXPECT_EQ(Groups(), (Lines{"paint.brush", "text.brush", "paint.pen", "text.pen", "text.settings"}));
    EXPECT_EQ(fPainter->GetTransform()->fScale, 1);
    // The use flag was on when the transform was pushed, and it is still on after the pop.
    EXPECT_TRUE(fPainter->GetUseTransform());
    fPainter->EndPaint();
}

TEST_F(PainterContract, OutsideAPaintNothingReachesTheComponents) {
    const auto image = MakeRef<TEvoBitmap>(3, 2);
    // The picture exists in the fake cache, so the false result below comes from the missing paint
    // and not from a missing file.
    fFile->pictures["/a.png"] = {4, 4};
    const TEvoTransform doubling(0, 0, 2);
    Logged();
    // Pen, brush and settings are temporaries here, so the painter must keep what it needs from
    // them until the next paint begins.
    fPainter->SetPen(MakeRef<TEvoPen>().Get());
    fPainter->SetBrush(Brush(btHatch).Get());
    fPainter->SetTextSettings(MakeRef<TEvoTextSettings>().Get());
    fPainter->SetTransform(&doubling);
    fPainter->SetUseTransform(true);
    fPainter->DrawLine(0, 0, 1, 1);
    fPainter->DrawRectangle(true, 0, 0, 1, 1);
    fPainter->DrawEllipse(true, 0, 0, 1, 1);
    fPainter->DrawPie(true, 0, 0, 1, 1, 0, 90);
    fPainter->DrawSector(true, 0, 0, 1, 1, 0, 90, 0.5f);
    fPainter->DrawText("x", 0, 0, 1, 1, 10);
    fPainter->DrawBitmap(image.Get(), 255, 0, 0, 1, 1, 0);
    EXPECT_FALSE(fPainter->DrawImageFile("/a.png", 255, 0, 0, 1, 1, 0));
    fPainter->EndPaint();
    EXPECT_TRUE(Logged().empty());

    // What was set meanwhile arrives with the next paint.
    fPainter->BeginPaint(fTarget.Get());
    const Lines lines = Logged();
    // This is the code of the hatch brush set before the paint.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "paint.brushType=4009"), lines.end());
    fPainter->EndPaint();
}

TEST_F(PainterContract, NestedBeginKeepsTheFirstTargetAndEmptyPopDoesNothing) {
    const auto second = MakeRef<TEvoBitmap>(2, 2);
    fPainter->BeginPaint(fTarget.Get());
    Logged();
    // Neither kind of begin takes effect while a paint is running: nothing is logged, the target
    // stays, and the second bitmap gains no reference.
    fPainter->BeginPaint(second.Get());
    fPainter->BeginPaintMedia(std::make_shared<AV::Frame>(), nullptr);
    EXPECT_TRUE(Logged().empty());
    EXPECT_EQ(fPaint->target, fTarget->fPixels.get());
    EXPECT_EQ(EvoTest::RefCount(second.Get()), 1);

    // Nothing was pushed, so the transform stays as it was.
    fPainter->PopTransform();
    EXPECT_TRUE(Logged().empty());
    EXPECT_EQ(fPainter->GetTransform()->fScale, 1);
    // Begins are not counted. The first end stops the paint although three begins were called, and
    // the second end does nothing.
    fPainter->EndPaint();
    fPainter->EndPaint();
    EXPECT_EQ(Logged(), Lines{"paint.Stop"});
    // A null target does not start a paint.
    fPainter->BeginPaint(nullptr);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(PainterContract, PaintsOnTheFrameTheComponentChose) {
    struct Case {
        const char* name;
        bool componentsOwn;
        bool resultSlot;
    };
    // The component may paint on the given frame or supply its own. The result slot is filled only
    // for an own frame, and it may be left out.
    const Case cases[] = {
        {"given frame", false, true}, {"own frame", true, true}, {"own frame, no slot", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto given = TestSupport::MakeFrame(4, 3, AV::ColorSpaceBitmap);
        // Null makes the component stay with the given frame.
        fPaint->returnedFrame =
            c.componentsOwn ? TestSupport::MakeFrame(6, 5, AV::ColorSpaceBitmap) : nullptr;
        std::shared_ptr<AV::Frame> result;
        Logged();
        fPainter->BeginPaintMedia(given, c.resultSlot ? &result : nullptr);
        EXPECT_EQ(Groups().front(), "paint.StartMedia");
        const std::shared_ptr<AV::Frame> drawnOn = c.componentsOwn ? fPaint->returnedFrame : given;
        EXPECT_EQ(result, c.componentsOwn && c.resultSlot ? fPaint->returnedFrame : nullptr);
        // Steps through the fourth byte of each pixel: the frame must be fully opaque before
        // anything is drawn on it.
        for (int32_t alpha = 3; alpha < drawnOn->BufferSize(); alpha += 4)
            EXPECT_EQ(drawnOn->Buffer()[alpha], 255);
        fPainter->DrawText("t", 0, 0, 1, 1, 0);
        ASSERT_NE(fText->target, nullptr);
        // Text has to go into the same memory as the rest of the drawing, whichever frame was
        // chosen.
        EXPECT_EQ(fText->target->Data(), drawnOn->Buffer());
        fPainter->EndPaint();
        // Without this the I420 part below would start with a frame left over from the last case.
        fPaint->returnedFrame.reset();
    }

    const auto i420 = TestSupport::MakeFrame(4, 4, AV::ColorSpaceI420);
    Logged();
    // The component has already started when the bitmap's constructor refuses the I420 frame, so
    // the painter must stop it before the exception leaves. Otherwise the component would stay
    // started and later calls would still draw.
    EXPECT_TRUE(EvoTest::FailsCheck([&] { fPainter->BeginPaintMedia(i420, nullptr); }, "CopyData",
                                    "TEvoBitmap::TEvoBitmap"));
    EXPECT_EQ(Logged(), (Lines{"paint.StartMedia(4x4)", "paint.Stop"}));
    fPainter->DrawLine(0, 0, 1, 1);
    EXPECT_TRUE(Logged().empty()) << "not painting after the failure";
    fPainter->EndPaint();
}

TEST_F(PainterContract, WithoutComponentsNothingHappens) {
    // With no backend a new painter gets no components. The fixture's painter already has its own,
    // so it could not show this.
    const TestSupport::ScopedBackend scoped(nullptr);
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    painter->BeginPaint(fTarget.Get());
    painter->DrawLine(0, 0, 1, 1);
    EXPECT_EQ(painter->LoadImage("/a.png", true, false), nullptr);
    painter->EndPaint();
    // The target must not stay referenced, even though nothing was painted on it.
    EXPECT_EQ(EvoTest::RefCount(fTarget.Get()), 1);
}

}  // namespace
