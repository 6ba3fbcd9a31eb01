// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Opaque colours over opaque pixels go through a premultiplied view of the
// page: whole pages come out byte for byte as they do with every fill on
// straight alpha.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "evo/EvoPainter.h"
#include "evo/PageReading.h"
#include "evo/SamplePage.h"
#include "media/ChapterMenuPage.h"
#include "platform/av/Backend.h"
#include "platform/av/qt/QtImagePaint.h"
#include "platform/av/qt/QtImageTextStatic.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;
using AV::QtGui::OpaqueFills;

// A painter over the Qt components that fill as opaqueFills says.
Ref<TEvoPainter> PainterFilling(OpaqueFills opaqueFills) {
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    return MakeRef<TEvoPainter>(std::make_shared<AV::QtGui::QtImagePaint>(opaqueFills),
                                std::make_shared<AV::QtGui::QtImageTextStatic>(opaqueFills),
                                backend->CreateImageFile());
}

std::vector<uint8_t> Bytes(const TEvoBitmap& bitmap) {
    return {bitmap.fPixels->Data(), bitmap.fPixels->Data() + bitmap.fPixels->Size()};
}

// The page image as the painter redraws it.
std::vector<uint8_t> Redrawn(TEvoLayerSystem& system, TEvoPainter& painter) {
    GlobalPainter = &painter;
    system.Invalidate();
    system.Redraw();
    GlobalPainter = nullptr;
    return Bytes(*system.fBackBuffer);
}

::testing::AssertionResult SamePixels(const std::vector<uint8_t>& actual,
                                      const std::vector<uint8_t>& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " bytes, not " << expected.size();
    size_t differing = 0;
    size_t first = 0;
    for (size_t pixel = 0; pixel < actual.size(); pixel += 4) {
        if (std::equal(actual.begin() + pixel, actual.begin() + pixel + 4, expected.begin() + pixel))
            continue;
        if (differing++ == 0) first = pixel / 4;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at stored pixel " << first;
}

struct Page {
    const char* name;
    // The layer that is left out, or -1.
    int32_t hidden;
    int32_t backColor;
};

// The chapter menu: a background picture, half-transparent bars, a title
// with a gradient, an edge and a shadow, framed pictures, captions, buttons
// of text on half-transparent ellipses, sectors. Without its background it
// lies on clear, half-transparent and opaque grounds.
TEST(OpaqueFills, ChapterMenusComeOutAsOnStraightAlpha) {
    const TestSupport::TempFolder folder;
    const Ref<TEvoLayerSystem> system = MediaTest::ChapterMenuPage(folder.Path());
    const Ref<TEvoPainter> premultiplied = PainterFilling(OpaqueFills::Premultiplied);
    const Ref<TEvoPainter> straight = PainterFilling(OpaqueFills::Straight);
    const Page pages[] = {
        {"with its background picture", -1, 0},
        {"on clear", 0, 0},
        {"on half-transparent", 0, static_cast<int32_t>(0x80336699)},
        {"on opaque", 0, static_cast<int32_t>(0xFF336699)},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        for (int32_t i = 0; i < system->fLayerList->GetCount(); ++i)
            system->fLayerList->GetItem(i)->fEnabled = i != page.hidden;
        system->fBackColor = page.backColor;
        EXPECT_TRUE(SamePixels(Redrawn(*system, *premultiplied), Redrawn(*system, *straight)));
    }
}

// Every brush kind with all hatches and gradients, textures, pictures in the
// three scale types, pies, sectors and turned text, on an opaque ground.
TEST(OpaqueFills, TheSamplePageComesOutAsOnStraightAlpha) {
    const TestSupport::TempFolder folder;
    const std::string texturePath = (folder.Path() / "texture.png").string();
    QImage texture;
    EvoTest::SamplePicture()->AssignToBitmap(&texture);
    ASSERT_TRUE(texture.save(QString::fromStdString(texturePath)));
    const auto paint = [&](OpaqueFills opaqueFills) {
        const Ref<TEvoPainter> painter = PainterFilling(opaqueFills);
        const auto page = MakeRef<TEvoBitmap>(EvoTest::SampleLayout::kWidth, EvoTest::SampleLayout::kHeight);
        EvoTest::PaintSamplePage(*painter, *page, texturePath);
        return Bytes(*page);
    };
    EXPECT_TRUE(SamePixels(paint(OpaqueFills::Premultiplied), paint(OpaqueFills::Straight)));
}

// The menu page the program's files are read into: a picture background,
// every shape, a picture file, texts, nested groups and a disabled layer.
using PageReading = EvoTest::PageReadingFixture;
TEST_F(PageReading, ComesOutAsOnStraightAlpha) {
    fSystem->SetSize(EvoTest::PageLayout::kWidth, EvoTest::PageLayout::kHeight);
    const Ref<TEvoPainter> premultiplied = PainterFilling(OpaqueFills::Premultiplied);
    const Ref<TEvoPainter> straight = PainterFilling(OpaqueFills::Straight);
    EXPECT_TRUE(SamePixels(Redrawn(*fSystem, *premultiplied), Redrawn(*fSystem, *straight)));
}

}  // namespace
