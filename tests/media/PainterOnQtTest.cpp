// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The Evo painter over the program's own drawing components (Qt Gui): the
// model's tests use recording fakes, these draw and load real pictures.
#include <latch>
#include <thread>

#include <gtest/gtest.h>
#include <QImage>

#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/Libpng.h"
#include "evo/PageReading.h"
#include "evo/PainterTestSupport.h"
#include "platform/av/Backend.h"
#include "platform/av/qt/QtImageTextStatic.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;
using namespace EvoTest::PageLayout;

using EvoImageText = EvoTest::ContentFixture;
using EvoTest::AllPixels;
using PageReading = EvoTest::PageReadingFixture;

// Splits a colour written as 0xRRGGBB, the form of the page layout's constants.
QColor Colour(int rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

::testing::AssertionResult Near(const QImage& image, float x, float y, QColor expected) {
    // The layout gives positions as floats; the cast cuts them to the pixel they fall in.
    const QRgb actual = image.pixel(static_cast<int>(x), static_cast<int>(y));
    // Alpha is left out of the comparison, so a see-through pixel of the right colour also passes.
    const int differences[] = {qRed(actual) - expected.red(), qGreen(actual) - expected.green(),
                               qBlue(actual) - expected.blue()};
    for (int difference : differences)
        if (std::abs(difference) > 8)
            return ::testing::AssertionFailure()
                   << "rgb(" << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual) << ") at " << x
                   << "," << y << " is not near " << expected.name().toStdString();
    return ::testing::AssertionSuccess();
}

// Redraws the page through the Qt drawing components and writes it as
// page-sample.png, top line first, for a reviewer to look at.
TEST_F(PageReading, RendersThroughTheDrawingComponents) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    // Redraw takes no painter and draws through this global, so it has to be set first. It is a
    // plain pointer; the reference above keeps the painter alive for the whole test.
    GlobalPainter = painter.Get();
    fSystem->SetSize(kWidth, kHeight);
    fSystem->Redraw();
    QImage image;
    fSystem->fBackBuffer->AssignToBitmap(&image);
    ASSERT_TRUE(image.save(TESSALY_PAGE_SAMPLE));

    // The two probes lie 10 pixels from the top and from the bottom, so a page turned upside down
    // would swap their colours. The red and blue probes of the picture file work the same way.
    EXPECT_TRUE(Near(image, 10, 10, Colour(kUpperColour))) << "the background upright";
    EXPECT_TRUE(Near(image, 10, kHeight - 10, Colour(kLowerColour)));
    EXPECT_TRUE(Near(image, kRedCentreX, kRedCentreY, Qt::red)) << "a filled rectangle";
    EXPECT_TRUE(Near(image, kOverlapX, kOverlapY, QColor(0, 0xC0, 0))) << "the later layer on top";
    EXPECT_TRUE(Near(image, kPictureX, kPictureRedY, Qt::red)) << "the picture file upright";
    EXPECT_TRUE(Near(image, kPictureX, kPictureBlueY, Qt::blue));

    // With all layers off, the back colour is the only thing left to draw.
    for (int32_t i = 0; i < fSystem->fLayerList->GetCount(); ++i)
        fSystem->fLayerList->GetItem(i)->fEnabled = false;
    fSystem->fBackColor = static_cast<int32_t>(0xFF336699);
    // The page has been drawn once already, so it is marked as out of date before it is drawn
    // again with the new settings.
    fSystem->Invalidate();
    fSystem->Redraw();
    fSystem->fBackBuffer->AssignToBitmap(&image);
    // The comparison is exact and includes alpha, as pixel() returns 0xAARRGGBB. FAIL leaves the
    // test at the first wrong pixel, which avoids a message for each of the others.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (image.pixel(x, y) != 0xFF336699) FAIL() << "at " << x << "," << y;
}

// The text component as the painter used to drive it: the edge always on,
// transparent or not.
class AlwaysEdgedText : public AV::QtGui::QtImageTextStatic {
public:
    // The base class is named in the call because a plain SetEdgeVisible(true) would call this
    // override again without end.
    void SetEdgeVisible(bool) override { QtImageTextStatic::SetEdgeVisible(true); }
};

// A transparent pen draws no edge, and its text comes out as it did when
// the edge was stroked anyway; a visible edge, a pixel wide for a pen of no
// width, is still drawn.
TEST(PainterOnQt, TextWithoutAVisibleEdgeKeepsEveryPixel) {
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    // The backend is dereferenced just below, so a null one has to end the test here.
    ASSERT_NE(backend, nullptr);
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const Ref<TEvoPainter> edged = MakeRef<TEvoPainter>(
        backend->CreateImagePaint(), std::make_shared<AlwaysEdgedText>(), backend->CreateImageFile());

    struct Case {
        const char* name;
        uint8_t alpha;
        float width;
        float angle;
        bool shadow;
        TEvoBrushType brush;
    };
    // Alpha 0 is paired with a normal, a zero and a large width, since a pen's width must not
    // bring back an edge that cannot be seen. The turned and shadowed cases take the text through
    // its other drawing steps as well.
    const Case cases[] = {
        {"transparent", 0, 2, 0, false, btSolid},
        {"transparent, no width", 0, 0, 0, false, btSolid},
        {"transparent, wide, turned, shadowed, gradient", 0, 6, 20, true, btGradient},
        {"visible", 255, 3, 0, false, btSolid},
        {"visible, no width", 255, 0, 0, false, btSolid},
        {"faint, turned, shadowed, gradient", 40, 2, -15, true, btGradient},
    };
    // The text on a half-transparent page, whose straight alpha every
    // blend has to keep.
    const auto draw = [](TEvoPainter& with, const Case& c, uint8_t alpha) {
        // Pen, brush, settings and page are made anew on every call, so two images differ only
        // through the painter and the alpha passed in. Alpha is a parameter of its own so that a
        // case can be drawn again with its edge hidden.
        const auto pen = MakeRef<TEvoPen>();
        pen->fColor = 0x0000FF;
        pen->fAlpha = alpha;
        pen->fWidth = c.width;
        const auto brush = MakeRef<TEvoBrush>();
        brush->fType = c.brush;
        brush->fColor1 = 0x00FFFF;
        brush->fColor2 = 0xFF0000;
        const auto settings = MakeRef<TEvoTextSettings>();
        settings->fFontName = "Liberation Sans";
        settings->fFontSize = 40;
        settings->fBold = true;
        settings->fShadowOn = c.shadow;
        settings->fShadowBlur = 2;
        settings->fShadowAlpha = 160;
        const Ref<TEvoBitmap> page = MakeRef<TEvoBitmap>(320, 120);
        page->Fill(static_cast<int32_t>(0x80336699));
        with.SetPen(pen.Get());
        with.SetBrush(brush.Get());
        with.SetTextSettings(settings.Get());
        with.BeginPaint(page.Get());
        with.DrawText("Chapter 12", 10, 10, 310, 110, c.angle);
        with.EndPaint();
        QImage image;
        page->AssignToBitmap(&image);
        return image;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage drawn = draw(*painter, c, c.alpha);
        // For alpha 0 this shows that leaving out the stroke changes nothing; for the other cases
        // both painters stroke the edge and must agree.
        EXPECT_EQ(drawn, draw(*edged, c, c.alpha)) << "every pixel as the edge stroked anyway gave";
        if (c.alpha > 0) {
            // Two painters that both lost the edge would still agree above, so a visible edge must
            // also differ from the same text drawn without one.
            EXPECT_NE(drawn, draw(*painter, c, 0)) << "the edge is drawn";
        }
    }
}

TEST_F(EvoImageText, FitToImageAspectKeepsWidthAndUpperEdge) {
    const TestSupport::TempFolder folder;
    const std::string wide = (folder.Path() / "wide.png").string();
    // The picture is twice as wide as it is high, so a rectangle 200 wide is fitted to a height of
    // 100, and one 300 wide to 150.
    ASSERT_TRUE(EvoTest::WriteTwoColourPng(wide, 400, 200, 0xFF0000, 0x0000FF));
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    GlobalPainter = painter.Get();

    struct Case {
        const char* name;
        std::string path;
        bool builtIn;
        float x1, y1, x2, y2;
        float fittedY1, fittedY2;
    };
    // In the upside-down case y2 is the upper edge: it stays at 10 and y1 moves from 90 to 110. A
    // file that cannot be read leaves the rectangle alone even with a built-in bitmap present, so
    // that bitmap is no fallback for a bad path.
    const Case cases[] = {
        {"file", wide, false, 0, 0, 200, 50, 0, 100},
        {"upside down", wide, false, 0, 90, 200, 10, 110, 10},
        {"built-in square", "", true, 0, 0, 100, 0, 0, 100},
        {"file wins", wide, true, 0, 0, 300, 0, 0, 150},
        {"no picture", "", false, 0, 0, 200, 50, 0, 50},
        {"unreadable file", (folder.Path() / "none.png").string(), true, 0, 0, 200, 50, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = MakeRef<TEvoImage>();
        image->image_path = c.path;
        if (c.builtIn) image->built_in_bitmap = MakeRef<TEvoBitmap>(40, 40);
        image->fRect->SetRect(c.x1, c.y1, c.x2, c.y2);
        // Taken after the setup and before the operation, so it is the state that undoing the fit
        // has to bring back.
        const std::string before = image->GetXML("");
        history().BeginOperation("fit");
        image->FitToImageAspect();
        history().EndOperation();
        EXPECT_EQ(image->fRect->y1, c.fittedY1);
        EXPECT_EQ(image->fRect->y2, c.fittedY2);
        EXPECT_EQ(image->fRect->x2, c.x2);
        // Where no change is expected there is nothing to undo, so the undo check is left out.
        if (c.fittedY1 == c.y1 && c.fittedY2 == c.y2) continue;
        ASSERT_TRUE(history().Undo());
        EXPECT_EQ(image->GetXML(""), before);
    }
}

// The main window and a build's worker share the painter: each paint session
// must draw with its own thread's state into its own thread's target.
TEST(PainterThreads, SessionsDoNotMix) {
    const TestSupport::TempFolder folder;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const std::string path = (folder.Path() / "picture.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));

    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    // Holds both threads until the other is ready, so that their sessions overlap. The count must
    // match the number of threads that call work, or they would wait forever.
    std::latch start(2);
    // Each thread writes to its own counters, and they are read after the join, so they need no
    // lock.
    struct Outcome {
        int mixed = 0;
        int loaded = 0;
    };
    // Each thread covers its 16 × 16 target only with its own transform and brush.
    const auto work = [&](int32_t color, uint32_t argb, float scale, Outcome& outcome) {
        const Ref<TEvoBitmap> target = MakeRef<TEvoBitmap>(16, 16);
        const Ref<TEvoBrush> brush = MakeRef<TEvoBrush>();
        brush->fHistoryOn = false;
        brush->fColor1 = color;
        const TEvoTransform own(0, 0, scale);
        // Drawn at its own scale the rectangle fills the target exactly: 4 * 4 for one thread, 1 *
        // 16 for the other. If the second were drawn at scale 4 it would cover only 4 x 4 pixels,
        // and the rest would stay clear.
        const float side = 16 / scale;
        start.arrive_and_wait();
        for (int session = 0; session < 200; ++session) {
            // Clears the last session's result, which would otherwise hide a session that drew
            // nothing here.
            target->Fill(0);
            painter->SetUseTransform(true);
            painter->PushTransform();
            // Transform and brush are set before BeginPaint, outside the paint session, so they
            // hold only if the painter keeps them apart for each thread.
            painter->SetTransform(&own);
            painter->SetBrush(brush.Get());
            painter->BeginPaint(target.Get());
            painter->DrawRectangle(true, 0, 0, side, side);
            painter->EndPaint();
            painter->PopTransform();
            if (!AllPixels(*target, argb)) ++outcome.mixed;
            {
                // The image belongs to a cache that the other thread also clears, so the pointer
                // is used only while the lock is held. The block ends the lock before this
                // thread's own clearing below.
                const TEvoPainterLock lock(painter.Get());
                const TEvoBitmap* image = painter->LoadImage(path, true, false);
                if (image != nullptr && image->GetWidth() == 8) ++outcome.loaded;
            }
            // Runs in sessions 0, 50, 100 and 150, so that pictures are loaded afresh while the
            // other thread is at work.
            if (session % 50 == 0) painter->ClearImageCache();
        }
    };

    Outcome red;
    Outcome blue;
    // std::thread copies its arguments, so the counters need std::ref to reach the caller's
    // object.
    std::thread worker(work, Platform::RGB(0, 0, 255), 0xFF0000FF, 4.0f, std::ref(blue));
    // This thread is the second to reach the latch. The worker has to be started first, as this
    // call would otherwise never get past it.
    work(Platform::RGB(255, 0, 0), 0xFFFF0000, 16.0f, red);
    worker.join();

    EXPECT_EQ(red.mixed, 0);
    EXPECT_EQ(blue.mixed, 0);
    EXPECT_EQ(red.loaded, 200);
    EXPECT_EQ(blue.loaded, 200);
}

}  // namespace
