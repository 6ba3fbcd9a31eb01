// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <atomic>
#include <latch>
#include <thread>

#include <gtest/gtest.h>
#include <QImage>

#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/PainterTestSupport.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;

using EvoTest::AllPixels;

// The main window and a build's worker share the painter: each paint session
// must draw with its own thread's state into its own thread's target.
TEST(PainterThreads, SessionsDoNotMix) {
    const TestSupport::TempFolder folder;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const std::string path = (folder.Path() / "picture.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));

    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    std::latch start(2);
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
        const float side = 16 / scale;
        start.arrive_and_wait();
        for (int session = 0; session < 200; ++session) {
            target->Fill(0);
            painter->SetUseTransform(true);
            painter->PushTransform();
            painter->SetTransform(&own);
            painter->SetBrush(brush.Get());
            painter->BeginPaint(target.Get());
            painter->DrawRectangle(true, 0, 0, side, side);
            painter->EndPaint();
            painter->PopTransform();
            if (!AllPixels(*target, argb)) ++outcome.mixed;
            {
                const TEvoPainterLock lock(painter.Get());
                const TEvoBitmap* image = painter->LoadImage(path, true, false);
                if (image != nullptr && image->GetWidth() == 8) ++outcome.loaded;
            }
            if (session % 50 == 0) painter->ClearImageCache();
        }
    };

    Outcome red;
    Outcome blue;
    std::thread worker(work, Platform::RGB(0, 0, 255), 0xFF0000FF, 4.0f, std::ref(blue));
    work(Platform::RGB(255, 0, 0), 0xFFFF0000, 16.0f, red);
    worker.join();

    EXPECT_EQ(red.mixed, 0);
    EXPECT_EQ(blue.mixed, 0);
    EXPECT_EQ(red.loaded, 200);
    EXPECT_EQ(blue.loaded, 200);
}

class PainterThreadsOnFakes : public ::testing::Test, protected EvoTest::FakePainter {};

// A repaint may clear the picture cache at any time; an image reads its
// file's proportions before the cache can drop the picture. Reading them is
// quick, so many rounds run against a thread that clears without pause.
TEST_F(PainterThreadsOnFakes, ImagesFitToPicturesTheCacheMayDrop) {
    fFile->pictures["/wide.png"] = {40, 20};
    GlobalPainter = fPainter.Get();
    const Ref<TEvoImage> image = MakeRef<TEvoImage>();
    image->image_path = "/wide.png";

    std::atomic<bool> fitting = true;
    std::thread repaint([&] {
        while (fitting) fPainter->ClearImageCache();
    });
    int32_t wrong = 0;
    for (int round = 0; round < 2000; ++round) {
        image->fRect->SetRect(0, 0, 80, 1);
        image->FitToImageAspect();
        if (image->fRect->y2 != 40) ++wrong;
    }
    fitting = false;
    repaint.join();
    GlobalPainter = nullptr;
    EXPECT_EQ(wrong, 0);
}

}  // namespace
