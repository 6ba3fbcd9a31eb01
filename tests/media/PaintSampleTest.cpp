// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>
#include <QImage>

#include "evo/SamplePage.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;
using namespace EvoTest::SampleLayout;

::testing::AssertionResult Near(QRgb actual, QColor expected, int tolerance = 8) {
    const int differences[] = {qRed(actual) - expected.red(), qGreen(actual) - expected.green(),
                               qBlue(actual) - expected.blue()};
    for (int difference : differences)
        if (std::abs(difference) > tolerance)
            return ::testing::AssertionFailure()
                   << "rgb(" << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual)
                   << ") is not near " << expected.name().toStdString();
    return ::testing::AssertionSuccess();
}

// Paints the sample page with the program's own drawing components, writes
// it as paint-sample.png, top line first, and probes it where the layout says.
TEST(PaintSample, PaintsEveryKindUpright) {
    const TestSupport::TempFolder folder;
    QImage texture;
    EvoTest::SamplePicture()->AssignToBitmap(&texture);
    const std::string texturePath = (folder.Path() / "texture.png").string();
    ASSERT_TRUE(texture.save(QString::fromStdString(texturePath)));

    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const auto page = MakeRef<TEvoBitmap>(kWidth, kHeight);
    EvoTest::PaintSamplePage(*painter, *page, texturePath);
    QImage image;
    page->AssignToBitmap(&image);
    ASSERT_TRUE(image.save(TESSALY_PAINT_SAMPLE));
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));

    EXPECT_TRUE(Near(image.pixel(715, 5), QColor(240, 240, 240)));
    // The horizontal hatch has its lines on page rows 0 mod 8.
    EXPECT_TRUE(Near(image.pixel(50, 24), QColor(0, 0x20, 0x80), 0));
    EXPECT_TRUE(Near(image.pixel(50, 25), Qt::white, 0));
    // Gradient 0 runs from red on the left to orange-blue on the right.
    EXPECT_TRUE(Near(image.pixel(22, kGradientTop + 30), QColor(255, 0, 0), 20));
    EXPECT_TRUE(Near(image.pixel(118, kGradientTop + 30), QColor(0, 0x80, 0xFF), 20));

    // The picture: red top left, green top right, blue bottom left.
    const int top = static_cast<int>(kImageTop);
    EXPECT_TRUE(Near(image.pixel(40, top + 20), Qt::red)) << "stretched";
    EXPECT_TRUE(Near(image.pixel(40, top + 90), Qt::blue)) << "stretched";
    EXPECT_TRUE(Near(image.pixel(205, top + 10), Qt::white)) << "fit leaves the rest";
    EXPECT_TRUE(Near(image.pixel(160, top + 40), Qt::red)) << "fit";
    EXPECT_TRUE(Near(image.pixel(300, top + 20), Qt::red)) << "cover";
    EXPECT_TRUE(Near(image.pixel(370, top + 20), QColor(0, 0xC0, 0))) << "cover";
}

}  // namespace
