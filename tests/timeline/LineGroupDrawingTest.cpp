// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QImage>
#include <ios>
#include <string>

#include "timeline/LineGroup.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TestSkin.h"

namespace {

using Platform::RECT;
using Platform::RGB;
using Platform::TColor;
using TestSupport::At;
using TestSupport::kSentinel;

// No two of these colours are equal, so a single pixel tells which field of the group painted it.
constexpr TColor kBack = RGB(200, 200, 200);
constexpr TColor kSelectedBack = RGB(230, 210, 190);
constexpr TColor kDisabledBack = RGB(150, 160, 170);
constexpr TColor kBorder = RGB(90, 0, 0);
constexpr TColor kSelectedBorder = RGB(0, 90, 0);
constexpr TColor kDisabledBorder = RGB(0, 0, 90);
constexpr TColor kText = RGB(0, 0, 255);
constexpr TColor kImageBack = RGB(250, 240, 230);
constexpr TColor kImageSelect = RGB(240, 250, 10);
constexpr TColor kImage = RGB(10, 20, 30);
// The group lies in rows 40 to 64 of the container; its button, when it has
// one, is the 9 × 9 square (5, 8) to (14, 17) of its row picture.
constexpr int kTop = 40;

// A flat group 200 × 24 in colours of its own, with a left-aligned caption.
struct Bar {
    // lines is only passed to SetLineCount; no row list stands behind it. That is enough here,
    // since the button appears from the count alone.
    explicit Bar(int32_t lines = 0) {
        group.SetDrawRect({0, kTop, 200, kTop + 24}, true);
        group.SetStyle(sFlatRect);
        group.SetBackColor(kBack);
        group.SetSelectedColor(kSelectedBack);
        group.SetDisabledColor(kDisabledBack);
        group.SetBorderColor(kBorder);
        group.SetSelectedBorderColor(kSelectedBorder);
        group.SetDisabledBorderColor(kDisabledBorder);
        group.SetImageBackColor(kImageBack);
        group.SetImageSelectColor(kImageSelect);
        group.SetImageColor(kImage);
        group.GetFont()->Color = kText;
        group.SetTLTextAlign(alsLeftCenter);
        group.SetLineCount(lines);
    }
    // Draws the group into the container; answers its row picture.
    const QImage& Drawn() {
        // A new container picture for each draw, so that what a test finds in it came from this
        // call and not from an earlier one.
        Container = TestSupport::RowPicture(220, 80);
        group.Draw(&Container, 0);
        return group.RowPicture;
    }

    TORBLineGroup2 group;
    QImage Container;
};

// The first column from left on whose rows top to bottom - 1 a pixel is not
// background; -1 when there is none.
int FirstInk(const QImage& image, int left, TColor background, int top = 1, int bottom = 23) {
    // The last column is left out because the frame's right edge stands there, and the default
    // rows 1 to 22 leave out its top and bottom. The caller picks left so that the left edge and
    // the button are passed too.
    for (int x = left; x < image.width() - 1; ++x)
        for (int y = top; y < bottom; ++y)
            if (At(image, x, y) != background) return x;
    // -1 lies below each caption column the tests expect, so a missing caption fails their lower
    // bound.
    return -1;
}

// pixel() answers with the alpha in the top byte, so colour has to carry 0xff there to match an
// opaque picture.
int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// The caption starts 5 columns after the right edge of the button rectangle. Without lines that
// rectangle has no width, 5 to 5, which gives 5 + 5 = 10; with lines it ends at 14, which gives
// 19.
TEST(LineGroupDrawing, TheButtonComesWithLinesAndMovesTheCaptionRight) {
    const struct {
        int32_t lines;
        RECT button;
        int caption;
    } cases[] = {{0, {5, 8, 5, 17}, 10}, {1, {5, 8, 14, 17}, 19}, {4, {5, 8, 14, 17}, 19}};
    for (const auto& c : cases) {
        Bar bar(c.lines);
        bar.group.SetCaption("M");
        const QImage& row = bar.Drawn();
        EXPECT_EQ(bar.group.ExpandButtonRect(), c.button) << c.lines;
        if (c.lines == 0) {
            EXPECT_EQ(At(row, 5, 12), kBack) << "no button";
        } else {
            // Right and bottom of the rectangle are exclusive, so the last pixel of the button is
            // (13, 16) and column 14 is background again.
            EXPECT_EQ(At(row, 5, 8), kImage);
            EXPECT_EQ(At(row, 13, 16), kImage);
            EXPECT_EQ(At(row, 14, 12), kBack) << "right of the button";
            EXPECT_EQ(At(row, 4, 12), kBack) << "left of the button";
        }
        // The search has to begin behind everything else that is not background: column 1 is past
        // the frame, column 14 past the button.
        const int caption = FirstInk(row, c.lines == 0 ? 1 : 14, kBack);
        // A letter need not fill its first columns, so the ink may begin up to two columns after
        // the caption's place.
        EXPECT_GE(caption, c.caption) << c.lines;
        EXPECT_LE(caption, c.caption + 2) << c.lines;
    }
}

// Both signs are centred on (9, 12), the middle of the button. The minus runs from column 7 to 11,
// the upright of the plus from row 10 to 14, and the pixels just past those arms must show the
// button's fill.
TEST(LineGroupDrawing, AClosedGroupShowsAPlusAndAnOpenOneAMinusOnly) {
    const struct {
        const char* what;
        bool expanded, headerSelected, enabled, selected;
        TColor sign, brush;
    } cases[] = {
        {"open", true, false, true, false, kBorder, kImageBack},
        {"closed", false, false, true, false, kBorder, kImageBack},
        {"closed drop target", false, true, true, false, kBorder, kImageSelect},
        {"open drop target", true, true, true, false, kBorder, kImageSelect},
        {"closed, disabled", false, false, false, false, kDisabledBorder, kImageBack},
        {"open, selected", true, false, true, true, kSelectedBorder, kImageBack},
    };
    for (const auto& c : cases) {
        Bar bar(1);
        bar.group.Expanded = c.expanded;
        bar.group.HeaderSelected = c.headerSelected;
        bar.group.SetSelected(c.selected);
        bar.group.SetEnabled(c.enabled);
        const QImage& row = bar.Drawn();
        for (const int x : {7, 9, 11}) EXPECT_EQ(At(row, x, 12), c.sign) << c.what << ": minus at " << x;
        EXPECT_EQ(At(row, 6, 12), c.brush) << c.what;
        EXPECT_EQ(At(row, 12, 12), c.brush) << c.what;
        // The upright tells the two signs apart: an open group has to show the fill here, a closed
        // one the sign's colour.
        for (const int y : {10, 14})
            EXPECT_EQ(At(row, 9, y), c.expanded ? c.brush : c.sign) << c.what << ": upright at " << y;
        EXPECT_EQ(At(row, 9, 9), c.brush) << c.what;
        EXPECT_EQ(At(row, 9, 15), c.brush) << c.what;
        EXPECT_EQ(At(row, 5, 12), kImage) << c.what;
    }
}

TEST(LineGroupDrawing, TheBarIsFilledAndFramedByState) {
    // The raised style frames the bar in two system colours instead of the group's border fields.
    // They are resolved to plain RGB so that they can be compared with pixels.
    const TColor highlight = Platform::ColorToRGB(Platform::clBtnHighlight);
    const TColor shadow = Platform::ColorToRGB(Platform::clBtnShadow);
    const struct {
        const char* what;
        bool selected, enabled, gradient;
        TNCTBorderStyle style;
        TColor top, bottom;  // fill of rows 1 and 22
        TColor topLeft, bottomRight;
    } cases[] = {
        {"normal", false, true, false, sFlatRect, kBack, kBack, kBorder, kBorder},
        {"selected", true, true, false, sFlatRect, kSelectedBack, kSelectedBack, kSelectedBorder,
         kSelectedBorder},
        {"disabled", false, false, false, sFlatRect, kDisabledBack, kDisabledBack, kDisabledBorder,
         kDisabledBorder},
        {"raised", false, true, false, sRect3D, kBack, kBack, highlight, shadow},
        // 24 rows from black to RGB(240, 0, 0): 10 a row.
        {"gradient", false, true, true, sFlatRect, RGB(10, 0, 0), RGB(220, 0, 0), kBorder, kBorder},
    };
    for (const auto& c : cases) {
        Bar bar;
        bar.group.SetStyle(c.style);
        bar.group.SetSelected(c.selected);
        bar.group.SetEnabled(c.enabled);
        bar.group.SetGradient(c.gradient);
        // The gradient case puts black in place of the back colour Bar has set. At 10 a row, row 1
        // becomes 10 and row 22 becomes 220.
        bar.group.SetBackColor(c.gradient ? RGB(0, 0, 0) : kBack);
        // Set in each case, so the cases without a gradient also show that the end colour has no
        // effect on them.
        bar.group.SetEndBackColor(RGB(240, 0, 0));
        const QImage& row = bar.Drawn();
        ASSERT_EQ(row.size(), QSize(200, 24)) << c.what;
        EXPECT_EQ(At(row, 100, 1), c.top) << c.what;
        EXPECT_EQ(At(row, 100, 22), c.bottom) << c.what;
        EXPECT_EQ(At(row, 100, 0), c.topLeft) << c.what;
        EXPECT_EQ(At(row, 0, 12), c.topLeft) << c.what;
        EXPECT_EQ(At(row, 199, 12), c.bottomRight) << c.what;
        EXPECT_EQ(At(row, 100, 23), c.bottomRight) << c.what;
    }
}

TEST(LineGroupDrawing, TheRowPictureGoesToTheContainerAndIsRebuiltOnlyWhenOutOfDate) {
    Bar bar(2);
    bar.Drawn();
    EXPECT_FALSE(bar.group.NeedRedraw);
    EXPECT_EQ(At(bar.Container, 100, kTop + 5), kBack);
    EXPECT_EQ(At(bar.Container, 5, kTop + 8), kImage);
    EXPECT_EQ(bar.Container.pixel(100, kTop - 1), kSentinel);
    EXPECT_EQ(bar.Container.pixel(100, kTop + 24), kSentinel);
    EXPECT_EQ(bar.Container.pixel(200, kTop + 5), kSentinel);

    // QImage gives a new cache key when a picture is replaced or painted on, so an equal key later
    // means that the group did not paint its row again.
    const qint64 first = bar.group.RowPicture.cacheKey();
    // From 2 to 3 lines the button stays, so the picture still holds; the container is new,
    // though, and has to receive it again.
    bar.group.SetLineCount(3);
    bar.Drawn();
    EXPECT_EQ(bar.group.RowPicture.cacheKey(), first) << "the same picture, copied again";
    EXPECT_EQ(At(bar.Container, 5, kTop + 8), kImage);

    bar.group.SetLineCount(0);
    bar.Drawn();
    EXPECT_NE(bar.group.RowPicture.cacheKey(), first);
    EXPECT_EQ(At(bar.Container, 5, kTop + 8), kBack) << "the button is gone";

    // Indent is assigned directly here, so the redraw flag is set by hand. The picture then covers
    // 200 - 30 = 170 columns.
    bar.group.Indent = 30;
    bar.group.NeedRedraw = true;
    EXPECT_EQ(bar.Drawn().width(), 170);
}

// A handler that clears accept stops a visible group, and a hidden group draws nothing even with
// no handler set. Either way the container keeps its first content.
TEST(LineGroupDrawing, NothingReachesTheContainerWhenRefusedOrHidden) {
    const struct {
        const char* what;
        bool refuse, hide;
    } cases[] = {{"refused", true, false}, {"hidden", false, true}};
    for (const auto& c : cases) {
        Bar bar(1);
        if (c.refuse)
            bar.group.OnBeginDraw = [](QObject*, TORBDrawItem2*, QPainter*, const RECT&, bool& accept) {
                accept = false;
            };
        bar.group.SetVisible(!c.hide);
        bar.Drawn();
        EXPECT_EQ(bar.Container.pixel(100, kTop + 5), kSentinel) << c.what;
        EXPECT_EQ(bar.Container.pixel(5, kTop + 8), kSentinel) << c.what;
    }
}

// One picture for the skin: a 9 × 9 body of nine 3 × 3 blocks, and beside it
// three 7 × 7 buttons in one colour each: closed, open, open and highlighted.
namespace GroupSkin {

constexpr TColor kFace = RGB(40, 50, 60);
constexpr QRgb kClosed = 0xffa00000;
constexpr QRgb kOpen = 0xff00a000;
constexpr QRgb kOpenSelected = 0xff0000a0;

// Each block gets a colour of its own: (0, 0) is 20, 20, 100, the middle (1, 1) is 100, 100, 140
// and (2, 2) is 180, 180, 180.
QRgb Block(int column, int row) {
    return qRgb(20 + 80 * column, 20 + 80 * row, 100 + 10 * (column + 3 * row));
}

QImage Picture() {
    QImage picture(30, 9, QImage::Format_RGB32);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) picture.setPixel(x, y, Block(x / 3, y / 3));
        // Columns 9 to 15, 16 to 22 and 23 to 29 are the buttons. Their colour runs through all
        // nine rows, of which the records' rectangles take rows 0 to 6.
        for (int x = 9; x < 30; ++x)
            picture.setPixel(x, y, x < 16 ? kClosed : (x < 23 ? kOpen : kOpenSelected));
    }
    return picture;
}

// "ORBGroupLine" has every button, "Plain" none, "BadCorner" a corner
// outside its body, and "Clip" is a selection's record.
std::string Ini() {
    // The points (3, 3) and (6, 6) cut the 9 × 9 body into its nine blocks, with the middle one as
    // the client area.
    const std::string body =
        "pictureindex=0\nskinrect=0,0,9,9\nlefttoppoint=3,3\nrightbottompoint=6,6\nclientrect=3,3,6,6\n";
    return "[SKINCOLORS]\ncBtnFace=" + std::to_string(kFace) +
           "\n[PICTURES]\ncount=1\n0=atlas.png\n"
           "[SKINCONTROLS]\ncount=4\n0=ORBGroupLine:groupline\n1=Plain:groupline\n2=BadCorner:groupline\n"
           "3=Clip:selection\n[ORBGroupLine]\n" +
           body +
           "HeaderRect=9,0,16,7\nOpenHeaderRect=16,0,23,7\nOpenHeaderSelectedRect=23,0,30,7\n[Plain]\n" +
           body +
           "[BadCorner]\npictureindex=0\nskinrect=0,0,9,9\nlefttoppoint=12,3\nHeaderRect=9,0,16,7\n[Clip]\n" +
           body;
}

}  // namespace GroupSkin

// A button picture is 7 × 7 and starts at row 9 of 24, with 9 rows above and 8 below. The caption
// follows at 12 + 5 = 17. A skinned group without lines starts its caption at column 5, not at 10
// as the coloured bar does.
TEST(LineGroupDrawing, ASkinGivesTheBodyTheButtonOfTheStateAndMovesTheCaption) {
    TestSupport::TestSkin skin(GroupSkin::Picture(), GroupSkin::Ini(), QSize(220, 80));
    ASSERT_TRUE(skin.Loaded());
    const QRgb middle = GroupSkin::Block(1, 1);
    const struct {
        const char* what;
        const char* record;
        int32_t lines;
        bool expanded, headerSelected;
        QRgb button;  // the picture shown; 0 for none
        RECT buttonRect;
        int caption;
    } cases[] = {
        {"closed", "ORBGroupLine", 1, false, false, GroupSkin::kClosed, {5, 9, 12, 16}, 17},
        {"open", "ORBGroupLine", 1, true, false, GroupSkin::kOpen, {5, 9, 12, 16}, 17},
        {"open drop target", "ORBGroupLine", 1, true, true, GroupSkin::kOpenSelected, {5, 9, 12, 16}, 17},
        // No closed highlighted picture: the plain closed one.
        {"closed drop target", "ORBGroupLine", 1, false, true, GroupSkin::kClosed, {5, 9, 12, 16}, 17},
        {"no lines", "ORBGroupLine", 0, true, false, 0, {5, 8, 5, 17}, 5},
        // No button pictures: the drawn button, and the caption after it.
        {"no button pictures", "Plain", 1, true, false, 0, {5, 8, 14, 17}, 19},
    };
    for (const auto& c : cases) {
        Bar bar(c.lines);
        bar.group.SetParent(skin.Control());
        bar.group.SetSkinName(c.record);
        bar.group.Expanded = c.expanded;
        bar.group.HeaderSelected = c.headerSelected;
        bar.group.SetCaption("M");
        const QImage& row = bar.Drawn();
        ASSERT_NE(bar.group.SkinIndex(), -1) << c.what;
        // The corner blocks stay in their corners, while the middle block is spread over the
        // inside of the bar.
        EXPECT_EQ(row.pixel(0, 0), GroupSkin::Block(0, 0)) << c.what;
        EXPECT_EQ(row.pixel(199, 23), GroupSkin::Block(2, 2)) << c.what;
        EXPECT_EQ(row.pixel(100, 12), middle) << c.what;
        for (const QRgb picture : {GroupSkin::kClosed, GroupSkin::kOpen, GroupSkin::kOpenSelected}) {
            // The button shown covers 7 × 7 = 49 pixels; the other two pictures must not occur at
            // all.
            const int expected = picture == c.button ? 49 : 0;
            EXPECT_EQ(Count(row, picture), expected) << c.what << ", picture " << std::hex << picture;
        }
        if (c.button != 0) {
            EXPECT_EQ(row.pixel(5, 9), c.button) << c.what;
            EXPECT_EQ(row.pixel(11, 15), c.button) << c.what;
        }
        // A record without button rectangles still gets a button: the group draws its own over the
        // skinned body, in its image and border colours.
        if (std::string(c.record) == "Plain") {
            EXPECT_EQ(At(row, 5, 12), kImage) << c.what;
            EXPECT_EQ(At(row, 9, 12), kBorder) << c.what << ": the minus sign";
        }
        EXPECT_EQ(bar.group.ExpandButtonRect(), c.buttonRect) << c.what;
        // Rows 3 to 20 of the body are its middle, where only the caption stands.
        const TColor background = RGB(qRed(middle), qGreen(middle), qBlue(middle));
        // Starting two columns early also catches a caption that begins too soon. That start, 15,
        // 3 or 17, is still past the button and the left blocks.
        const int caption = FirstInk(row, c.caption - 2, background, 3, 21);
        EXPECT_GE(caption, c.caption) << c.what;
        EXPECT_LE(caption, c.caption + 2) << c.what;
    }
}

// BadCorner is a groupline record and so is found, yet its left top point 12 lies outside a body 9
// wide. Clip is of another kind and Missing is not listed, so both leave SkinIndex at -1.
TEST(LineGroupDrawing, AnUnusableSkinRecordLeavesTheGroupInItsColours) {
    TestSupport::TestSkin skin(GroupSkin::Picture(), GroupSkin::Ini(), QSize(220, 80));
    ASSERT_TRUE(skin.Loaded());
    const struct {
        const char* record;
        bool found;
    } cases[] = {{"BadCorner", true}, {"Clip", false}, {"Missing", false}};
    for (const auto& c : cases) {
        Bar bar(1);
        bar.group.SetParent(skin.Control());
        bar.group.SetSkinName(c.record);
        const QImage& row = bar.Drawn();
        EXPECT_EQ(bar.group.SkinIndex() != -1, c.found) << c.record;
        // The skin's face fills the bar; the frame and the button keep their fields.
        EXPECT_EQ(At(row, 100, 12), GroupSkin::kFace) << c.record;
        EXPECT_EQ(At(row, 100, 0), kBorder) << c.record;
        EXPECT_EQ(At(row, 5, 8), kImage) << c.record;
    }
}

}  // namespace
