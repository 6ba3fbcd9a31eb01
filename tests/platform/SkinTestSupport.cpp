// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "SkinTestSupport.h"

#include <array>

namespace TestSupport {
namespace {

// Makes the nine-block picture the skin tests cut up, and checks images that were stretched from
// it. Both functions number the blocks row by row and share one colour table, so an expected pixel
// follows from its position and the image's size alone.
constexpr int kCorner = 3;
// All are opaque, so the premultiplied format stores and returns them unchanged.
constexpr std::array<QRgb, 9> kBlockColors = {
    0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xffff00ff,
    0xff00ffff, 0xff800000, 0xff008000, 0xff000080,
};

// The block (0, 1 or 2) a pixel at position of an axis of length falls in.
int BlockAt(int position, int length) {
    // The far edge is asked first so that its corner wins in a short image: at length 4, position
    // 1 is in block 2, not 0.
    if (position >= length - kCorner) return 2;
    return position < kCorner ? 0 : 1;
}

}  // namespace

QImage NineBlocks() {
    QImage image(3 * kCorner, 3 * kCorner, QImage::Format_ARGB32_Premultiplied);
    // The whole-number division has to come before the times 3: pixel (7, 4) gives 4 / 3 * 3 + 7 /
    // 3 = 5.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, kBlockColors[static_cast<size_t>(y / kCorner * 3 + x / kCorner)]);
    return image;
}

::testing::AssertionResult IsNineSliced(const QImage& image) {
    if (image.isNull()) return ::testing::AssertionFailure() << "the image is null";
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int block = BlockAt(y, image.height()) * 3 + BlockAt(x, image.width());
            const QRgb expected = kBlockColors[static_cast<size_t>(block)];
            if (image.pixel(x, y) != expected)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << image.pixel(x, y) << ", not "
                       << expected << " of block " << std::dec << block;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace TestSupport
