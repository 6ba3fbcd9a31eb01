// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/ImageSelection.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/av/Result.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimelineDrawing.h"
#include "timeline/TimelineXml.h"

namespace {

using Platform::RGB;
using Platform::SafeArray;
using Platform::TColor;
using Bounds = std::vector<SafeArray::Bound>;
using TestSupport::At;
using TestSupport::Golden;

// Checks an image clip by drawing it and reading single pixels, by handing it arrays of several
// shapes, and by writing and reading its XML. Picture builds the pixel arrays; Numbered and
// TwoByTwo fill them so that a pixel's colour tells its place in the source. Clip sets up a
// selection, Drawn paints it, and Area is asked after that, as it reads the rectangle of the last
// drawing. The XML tests compare with golden files. The expected columns in the tables follow from
// these constants, so changing one moves them.
constexpr int32_t kHeader = 30;
constexpr int32_t kTop = 10;
constexpr int32_t kHeight = 50;
constexpr TColor kBack = RGB(200, 200, 200);
constexpr TColor kBorder = RGB(90, 0, 0);

// A picture array of width × height whose pixel at (x, y), y counted from
// the top, is colour(x, y); stored bottom row first.
std::unique_ptr<SafeArray> Picture(int width, int height, const std::function<QRgb(int, int)>& colour) {
    auto array = Platform::CreateImageSafeArray(width, height);
    uint8_t* bytes = array->Data();
    for (int stored = 0; stored < height; ++stored)
        for (int x = 0; x < width; ++x) {
            // Stored row 0 is the bottom of the picture: with 90 rows it asks for colour(x, 89),
            // and stored row 89 asks for colour(x, 0).
            const QRgb c = colour(x, height - 1 - stored);
            // Four bytes a pixel and no padding between rows: in a picture 160 wide, column 3 of
            // stored row 1 begins at byte 4 × (160 + 3) = 652.
            uint8_t* pixel = bytes + 4 * (stored * width + x);
            // Blue comes first and red third, which is why later checks read Data()[2] for red.
            // The fourth byte is not written here and stays as CreateImageSafeArray left it.
            pixel[0] = static_cast<uint8_t>(qBlue(c));
            pixel[1] = static_cast<uint8_t>(qGreen(c));
            pixel[2] = static_cast<uint8_t>(qRed(c));
        }
    return array;
}

// 160 × 90: red counts the column, green the row from the top; no blue, so
// that neither the grey body nor the blue caption is taken for it.
std::unique_ptr<SafeArray> Numbered() {
    // Columns end at 159 and rows at 89, so both fit into a colour byte, and the red and green of
    // a drawn pixel give back its source column and row.
    return Picture(160, 90, [](int x, int y) { return qRgb(x, y, 0); });
}

// A clip kHeight rows high from row kTop, width wide from track pixel left,
// behind a header of kHeader.
struct Clip {
    Clip(int32_t left, int32_t width) {
        selection.SetHeaderWidth(kHeader);
        selection.SetBackColor(kBack);
        selection.SetBorderColor(kBorder);
        selection.GetFont()->Color = RGB(0, 0, 255);
        // The rectangle is in track pixels; the drawing adds the header, so a clip at 20 has its
        // left frame in column 50 of the row picture.
        selection.SetDrawRect({left, kTop, left + width, kTop + kHeight}, false);
    }
    QImage Drawn() {
        QImage image = TestSupport::RowPicture(420, 70);
        selection.Draw(&image, 0);
        return image;
    }
    // The drawn columns: the visible part behind the header.
    QRect Area() const {
        const Platform::RECT& visible = selection.LastDrawRect();
        // A clip that starts at -20 is visible from track pixel 0, so its area begins at column 30
        // and not at 10.
        return {visible.left + kHeader, kTop, visible.right - visible.left, kHeight};
    }

    TORBImageSelection2 selection;
};

// Without an array both sizes answer 0, so a caller can ask for them before any picture is set.
TEST(ImageSelection, IsAnImageClipWithoutAPicture) {
    const TORBImageSelection2 selection;
    EXPECT_EQ(selection.ItemKind(), ikImageSelection);
    EXPECT_EQ(selection.XMLName(), "ImageSelection");
    EXPECT_EQ(selection.SkinName(), "ORBSelection");
    EXPECT_EQ(selection.GetImageArray(), nullptr);
    EXPECT_EQ(selection.ImageWidth(), 0);
    EXPECT_EQ(selection.ImageHeight(), 0);
}

// The picture fills the 48 rows inside a one-pixel frame and keeps its proportions. Where the view
// or the end of the clip cuts it, source columns go in the same proportion instead of being
// squeezed: at -20 the first 20 of 85 drawn columns are lost, and the other 65 start at source
// column 160 - 117 = 43.
TEST(ImageSelection, ThePictureIsScaledToTheInnerHeightAndCutToTheVisibleClip) {
    // Nearest neighbours: destination column i shows source column
    // firstSource + (i + 0.5) × sourceWidth / destWidth.
    const struct {
        const char* what;
        int32_t left, width;
        int x0, destWidth;  // the picture's columns in the row picture
        int firstSource, lastSource;
        TColor after;  // the pixel right of the picture
    } cases[] = {
        // MulDiv(48, 160, 90) = 85 wide, all 160 columns.
        {"wide clip", 20, 300, 51, 85, 0, 159, kBack},
        // 38 wide from 160 - MulDiv(47, 90, 50) = 75 columns.
        {"narrow clip", 20, 40, 51, 38, 0, 74, kBorder},
        // 65 wide from MulDiv(65, 90, 50) = 117 columns at the right.
        {"clip starting left of the view", -20, 300, 31, 65, 43, 159, kBack},
    };
    for (const auto& c : cases) {
        Clip clip(c.left, c.width);
        // The temporary array is gone after this statement, so the drawing below can use only what
        // the selection copied.
        ASSERT_EQ(clip.selection.SetImageArray(Numbered().get()), AV::S_OK);
        const QImage image = clip.Drawn();
        // The picture's last column: 51 + 85 - 1 = 135 in the wide clip, where (84 + 0.5) × 160 /
        // 85 = 159.06 gives source column 159.
        const int x1 = c.x0 + c.destWidth - 1;
        EXPECT_EQ(qRed(image.pixel(c.x0, kTop + 1)), c.firstSource) << c.what;
        EXPECT_EQ(qGreen(image.pixel(c.x0, kTop + 1)), 0) << c.what;
        EXPECT_EQ(qRed(image.pixel(x1, kTop + kHeight - 2)), c.lastSource) << c.what;
        // The last of the 48 drawn rows shows source row 89, as (47 + 0.5) × 90 / 48 = 89.06.
        EXPECT_EQ(qGreen(image.pixel(x1, kTop + kHeight - 2)), 89) << c.what;
        // The narrow clip covers columns 50 to 89, so right of its picture, which ends in column
        // 88, comes the frame and not the body.
        EXPECT_EQ(At(image, x1 + 1, 30), c.after) << c.what;
        // For the clip at -20 this is column 30: the frame stands at the edge of the visible part,
        // although the clip itself starts outside the view.
        EXPECT_EQ(At(image, c.x0 - 1, 30), kBorder) << c.what << ": the frame stays left of it";
    }
}

// Gives the bytes by hand instead of through Picture, which turns the rows over itself, so the
// check does not rest on that helper.
TEST(ImageSelection, TheFirstStoredRowShowsAtTheBottom) {
    Clip clip(20, 300);
    // Stored bottom first: red, green; then blue, white.
    const uint8_t bytes[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    auto array = Platform::CreateImageSafeArray(2, 2);
    std::memcpy(array->Data(), bytes, sizeof bytes);
    ASSERT_EQ(clip.selection.SetImageArray(array.get()), AV::S_OK);
    const QImage image = clip.Drawn();
    // 48 × 48 from column 51 and row 11.
    EXPECT_EQ(At(image, 55, 55), RGB(255, 0, 0));
    // Each source pixel covers 24 × 24 drawn ones: columns 51 to 74 show the left one, 75 to 98
    // the right one. The probes keep away from the seams.
    EXPECT_EQ(At(image, 95, 55), RGB(0, 255, 0));
    EXPECT_EQ(At(image, 55, 15), RGB(0, 0, 255));
    EXPECT_EQ(At(image, 95, 15), RGB(255, 255, 255));
    EXPECT_EQ(At(image, 99, 30), kBack);
}

// The bounding box of the blue caption inside the frame.
QRect CaptionInk(const QImage& image, const QRect& drawn) {
    // A default QRect is null, and uniting it with the first pixel gives just that pixel; without
    // ink it stays empty. On the grey body blue exceeds red by 255 times the ink's coverage, so
    // the margin of 20 takes in pixels covered by about 8 % or more.
    QRect box;
    // bottom() and right() of a QRect are the last row and column inside it, so starting one
    // further in and stopping before them leaves the frame out.
    for (int y = drawn.top() + 1; y < drawn.bottom(); ++y)
        for (int x = drawn.left() + 1; x < drawn.right(); ++x)
            if (qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 20) box |= QRect(x, y, 1, 1);
    return box;
}

// How far right of its box the caption's first ink lies, drawn alone.
int Bearing(const TimelineFont& font) {
    QImage image(100, kHeight, QImage::Format_RGB32);
    image.fill(qRgb(200, 200, 200));
    QPainter painter(&image);
    // The text box starts at 10 and not at 0, so ink that reaches left of its origin is still seen
    // and gives a negative bearing.
    DrawAlignedText(&painter, "MM", &font, {10, 0, 100, kHeight}, alsLeftCenter);
    painter.end();
    return CaptionInk(image, QRect(0, 0, 100, kHeight)).left() - 10;
}

// The start counts from the left frame: 50 + 85 + 5 = 140 in the wide clip. At -20 only 65 picture
// columns remain, which gives 100; at -100 all 85 are out of view, and the caption follows the
// frame. The narrow clip ends at column 89, long before 140.
TEST(ImageSelection, TheCaptionStartsFivePixelsAfterThePicture) {
    const struct {
        const char* what;
        int32_t left, width;
        bool picture;
        int start;  // -1: no room for it
    } cases[] = {
        {"wide clip", 20, 300, true, 50 + 90},
        {"no picture", 20, 300, false, 50 + 5},
        {"clip starting left of the view", -20, 300, true, 30 + 65 + 5},
        {"picture scrolled out", -100, 300, true, 30 + 5},
        {"narrow clip", 20, 40, true, -1},
    };
    for (const auto& c : cases) {
        Clip clip(c.left, c.width);
        clip.selection.SetCaption("MM");
        clip.selection.SetTLTextAlign(alsLeftCenter);
        if (c.picture) {
            ASSERT_EQ(clip.selection.SetImageArray(Numbered().get()), AV::S_OK);
        }
        const QImage image = clip.Drawn();
        const QRect ink = CaptionInk(image, clip.Area());
        // An empty box has no left edge to compare, so this case ends here.
        if (c.start == -1) {
            EXPECT_TRUE(ink.isEmpty()) << c.what;
            continue;
        }
        ASSERT_FALSE(ink.isEmpty()) << c.what;
        // The first glyph may begin a little beside the text's origin. Bearing measures that with
        // the same font, so the check holds for whatever font the platform supplies.
        EXPECT_EQ(ink.left(), c.start + Bearing(*clip.selection.GetFont())) << c.what;
        // A second copy further right would stretch the box beyond the 30 pixels that one caption
        // stays within.
        EXPECT_LT(ink.right(), c.start + 30) << c.what << ": drawn once";
    }
}

// An array must have three dimensions of one-byte elements: 4 bytes a pixel, then columns, then
// rows. Fewer dimensions answer DISP_E_BADINDEX, the other misfits E_INVALIDARG. Each bound is a
// count followed by its lower index, which may be anything: {3, -5} still means 3 columns.
TEST(ImageSelection, SetImageArrayTakesACopyOfAWholePictureAndElseChangesNothing) {
    const struct {
        const char* what;
        Platform::VARTYPE type;  // VT_EMPTY: no array at all
        Bounds bounds;
        int32_t result;
        int64_t width, height;  // 1 × 1: the picture it had
    } cases[] = {
        {"no array", Platform::VT_EMPTY, {}, AV::S_OK, 1, 1},
        {"one dimension", Platform::VT_UI1, {{16, 0}}, AV::DISP_E_BADINDEX, 1, 1},
        {"two dimensions", Platform::VT_UI1, {{4, 0}, {2, 0}}, AV::DISP_E_BADINDEX, 1, 1},
        {"three bytes a pixel", Platform::VT_UI1, {{3, 0}, {2, 0}, {1, 0}}, AV::E_INVALIDARG, 1, 1},
        {"four dimensions", Platform::VT_UI1, {{4, 0}, {1, 0}, {1, 0}, {1, 0}}, AV::E_INVALIDARG, 1, 1},
        {"no columns", Platform::VT_UI1, {{4, 0}, {0, 0}, {2, 0}}, AV::E_INVALIDARG, 1, 1},
        {"two-byte elements", Platform::VT_I2, {{4, 0}, {1, 0}, {1, 0}}, AV::E_INVALIDARG, 1, 1},
        {"3 × 2 with lower bounds", Platform::VT_UI1, {{4, 1}, {3, -5}, {2, 7}}, AV::S_OK, 3, 2},
    };
    for (const auto& c : cases) {
        TORBImageSelection2 selection;
        const auto first = Picture(1, 1, [](int, int) { return qRgb(1, 2, 3); });
        ASSERT_EQ(selection.SetImageArray(first.get()), AV::S_OK);
        int redraws = 0;
        // Hooked after the first picture is set, so that only the second call is counted.
        selection.OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
        const auto array = c.type == Platform::VT_EMPTY ? nullptr : SafeArray::Create(c.type, c.bounds);
        EXPECT_EQ(selection.SetImageArray(array.get()), c.result) << c.what;
        EXPECT_EQ(selection.ImageWidth(), c.width) << c.what;
        EXPECT_EQ(selection.ImageHeight(), c.height) << c.what;
        // S_OK alone does not tell that a picture was taken: a null array gets it too, yet leaves
        // the old picture in place and asks for no redraw.
        const bool taken = array != nullptr && c.result == AV::S_OK;
        EXPECT_EQ(redraws, taken ? 1 : 0) << c.what;
        ASSERT_NE(selection.GetImageArray(), nullptr) << c.what;
        EXPECT_NE(selection.GetImageArray(), array.get()) << c.what << ": a copy";
        if (!taken) {
            EXPECT_EQ(selection.GetImageArray()->Data()[2], 1) << c.what << ": the old picture";
        }
    }
}

TEST(ImageSelection, TheStoredPictureIsItsOwnCopy) {
    TORBImageSelection2 selection;
    auto array = Picture(1, 1, [](int, int) { return qRgb(1, 2, 3); });
    ASSERT_EQ(selection.SetImageArray(array.get()), AV::S_OK);
    // The caller's array is first changed and then freed, so a selection that had kept the pointer
    // could not still answer 1.
    array->Data()[2] = 9;
    array.reset();
    EXPECT_EQ(selection.GetImageArray()->Data()[2], 1);
}

void Read(TORBImageSelection2& selection, const std::string& text) {
    // The document lives for this call only, so whatever a test looks at afterwards must have been
    // taken over by the selection.
    Dom::Document document;
    selection.SetXMLString(TimelineXml::ParseDocument(text, document), 40);
}

// Bottom row red, green; top row blue, white.
std::unique_ptr<SafeArray> TwoByTwo() {
    return Picture(2, 2, [](int x, int y) {
        static const QRgb colours[2][2] = {{qRgb(0, 0, 255), qRgb(255, 255, 255)},
                                           {qRgb(255, 0, 0), qRgb(0, 255, 0)}};
        // The first line of colours is the top row. Picture turns the rows over, so the array
        // holds red, green, blue, white.
        return colours[y][x];
    });
}

std::vector<uint8_t> BytesOf(const SafeArray& array) {
    return {array.Data(), array.Data() + array.Size()};
}

TEST(ImageSelectionXml, WritesTheClipThenThePicture) {
    const struct {
        const char* what;
        bool picture;
        const char* golden;
    } cases[] = {
        {"with a picture", true, "ImageSelection.xml"},
        {"without one", false, "ImageSelectionPlain.xml"},
    };
    for (const auto& c : cases) {
        TORBImageSelection2 selection;
        selection.SetPos(20, 120);
        selection.SetCaption("Thumb");
        if (c.picture) {
            ASSERT_EQ(selection.SetImageArray(TwoByTwo().get()), AV::S_OK);
        }
        // The whole text is compared, so the order of the elements and the white space count too.
        EXPECT_EQ(selection.GetXMLStrings(), Golden(c.golden)) << c.what;
    }
}

TEST(ImageSelectionXml, ReadsTheClipAndItsPictureBack) {
    TORBImageSelection2 selection;
    int redraws = 0;
    selection.OnRedrawItem = [&redraws](TORBDrawItem2*) { ++redraws; };
    Read(selection, Golden("ImageSelection.xml"));
    EXPECT_EQ(selection.StartPos(), 20);
    EXPECT_EQ(selection.EndPos(), 120);
    EXPECT_EQ(selection.Caption(), "Thumb");
    EXPECT_EQ(selection.ImageWidth(), 2);
    EXPECT_EQ(selection.ImageHeight(), 2);
    ASSERT_NE(selection.GetImageArray(), nullptr);
    EXPECT_EQ(BytesOf(*selection.GetImageArray()), BytesOf(*TwoByTwo()));
    // At least one, not exactly one: the number of redraws during a read is left open.
    EXPECT_GE(redraws, 1);
    EXPECT_EQ(selection.GetXMLStrings(), Golden("ImageSelection.xml"));
}

// The picture left is 2 × 1, eight bytes, so size and pixels must both come from the later
// element, with nothing kept of the earlier one.
TEST(ImageSelectionXml, OfTwoPicturesTheSecondStays) {
    TORBImageSelection2 selection;
    Read(selection, Golden("ImageSelectionTwoImages.xml"));
    EXPECT_EQ(selection.StartPos(), 20);
    EXPECT_EQ(selection.Caption(), "Thumb");
    EXPECT_EQ(selection.ImageWidth(), 2);
    EXPECT_EQ(selection.ImageHeight(), 1);
    ASSERT_NE(selection.GetImageArray(), nullptr);
    EXPECT_EQ(BytesOf(*selection.GetImageArray()), (std::vector<uint8_t>{10, 20, 30, 0, 40, 50, 60, 0}));
}

// An element of another kind is passed over as a whole: the end stays at 0 and no envelope
// appears.
TEST(ImageSelectionXml, ReadsOnlyAnImageSelectionElement) {
    TORBImageSelection2 selection;
    Read(selection, Golden("Selection.xml"));
    EXPECT_EQ(selection.EndPos(), 0);
    EXPECT_EQ(selection.GetEnvelopeCount(), 0);
}

// One golden file holds all the broken pictures, each in a clip of its own that is labelled by its
// Case attribute. A bad picture must not keep the rest of the clip from being read, so the
// positions are checked as well.
TEST(ImageSelectionXml, ABrokenPictureLeavesTheClipWithoutOne) {
    Dom::Document document;
    const Dom::Node cases = TimelineXml::ParseDocument(Golden("bad/ImageArrays.xml"), document);
    int read = 0;
    Dom::NodeList children = cases.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        // Passes over nodes between the clips, such as text or comments, which have no Case
        // attribute to read.
        if (child.Type() != Dom::NodeType::Element) continue;
        const std::string what = child.Attributes().NamedItem("Case").Text();
        Clip clip(20, 300);
        clip.selection.SetXMLString(child, 40);
        EXPECT_EQ(clip.selection.StartPos(), 5) << what;
        EXPECT_EQ(clip.selection.EndPos(), 50) << what;
        EXPECT_EQ(clip.selection.GetImageArray(), nullptr) << what;
        EXPECT_EQ(clip.selection.ImageWidth(), 0) << what;
        EXPECT_EQ(clip.selection.ImageHeight(), 0) << what;
        const QImage image = clip.Drawn();
        // A picture would start at column 51, so the body colour in column 60 shows that none was
        // drawn.
        EXPECT_EQ(At(image, 60, 30), kBack) << what;
        // The space after the name matters: without it the search would find the clip's own
        // ImageSelection element.
        EXPECT_EQ(clip.selection.GetXMLStrings().find("<Image "), std::string::npos) << what;
        ++read;
    }
    // Keeps the test from passing on a file that is empty or cut short; it has to change with
    // every case added to or taken from the file.
    EXPECT_EQ(read, 14);
}

}  // namespace
