// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "evo/EvoImage.h"
#include "evo/EvoUtils.h"
#include "evo/Libpng.h"
#include "evo/PageReading.h"

namespace {

using namespace Evo;
using namespace EvoTest::PageLayout;

using PageReading = EvoTest::PageReadingFixture;

// Checks the sample page after the fixture has read it into a layer list: the text written back,
// layer properties and nesting, the embedded picture's pixels, and which layer a point hits.
TEST_F(PageReading, ReadsEveryKindAndWritesItBackByteForByte) {
    {
        // The fixture's own base folder ended with SetUp, so it is set again for writing, which
        // has to turn the picture's path back into a relative one.
        const EvoTest::BaseFolder base(fFolder.Path());
        EXPECT_EQ(fSystem->fLayerList->GetXML(""), EvoTest::PageXML());
    }
    const auto& photo = dynamic_cast<TEvoImage&>(*Find("Photo")->fContent);
    EXPECT_EQ(photo.image_path, (fFolder.Path() / kPicturePath).string()) << "relative to the base folder";
    EXPECT_EQ(Find("Photo")->fOptions, 1);
    EXPECT_EQ(Find("Menu")->fOptions, 2);
    EXPECT_FALSE(Find("Hidden")->fEnabled);
    // A nested layer's owner is the list that holds it, not the layer around that list.
    EXPECT_EQ(Find("Turned")->fOwner, Find("Menu")->fLayerList.Get());
    EXPECT_EQ(Find("Menu")->fOwner, Find("Buttons")->fLayerList.Get());
    // The page already has Rectangle1 and Rectangle2.
    EXPECT_EQ(fSystem->GetUniqueLayerName("Rectangle"), "Rectangle3");

    // The picture kept in the page holds what libpng encoded, row for row.
    const TEvoBitmap& background = *dynamic_cast<TEvoImage&>(*Find("Background")->fContent).built_in_bitmap;
    uint32_t width = 0;
    uint32_t height = 0;
    const EvoTest::Bytes rgba = EvoTest::DecodeWithLibpng(background.fEncoded, width, height);
    ASSERT_EQ(width, 8u);
    ASSERT_EQ(height, 8u);
    const auto pixels = background.Pixels();
    ASSERT_NE(pixels, nullptr);
    const uint8_t* const stored = pixels->Data();
    for (uint32_t row = 0; row < 8; ++row) {
        const uint8_t* const decoded = rgba.data() + 4 * 8 * row;
        // Stored pixels keep red at offset 2, decoded ones at offset 0; green is at 1 in both. The
        // first pixel of each row is compared.
        EXPECT_EQ(stored[4 * 8 * row + 2], decoded[0]) << "red of stored row " << row;
        EXPECT_EQ(stored[4 * 8 * row + 1], decoded[1]) << "green of stored row " << row;
    }
    // Green tells the halves apart, 0x28 below and 0x64 above, while red is 0x1E in both.
    EXPECT_EQ(stored[1], (kLowerColour >> 8) & 0xFF) << "stored row 0 is the bottom line";
}

TEST_F(PageReading, HitsTheTopmostLayer) {
    // The overlap point lies in both rectangles, so it shows that the one drawn later wins.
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

}  // namespace
