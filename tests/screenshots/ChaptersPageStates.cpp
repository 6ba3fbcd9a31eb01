// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A menu page the program builds, drawn as the disc's menu shows it.
#include <gtest/gtest.h>
#include <QImage>

#include "Screenshot.h"
#include "app/MenuStructureFixture.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoPainter.h"

namespace {

// The page as the builders make it for a project of 720 × 576.
using ChaptersPageStates = AppTest::MenuStructure;

TEST_F(ChaptersPageStates, New) {
    const auto painter = Evo::MakeRef<Evo::TEvoPainter>();
    Evo::GlobalPainter = painter.Get();
    const Evo::Ref<TDVDPage> page = Builder().CreateChaptersPage(4);
    page->fLayerSystem->Redraw();
    QImage image;
    page->fLayerSystem->fBackBuffer->AssignToBitmap(&image);
    Evo::GlobalPainter = nullptr;
    EXPECT_EQ(image.size(), QSize(720, 576));
    Screenshots::Save(image, "chapters-page-new");
}

}  // namespace
