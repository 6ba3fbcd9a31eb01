// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/DiskInfoView.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <limits>
#include <memory>
#include <string>

#include "support/TempFolder.h"

namespace {

constexpr int kDisc = 40;
const QColor kFree(Qt::blue);
const QColor kUsed(Qt::red);
const QColor kBase(Qt::green);

// One picture of three solid squares: the free disc, the used disc and the
// record's own image (the base's), under a gauge record with the rects given.
class GaugeSkin {
public:
    // The picture is 120 by 40: free disc at x 0, used disc at 40, base at 80. The rects in Write
    // count on these offsets, and the file must be saved before a skin that names it is loaded.
    GaugeSkin() {
        QImage atlas(3 * kDisc, kDisc, QImage::Format_ARGB32);
        QPainter painter(&atlas);
        painter.fillRect(0, 0, kDisc, kDisc, kFree);
        painter.fillRect(kDisc, 0, kDisc, kDisc, kUsed);
        painter.fillRect(2 * kDisc, 0, kDisc, kDisc, kBase);
        painter.end();
        atlas.save(QString::fromStdString((fFolder.Path() / "atlas.png").string()));
    }

    std::string Write(const std::string& name, const std::string& usedRect = "40,0,80,40") const {
        return fFolder.WriteFile(name,
                                 "[PICTURES]\ncount=1\n0=atlas.png\n[SKINCONTROLS]\ncount=1\n"
                                 "0=VUZDiskInfoView:diskinfoview\n[VUZDiskInfoView]\npictureindex=0\n"
                                 "skinrect=80,0,120,40\nFreeRect=0,0,40,40\nUsedRect=" +
                                     usedRect + "\n");
    }

private:
    TestSupport::TempFolder fFolder;
};

struct Skinned {
    explicit Skinned(const GaugeSkin& skin, const std::string& usedRect = "40,0,80,40") {
        // Write needs only the folder of the GaugeSkin, which must stay alive as long as the test
        // loads files from it.
        data.LoadFromFile(skin.Write("skin.ini", usedRect));
        view.resize(kDisc, kDisc);
        view.SetSkinData(&data);
    }
    Skin::SkinData data;
    // Declared after the data, so the view is destroyed before the skin it shows.
    TNCTDiskInfoView view;
};

TEST(DiskInfoView, SetValueClampsAndTakesANaNAsZero) {
    const struct {
        double value;
        double kept;
    } cases[] = {
        {-5, 0}, {250, 100}, {std::numeric_limits<double>::quiet_NaN(), 0}, {42.5, 42.5}, {100, 100}, {0, 0},
    };
    for (const auto& c : cases) {
        TNCTDiskInfoView view;
        // Starts from 33, so that a kept 0 shows a value really taken and not the initial one. A
        // NaN compares false with both bounds, which is why a plain clamp would let it through.
        view.SetValue(33);
        view.SetValue(c.value);
        EXPECT_EQ(view.Value(), c.kept) << c.value;
    }
}

TEST(DiskInfoView, RebuildsOnAChangeOfValueSizeOrSkinOnly) {
    const GaugeSkin skin;
    Skinned gauge(skin);
    TNCTDiskInfoView& view = gauge.view;
    // A hidden widget gets its resize events only when shown.
    view.show();
    // A QImage gets a new cache key when its contents are replaced or changed, so an equal key
    // means that the gauge was not built again.
    const auto key = [&] { return view.GaugeImage().cacheKey(); };

    view.SetValue(42.5);
    const qint64 built = key();
    view.SetValue(42.5);
    EXPECT_EQ(key(), built) << "the same value again";
    (void)view.RenderSkinImage();
    EXPECT_EQ(key(), built) << "a paint uses the built image";

    view.resize(50, 50);
    EXPECT_NE(key(), built) << "a resize";
    const qint64 resized = key();
    // Reloads the same data object; the view has to notice this by itself, without a new
    // SetSkinData.
    ASSERT_TRUE(gauge.data.LoadFromFile(skin.Write("again.ini")));
    EXPECT_NE(key(), resized) << "a skin load";
}

TEST(DiskInfoView, WithoutASkinDrawsTheTruncatedPercentGreenAndTheRestRed) {
    const QRgb green = qRgb(0, 128, 0);
    const QRgb red = qRgb(255, 0, 0);
    // Inside the outlines: green from 1 to greenEnd, red from redStart to 198.
    const struct {
        // 49.9 is cut to 49, which puts the border between the bars at 49 * 200 / 100 = 98. The
        // green then fills 1 to 96 and the red 99 to 198, with the columns between left to the
        // outlines. At 0 there is no green and at 100 no red, so one of the loops below runs zero
        // times.
        double value;
        int greenEnd;
        int redStart;
    } cases[] = {
        {49.9, 97, 99},
        {0, 1, 1},
        {100, 199, 199},
    };
    for (const auto& c : cases) {
        TNCTDiskInfoView view;
        view.resize(200, 20);
        view.SetValue(c.value);
        const QImage image = view.RenderSkinImage();
        for (int x = 1; x < c.greenEnd; ++x) ASSERT_EQ(image.pixel(x, 10), green) << c.value << " at " << x;
        for (int x = c.redStart; x < 199; ++x) ASSERT_EQ(image.pixel(x, 10), red) << c.value << " at " << x;
        EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0)) << "outlined";
        EXPECT_EQ(image.pixel(199, 10), qRgb(0, 0, 0)) << "outlined";
    }
}

// Which quadrants of the disc show the used picture: upper left, upper
// right, lower right, lower left, the pie's clockwise order from 9 o'clock.
std::string UsedQuadrants(const QImage& image) {
    // The probes lie 8 pixels to each side of the centre at 20, well inside the disc and clear of
    // the lines where quadrants meet. A colour that is neither disc gives '?', so a blend or the
    // base fails the comparison.
    const QPoint probes[] = {{12, 12}, {28, 12}, {28, 28}, {12, 28}};
    std::string used;
    for (const QPoint& probe : probes) {
        const QColor colour = image.pixelColor(probe);
        used += colour == kUsed ? 'U' : colour == kFree ? '.' : '?';
    }
    return used;
}

TEST(DiskInfoView, TheSkinRevealsTheUsedDiscClockwiseFromNineOClock) {
    const GaugeSkin skin;
    const struct {
        double value;
        const char* used;
    } cases[] = {
        {0, "...."}, {25, "U..."}, {50, "UU.."}, {75, "UUU."}, {100, "UUUU"},
    };
    for (const auto& c : cases) {
        Skinned gauge(skin);
        gauge.view.SetValue(c.value);
        ASSERT_EQ(gauge.view.GaugeImage().size(), QSize(kDisc, kDisc));
        EXPECT_EQ(UsedQuadrants(gauge.view.RenderSkinImage()), c.used) << c.value;
    }
}

TEST(DiskInfoView, TakesOnlyTheCornerOfTheUsedRect) {
    const GaugeSkin skin;
    Skinned whole(skin);
    // A used rect of one pixel at the same corner has to give the same gauge, so its right and
    // bottom have no effect.
    Skinned corner(skin, "40,0,41,1");
    whole.view.SetValue(60);
    corner.view.SetValue(60);
    EXPECT_EQ(corner.view.GaugeImage(), whole.view.GaugeImage());
}

TEST(DiskInfoView, DrawsTheGaugeOverTheBaseImage) {
    const GaugeSkin skin;
    Skinned gauge(skin);
    gauge.view.resize(2 * kDisc, kDisc);
    gauge.view.SetValue(50);
    const QImage image = gauge.view.RenderSkinImage();
    EXPECT_EQ(UsedQuadrants(image), "UU..");
    // The view is twice as wide as the disc, and column 50 lies in the half that the gauge does
    // not cover.
    EXPECT_EQ(image.pixelColor(kDisc + 10, 20), kBase) << "beside the disc";
}

TEST(DiskInfoView, FallsBackToTheBarsWhenTheSkinGoes) {
    const GaugeSkin skin;
    TNCTDiskInfoView view;
    view.resize(kDisc, kDisc);
    view.SetValue(50);
    {
        // The skin ends with this block while the view lives on. The view has to let go of it and
        // draw bars again: at 50 percent of 40 columns they meet at 20, so 10 is green and 30 red.
        Skin::SkinData data;
        ASSERT_TRUE(data.LoadFromFile(skin.Write("skin.ini")));
        view.SetSkinData(&data);
        ASSERT_EQ(UsedQuadrants(view.RenderSkinImage()), "UU..");
    }
    EXPECT_EQ(view.RenderSkinImage().pixel(10, 20), qRgb(0, 128, 0));
    EXPECT_EQ(view.RenderSkinImage().pixel(30, 20), qRgb(255, 0, 0));
}

}  // namespace
