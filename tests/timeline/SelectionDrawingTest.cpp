// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <iterator>
#include <string>
#include <vector>

#include "platform/skin/SkinCustomControl.h"
#include "platform/skin/SkinData.h"
#include "support/TempFolder.h"
#include "timeline/Selection.h"
#include "timeline/SelectionTestSupport.h"

namespace {

using Platform::RGB;
using Platform::TColor;
using TestSupport::At;
using TestSupport::kSentinel;
using TestSupport::LoggedSelection;

// Shifts everything the clip paints to the right: position 20 lies at pixel 20 and is painted at
// column 50.
constexpr int32_t kHeader = 30;
constexpr TColor kBack = RGB(200, 200, 200);
constexpr TColor kSelectedBack = RGB(230, 210, 190);
constexpr TColor kDisabledBack = RGB(150, 160, 170);
constexpr TColor kBorder = RGB(90, 0, 0);
constexpr TColor kSelectedBorder = RGB(0, 90, 0);
constexpr TColor kDisabledBorder = RGB(0, 0, 90);
constexpr TColor kText = RGB(0, 0, 255);

// A clip at positions 20 to 120 (pixels 20 to 220, rows 10 to 50) behind a
// header of kHeader: drawn into columns 50 to 250.
struct Clip : LoggedSelection {
    Clip() {
        selection->SetHeaderWidth(kHeader);
        selection->SetBackColor(kBack);
        selection->SetSelectedColor(kSelectedBack);
        selection->SetDisabledColor(kDisabledBack);
        selection->SetBorderColor(kBorder);
        selection->SetSelectedBorderColor(kSelectedBorder);
        selection->SetDisabledBorderColor(kDisabledBorder);
    }
    // Paints onto a picture filled with kSentinel, so a pixel that still has that value was not
    // touched.
    QImage Drawn() const {
        QImage image = TestSupport::RowPicture(400, 60);
        selection->Draw(&image, 0);
        return image;
    }
};

// As a QRect its right() is 249 and its bottom() 49, the last column and row of the clip; column
// 250 and row 50 are the first ones outside.
constexpr QRect kDrawn(50, 10, 200, 40);

// The columns of row y inside the frame that are not fill.
std::vector<int> Marked(const QImage& image, int y, TColor fill, int left, int right) {
    std::vector<int> columns;
    // The right bound is exclusive and the frame is one pixel wide, so columns 50 to 250 are
    // searched from 51 to 248.
    for (int x = left + 1; x < right - 1; ++x)
        if (At(image, x, y) != fill) columns.push_back(x);
    return columns;
}

TEST(SelectionDrawing, FillsItsBodyAndFramesItByState) {
    const TColor highlight = Platform::ColorToRGB(Platform::clBtnHighlight);
    const TColor shadow = Platform::ColorToRGB(Platform::clBtnShadow);
    // Disabled wins over selected for the fill. The flat frame stays kBorder in each state; the
    // border colours of the states show up in the fade lines instead. The raised style takes its
    // two edge colours from the system's highlight and shadow.
    const struct {
        const char* what;
        bool selected;
        bool enabled;
        TNCTBorderStyle style;
        TColor fill;
        TColor topLeft, bottomRight;
    } cases[] = {
        {"normal", false, true, sFlatRect, kBack, kBorder, kBorder},
        {"selected", true, true, sFlatRect, kSelectedBack, kBorder, kBorder},
        {"disabled", false, false, sFlatRect, kDisabledBack, kBorder, kBorder},
        {"selected, then disabled", true, false, sFlatRect, kDisabledBack, kBorder, kBorder},
        {"raised", false, true, sRect3D, kBack, highlight, shadow},
    };
    for (const auto& c : cases) {
        Clip clip;
        clip.selection->SetStyle(c.style);
        clip.selection->SetSelected(c.selected);
        clip.selection->SetEnabled(c.enabled);
        const QImage image = clip.Drawn();
        // These two pixels are corners of the body right inside the frame, so they also show that
        // the frame is just one pixel thick.
        EXPECT_EQ(At(image, 51, 11), c.fill) << c.what;
        EXPECT_EQ(At(image, 248, 48), c.fill) << c.what;
        EXPECT_EQ(At(image, 150, 10), c.topLeft) << c.what << ": top edge";
        EXPECT_EQ(At(image, 50, 30), c.topLeft) << c.what << ": left edge";
        EXPECT_EQ(At(image, 249, 30), c.bottomRight) << c.what << ": right edge";
        EXPECT_EQ(At(image, 150, 49), c.bottomRight) << c.what << ": bottom edge";
        EXPECT_EQ(image.pixel(49, 30), kSentinel) << c.what << ": left of the clip";
        EXPECT_EQ(image.pixel(250, 30), kSentinel) << c.what << ": right of the clip";
        EXPECT_EQ(image.pixel(150, 9), kSentinel) << c.what << ": above the clip";
        EXPECT_EQ(image.pixel(150, 50), kSentinel) << c.what << ": below the clip";
    }
}

TEST(SelectionDrawing, AGradientRunsDownFromTheFirstColourOfTheStateToItsEndColour) {
    const struct {
        const char* what;
        bool selected;
        bool enabled;
        TColor first, second;
    } cases[] = {
        {"normal", false, true, RGB(0, 0, 0), RGB(200, 0, 0)},
        {"selected", true, true, RGB(0, 200, 0), RGB(0, 0, 0)},
        {"disabled", false, false, RGB(0, 0, 200), RGB(0, 200, 200)},
    };
    for (const auto& c : cases) {
        Clip clip;
        TORBSelection2& s = *clip.selection;
        s.SetGradient(true);
        s.SetSelected(c.selected);
        s.SetEnabled(c.enabled);
        // Only the pair of the current state is set here, so a gradient built from another state's
        // colours would not match the expected one.
        if (!c.enabled) {
            s.SetDisabledColor(c.first);
            s.SetEndDisabledColor(c.second);
        } else if (c.selected) {
            s.SetSelectedColor(c.first);
            s.SetEndSelectedColor(c.second);
        } else {
            s.SetBackColor(c.first);
            s.SetEndBackColor(c.second);
        }
        const QImage image = clip.Drawn();
        // 40 rows: each row steps a fortieth of the way.
        const auto channel = [](TColor from, TColor to, int row) {
            // Integer steps: from 0 to 200, row 1 gives 5, row 20 gives 100 and row 38 gives 190.
            // The difference is taken as int because a channel may fall: from 200 to 0, row 1
            // gives 200 - 5 = 195.
            return static_cast<uint8_t>(from + (static_cast<int>(to) - static_cast<int>(from)) * row / 40);
        };
        for (const int row : {1, 20, 38}) {
            const TColor expected =
                RGB(channel(Platform::GetRValue(c.first), Platform::GetRValue(c.second), row),
                    channel(Platform::GetGValue(c.first), Platform::GetGValue(c.second), row),
                    channel(Platform::GetBValue(c.first), Platform::GetBValue(c.second), row));
            EXPECT_EQ(At(image, 150, 10 + row), expected) << c.what << ", row " << row;
            EXPECT_EQ(At(image, 51, 10 + row), At(image, 248, 10 + row)) << c.what << ", row " << row;
        }
    }
}

// The column of a position is (position - 10) * 2 + 30. A fade-in of 10 from position 20 ends at
// position 30, column 70. A fade-out of 5 covers the last 10 columns, 240 to 249, and its line
// stands just before them at 239.
TEST(SelectionDrawing, FadeLinesStandWhereTheFadesEndInTheVisiblePart) {
    // Two pixels per position from position 10 at pixel 0; the view ends at pixel 300.
    const struct {
        const char* what;
        // With the clip starting at 0, 20 pixels lie left of the view. A fade-in of 20 still ends
        // at column 50, while one of 5 ends at pixel -10 and gets no line. With the clip at 100 to
        // 200, the fade-out begins at pixel 360, past the view's end, so only the fade-in line
        // remains.
        int64_t start, end, fadeIn, fadeOut;
        bool enabled;
        int left, right;  // the drawn columns
        std::vector<int> lines;
    } cases[] = {
        {"whole clip", 20, 120, 10, 5, true, 50, 250, {70, 239}},
        {"fades off", 20, 120, 10, 5, false, 50, 250, {}},
        {"no fades", 20, 120, 0, 0, true, 50, 250, {}},
        {"start scrolled out", 0, 100, 20, 5, true, 30, 210, {50, 199}},
        {"fade-in scrolled out", 0, 100, 5, 0, true, 30, 210, {}},
        {"end beyond the view", 100, 200, 10, 10, true, 210, 330, {230}},
    };
    for (const auto& c : cases) {
        Clip clip;
        TORBSelection2& s = *clip.selection;
        s.SetPos(c.start, c.end);
        s.SetFadeIn(c.fadeIn);
        s.SetFadeOut(c.fadeOut);
        s.SerFadeEnabled(c.enabled);
        const QImage image = clip.Drawn();
        EXPECT_EQ(Marked(image, 30, kBack, c.left, c.right), c.lines) << c.what;
        for (const int x : c.lines) {
            EXPECT_EQ(At(image, x, 11), kBorder) << c.what << " from the top, at " << x;
            EXPECT_EQ(At(image, x, 48), kBorder) << c.what << " to the bottom, at " << x;
        }
    }
}

// The raised case is selected as well, which shows that the raised style's shadow takes precedence
// over the selected border colour.
TEST(SelectionDrawing, FadeLinesTakeTheBorderColourOfTheStateOrTheShadowWhenRaised) {
    const struct {
        const char* what;
        bool selected;
        bool enabled;
        TNCTBorderStyle style;
        TColor fill, line;
    } cases[] = {
        {"normal", false, true, sFlatRect, kBack, kBorder},
        {"selected", true, true, sFlatRect, kSelectedBack, kSelectedBorder},
        {"disabled", false, false, sFlatRect, kDisabledBack, kDisabledBorder},
        {"raised", true, true, sRect3D, kSelectedBack, Platform::ColorToRGB(Platform::clBtnShadow)},
    };
    for (const auto& c : cases) {
        Clip clip;
        TORBSelection2& s = *clip.selection;
        s.SetFadeIn(10);
        s.SetStyle(c.style);
        s.SetSelected(c.selected);
        s.SetEnabled(c.enabled);
        const QImage image = clip.Drawn();
        EXPECT_EQ(At(image, 70, 30), c.line) << c.what;
        EXPECT_EQ(At(image, 71, 30), c.fill) << c.what;
    }
}

// The bounding box of the text colour inside the frame.
QRect Ink(const QImage& image, const QRect& drawn) {
    // Starts as a null rectangle, which a union with a pixel replaces by that pixel. Any colour
    // other than kBack counts, so blended glyph edges are included.
    QRect box;
    for (int y = drawn.top() + 1; y < drawn.bottom(); ++y)
        for (int x = drawn.left() + 1; x < drawn.right(); ++x)
            if (At(image, x, y) != kBack) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(SelectionDrawing, TheCaptionIsPlacedInTheClipAndClippedToIt) {
    const int middleX = kDrawn.center().x();
    const int middleY = kDrawn.center().y();
    const struct {
        const char* what;
        TNCTAlignStyle align;
        bool left, top;
    } cases[] = {
        {"left top", alsLeftTop, true, true},
        {"right top", alsRightTop, false, true},
        {"left bottom", alsLeftBottom, true, false},
        {"right bottom", alsRightBottom, false, false},
    };
    for (const auto& c : cases) {
        Clip clip;
        TORBSelection2& s = *clip.selection;
        s.GetFont()->Color = kText;
        s.SetCaption("MM");
        s.SetTLTextAlign(c.align);
        const QImage image = clip.Drawn();
        const QRect ink = Ink(image, kDrawn);
        // The edges of an empty box say nothing, so the comparisons below need some ink.
        ASSERT_FALSE(ink.isEmpty()) << c.what;
        // Each side is tested both ways: a caption lying across the middle makes both comparisons
        // false, which contradicts either c.left or its opposite.
        EXPECT_EQ(c.left, ink.right() < middleX) << c.what;
        EXPECT_EQ(!c.left, ink.left() > middleX) << c.what;
        EXPECT_EQ(c.top, ink.bottom() < middleY) << c.what;
        EXPECT_EQ(!c.top, ink.top() > middleY) << c.what;
        if (c.left) {
            EXPECT_LE(ink.left(), kDrawn.left() + 3) << c.what;
        }
        if (!c.left) {
            EXPECT_GE(ink.right(), kDrawn.right() - 4) << c.what;
        }
    }

    Clip clip;
    clip.selection->GetFont()->Color = kText;
    // 200 letters are far wider than the 200 columns of the clip, so unclipped text would reach
    // column 250.
    clip.selection->SetCaption(std::string(200, 'M'));
    clip.selection->SetTLTextAlign(alsLeftCenter);
    const QImage image = clip.Drawn();
    for (int y = 0; y < image.height(); ++y) {
        EXPECT_EQ(image.pixel(kDrawn.right() + 1, y), kSentinel) << "row " << y;
        EXPECT_EQ(image.pixel(kDrawn.left() - 1, y), kSentinel) << "row " << y;
    }
    EXPECT_EQ(At(image, kDrawn.right(), middleY), kBorder) << "the frame lies over the caption";
}

// One picture for the skin: a 9 × 9 part of nine 3 × 3 blocks in nine
// colours, and beside it a 9 × 9 part all of one colour for the selected look.
class SelectionSkin {
public:
    // Body colour expected where a skin is loaded but gives no usable part: the face colour of the
    // skin file then shows, not the clip's own kBack.
    static constexpr TColor kFace = RGB(40, 50, 60);
    static constexpr QRgb kSelectedPart = 0xffc0ffee;

    // Each block gets a colour of its own; column 2, row 1 gives red 180, green 100 and blue 150.
    // A pixel in the clip thus tells which block it was stretched from.
    static QRgb Block(int column, int row) {
        return qRgb(20 + 80 * column, 20 + 80 * row, 100 + 10 * (column + 3 * row));
    }

    SelectionSkin() {
        QImage picture(18, 9, QImage::Format_RGB32);
        picture.fill(kSelectedPart);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) picture.setPixel(x, y, Block(x / 3, y / 3));
        // PNG stores colours without loss, which the exact comparisons rely on. The picture must
        // exist before the skin is loaded, as the ini file names it.
        picture.save(QString::fromStdString((fFolder.Path() / "atlas.png").string()));
        // The points 3,3 and 6,6 cut the 9 × 9 part into blocks of 3 × 3.
        const std::string corners = "lefttoppoint=3,3\nrightbottompoint=6,6\nclientrect=3,3,6,6\n";
        // BadCorner's corner at column 12 lies outside its 9 columns, and Curve is an envelope
        // record, so neither can serve as a part for a selection.
        const std::string ini = fFolder.WriteFile(
            "skin.ini", "[SKINCOLORS]\ncBtnFace=" + std::to_string(kFace) +
                            "\n[PICTURES]\ncount=1\n0=atlas.png\n"
                            "[SKINCONTROLS]\ncount=3\n0=ORBSelection:selection\n1=BadCorner:selection\n"
                            "2=Curve:envelope\n"
                            "[ORBSelection]\npictureindex=0\nskinrect=0,0,9,9\nActivedRect=9,0,18,9\n" +
                            corners + "[BadCorner]\npictureindex=0\nskinrect=0,0,9,9\nlefttoppoint=12,3\n" +
                            "[Curve]\npictureindex=0\nskinrect=0,0,9,9\n");
        // Kept for Loaded(), because a fatal gtest assertion cannot be used in a constructor.
        fLoaded = fSkin.LoadFromFile(ini);
        fControl.resize(400, 60);
        fControl.SetSkinData(&fSkin);
    }
    bool Loaded() const { return fLoaded; }
    Skin::SkinCustomControl* Control() { return &fControl; }

private:
    TestSupport::TempFolder fFolder;
    Skin::SkinData fSkin;
    Skin::SkinCustomControl fControl;
    bool fLoaded = false;
};

// The corner blocks keep their size of 3 pixels, at columns 50 to 52 and 247 to 249 and rows 10 to
// 12 and 47 to 49. What lies between is stretched, so (52, 12) is still the top left block and
// (246, 30) already the centre one.
TEST(SelectionDrawing, ASkinPartIsStretchedOverTheClipByItsCorners) {
    SelectionSkin skin;
    ASSERT_TRUE(skin.Loaded());
    const QRgb face = qRgb(40, 50, 60);
    const QRgb s = SelectionSkin::kSelectedPart;
    const auto b = &SelectionSkin::Block;
    // Probes: the four corners' outer pixels, the inner corners, the edges' middles, the centre,
    // and the middle's last column and row, just inside the right and bottom corners.
    const struct {
        int x, y;
    } probes[] = {{50, 10},  {249, 10}, {50, 49},  {249, 49}, {52, 12}, {247, 47},
                  {150, 10}, {50, 30},  {150, 30}, {246, 30}, {150, 46}};
    const QRgb nine[] = {b(0, 0), b(2, 0), b(0, 2), b(2, 2), b(0, 0), b(2, 2),
                         b(1, 0), b(0, 1), b(1, 1), b(1, 1), b(1, 1)};
    const QRgb selected[] = {s, s, s, s, s, s, s, s, s, s, s};
    const struct {
        const char* what;
        const char* record;
        bool selected;
        bool enabled;
        const QRgb* expected;  // null: the plain body
    } cases[] = {
        {"normal", "ORBSelection", false, true, nine},
        {"selected", "ORBSelection", true, true, selected},
        {"disabled without a disabled part", "ORBSelection", false, false, nine},
        {"corner outside the part", "BadCorner", false, true, nullptr},
        {"a record of another class", "Curve", false, true, nullptr},
    };
    for (const auto& c : cases) {
        Clip clip;
        TORBSelection2& sel = *clip.selection;
        sel.SetParent(skin.Control());
        sel.SetSkinName(c.record);
        sel.SetSelected(c.selected);
        sel.SetEnabled(c.enabled);
        const QImage image = clip.Drawn();
        if (c.expected == nullptr) {
            // BadCorner is found as a selection record and keeps an index although its part cannot
            // be used; Curve is of another class and gives -1.
            EXPECT_EQ(sel.SkinIndex() == -1, std::string(c.record) == "Curve") << c.what;
            EXPECT_EQ(image.pixel(150, 30), face) << c.what;
            EXPECT_EQ(At(image, 50, 30), kBorder) << c.what << ": framed as without a skin";
            continue;
        }
        // The probes at the clip's outer pixels expect skin colours, so a skinned body has no
        // frame of its own drawn over it.
        for (size_t i = 0; i < std::size(probes); ++i)
            EXPECT_EQ(image.pixel(probes[i].x, probes[i].y), c.expected[i])
                << c.what << " at " << probes[i].x << "," << probes[i].y;
        EXPECT_EQ(image.pixel(49, 30), kSentinel) << c.what;
        EXPECT_EQ(image.pixel(250, 30), kSentinel) << c.what;
    }
}

TEST(SelectionDrawing, ASkinnedClipStillDrawsItsFadeLines) {
    SelectionSkin skin;
    ASSERT_TRUE(skin.Loaded());
    Clip clip;
    clip.selection->SetParent(skin.Control());
    // No skin name is set: the default is "ORBSelection", which the skin file provides. The fade
    // ends at column 70, inside the stretched middle block.
    clip.selection->SetFadeIn(10);
    const QImage image = clip.Drawn();
    EXPECT_EQ(image.pixel(150, 30), SelectionSkin::Block(1, 1));
    EXPECT_NE(image.pixel(70, 30), SelectionSkin::Block(1, 1));
    EXPECT_EQ(image.pixel(71, 30), SelectionSkin::Block(1, 1));
}

}  // namespace
