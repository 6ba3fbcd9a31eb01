// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/BoundlessSlider.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <limits>
#include <string>

#include "platform/skin/SkinData.h"
#include "support/TempFolder.h"

namespace {

using Platform::RGB;

constexpr int kWidth = 100;
constexpr int kHeight = 20;

// A slider of the test size, its thumb moved by interval on each tick.
struct Slider {
    explicit Slider(int height = kHeight) { slider.resize(kWidth, height); }

    // Calls the timer's handler directly, so a test needs no event loop and no waiting, and a tick
    // can be given even while the timer itself is stopped.
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) slider.Timer1Timer();
    }

    TNCTBoundlessSlider slider;
};

// The interval, then ticks from a fresh run.
void RunWith(TNCTBoundlessSlider& slider, int32_t interval) {
    slider.SetInterval(interval);
    // Switching Run on starts the thumb from 0 even when it was running already. Tests that reuse
    // one slider for several rows depend on this: interval 46 reaches 92 after two ticks, whatever
    // the row before left behind.
    slider.SetRun(true);
}

TEST(BoundlessSlider, RefusesAnIntervalOutsideOneToBelowHalfTheWidth) {
    // A refused value leaves the interval as it was, so a fresh slider still reads its initial 2.
    // With a width of 100 the largest accepted interval is 49; 50 is already half the width.
    const struct {
        int32_t interval;
        int32_t kept;
    } cases[] = {{0, 2}, {-3, 2}, {kWidth / 2, 2}, {kWidth, 2}, {kWidth / 2 - 1, kWidth / 2 - 1}, {1, 1}};
    for (const auto& c : cases) {
        Slider s;
        s.slider.SetInterval(c.interval);
        EXPECT_EQ(s.slider.Interval(), c.kept) << c.interval;
    }
}

TEST(BoundlessSlider, TakesAPositionOnlyInProgressModeAndWithinTheRange) {
    Slider s;
    TNCTBoundlessSlider& slider = s.slider;
    slider.SetMin(10);
    slider.SetMax(20);
    slider.SetPosition(15);
    EXPECT_EQ(slider.ThumbPosition(), 0) << "not in progress mode";

    slider.SetProgress(true);
    EXPECT_EQ(slider.Position(), 10) << "progress starts at Min";
    // An out-of-range position is dropped, not moved to the nearest bound: 21 leaves 10 rather
    // than 20. The bound 20 itself is accepted.
    for (const int32_t refused : {9, 21, std::numeric_limits<int32_t>::min()}) {
        slider.SetPosition(refused);
        EXPECT_EQ(slider.Position(), 10) << refused;
    }
    slider.SetPosition(20);
    EXPECT_EQ(slider.Position(), 20);

    slider.SetRun(true);
    s.Tick(3);
    EXPECT_GT(slider.ThumbPosition(), 0);
    EXPECT_EQ(slider.Position(), 0) << "read while running";
}

TEST(BoundlessSlider, KeepsMinBelowMaxAndTheProgressPositionInside) {
    Slider s;
    TNCTBoundlessSlider& slider = s.slider;
    slider.SetMin(100);
    slider.SetMax(0);
    EXPECT_EQ(slider.Min(), 0);
    EXPECT_EQ(slider.Max(), 100);

    slider.SetProgress(true);
    slider.SetPosition(60);
    // A bound moved past the position takes it along: 60 becomes 50 under the new Max, and later
    // -5 becomes 0 under the new Min. SetPosition differs, as it refuses such values.
    slider.SetMax(50);
    EXPECT_EQ(slider.Position(), 50);
    slider.SetMin(-10);
    slider.SetPosition(-5);
    slider.SetMin(0);
    EXPECT_EQ(slider.Position(), 0);
}

TEST(BoundlessSlider, ProgressAndRunSwitchEachOtherOff) {
    Slider s;
    TNCTBoundlessSlider& slider = s.slider;
    EXPECT_EQ(slider.Timer().interval(), 30);
    EXPECT_FALSE(slider.Timer().isActive());

    RunWith(slider, 10);
    s.Tick(2);
    EXPECT_TRUE(slider.Timer().isActive());
    // The ticks have moved the thumb off 0 and Min is now 5, so the 5 read below can only come
    // from progress starting at Min.
    slider.SetMin(5);
    slider.SetProgress(true);
    EXPECT_FALSE(slider.Run());
    EXPECT_FALSE(slider.Timer().isActive());
    EXPECT_EQ(slider.Position(), 5);

    slider.SetRun(true);
    EXPECT_FALSE(slider.Progress());
    EXPECT_TRUE(slider.Timer().isActive());
    EXPECT_EQ(slider.ThumbPosition(), 0);
}

TEST(BoundlessSlider, TheGradientThumbWrapsThroughTheLeftEdge) {
    Slider s;
    RunWith(s.slider, 40);
    // Position is where the tick puts the thumb's right end; next is what ThumbPosition holds
    // afterwards. With a thumb of 30, the first segment runs from position - 30 to position. The
    // second is the same moved left by the width of 100, but no further than -30 to 0: at 120 it
    // is -10 to 20.
    const struct {
        int32_t position;
        TNCTBlsSegment first;
        TNCTBlsSegment second;
        int32_t next;
    } ticks[] = {
        {40, {10, 40}, {-30, 0}, 40},
        {80, {50, 80}, {-30, 0}, 80},
        {120, {90, 120}, {-10, 20}, 120},
        // Beyond Width + ThumbLength: drawn from there, then on from ThumbLength.
        {160, {130, 160}, {30, 60}, 30},
        {70, {40, 70}, {-30, 0}, 70},
    };
    // The rows are successive ticks of one slider, so their order matters. The fourth draws at
    // 160, beyond 100 + 30, and leaves 30, from which the fifth goes on to 70.
    for (const auto& t : ticks) {
        s.Tick();
        EXPECT_EQ(s.slider.Segment1(), t.first) << t.position;
        EXPECT_EQ(s.slider.Segment2(), t.second) << t.position;
        EXPECT_EQ(s.slider.ThumbPosition(), t.next) << t.position;
    }
}

TEST(BoundlessSlider, SizesTheThumbsStyleToTheHeight) {
    Slider s(24);
    s.slider.SetSliderStyle(bsThumbs);
    // The expected lengths are half of the height less 4: 24 gives 10, and 44 further down gives
    // 20.
    EXPECT_EQ(s.slider.ThumbLength(), 10);
    EXPECT_EQ(BlsGeometry::ThumbsGap(24), 2);
    // A hidden widget gets its resize event only once it is shown, and the length has to follow
    // that event.
    s.slider.show();
    s.slider.resize(kWidth, 44);
    EXPECT_EQ(s.slider.ThumbLength(), 20) << "on a resize";
    s.slider.SetAutoThumbLength(false);
    s.slider.resize(kWidth, 24);
    // Setting the style again is another occasion to compute the length. With the automatic length
    // off, neither this nor the resize to 24 may bring back 10.
    s.slider.SetSliderStyle(bsThumbs);
    EXPECT_EQ(s.slider.ThumbLength(), 20) << "only while AutoThumbLength";
    s.slider.SetThumbLength(500);
    EXPECT_EQ(s.slider.ThumbLength(), kWidth - 2);
}

TEST(BoundlessSlider, TheRowOfThumbsStartsAgainLeftOfTheControl) {
    Slider s(24);
    s.slider.SetSliderStyle(bsThumbs);
    RunWith(s.slider, 40);
    // The ticks reach 40, 80 and 120. The last is past the width of 100, so the row of 36 columns
    // starts over at 2 - 36 = -34.
    s.Tick(3);
    // Three blocks of 10 with gaps of 2.
    EXPECT_EQ(s.slider.ThumbPosition(), 2 - 12 * 3);
    s.Tick();
    EXPECT_EQ(s.slider.ThumbPosition(), -34 + 40);
}

TEST(BoundlessSliderGeometry, CaptionFadesWhileAThumbPasses) {
    const TNCTBlsSegment away{500, 540};
    const TNCTBlsSegment under{0, 40};
    const struct {
        // The grey depends on k, which is (41 - x) / 40 for the segment 0 to 40: x = 31 gives 10 /
        // 40 = 0.25. It rises to 255 at the middle and falls again on the other side, with 127.5
        // cut to 127.
        int32_t x;
        TNCTBlsSegment first;
        TNCTBlsSegment second;
        int grey;
    } cases[] = {
        {31, under, away, 127},  // k = 0.25
        {21, under, away, 255},  // k = 0.5
        {11, under, away, 127},  // k = 0.75
        {21, away, under, 255},  // the wrapped part when the thumb is elsewhere
        {0, under, away, 0},     // outside the thumb
        {41, under, away, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlsGeometry::CaptionGrey(c.x, 40, c.first, c.second), c.grey) << c.x;
}

TEST(BoundlessSliderGeometry, ProgressCountsFromMinInSixtyFourBits) {
    constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
    const struct {
        // Filled is length * (position - min) / (max - min), so the first row is 100 * 25 / 50 =
        // 50. In the rows with kBig the product exceeds 32 bits, and in the last row the span from
        // min to max does too.
        int32_t length, position, min, max, filled;
    } cases[] = {
        {100, 75, 50, 100, 50},      {100, 50, 50, 100, 0},        {100, 100, 50, 100, 100},
        {2000, kBig, 0, kBig, 2000}, {2000, 0, -kBig, kBig, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlsGeometry::ProgressLength(c.length, c.position, c.min, c.max), c.filled) << c.position;
}

// Pictures without a record.

constexpr QRgb kBack = qRgb(0, 128, 0);
constexpr QRgb kBorder = qRgb(255, 0, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);

// A slider in solid test colours: green back, a red-to-blue thumb.
struct Painted : Slider {
    explicit Painted(int height = kHeight) : Slider(height) {
        slider.SetColorBack(RGB(0, 128, 0));
        slider.SetColorThumb(RGB(255, 0, 0));
        slider.SetColorThumbEnd(RGB(0, 0, 255));
        slider.SetColorBorder(RGB(255, 0, 255));
    }
    QImage Image() const { return slider.RenderSkinImage(); }
};

TEST(BoundlessSlider, TheGradientThumbIsThumbColouredInTheMiddleAndThumbEndAtTheEnds) {
    Painted p;
    RunWith(p.slider, 45);
    p.Tick();
    // Segment 1 is (15, 45): the gradient runs over 16 + 1 .. 16 + 27.
    const QImage image = p.Image();
    // One step in from the end the blend holds 1/14 of the thumb colour and 13/14 of the end
    // colour. Integer division cuts this to 18 red and 236 blue.
    const QRgb end = qRgb(255 * 1 / 14, 0, 255 * 13 / 14);
    const struct {
        int x;
        QRgb colour;
    } probes[] = {{16 + 14, kRed}, {16 + 1, end}, {16 + 27, end}, {16, kBack}, {16 + 28, kBack}};
    for (const auto& probe : probes) {
        EXPECT_EQ(image.pixel(probe.x, 1), probe.colour) << probe.x;
        EXPECT_EQ(image.pixel(probe.x, kHeight - 2), probe.colour) << probe.x;
    }
}

TEST(BoundlessSlider, BordersLieOnTheOuterRing) {
    const QRgb shadow = qRgb(160, 160, 160);
    const QRgb highlight = qRgb(255, 255, 255);
    {
        // No border style is set here, so this checks the initial one: dark on the left and top,
        // light on the right and bottom.
        Painted p;
        const QImage image = p.Image();
        EXPECT_EQ(image.pixel(0, 0), shadow);
        EXPECT_EQ(image.pixel(0, kHeight / 2), shadow);
        EXPECT_EQ(image.pixel(kWidth / 2, 0), shadow);
        EXPECT_EQ(image.pixel(kWidth - 1, kHeight - 1), highlight);
        EXPECT_EQ(image.pixel(kWidth - 1, kHeight / 2), highlight);
        EXPECT_EQ(image.pixel(kWidth / 2, kHeight - 1), highlight);
    }
    {
        Painted p;
        p.slider.SetBorderStyle(sFlatRect);
        const QImage image = p.Image();
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                // Compared both ways: each ring pixel has the border colour and no inner pixel has
                // it, so a border two pixels thick fails as well.
                const bool ring = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
                ASSERT_EQ(image.pixel(x, y) == kBorder, ring) << x << "," << y;
            }
        }
        EXPECT_TRUE(p.slider.mask().isEmpty());
    }
}

TEST(BoundlessSlider, TheRoundRectStyleRoundsTheCornersAndTheWindow) {
    Painted p;
    p.slider.SetBorderStyle(sFlatRoundRect);
    EXPECT_FALSE(p.slider.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(p.slider.mask().contains(QPoint(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(p.slider.mask().contains(QPoint(kWidth - 1, kHeight - 1 - 3)));
    const QImage image = p.Image();
    EXPECT_NE(image.pixel(0, 0), kBorder);
    EXPECT_EQ(image.pixel(kWidth / 2, 0), kBorder);
    EXPECT_EQ(image.pixel(kWidth / 2, kHeight - 1), kBorder);
    EXPECT_EQ(image.pixel(0, kHeight / 2), kBorder);
    EXPECT_EQ(image.pixel(kWidth - 1, kHeight / 2), kBorder);

    // Leaving the round style has to drop the mask, or the rectangular border would lose its
    // corners.
    p.slider.SetBorderStyle(sRect3D);
    EXPECT_TRUE(p.slider.mask().isEmpty());
}

TEST(BoundlessSlider, ProgressFillsFromMin) {
    // Min 50, Max 100 at 75: half the width, in both styles.
    for (const TNCTBlsSliderStyle style : {bsGradient, bsThumbs}) {
        Painted p;
        p.slider.SetSliderStyle(style);
        p.slider.SetProgress(true);
        p.slider.SetMin(50);
        p.slider.SetPosition(75);
        const QImage image = p.Image();
        EXPECT_NE(image.pixel(49, 8), kBack) << style;
        EXPECT_EQ(image.pixel(51, 8), kBack) << style;
    }
}

TEST(BoundlessSlider, AThumbsBarTooLowForItsBlocksStillDraws) {
    // Its blocks are -1 wide with a gap of 1: the bar must not step in place.
    Painted p(2);
    p.slider.SetSliderStyle(bsThumbs);
    p.slider.SetProgress(true);
    p.slider.SetPosition(50);
    // Guards the premise of the test: with a length of -1 and a gap of 1 the step from block to
    // block is 0, and a loop that only adds this step would not end.
    ASSERT_EQ(p.slider.ThumbLength(), -1);
    EXPECT_FALSE(p.Image().isNull());
}

TEST(BoundlessSlider, AfterClearOnlyTheBackgroundAndTheBorderRemain) {
    Painted p;
    p.slider.SetBorderStyle(sFlatRect);
    RunWith(p.slider, 30);
    p.Tick(2);
    p.slider.Clear();
    EXPECT_FALSE(p.slider.Timer().isActive());
    EXPECT_EQ(p.slider.ThumbPosition(), 0);
    const QImage image = p.Image();
    for (int x = 1; x < kWidth - 1; ++x) {
        for (int y = 1; y < kHeight - 1; ++y) ASSERT_EQ(image.pixel(x, y), kBack) << x << "," << y;
    }
    EXPECT_EQ(image.pixel(0, 0), kBorder);
    EXPECT_EQ(image.pixel(kWidth - 1, kHeight - 1), kBorder);

    // Clear stopped the timer, so the handler is called by hand. It moves the thumb from 0 to 30,
    // and with a length of 30 its middle is column 15.
    p.Tick();
    EXPECT_NE(p.Image().pixel(30 - 15, kHeight / 2), kBack) << "the next tick shows the thumb again";
}

TEST(BoundlessSlider, WithSkinDataButNoRecordDrawsInTheSkinsColours) {
    Painted p;
    Skin::SkinData skin;
    skin.cWindow = RGB(1, 2, 3);
    // The slider has its own back and thumb colours too, so the probes show that cWindow and
    // cBtnShadow of the skin win over them.
    skin.cBtnShadow = RGB(200, 100, 0);
    p.slider.SetSkinData(&skin);
    ASSERT_EQ(p.slider.SkinIndex(), -1);
    RunWith(p.slider, 45);
    p.Tick();
    const QImage image = p.Image();
    EXPECT_EQ(image.pixel(5, 5), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(16 + 14, 5), qRgb(200, 100, 0));
}

// Pictures with a record: a green background of the control's size, the
// thumb's area inset by 4 and 2, and a solid red thumb.

constexpr QRgb kSkinBack = qRgb(0, 255, 0);
constexpr int kAreaLeft = 4;
constexpr int kAreaRight = kWidth - 4;
constexpr int kThumb = 10;

class SkinnedSlider : public ::testing::Test {
protected:
    void SetUp() override {
        // The background takes the first 100 columns and the thumb the 10 to their right; skinrect
        // and ThumbRect in the skin file have to match this.
        QImage atlas(kWidth + kThumb, kHeight, QImage::Format_ARGB32);
        QPainter painter(&atlas);
        painter.fillRect(0, 0, kWidth, kHeight, QColor(kSkinBack));
        painter.fillRect(kWidth, 0, kThumb, kHeight, QColor(kRed));
        // The painter has to let go of the image before it is saved, and the image has to be on
        // disk before the skin that names it is loaded.
        painter.end();
        atlas.save(QString::fromStdString((fFolder.Path() / "atlas.png").string()));
        const std::string path =
            fFolder.WriteFile("skin.ini",
                              "[PICTURES]\ncount=1\n0=atlas.png\n[SKINCONTROLS]\ncount=1\n0="
                              "VUZBoundlessSlider:boundlessslider\n"
                              "[VUZBoundlessSlider]\npictureindex=0\nskinrect=0,0,100,20\nlefttoppoint=0,0\n"
                              "rightbottompoint=100,20\nThumbRect=100,0,110,20\nThumbLT=2,2\nThumbRB=8,18\n"
                              "ProgressArea=4,2,96,18\n");
        ASSERT_TRUE(fSkin.LoadFromFile(path));
        fSlider.slider.SetSkinData(&fSkin);
        ASSERT_GE(fSlider.slider.SkinIndex(), 0);
        fSlider.slider.SetThumbLength(kThumb);
    }

    // The columns of the thumb's row (2) that show the thumb, as a string of
    // '#' and '.' from the area's left to its right.
    std::string ThumbColumns() const {
        const QImage image = fSlider.slider.RenderSkinImage();
        std::string columns;
        for (int x = kAreaLeft; x < kAreaRight; ++x) columns += image.pixel(x, 2) == kRed ? '#' : '.';
        EXPECT_EQ(image.pixel(kAreaLeft, 1), kSkinBack) << "the thumb keeps inside the area";
        return columns;
    }

    // Builds the expected string for a thumb from column from up to, but not including, to. Both
    // count from the control's left edge, so from must be at least 4 and to at most 96, or the
    // index leaves the string.
    static std::string Columns(int from, int to) {
        std::string columns(kAreaRight - kAreaLeft, '.');
        for (int x = from; x < to; ++x) columns[x - kAreaLeft] = '#';
        return columns;
    }

    TestSupport::TempFolder fFolder;
    Skin::SkinData fSkin;
    // Declared after the skin, so it is destroyed first and does not outlive the data it was
    // given.
    Slider fSlider;
};

TEST_F(SkinnedSlider, BuildsTheThumbToTheAreasHeight) {
    EXPECT_EQ(fSlider.slider.ThumbBitmap().size(), QSize(kThumb, kHeight - 4));
    fSlider.slider.SetProgress(true);
    fSlider.slider.SetPosition(50);
    // In progress mode the bitmap is as long as the fill: 50 of 100 over 92 columns is 46.
    EXPECT_EQ(fSlider.slider.ThumbBitmap().size(), QSize(46, kHeight - 4));
}

TEST_F(SkinnedSlider, TheThumbWrapsAtTheAreasRightEnd) {
    // Divided: beyond the right end, on from the left by as much.
    RunWith(fSlider.slider, 49);
    // Two ticks of 49 reach 98, past the area's right end of 96, and the thumb comes out at 98 -
    // 96 + 4 = 6.
    fSlider.Tick(2);
    EXPECT_EQ(fSlider.slider.ThumbPosition(), 98 - kAreaRight + kAreaLeft);
    // Whole: only once its centre has passed by half a thumb, and a thumb further left.
    fSlider.slider.SetDivideThumb(false);
    fSlider.slider.SetRun(true);
    fSlider.Tick(2);
    EXPECT_EQ(fSlider.slider.ThumbPosition(), 98);
    // The 98 stood because it is not beyond 96 plus half a thumb, which is 101. This tick reaches
    // 147 and gives 147 - 96 + 4 - 10 = 45.
    fSlider.Tick();
    EXPECT_EQ(fSlider.slider.ThumbPosition(), 147 - kAreaRight + kAreaLeft - kThumb);
}

TEST_F(SkinnedSlider, DrawsTheThumbAroundItsPositionAndSplitsItAtTheEnds) {
    const struct {
        bool divide;
        int32_t interval;
        int ticks;
        // A thumb at position p covers the columns p - 5 to p + 4. When divided, the part that
        // leaves the area at one end shows at the other; when whole, that part is cut off.
        std::string columns;
    } cases[] = {
        {true, 20, 2, Columns(35, 45)},
        // At 92 the thumb spans 87..96: nine columns fit, one goes to the left.
        {true, 46, 2, Columns(87, 96).replace(0, 1, "#")},
        {false, 46, 2, Columns(87, 96)},
        // At 6 it spans 1..10: three columns are left of the area.
        {true, 3, 2, Columns(kAreaLeft, 11).replace(kAreaRight - 3 - kAreaLeft, 3, "###")},
        {false, 3, 2, Columns(kAreaLeft, 11)},
    };
    for (const auto& c : cases) {
        fSlider.slider.SetDivideThumb(c.divide);
        RunWith(fSlider.slider, c.interval);
        fSlider.Tick(c.ticks);
        EXPECT_EQ(ThumbColumns(), c.columns) << c.divide << " " << c.interval;
    }
}

TEST_F(SkinnedSlider, ProgressFillsTheAreaFromMin) {
    fSlider.slider.SetProgress(true);
    fSlider.slider.SetPosition(75);
    EXPECT_EQ(ThumbColumns(), Columns(kAreaLeft, kAreaLeft + 69));
    // The fill follows a new Min at once: 25 of 50.
    fSlider.slider.SetMin(50);
    EXPECT_EQ(ThumbColumns(), Columns(kAreaLeft, kAreaLeft + 46));
}

TEST_F(SkinnedSlider, AnEmptyThumbRectLeavesTheBackground) {
    // Loads into the same skin object, so the slider has to take up the new record without another
    // SetSkinData. ThumbLT and ThumbRB share the x of 5, which leaves the thumb's inner rect a
    // width of 0.
    ASSERT_TRUE(fSkin.LoadFromFile(fFolder.WriteFile(
        "empty.ini",
        "[PICTURES]\ncount=1\n0=atlas.png\n[SKINCONTROLS]\ncount=1\n"
        "0=VUZBoundlessSlider:boundlessslider\n[VUZBoundlessSlider]\npictureindex=0\n"
        "skinrect=0,0,100,20\nlefttoppoint=0,0\nrightbottompoint=100,20\nThumbRect=100,0,110,20\n"
        "ThumbLT=5,5\nThumbRB=5,18\nProgressArea=4,2,96,18\n")));
    EXPECT_EQ(fSlider.slider.ThumbBitmap().size(), QSize(kThumb, kHeight - 4));
    RunWith(fSlider.slider, 20);
    // At position 40 a thumb would show in columns 35 to 44, so a row of dots is a real result and
    // not a thumb out of sight.
    fSlider.Tick(2);
    EXPECT_EQ(ThumbColumns(), std::string(kAreaRight - kAreaLeft, '.'));
}

}  // namespace
