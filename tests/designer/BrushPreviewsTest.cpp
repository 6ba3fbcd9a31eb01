// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/BrushPreviews.h"

#include <set>

#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>

#include "evo/EvoPainter.h"
#include "evo/EvoTransform.h"

namespace {

// Checks the icons returned by BrushPreviews::Draw by turning them back into pixels: Picture
// renders an icon as an ARGB32 image, which HasDrawing tests for blankness and Bytes makes
// comparable with others. The fixture puts a painter into Evo::GlobalPainter for the tests that
// expect real drawings and takes it out again afterwards. The last test stays outside the fixture,
// installs no painter and expects pictures of the right size that are transparent.
QImage Picture(const QIcon& icon, QSize size) {
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether some pixel differs from the top left one.
bool HasDrawing(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    return false;
}

// The array gets its own copy of the pixels, so it outlives the image. ARGB32 rows have no padding
// bytes, so equal bytes mean equal pixels.
QByteArray Bytes(const QImage& image) {
    return {reinterpret_cast<const char*>(image.constBits()), static_cast<qsizetype>(image.sizeInBytes())};
}

class BrushPreviewsTest : public ::testing::Test {
protected:
    // fPainter is declared further down but is already made here, since members are initialised
    // before the constructor body runs.
    BrushPreviewsTest() { Evo::GlobalPainter = fPainter.Get(); }
    ~BrushPreviewsTest() override { Evo::GlobalPainter = nullptr; }

    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
};

struct Kind {
    const char* name;
    Evo::TEvoBrushType type;
    int count;
    QSize size;
};

const Kind kKinds[] = {
    {"big hatches", Evo::btHatch, BrushPreviews::kHatchCount, BrushPreviews::kHatchBigSize},
    {"small hatches", Evo::btHatch, BrushPreviews::kHatchCount, BrushPreviews::kHatchSmallSize},
    {"gradients", Evo::btGradient, BrushPreviews::kGradientCount, BrushPreviews::kGradientSize},
};

TEST_F(BrushPreviewsTest, OnePictureOfTheSizePerPatternNoneBlankNoTwoAlike) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QList<QIcon> pictures = BrushPreviews::Draw(kind.type, kind.count, kind.size);
        // Fatal on a mismatch, because the loop below indexes the list up to kind.count.
        ASSERT_EQ(pictures.size(), kind.count);
        std::set<QByteArray> seen;
        for (int index = 0; index < kind.count; ++index) {
            SCOPED_TRACE(index);
            // One available size equal to the requested one means that Picture gets the drawn
            // pixmap itself, not one scaled from another size.
            ASSERT_EQ(pictures[index].availableSizes(), QList<QSize>{kind.size});
            const QImage image = Picture(pictures[index], kind.size);
            EXPECT_TRUE(HasDrawing(image));
            EXPECT_EQ(qAlpha(image.pixel(kind.size.width() / 2, kind.size.height() / 2)), 255);
            // insert() reports false for bytes already in the set. The set starts empty for each
            // kind, so big and small hatches are not compared with each other.
            EXPECT_TRUE(seen.insert(Bytes(image)).second) << "like an earlier one";
        }
    }
}

// A page view's zoom left on the painter neither shows in the pictures nor is lost.
TEST_F(BrushPreviewsTest, DrawnUnzoomedAndThePainterKeepsItsZoom) {
    const QSize size = BrushPreviews::kGradientSize;
    // Drawn before the painter gets a transform, as the reference for the zoomed case below.
    const QImage plain = Picture(BrushPreviews::Draw(Evo::btGradient, 1, size)[0], size);
    const auto zoom = Evo::MakeRef<Evo::TEvoTransform>(5.0f, 5.0f, 3.0f);
    fPainter->SetTransform(zoom.Get());
    fPainter->SetUseTransform(true);
    const QImage drawn = Picture(BrushPreviews::Draw(Evo::btGradient, 1, size)[0], size);
    EXPECT_EQ(Bytes(drawn), Bytes(plain));
    EXPECT_TRUE(fPainter->GetUseTransform());
    EXPECT_EQ(fPainter->GetTransform()->fScale, 3.0f);
}

TEST(BrushPreviewsWithoutPainter, TransparentPicturesOfTheSize) {
    const QList<QIcon> pictures = BrushPreviews::Draw(Evo::btHatch, 3, BrushPreviews::kHatchSmallSize);
    ASSERT_EQ(pictures.size(), 3);
    const QImage image = Picture(pictures[2], BrushPreviews::kHatchSmallSize);
    EXPECT_EQ(image.size(), BrushPreviews::kHatchSmallSize);
    EXPECT_EQ(qAlpha(image.pixel(7, 7)), 0);
}

}  // namespace
