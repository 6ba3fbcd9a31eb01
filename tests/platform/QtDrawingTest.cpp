// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "platform/av/Result.h"
#include "platform/av/qt/Hatches.h"
#include "platform/av/qt/QtImageFile.h"
#include "platform/av/qt/QtImagePaint.h"
#include "platform/av/qt/QtImageTextStatic.h"
#include "support/Frames.h"
#include "support/TempFolder.h"

namespace {

using AV::QtGui::QtImagePaint;
using AV::QtGui::QtImageTextStatic;
using Platform::RGB;

constexpr Platform::TColor kRed = RGB(255, 0, 0);
constexpr Platform::TColor kGreen = RGB(0, 255, 0);
constexpr Platform::TColor kBlue = RGB(0, 0, 255);
constexpr Platform::TColor kBlack = RGB(0, 0, 0);
constexpr Platform::TColor kWhite = RGB(255, 255, 255);

// A transparent picture array probed in page coordinates (y down from the top line).
class Canvas {
public:
    // The canvas owns its array through a unique_ptr, so it can be moved out of the helpers below
    // but not copied.
    Canvas(int32_t width, int32_t height)
        : fWidth(width), fHeight(height), fArray(Platform::CreateImageSafeArray(width, height)) {}

    Platform::SafeArray* Array() { return fArray.get(); }
    // Rows are stored bottom line first, so page line y is stored row fHeight - 1 - y. In a 4 × 3
    // picture, (0, 0) is at byte 4 * (0 + 4 * 2) = 32, the start of the last row. Nothing checks
    // the range: x and y must lie within the picture.
    const uint8_t* Pixel(int32_t x, int32_t y) const {
        return fArray->Data() + 4 * (x + static_cast<size_t>(fWidth) * static_cast<size_t>(fHeight - 1 - y));
    }
    // Stored bytes run blue, green, red, alpha, while QColor takes red first, hence the indexes 2,
    // 1, 0, 3.
    QColor At(int32_t x, int32_t y) const {
        const uint8_t* pixel = Pixel(x, y);
        return QColor(pixel[2], pixel[1], pixel[0], pixel[3]);
    }
    std::vector<uint8_t> Bytes() const { return {fArray->Data(), fArray->Data() + fArray->Size()}; }

    // Pixels with any ink: their count, bounds and mean place.
    struct Ink {
        int count = 0;
        // Start values that the first matching pixel replaces. If none matches they stay, so
        // checks such as left <= 53 or right >= 146 fail on a blank picture instead of passing by
        // chance.
        int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
        double meanX = 0, meanY = 0;
    };
    // Scans the columns from fromX up to but not including toX, cut off at the picture's width.
    // Ranges 0 to 100 and 100 onward thus split a picture with no column counted twice. The means
    // hold plain sums until the scan ends.
    Ink InkWhere(const std::function<bool(QColor)>& is, int32_t fromX = 0, int32_t toX = INT32_MAX) const {
        Ink ink;
        for (int32_t y = 0; y < fHeight; ++y) {
            for (int32_t x = fromX; x < std::min(toX, fWidth); ++x) {
                if (!is(At(x, y))) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ink.meanX += x;
                ink.meanY += y;
            }
        }
        // With no matching pixel the means stay 0, and the division by zero is avoided.
        if (ink.count > 0) {
            ink.meanX /= ink.count;
            ink.meanY /= ink.count;
        }
        return ink;
    }
    // Counts even the faintest pixel, so the bounds include the soft rim that smoothing leaves
    // around a shape.
    Ink AnyInk(int32_t fromX = 0, int32_t toX = INT32_MAX) const {
        return InkWhere([](QColor c) { return c.alpha() > 0; }, fromX, toX);
    }

private:
    int32_t fWidth;
    int32_t fHeight;
    std::unique_ptr<Platform::SafeArray> fArray;
};

::testing::AssertionResult Near(QColor actual, QColor expected, int tolerance = 3) {
    // Alpha is compared like the colours, so a transparent pixel is not taken for an opaque black
    // one. Each channel must be within the tolerance by itself.
    const int differences[] = {actual.red() - expected.red(), actual.green() - expected.green(),
                               actual.blue() - expected.blue(), actual.alpha() - expected.alpha()};
    for (int difference : differences)
        if (std::abs(difference) > tolerance)
            return ::testing::AssertionFailure()
                   << "rgba(" << actual.red() << "," << actual.green() << "," << actual.blue() << ","
                   << actual.alpha() << ") is not near rgba(" << expected.red() << "," << expected.green()
                   << "," << expected.blue() << "," << expected.alpha() << ")";
    return ::testing::AssertionSuccess();
}

const QColor kNone(0, 0, 0, 0);

// Takes the brush base class, so the same helper serves both the paint component and the text
// component.
void SolidBrush(AV::ImageBrush& component, Platform::TColor color, uint8_t alpha = 255) {
    component.SetBrushType(AV::kBrushSolid);
    component.SetBrushColor1(color);
    component.SetBrushAlpha1(alpha);
}

// A width × height picture drawn by a Qt paint component between Start and Stop.
Canvas Painted(int32_t width, int32_t height, const std::function<void(QtImagePaint&)>& draw) {
    Canvas canvas(width, height);
    // A new component for each picture, so no brush, pen or mode carries over from one drawing to
    // the next.
    QtImagePaint paint;
    paint.Start(canvas.Array());
    draw(paint);
    paint.Stop();
    return canvas;
}

// A 2 × 2 picture: top line red, green; bottom line blue, white.
std::unique_ptr<Platform::SafeArray> FourColours() {
    auto image = Platform::CreateImageSafeArray(2, 2);
    // Blue, green, red, alpha for each pixel, bottom line first: the first eight bytes are the
    // blue and white line, the last eight the red and green one.
    const uint8_t stored[] = {255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255};
    std::memcpy(image->Data(), stored, sizeof stored);
    return image;
}

TEST(QtImagePaint, PageTopIsTheLastStoredRow) {
    Canvas canvas = Painted(4, 3, [](QtImagePaint& paint) {
        SolidBrush(paint, kRed);
        paint.DrawRectangle(0, 0, 4, 1, true);
    });
    // A row is 4 pixels of 4 bytes, so stored row 2, the last of three, starts 2 * 16 bytes in.
    const uint8_t* lastRow = canvas.Array()->Data() + 2 * 16;
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(std::vector<uint8_t>(lastRow + 4 * x, lastRow + 4 * x + 4),
                  (std::vector<uint8_t>{0, 0, 255, 255}));
        EXPECT_EQ(canvas.Array()->Data()[4 * x + 3], 0) << "stored row 0 is the bottom line";
    }
}

TEST(QtImagePaint, FillsInsideAndOutlinesOnTheEdge) {
    const Canvas canvas = Painted(40, 40, [](QtImagePaint& paint) {
        SolidBrush(paint, kRed);
        paint.SetPenColor(kBlue);
        paint.SetPenSize(2);
        // The corners are given in reverse, bottom right first, and must fill the same square as
        // (10, 10)-(30, 30).
        paint.DrawRectangle(30, 30, 10, 10, true);
        // With the last argument false the rectangle is drawn with the pen and leaves the red
        // inside as it is.
        paint.DrawRectangle(10, 10, 30, 30, false);
        paint.DrawLine(0, 35, 40, 35);
    });
    EXPECT_TRUE(Near(canvas.At(20, 20), Qt::red));
    EXPECT_TRUE(Near(canvas.At(5, 5), kNone));
    // A pen 2 wide is centred on the edge: the edge at 10 colours pixels 9 and 10, the one at 30
    // pixels 29 and 30, and the line at 35 rows 34 and 35.
    for (const QPoint edge : {QPoint(9, 20), QPoint(10, 20), QPoint(20, 29), QPoint(30, 20), QPoint(20, 35)})
        EXPECT_TRUE(Near(canvas.At(edge.x(), edge.y()), Qt::blue)) << edge.x() << "," << edge.y();
    EXPECT_TRUE(Near(canvas.At(12, 20), Qt::red)) << "the outline is as wide as the pen";
}

// Angles start at the positive x axis and grow toward positive y, which is clockwise on a page
// whose y runs down. Each probe is a point whose angle and distance from the centre (50, 50)
// decide whether it is filled.
TEST(QtImagePaint, SectorsAndPiesRunFromXTowardY) {
    struct Probe {
        int x, y;
        bool hit;
    };
    struct Case {
        const char* name;
        // The angles are in degrees. The ratio is the inner radius as a share of the outer one; a
        // negative ratio marks a case for DrawPie, which has no hole.
        double start, sweep, ratio;
        std::vector<Probe> probes;
    };
    // 45 + 270 ends at 315 and leaves a gap around the x axis, so (90, 50) is empty while (50,
    // 10), at 270 degrees, is filled. 300 + 120 passes 360 and ends at 60: (85, 30), at about 330
    // degrees, and (85, 70), at about 30, are filled, but (50, 90), at 90, is not. At ratio 0.5
    // the hole has a radius of 25, which leaves the centre of the whole ring empty.
    const Case cases[] = {
        {"ring 45 + 270",
         45,
         270,
         0.5,
         {{10, 50, true}, {90, 50, false}, {75, 85, true}, {55, 50, false}, {50, 10, true}, {50, 95, true}}},
        {"pie 45 + 270", 45, 270, -1, {{45, 50, true}, {90, 50, false}, {50, 10, true}}},
        {"quarter toward +y", 0, 90, -1, {{75, 75, true}, {75, 25, false}, {25, 75, false}}},
        {"ring over 0", 300, 120, 0.5, {{85, 30, true}, {85, 70, true}, {50, 90, false}}},
        {"whole ring", 0, 360, 0.5, {{90, 50, true}, {50, 50, false}, {10, 50, true}}},
    };
    for (const Case& c : cases) {
        const Canvas canvas = Painted(100, 100, [&](QtImagePaint& paint) {
            SolidBrush(paint, kBlack);
            if (c.ratio < 0)
                paint.DrawPie(0, 0, 100, 100, c.start, c.sweep, true);
            else
                paint.DrawSector(0, 0, 100, 100, c.start, c.sweep, c.ratio, true);
        });
        for (const Probe& probe : c.probes)
            EXPECT_EQ(canvas.At(probe.x, probe.y).alpha() > 128, probe.hit)
                << c.name << " at " << probe.x << "," << probe.y;
    }
}

TEST(QtImagePaint, DrawsImagesUprightWithTheirAlpha) {
    const auto image = FourColours();
    struct Case {
        int32_t mode;
        uint8_t alpha;
        int expectedAlpha;
    };
    // Mode 0 ignores the brush alpha, so 128 still gives an opaque picture. The other mode
    // multiplies the two: 255 * 128 / 255 = 128.
    for (const Case c : {Case{0, 128, 255}, Case{AV::kAlphaModeImageTimesBrush, 255, 255},
                         Case{AV::kAlphaModeImageTimesBrush, 128, 128}}) {
        const Canvas canvas = Painted(20, 20, [&](QtImagePaint& paint) {
            paint.SetSettingsAlphMode(c.mode);
            paint.SetBrushAlpha1(c.alpha);
            paint.DrawImageScale(0, 0, 20, 20, image.get());
        });
        const auto with = [&](QColor color) {
            color.setAlpha(c.expectedAlpha);
            return color;
        };
        // Each source pixel is spread over a 10 × 10 quarter. The probes at 4 and 15 keep away
        // from the middle, where scaling may mix neighbouring colours.
        EXPECT_TRUE(Near(canvas.At(4, 4), with(Qt::red))) << c.mode << " " << int(c.alpha);
        EXPECT_TRUE(Near(canvas.At(15, 4), with(Qt::green)));
        EXPECT_TRUE(Near(canvas.At(4, 15), with(Qt::blue)));
        EXPECT_TRUE(Near(canvas.At(15, 15), with(Qt::white)));
    }
}

TEST(QtImagePaint, PlacesImagesByScaleType) {
    // A red picture twice as wide as high into the square (10, 10)-(50, 50).
    auto image = Platform::CreateImageSafeArray(20, 10);
    // Sets red and alpha only. Blue and green stay at the zero of a new array, which makes the
    // whole picture opaque red.
    for (size_t i = 0; i < image->Size(); i += 4) image->Data()[i + 2] = image->Data()[i + 3] = 255;
    struct Case {
        const char* name;
        int32_t type;
        int32_t backColor;
        QColor above, beside, outside;
    };
    const Case cases[] = {
        {"stretch", AV::kScaleStretch, -1, Qt::red, Qt::red, kNone},
        {"fit", AV::kScaleFit, -1, kNone, Qt::red, kNone},
        {"fit on green", AV::kScaleFit, kGreen, Qt::green, Qt::red, kNone},
        {"cover", AV::kScaleCover, -1, Qt::red, Qt::red, kNone},
    };
    for (const Case& c : cases) {
        const Canvas canvas = Painted(60, 60, [&](QtImagePaint& paint) {
            paint.SetDrawImageScaleType(c.type);
            paint.SetDrawImageScaleBackColor(c.backColor);
            paint.DrawImageScale(10, 10, 50, 50, image.get());
        });
        EXPECT_TRUE(Near(canvas.At(30, 30), Qt::red)) << c.name;
        EXPECT_TRUE(Near(canvas.At(30, 14), c.above)) << c.name;
        EXPECT_TRUE(Near(canvas.At(12, 30), c.beside)) << c.name;
        EXPECT_TRUE(Near(canvas.At(5, 30), c.outside)) << c.name << ": nothing beyond the rectangle";
    }
}

// The 16 × 16 square filled with a brush code, colour 1 black, colour 2 white.
Canvas Filled(int32_t code, const std::function<void(AV::ImageBrush&)>& more = {}) {
    return Painted(16, 16, [&](QtImagePaint& paint) {
        paint.SetBrushType(code);
        paint.SetBrushColor1(kBlack);
        paint.SetBrushColor2(kWhite);
        // Runs after the type and colours are set, so a caller can add to them or replace them.
        // The default is an empty function, and calling that would throw, hence the test.
        if (more) more(paint);
        paint.DrawRectangle(0, 0, 16, 16, true);
    });
}

TEST(QtImagePaint, HatchesAreDistinctPatternsFromThePageOrigin) {
    std::set<std::vector<uint8_t>> seen;
    for (int32_t hatch = 0; hatch < AV::kHatchCount; ++hatch)
        EXPECT_TRUE(seen.insert(Filled(AV::kBrushHatch + hatch).Bytes()).second) << hatch;

    // The comparison is exact: a smoothed grey pixel counts as neither ink nor background.
    const auto ink = [](const Canvas& canvas, int x, int y) { return canvas.At(x, y) == QColor(Qt::black); };
    const Canvas horizontal = Filled(AV::kBrushHatch + 0);
    const Canvas vertical = Filled(AV::kBrushHatch + 1);
    const Canvas forward = Filled(AV::kBrushHatch + 2);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(ink(horizontal, i, 0) && ink(horizontal, i, 8) && !ink(horizontal, i, 1)) << i;
        EXPECT_TRUE(ink(vertical, 0, i) && ink(vertical, 8, i) && !ink(vertical, 1, i)) << i;
        // This hatch falls from top left to bottom right. The remainder keeps the neighbour inside
        // the picture: for i = 15 it is column 0.
        EXPECT_TRUE(ink(forward, i, i) && !ink(forward, (i + 1) % 16, i)) << i;
    }
    // Codes run from kBrushHatch to kBrushHatch + kHatchCount - 1, so this is the first one past
    // the end.
    EXPECT_EQ(Filled(AV::kBrushHatch + AV::kHatchCount).At(3, 3), kNone) << "an unknown code fills nothing";
}

TEST(QtImagePaint, TheLastHatchIsACheckerBoardOfFourPixelSquares) {
    const Canvas checker = Filled(AV::kBrushHatch + AV::kHatchCount - 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(checker.At(x, y), QColor((x / 4 + y / 4) % 2 == 0 ? Qt::black : Qt::white))
                << x << "," << y;
}

TEST(QtImagePaint, GradientsRunOverTheBounds) {
    struct Case {
        int gradient;
        QPoint first, second;
    };
    // In order: left to right, top to bottom, top left to bottom right, bottom left to top right,
    // and from the centre out to the corners.
    const Case cases[] = {
        {0, {1, 8}, {14, 8}},  {1, {8, 1}, {8, 14}}, {2, {1, 1}, {14, 14}},
        {3, {1, 14}, {14, 1}}, {4, {8, 8}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Canvas canvas = Filled(AV::kBrushGradient + c.gradient);
        // From black to white over 16 pixels, the middle of pixel 1 is at 1.5 / 16 of the way, a
        // level of about 24, and that of pixel 14 at about 231. The limits 40 and 215 leave some
        // room on both sides.
        EXPECT_LT(canvas.At(c.first.x(), c.first.y()).red(), 40) << c.gradient << ": colour 1 at the start";
        EXPECT_GT(canvas.At(c.second.x(), c.second.y()).red(), 215) << c.gradient << ": colour 2 at the end";
    }
}

TEST(QtImagePaint, TexturesTileFromTheOrigin) {
    const auto texture = FourColours();
    const Canvas opaque =
        Filled(AV::kBrushTexture, [&](AV::ImageBrush& b) { b.SetBrushTexture("t", texture.get()); });
    // The tile is 2 × 2, so a pixel takes the colour at (x % 2, y % 2): (2, 0) is red again, and
    // (3, 3) falls on the white corner.
    EXPECT_TRUE(Near(opaque.At(0, 0), Qt::red));
    EXPECT_TRUE(Near(opaque.At(2, 0), Qt::red));
    EXPECT_TRUE(Near(opaque.At(3, 3), Qt::white));
    EXPECT_TRUE(Near(opaque.At(0, 1), Qt::blue));

    const Canvas faded = Filled(AV::kBrushTexture, [&](AV::ImageBrush& b) {
        b.SetBrushTexture("t", texture.get());
        b.SetBrushTextureAlpha(128);
    });
    // The texture's alpha lowers only the alpha of the result; the colour itself stays full red.
    EXPECT_TRUE(Near(faded.At(0, 0), QColor(255, 0, 0, 128), 4));

    const Canvas missing =
        Filled(AV::kBrushTexture, [&](AV::ImageBrush& b) { b.SetBrushTexturePath("/no/such/texture.png"); });
    // A texture that cannot be loaded fills nothing. It does not fall back to the brush colours,
    // black and white here.
    EXPECT_EQ(missing.At(5, 5), kNone);
}

TEST(QtImagePaint, PaintsOnBitmapFramesOnly) {
    const auto frame = TestSupport::MakeFrame(3, 2, AV::ColorSpaceBitmap);
    QtImagePaint paint;
    EXPECT_EQ(paint.StartMedia(frame), nullptr);
    SolidBrush(paint, kRed);
    paint.DrawRectangle(0, 0, 3, 2, true);
    paint.Stop();
    // Steps over the whole buffer, not just some probes: each group of four bytes has to be opaque
    // red.
    for (int32_t i = 0; i < frame->BufferSize(); i += 4)
        EXPECT_EQ(std::vector<uint8_t>(frame->Buffer() + i, frame->Buffer() + i + 4),
                  (std::vector<uint8_t>{0, 0, 255, 255}));

    const auto i420 = TestSupport::MakeFrame(4, 4, AV::ColorSpaceI420);
    // The result is null here as well, so it does not tell whether the frame can be painted on.
    // Only the untouched buffer shows that the rectangle was dropped.
    EXPECT_EQ(paint.StartMedia(i420), nullptr);
    paint.DrawRectangle(0, 0, 4, 4, true);
    paint.Stop();
    EXPECT_EQ(std::count(i420->Buffer(), i420->Buffer() + i420->BufferSize(), 0), i420->BufferSize());
}

// Text "HHHH" in black in (50, 40)-(150, 80) of a 200 × 120 picture.
Canvas Text(const std::string& text, const std::function<void(QtImageTextStatic&)>& setUp) {
    Canvas canvas(200, 120);
    QtImageTextStatic component;
    component.SetFontName("Arial");
    component.SetFontSize(20);
    SolidBrush(component, kBlack);
    // Called after the defaults, so a test can override them, as the upright test does with a font
    // size of 60. An empty function means the defaults alone.
    if (setUp) setUp(component);
    // Unlike the paint component, the text component takes the picture array straight in Draw and
    // needs no Start or Stop.
    component.Draw(canvas.Array(), text, 50, 40, 150, 80);
    return canvas;
}

TEST(QtImageTextStatic, InkStaysInItsRectangleAndTurnsClockwise) {
    const Canvas upright = Text("HHHH", {});
    const Canvas::Ink ink = upright.AnyInk();
    // Without ink the bounds would mean nothing, so the test stops here if hardly anything was
    // drawn.
    ASSERT_GT(ink.count, 50);
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 150);
    EXPECT_GE(ink.top, 40);
    EXPECT_LE(ink.bottom, 80);
    // The middle of 50 to 150 is 100 and that of 40 to 80 is 60: text is centred both ways unless
    // an alignment is set.
    EXPECT_NEAR(ink.meanX, 100, 3) << "centred";
    EXPECT_NEAR(ink.meanY, 60, 3);

    const Canvas turned = Text("HHHH", [](QtImageTextStatic& t) { t.SetFormatRotate(30); });
    // The picture is split at column 100, the middle of the rectangle. With y running down, a
    // clockwise turn gives the right half the greater mean y.
    const Canvas::Ink left = turned.AnyInk(0, 100);
    const Canvas::Ink right = turned.AnyInk(100);
    EXPECT_GT(right.meanY, left.meanY + 5) << "the right end goes down";
}

TEST(QtImageTextStatic, TextIsUpright) {
    // The bar of a T is at its top: the top ink row is the widest.
    const Canvas canvas = Text("T", [](QtImageTextStatic& t) { t.SetFontSize(60); });
    const Canvas::Ink ink = canvas.AnyInk();
    ASSERT_GT(ink.count, 0);
    const auto width = [&](int y) {
        int count = 0;
        for (int x = 0; x < 200; ++x) count += canvas.At(x, y).alpha() > 128;
        return count;
    };
    // Measures two rows in from each end, past the soft rim. Upside down, the stem would be on top
    // and the comparison would fail.
    EXPECT_GT(width(ink.top + 2), 3 * width(ink.bottom - 2));
}

TEST(QtImageTextStatic, AlignsAndWraps) {
    // For both directions 0 is the near side, left or top, and 2 the far side, right or bottom.
    // The limits leave a few pixels for the blank space a font keeps around its letters.
    const Canvas left = Text("H", [](QtImageTextStatic& t) { t.SetFormatAlignHorizontal(0); });
    const Canvas right = Text("H", [](QtImageTextStatic& t) { t.SetFormatAlignHorizontal(2); });
    const Canvas top = Text("H", [](QtImageTextStatic& t) { t.SetFormatAlignVertical(0); });
    const Canvas bottom = Text("H", [](QtImageTextStatic& t) { t.SetFormatAlignVertical(2); });
    EXPECT_LE(left.AnyInk().left, 53);
    EXPECT_GE(right.AnyInk().right, 146);
    EXPECT_LE(top.AnyInk().top, 46);
    EXPECT_GE(bottom.AnyInk().bottom, 74);

    // The height of the ink of a single line. Text on two lines must exceed it by more than 10
    // pixels, whichever way the break came about.
    const int oneLine = Text("HH", {}).AnyInk().bottom - Text("HH", {}).AnyInk().top;
    // Two texts break at a line feed, with and without a carriage return. The third has no break
    // of its own and must wrap because it is wider than the 100 pixels of the rectangle.
    for (const char* text : {"HH\nHH", "HH\r\nHH", "HHHH HHHH HHHH"}) {
        const Canvas::Ink ink = Text(text, {}).AnyInk();
        EXPECT_GT(ink.bottom - ink.top, oneLine + 10) << text;
        EXPECT_GE(ink.left, 50) << text << ": wrapped at the width";
        EXPECT_LE(ink.right, 150) << text;
    }
}

TEST(QtImageTextStatic, DrawsShadowThenEdgeThenGlyphs) {
    const Canvas canvas = Text("HHHH", [](QtImageTextStatic& t) {
        t.SetShadowVisible(true);
        t.SetShadowColor(kBlue);
        t.SetShadowDistanceX(6);
        t.SetShadowDistanceY(12);
        t.SetEdgeVisible(true);
        t.SetEdgeColor(kRed);
        t.SetEdgeDistance(3);
    });
    // With a tolerance of 0 only pure, opaque pixels count. Mixed ones, where two layers meet,
    // belong to no layer, so the bounds are those of the layers themselves.
    const auto isColour = [](QColor colour) { return [colour](QColor c) { return Near(c, colour, 0); }; };
    const Canvas::Ink glyphs = canvas.InkWhere(isColour(Qt::black));
    const Canvas::Ink edge = canvas.InkWhere(isColour(Qt::red));
    const Canvas::Ink shadow = canvas.InkWhere(isColour(Qt::blue));
    ASSERT_GT(glyphs.count, 50);
    ASSERT_GT(edge.count, 50);
    // A lower limit than for the others, because the glyphs and the edge are drawn over much of
    // the shadow.
    ASSERT_GT(shadow.count, 10);
    EXPECT_NEAR(edge.left, glyphs.left - 3, 1) << "the edge reaches 3 pixels beyond the glyphs";
    EXPECT_NEAR(edge.top, glyphs.top - 3, 1);
    // The shadow has the shape of the glyphs, not of the edge. The glyphs end 3 pixels above the
    // edge's bottom, and the shadow lies 12 below them, so it ends 9 below the edge.
    EXPECT_NEAR(shadow.bottom, edge.bottom + 12 - 3, 2) << "the shadow lies under the edge, moved down";
    EXPECT_GT(shadow.meanX, glyphs.meanX);

    const Canvas blurred = Text("HHHH", [](QtImageTextStatic& t) {
        t.SetShadowVisible(true);
        t.SetShadowColor(kBlue);
        t.SetShadowDistanceY(20);
        t.SetShadowBlur(4);
    });
    const Canvas::Ink soft =
        blurred.InkWhere([](QColor c) { return c.blue() > 0 && c.alpha() > 0 && c.alpha() < 200; });
    EXPECT_GT(soft.count, 100) << "a blurred shadow has soft pixels";
}

// Offsets at the ends of the 32-bit range are worked out without overflow;
// what lands beyond the picture draws nothing.
TEST(QtImageTextStatic, OffsetsAtTheEndsOfTheRangeDrawNothingBeyondThePicture) {
    const std::vector<uint8_t> plain = Text("HHHH", {}).Bytes();
    // Each direction goes to both ends of the range, and one pair does so at once. Added to a
    // position of 50 or more, INT32_MAX no longer fits in 32 bits.
    const std::pair<int32_t, int32_t> away[] = {
        {INT32_MAX, 0}, {INT32_MIN, 0}, {0, INT32_MAX}, {0, INT32_MIN}, {INT32_MAX, INT32_MIN}};
    for (const auto& [x, y] : away) {
        // Structured bindings cannot be captured by name before C++20, so the lambda takes copies
        // of them.
        const Canvas canvas = Text("HHHH", [x = x, y = y](QtImageTextStatic& t) {
            t.SetShadowVisible(true);
            t.SetShadowColor(kBlue);
            // Even a blur this wide is small beside an offset of some two thousand million pixels,
            // so no trace of the shadow may reach the picture.
            t.SetShadowBlur(1024);
            t.SetShadowDistanceX(x);
            t.SetShadowDistanceY(y);
        });
        EXPECT_EQ(canvas.Bytes(), plain) << "shadow at " << x << ", " << y;
    }

    const Canvas edged = Text("HHHH", [](QtImageTextStatic& t) {
        t.SetEdgeVisible(true);
        t.SetEdgeColor(kRed);
        t.SetEdgeDistance(INT32_MAX);
    });
    // The corner is far from the text at (50, 40), so only an edge that spreads over everything
    // colours it.
    EXPECT_TRUE(Near(edged.At(0, 0), Qt::red)) << "the widest edge covers the picture";
}

// A component keeps the outlines of the texts it laid out and the shadows
// and edges it drew; a change to anything they follow from draws the text
// anew, as a fresh component does.
TEST(QtImageTextStatic, DrawsAChangedTextAsAFreshComponentDoes) {
    // One thing that differs between two drawings by the same component. Members left out of a
    // case keep the values of the first drawing, so the case changes just what it names.
    struct Change {
        const char* what;
        std::string text;
        std::function<void(QtImageTextStatic&)> setUp;
        int32_t left = 50;
        int32_t right = 150;
        // What the component drew before, at (50, 40)-(150, 80) unchanged.
        std::string first = "HHHH";
        int pageHeight = 120;
    };
    const Change changes[] = {
        {"text", "HHIH", {}},
        {"font", "HHHH", [](QtImageTextStatic& t) { t.SetFontName("DejaVu Serif"); }},
        {"size", "HHHH", [](QtImageTextStatic& t) { t.SetFontSize(21); }},
        {"bold", "HHHH", [](QtImageTextStatic& t) { t.SetFontBold(true); }},
        {"italic", "HHHH", [](QtImageTextStatic& t) { t.SetFontItalic(true); }},
        {"underline", "HHHH", [](QtImageTextStatic& t) { t.SetFontUnderline(true); }},
        {"strikeout", "HHHH", [](QtImageTextStatic& t) { t.SetFontStrikeout(true); }},
        {"across", "HHHH", [](QtImageTextStatic& t) { t.SetFormatAlignHorizontal(0); }},
        {"down", "HHHH", [](QtImageTextStatic& t) { t.SetFormatAlignVertical(2); }},
        {"turn", "HHHH", [](QtImageTextStatic& t) { t.SetFormatRotate(90); }},
        {"place", "HHHH", {}, 60, 160},
        {"width", "HH HH", {}, 50, 100, "HH HH"},
        {"page height", "HHHH", {}, 50, 150, "HHHH", 140},
        {"shadow colour", "HHHH", [](QtImageTextStatic& t) { t.SetShadowColor(kBlue); }},
        {"shadow alpha", "HHHH", [](QtImageTextStatic& t) { t.SetShadowAlpha(255); }},
        {"shadow blur", "HHHH", [](QtImageTextStatic& t) { t.SetShadowBlur(1); }},
        {"shadow across", "HHHH", [](QtImageTextStatic& t) { t.SetShadowDistanceX(5); }},
        {"shadow down", "HHHH", [](QtImageTextStatic& t) { t.SetShadowDistanceY(5); }},
        {"edge colour", "HHHH", [](QtImageTextStatic& t) { t.SetEdgeColor(kBlue); }},
        {"edge alpha", "HHHH", [](QtImageTextStatic& t) { t.SetEdgeAlpha(255); }},
        {"edge width", "HHHH", [](QtImageTextStatic& t) { t.SetEdgeDistance(3); }},
    };
    const auto draw = [](QtImageTextStatic& component, const Change& change) {
        Canvas canvas(200, change.pageHeight);
        // Settings are added to those the component already has; nothing is reset between two
        // drawings.
        if (change.setUp) change.setUp(component);
        component.Draw(canvas.Array(), change.text, change.left, 40, change.right, 80);
        return canvas.Bytes();
    };
    // Shadow and edge are both on, and their values differ from those in the cases: alphas of 128
    // and 200 can still rise to 255, and neither colour is blue. Otherwise a change might not
    // show.
    const auto setUp = [](QtImageTextStatic& component) {
        component.SetFontName("Arial");
        component.SetFontSize(20);
        SolidBrush(component, kBlack);
        component.SetShadowVisible(true);
        component.SetShadowColor(kRed);
        component.SetShadowAlpha(128);
        component.SetShadowBlur(2);
        component.SetShadowDistanceX(3);
        component.SetShadowDistanceY(3);
        component.SetEdgeVisible(true);
        component.SetEdgeColor(kGreen);
        component.SetEdgeAlpha(200);
        component.SetEdgeDistance(2);
    };
    for (const Change& change : changes) {
        QtImageTextStatic kept;
        setUp(kept);
        // The first drawing has to come before the change, so that the component has something to
        // keep. Left, right and page height take their defaults.
        const std::vector<uint8_t> before = draw(kept, {"before", change.first, {}});
        QtImageTextStatic fresh;
        setUp(fresh);
        const std::vector<uint8_t> expected = draw(fresh, change);
        // Without this check a case that changes no pixel would pass even if the component simply
        // repeated its old picture.
        EXPECT_NE(expected, before) << change.what << " shows";
        EXPECT_EQ(draw(kept, change), expected) << change.what;
    }
}

TEST(QtImageFile, ReadsPicturesUpright) {
    TestSupport::TempFolder folder;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
    AV::QtGui::QtImageFile reader;
    for (const char* format : {"png", "jpg", "bmp"}) {
        const std::string path = (folder.Path() / (std::string("picture.") + format)).string();
        // No format is given, so the writer goes by the suffix of the path.
        ASSERT_TRUE(QImageWriter(QString::fromStdString(path)).write(picture)) << format;
        std::unique_ptr<Platform::SafeArray> image;
        bool success = false;
        EXPECT_EQ(reader.LoadImage(path, {}, image, success), AV::S_OK);
        ASSERT_TRUE(success) << format;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(Platform::GetWholeImageSize(image.get(), width, height));
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 16);
        // A row is 16 * 4 = 64 bytes. The top line is stored row 15, and 4 * 4 steps to its fifth
        // pixel, away from the picture's side.
        const uint8_t* top = image->Data() + 15 * 64 + 4 * 4;
        const uint8_t* bottom = image->Data() + 4 * 4;
        EXPECT_GT(top[2], 200) << format << ": the top line is the last stored row";
        // Byte 0 is blue, the colour of the lower half. The limit of 200 rather than 255 allows
        // for what JPEG loses.
        EXPECT_GT(bottom[0], 200) << format;
    }
}

// GIF89a, 1 × 1, a global table of red and blue, two frames: red, then blue.
const uint8_t kTwoFrameGif[] = {
    'G',  'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,    255,  0,
    0,    0,   0,   255,                                                // header, screen, colours
    0x2C, 0,   0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x44, 0x01, 0,  // frame 1: index 0
    0x2C, 0,   0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x4C, 0x01, 0,  // frame 2: index 1
    0x3B};

TEST(QtImageFile, GivesFirstFramesAndRefusesWhatIsNoPicture) {
    TestSupport::TempFolder folder;
    AV::QtGui::QtImageFile reader;
    std::unique_ptr<Platform::SafeArray> image;
    bool success = false;
    const std::string gif = folder.WriteFile(
        "two.gif", std::string(reinterpret_cast<const char*>(kTwoFrameGif), sizeof kTwoFrameGif));
    EXPECT_EQ(reader.LoadImage(gif, {}, image, success), AV::S_OK);
    ASSERT_TRUE(success);
    EXPECT_EQ(image->Data()[2], 255) << "red, the first frame";
    EXPECT_EQ(image->Data()[0], 0);

    // Three kinds of failure: a file whose name says picture but whose content is text, a path
    // with no file, and a folder.
    for (const std::string& path : {folder.WriteFile("text.png", "no picture here"),
                                    (folder.Path() / "missing.png").string(), folder.Path().string()}) {
        image.reset();
        // Set to the opposite of what is expected, so the reader has to write false itself. The
        // result code stays S_OK for a file that cannot be read; success alone tells.
        success = true;
        EXPECT_EQ(reader.LoadImage(path, {}, image, success), AV::S_OK) << path;
        EXPECT_FALSE(success) << path;
        EXPECT_EQ(image, nullptr) << path;
    }
}

TEST(QtImageFile, SavesPicturesAsBmpFiles) {
    TestSupport::TempFolder folder;
    AV::QtGui::QtImageFile file;
    // 2 × 2: the stored first row is the bottom line; red bottom left, half-transparent blue top right.
    const std::unique_ptr<Platform::SafeArray> picture = Platform::CreateImageSafeArray(2, 2);
    // Bottom line first: red and black, then black and a blue of alpha 128.
    const uint8_t pixels[16] = {0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 128};
    std::copy(std::begin(pixels), std::end(pixels), picture->Data());
    const std::string path = (folder.Path() / "picture.bmp").string();
    bool success = false;
    EXPECT_EQ(file.SaveAsBmp(*picture, path, success), AV::S_OK);
    ASSERT_TRUE(success);
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "bmp");
    const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), QSize(2, 2));
    // QImage counts lines from the top, so the first stored pixel, at the bottom left, is read at
    // (0, 1).
    EXPECT_EQ(read.pixel(0, 1), qRgba(255, 0, 0, 255));
    // The blue went in with alpha 128 and comes back opaque, since qRgb stands for an alpha of
    // 255.
    EXPECT_EQ(read.pixel(1, 0), qRgb(0, 0, 255)) << "the file keeps the colours only";

    // Not a picture array, or nowhere to write.
    const Platform::SafeArray line(4, {{8, 0}});
    // Each pair has one fault only: the first goes to a path that was just written with success,
    // the second is a good picture bound for a folder that does not exist.
    for (const auto& [image, target] :
         {std::pair<const Platform::SafeArray*, std::string>{&line, path},
          {picture.get(), (folder.Path() / "missing" / "picture.bmp").string()}}) {
        success = true;
        EXPECT_EQ(file.SaveAsBmp(*image, target, success), AV::S_OK) << target;
        EXPECT_FALSE(success) << target;
    }
}

}  // namespace
