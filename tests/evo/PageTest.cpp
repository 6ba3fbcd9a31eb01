// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>
#include <QImage>

#include "evo/ContentTestSupport.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoUtils.h"
#include "evo/Libpng.h"
#include "evo/PageFixture.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;
using namespace EvoTest::PageLayout;
using EvoPage = EvoTest::ContentFixture;

// The page read with the base folder at the test's folder, which holds the picture file.
class PageReading : public EvoPage {
protected:
    void SetUp() override {
        EvoPage::SetUp();
        ASSERT_TRUE(EvoTest::WritePagePicture(fFolder.Path()));
        const EvoTest::BaseFolder base(fFolder.Path());
        ASSERT_TRUE(fSystem->fLayerList->SetXML(EvoTest::PageXML()));
    }

    TEvoLayer* Find(const std::string& name) { return fSystem->fLayerList->FindByName(name); }

    TestSupport::TempFolder fFolder;
    Ref<TEvoLayerSystem> fSystem = MakeRef<TEvoLayerSystem>();
};

QColor Colour(int rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

::testing::AssertionResult Near(const QImage& image, float x, float y, QColor expected) {
    const QRgb actual = image.pixel(static_cast<int>(x), static_cast<int>(y));
    const int differences[] = {qRed(actual) - expected.red(), qGreen(actual) - expected.green(),
                               qBlue(actual) - expected.blue()};
    for (int difference : differences)
        if (std::abs(difference) > 8)
            return ::testing::AssertionFailure()
                   << "rgb(" << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual) << ") at " << x
                   << "," << y << " is not near " << expected.name().toStdString();
    return ::testing::AssertionSuccess();
}

TEST_F(PageReading, ReadsEveryKindAndWritesItBackByteForByte) {
    {
        const EvoTest::BaseFolder base(fFolder.Path());
        EXPECT_EQ(fSystem->fLayerList->GetXML(""), EvoTest::PageXML());
    }
    const auto& photo = dynamic_cast<TEvoImage&>(*Find("Photo")->fContent);
    EXPECT_EQ(photo.image_path, (fFolder.Path() / kPicturePath).string()) << "relative to the base folder";
    EXPECT_EQ(Find("Photo")->fOptions, 1);
    EXPECT_EQ(Find("Menu")->fOptions, 2);
    EXPECT_FALSE(Find("Hidden")->fEnabled);
    EXPECT_EQ(Find("Turned")->fOwner, Find("Menu")->fLayerList.Get());
    EXPECT_EQ(Find("Menu")->fOwner, Find("Buttons")->fLayerList.Get());
    EXPECT_EQ(fSystem->GetUniqueLayerName("Rectangle"), "Rectangle3");

    // The picture kept in the page holds what libpng encoded, row for row.
    const TEvoBitmap& background = *dynamic_cast<TEvoImage&>(*Find("Background")->fContent).built_in_bitmap;
    uint32_t width = 0;
    uint32_t height = 0;
    const EvoTest::Bytes rgba = EvoTest::DecodeWithLibpng(background.fEncoded, width, height);
    ASSERT_EQ(width, 8u);
    ASSERT_EQ(height, 8u);
    const uint8_t* const stored = background.fPixels->Data();
    for (uint32_t row = 0; row < 8; ++row) {
        const uint8_t* const decoded = rgba.data() + 4 * 8 * row;
        EXPECT_EQ(stored[4 * 8 * row + 2], decoded[0]) << "red of stored row " << row;
        EXPECT_EQ(stored[4 * 8 * row + 1], decoded[1]) << "green of stored row " << row;
    }
    EXPECT_EQ(stored[1], (kLowerColour >> 8) & 0xFF) << "stored row 0 is the bottom line";
}

TEST_F(PageReading, HitsTheTopmostLayer) {
    const std::pair<std::pair<float, float>, const char*> probes[] = {
        {{kRedCentreX, kRedCentreY}, "Rectangle1"},
        {{kOverlapX, kOverlapY}, "Rectangle2"},
        {{10, 10}, "Background"},
        {{550, 130}, "Ellipse1"},
        {{80, 380}, "Sector1"},
        {{380, 380}, "Pie1"},
        {{360, 520}, "Line1"},
        {{560, 460}, "Title"},
        {{kPictureX, kPictureRedY}, "Photo"},
    };
    for (const auto& [point, name] : probes) {
        TEvoLayer* const hit = fSystem->fLayerList->HitTest(point.first, point.second);
        ASSERT_NE(hit, nullptr) << name;
        EXPECT_EQ(hit->fName, name);
    }
    EXPECT_EQ(fSystem->fLayerList->HitTest(-5, 10), nullptr) << "off the page";
}

// Redraws the page through the Qt drawing components and writes it as
// page-sample.png, top line first, for a reviewer to look at.
TEST_F(PageReading, RendersThroughTheDrawingComponents) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    GlobalPainter = painter.Get();
    fSystem->SetSize(kWidth, kHeight);
    fSystem->Redraw();
    QImage image;
    fSystem->fBackBuffer->AssignToBitmap(&image);
    ASSERT_TRUE(image.save(TESSALY_PAGE_SAMPLE));

    EXPECT_TRUE(Near(image, 10, 10, Colour(kUpperColour))) << "the background upright";
    EXPECT_TRUE(Near(image, 10, kHeight - 10, Colour(kLowerColour)));
    EXPECT_TRUE(Near(image, kRedCentreX, kRedCentreY, Qt::red)) << "a filled rectangle";
    EXPECT_TRUE(Near(image, kOverlapX, kOverlapY, QColor(0, 0xC0, 0))) << "the later layer on top";
    EXPECT_TRUE(Near(image, kPictureX, kPictureRedY, Qt::red)) << "the picture file upright";
    EXPECT_TRUE(Near(image, kPictureX, kPictureBlueY, Qt::blue));

    for (int32_t i = 0; i < fSystem->fLayerList->GetCount(); ++i)
        fSystem->fLayerList->GetItem(i)->fEnabled = false;
    fSystem->fBackColor = static_cast<int32_t>(0xFF336699);
    fSystem->Invalidate();
    fSystem->Redraw();
    fSystem->fBackBuffer->AssignToBitmap(&image);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (image.pixel(x, y) != 0xFF336699) FAIL() << "at " << x << "," << y;
}

}  // namespace
