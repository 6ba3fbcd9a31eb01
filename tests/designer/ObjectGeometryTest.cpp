// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImageReader>
#include <QString>
#include <QStringList>

#include "designer/ImageFilter.h"
#include "designer/ObjectGeometry.h"

namespace {

// Checks the arithmetic for placing, aligning and resizing objects, and that the image file filter
// matches the formats Qt can read. The geometry tests run tables of inputs and expected results,
// with SCOPED_TRACE naming the failing row. The filter test takes the filter string apart and
// compares its entries with each other and with QImageReader.
TEST(ImageHalfSize, TheLongerSideGetsHalfItsLengthUpTo150) {
    // For 100 x 400, half the longer side would be 200 and is cut to 150; the other side follows
    // the aspect, 150 * 100 / 400 = 37.5. At 120 x 80 the limit isn't reached and both sides are
    // simply halved.
    const struct {
        double width, height;
        double halfWidth, halfHeight;
    } rows[] = {
        {1000, 500, 150, 75}, {100, 400, 37.5, 150}, {120, 80, 60, 40},    {80, 120, 40, 60},
        {300, 300, 150, 150}, {200, 200, 100, 100},  {400, 10, 150, 3.75}, {301, 1, 150, 150.0 / 301},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
        const ObjectHalfSize half = ImageHalfSize(row.width, row.height);
        EXPECT_DOUBLE_EQ(half.width, row.halfWidth);
        EXPECT_DOUBLE_EQ(half.height, row.halfHeight);
    }
}

TEST(AlignOffset, EachKindLinesUpOneEdgeOrMiddle) {
    const ObjectBox reference{10, 20, 60, 120};
    const ObjectBox other{0, 0, 100, 30};
    // The offset moves the other box onto the reference. Right: 60 - 100 = -40. Bottom: 120 - 30 =
    // 90. VCenter lines up the middles in y, 70 - 15 = 55, and HCenter those in x, 35 - 50 = -15.
    // Unknown kinds move nothing.
    const struct {
        int32_t kind;
        double dx, dy;
    } rows[] = {
        {kAlignLeft, 10, 0},
        {kAlignTop, 0, 20},
        {kAlignRight, -40, 0},
        {kAlignBottom, 0, 90},
        {kAlignVCenter, 0, 55},
        {kAlignHCenter, -15, 0},
        {0, 0, 0},
        {7, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        const ObjectOffset offset = AlignOffset(row.kind, reference, other);
        EXPECT_DOUBLE_EQ(offset.dx, row.dx);
        EXPECT_DOUBLE_EQ(offset.dy, row.dy);
    }
}

TEST(ResizeStep, AKeptAspectLetsTheFirstStepDecideCutTowardsZero) {
    // At 200 x 100 a width step of -3 gives -1.5 in height, cut to -1; when both steps are given,
    // the width decides. A side of 0 has no aspect, so the steps pass unchanged. The last row
    // gives 1e12, which no 32-bit integer holds.
    const struct {
        double width, height;
        bool keep;
        int32_t dw, dh;
        double stepW, stepH;
    } rows[] = {
        {200, 100, true, 1, 0, 1, 0},    {200, 100, true, 0, 1, 2, 1}, {200, 100, true, 1, 1, 1, 0},
        {200, 100, true, -3, 0, -3, -1}, {200, 100, true, 0, 0, 0, 0}, {200, 100, false, 1, 1, 1, 1},
        {0, 100, true, 1, 0, 1, 0},      {200, 0, true, 0, 1, 0, 1},   {1e-6, 1e6, true, 1, 0, 1, 1e12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " " + std::to_string(row.dw) + " " + std::to_string(row.dh));
        const ObjectOffset step = ResizeStep(row.width, row.height, row.keep, row.dw, row.dh);
        EXPECT_DOUBLE_EQ(step.dx, row.stepW);
        EXPECT_DOUBLE_EQ(step.dy, row.stepH);
    }
}

QStringList Patterns(const QString& list) {
    QStringList patterns = list.split(';');
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    return patterns;
}

// The first entry offers every format, the others one each, and each has a
// reader: a picture the dialog offers can be loaded.
TEST(ImageFilter, OffersOnlyFormatsThatHaveAReader) {
    const QStringList parts = QString::fromUtf8(kImageFilter.data(), kImageFilter.size()).split('|');
    ASSERT_EQ(parts.size() % 2, 0);
    ASSERT_GE(parts.size(), 4);
    EXPECT_EQ(parts[0], "All Supported Images");
    std::set<QString> single;
    // Labels and patterns alternate, so index 1 is the combined entry and the single formats start
    // at 3.
    for (int i = 3; i < parts.size(); i += 2)
        for (const QString& pattern : Patterns(parts[i])) single.insert(pattern);
    const QStringList all = Patterns(parts[1]);
    // Compared as sets, so order and repeated patterns don't matter.
    EXPECT_EQ(std::set<QString>(all.begin(), all.end()), single);
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const QString& pattern : all) {
        // Must hold before mid(2) cuts "*.png" down to "png".
        ASSERT_TRUE(pattern.startsWith("*."));
        EXPECT_TRUE(readable.contains(pattern.mid(2).toLatin1())) << pattern.toStdString();
    }
}

}  // namespace
