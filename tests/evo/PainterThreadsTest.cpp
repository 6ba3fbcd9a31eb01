// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/PainterTestSupport.h"

namespace {

using namespace Evo;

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
