// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinImage.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <limits>

#include "SkinTestSupport.h"

namespace {

using Platform::POINT;
using Platform::RECT;

// Checks the function that builds a control's image by cutting a rect of a picture at two inner
// points and stretching the parts to a target size. Sliced passes on what matters and fills the
// other arguments with extremes. The results are then held against the nine-block pattern, a
// pixel-by-pixel formula, or a second call with values already in range. The remaining cases cover
// sources and targets that have no area.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr RECT kNineBlocksRect{0, 0, 9, 9};
// The points count from the source rect's own corner, not from the picture's: the same two serve
// for a source that starts at (2, 3).
constexpr POINT kLT{3, 3};
constexpr POINT kRB{6, 6};

// The slices use only LT and RB; the other points and the client rect get
// values that would fault if they were read as places in the picture.
QImage Sliced(const QImage& picture, RECT source, POINT lt, POINT rb, QSize target) {
    return Skin::CreateSkinImage(picture, source, lt, {kMax, kMin}, {kMin, kMax}, rb,
                                 {kMin, kMin, kMax, kMax}, target);
}

QImage Transparent(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

TEST(SkinImage, CopiesTheCornersAndStretchesTheEdgesAndTheMiddle) {
    // Where the corners do not fit, the right and bottom ones win. At 4 x 4 the right block takes
    // columns 1 to 3 and leaves column 0 to the left one; at a width of 2 both columns belong to
    // the right.
    const struct {
        const char* what;
        QSize target;
    } cases[] = {
        {"larger on both axes", {15, 12}},
        {"the picture's own size", {9, 9}},
        {"no room for the middle", {6, 6}},
        {"smaller than the corners: the right and bottom ones stay at the edges", {4, 4}},
        {"narrower than one corner", {2, 5}},
        {"wide and flat", {30, 3}},
    };
    for (const auto& c : cases) {
        const QImage image = Sliced(TestSupport::NineBlocks(), kNineBlocksRect, kLT, kRB, c.target);
        EXPECT_EQ(image.size(), c.target) << c.what;
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied) << c.what;
        EXPECT_TRUE(TestSupport::IsNineSliced(image)) << c.what;
    }
}

// The source pixel that a target pixel of an axis shows, for a 9-pixel
// source cut at 3 and 6 and a target whose middle is a whole multiple of 3.
int SourceAt(int target, int length) {
    // At length 15 the middle has 9 pixels and each source pixel fills three: targets 3 to 5 show
    // 3, 6 to 8 show 4, and target 12 is 12 - 6 = 6. At length 12 each fills two.
    if (target < 3) return target;
    if (target >= length - 3) return target - (length - 9);
    return 3 + (target - 3) * 3 / (length - 6);
}

TEST(SkinImage, CutsItsSourceRectOutOfALargerPicture) {
    // The largest values, 19 * 12 = 228 and 15 * 15 = 225, fit a colour byte, so no two pixels are
    // alike and any wrong offset shows.
    QImage picture(20, 16, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 12, y * 15, 200));

    // Right and bottom are exclusive: 2 to 11 and 3 to 12 make a 9 x 9 source.
    const QImage image = Sliced(picture, {2, 3, 11, 12}, kLT, kRB, {15, 12});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), picture.pixel(2 + SourceAt(x, 15), 3 + SourceAt(y, 12)))
                << x << ", " << y;
}

TEST(SkinImage, ClampsTheSourceIntoThePictureAndThePointsIntoTheSource) {
    // The source is cut to the picture first, then the points to the source, and a right-bottom
    // point short of the left-top one moves up to it. In the last case the left-top x goes to 9
    // and the right-bottom x to 0, which is then raised to 9. There kMax - kMin does not fit 32
    // bits, so a width must not be taken in them before the clamping.
    const struct {
        const char* what;
        RECT source;
        POINT lt;
        POINT rb;
        RECT clampedSource;
        POINT clampedLt;
        POINT clampedRb;
    } cases[] = {
        {"a source beyond every edge", {-5, -5, 100, 100}, kLT, kRB, kNineBlocksRect, kLT, kRB},
        {"points beyond the source", kNineBlocksRect, {-4, -4}, {20, 20}, kNineBlocksRect, {0, 0}, {9, 9}},
        {"a source over the far edges", {6, 6, 30, 30}, {1, 1}, {2, 2}, {6, 6, 9, 9}, {1, 1}, {2, 2}},
        {"a right-bottom point before the left-top one", kNineBlocksRect, kRB, kLT, kNineBlocksRect, kRB,
         kRB},
        {"the extremes of the numbers",
         {kMin, kMin, kMax, kMax},
         {kMax, kMin},
         {kMin, kMax},
         kNineBlocksRect,
         {9, 0},
         {9, 9}},
    };
    const QImage picture = TestSupport::NineBlocks();
    for (const auto& c : cases) {
        // Both sides come from the same function, so this shows only that the two calls agree; the
        // tests above check the pixels.
        EXPECT_EQ(Sliced(picture, c.source, c.lt, c.rb, {15, 12}),
                  Sliced(picture, c.clampedSource, c.clampedLt, c.clampedRb, {15, 12}))
            << c.what;
    }
}

TEST(SkinImage, AnEmptySourceGivesATransparentImageAndAnEmptyTargetNone) {
    // A source without area still gives an image of the full target size, so a caller can paint it
    // like any other.
    const struct {
        const char* what;
        QImage picture;
        RECT source;
    } sources[] = {
        {"no width", TestSupport::NineBlocks(), {3, 3, 3, 9}},
        {"right and bottom before left and top", TestSupport::NineBlocks(), {5, 5, 2, 2}},
        {"outside the picture", TestSupport::NineBlocks(), {20, 20, 30, 30}},
        {"a null picture", QImage(), kNineBlocksRect},
    };
    for (const auto& c : sources)
        EXPECT_EQ(Sliced(c.picture, c.source, kLT, kRB, {15, 12}), Transparent({15, 12})) << c.what;

    // One axis without length is enough to give a null image.
    for (const QSize target : {QSize(0, 12), QSize(15, 0), QSize(-1, -1)})
        EXPECT_TRUE(Sliced(TestSupport::NineBlocks(), kNineBlocksRect, kLT, kRB, target).isNull())
            << target.width() << " x " << target.height();
}

}  // namespace
