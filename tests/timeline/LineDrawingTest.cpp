// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cstdlib>
#include <iterator>
#include <string>

#include "timeline/LineDrawingSupport.h"
#include "timeline/SelectionTestSupport.h"

namespace {

using Platform::RGB;
using Platform::TColor;
using TestSupport::At;
using TestSupport::kLineTop;
using TestSupport::kSentinel;
using TestSupport::LineOnTimeline;
using TestSupport::LineSkin;

constexpr int32_t kWidth = 380;
constexpr int32_t kHeight = 40;
// The header width that LineOnTimeline keeps. Without an indent, column 80 is the header's last
// and column 81 the track's first.
constexpr int32_t kHeadWidth = 81;
// Header, track and border each have a colour of their own for each state, so a single pixel tells
// which part was drawn there and in which state.
constexpr TColor kHead = RGB(200, 180, 160);
constexpr TColor kSelectedHead = RGB(210, 230, 250);
constexpr TColor kDisabledHead = RGB(120, 120, 120);
constexpr TColor kTrack = RGB(220, 220, 200);
constexpr TColor kSelectedTrack = RGB(240, 240, 180);
constexpr TColor kDisabledTrack = RGB(160, 170, 180);
constexpr TColor kBorder = RGB(90, 0, 0);
constexpr TColor kSelectedBorder = RGB(0, 90, 0);
constexpr TColor kDisabledBorder = RGB(0, 0, 90);
constexpr TColor kClip = RGB(250, 250, 250);
constexpr TColor kClipBorder = RGB(10, 10, 10);
// Strong in blue, while the track and header colours have less blue than red; the caption test
// finds the ink by this.
constexpr TColor kText = RGB(0, 0, 255);

// A flat line 380 × 40 with a colour for every state; its clips come as
// kClip framed in kClipBorder. Clips lie from row 2 to row 37.
struct ColouredLine : LineOnTimeline {
    explicit ColouredLine(int32_t indent = 0, Skin::SkinCustomControl* parent = nullptr)
        : LineOnTimeline(kWidth, kHeight, indent, parent) {
        // The clips' colours go into the colour set, whereas the line's own are given to the line
        // by its setters. The tests add their clips after this, so the set is ready by then.
        Colors.Selection.ColorBack = kClip;
        Colors.Selection.ColorBorder = kClipBorder;
        TORBLine2& l = Line;
        l.SetStyle(sFlatRect);
        l.SetHeaderColor(kHead);
        l.SetSelectedHeadColor(kSelectedHead);
        l.SetDisabledHeadColor(kDisabledHead);
        l.SetBackColor(kTrack);
        l.SetSelectedColor(kSelectedTrack);
        l.SetDisabledColor(kDisabledTrack);
        l.SetBorderColor(kBorder);
        l.SetSelectedBorderColor(kSelectedBorder);
        l.SetDisabledBorderColor(kDisabledBorder);
    }
};

// The largest difference in any one channel, so a limit of 2 holds for red, green and blue
// separately and is not used up by their sum.
int Distance(TColor a, TColor b) {
    return std::max({std::abs(Platform::GetRValue(a) - Platform::GetRValue(b)),
                     std::abs(Platform::GetGValue(a) - Platform::GetGValue(b)),
                     std::abs(Platform::GetBValue(a) - Platform::GetBValue(b))});
}

TColor Mix(TColor a, TColor b, double weightOfA) {
    const auto channel = [weightOfA](int x, int y) {
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest value: 250 and 0 at
        // a weight of 0.25 give 62.5, which becomes 63.
        return static_cast<uint8_t>(x * weightOfA + y * (1 - weightOfA) + 0.5);
    };
    return RGB(channel(Platform::GetRValue(a), Platform::GetRValue(b)),
               channel(Platform::GetGValue(a), Platform::GetGValue(b)),
               channel(Platform::GetBValue(a), Platform::GetBValue(b)));
}

// Each case probes the middle and the four sides of both parts. The last case shows the order of
// precedence: a line that is both selected and disabled looks disabled throughout. The flat frame
// ends one row early, with its bottom side in row 38, so row 39 shows the plain fill.
TEST(LineDrawing, HeaderAndTrackTakeTheColoursAndFrameOfTheState) {
    const struct {
        const char* what;
        bool selected;
        bool enabled;
        TColor head, track, border;
    } cases[] = {
        {"normal", false, true, kHead, kTrack, kBorder},
        {"selected", true, true, kSelectedHead, kSelectedTrack, kSelectedBorder},
        {"disabled", false, false, kDisabledHead, kDisabledTrack, kDisabledBorder},
        {"selected, then disabled", true, false, kDisabledHead, kDisabledTrack, kDisabledBorder},
    };
    for (const auto& c : cases) {
        ColouredLine line;
        line.Line.SetSelected(c.selected);
        line.Line.SetEnabled(c.enabled);
        const QImage& row = line.Drawn();
        // Asserted first because the probes below read pixels up to the last column and row.
        ASSERT_EQ(row.size(), QSize(kWidth, kHeight)) << c.what;
        EXPECT_EQ(At(row, 40, 20), c.head) << c.what << ": header";
        EXPECT_EQ(At(row, 40, 39), c.head) << c.what << ": the flat frame leaves the last row";
        EXPECT_EQ(At(row, 40, 0), c.border) << c.what << ": header top";
        EXPECT_EQ(At(row, 0, 20), c.border) << c.what << ": header left";
        EXPECT_EQ(At(row, kHeadWidth - 1, 20), c.border) << c.what << ": header right";
        EXPECT_EQ(At(row, 40, 38), c.border) << c.what << ": header bottom";
        EXPECT_EQ(At(row, 200, 20), c.track) << c.what << ": track";
        // The track's frame stops at row 38 just as the header's does.
        EXPECT_EQ(At(row, 200, 39), c.track) << c.what << ": the flat frame leaves the last row";
        EXPECT_EQ(At(row, 200, 0), c.border) << c.what << ": track top";
        EXPECT_EQ(At(row, kHeadWidth, 20), c.border) << c.what << ": track left";
        EXPECT_EQ(At(row, kWidth - 1, 20), c.border) << c.what << ": track right";
        EXPECT_EQ(At(row, 200, 38), c.border) << c.what << ": track bottom";
    }
}

// The header's frame spans rows 0 to 39, light at the top and left and dark at the bottom and
// right. The track's frame starts at row 1 and is in the shadow colour on its four sides, so row 0
// of the track keeps the fill. Unlike the flat style, both reach row 39.
TEST(LineDrawing, ARaisedLineFramesItsHeaderIn3DAndItsTrackFlatInTheShadowBelowItsTopRow) {
    // System colours are turned into plain RGB values first, as they are compared with pixels.
    const TColor highlight = Platform::ColorToRGB(Platform::clBtnHighlight);
    const TColor shadow = Platform::ColorToRGB(Platform::clBtnShadow);
    ColouredLine line;
    // Replaces the flat style set by ColouredLine; the border colours set there do not show at any
    // of these probes.
    line.Line.SetStyle(sRect3D);
    const QImage& row = line.Drawn();
    const struct {
        const char* what;
        int x, y;
        TColor colour;
    } probes[] = {
        {"header", 40, 20, kHead},
        {"header top", 40, 0, highlight},
        {"header left", 0, 20, highlight},
        {"header right", kHeadWidth - 1, 20, shadow},
        {"header bottom", 40, 39, shadow},
        {"track", 200, 20, kTrack},
        {"track above its frame", 200, 0, kTrack},
        {"track top", 200, 1, shadow},
        {"track left", kHeadWidth, 20, shadow},
        {"track right", kWidth - 1, 20, shadow},
        {"track bottom", 200, 39, shadow},
    };
    for (const auto& p : probes) EXPECT_EQ(At(row, p.x, p.y), p.colour) << p.what;
}

// The state chooses both ends of the gradient, and header and track run through their own pair. In
// the normal case row 20 is half way: the header is (100, 0, 100) and the track (80, 120, 40).
TEST(LineDrawing, AGradientRunsDownHeaderAndTrackInTheColoursOfTheState) {
    const struct {
        const char* what;
        bool selected;
        bool enabled;
        TColor head, endHead, track, endTrack;
    } cases[] = {
        {"normal", false, true, RGB(0, 0, 200), RGB(200, 0, 0), RGB(40, 40, 40), RGB(120, 200, 40)},
        {"selected", true, true, RGB(200, 200, 0), RGB(0, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)},
        {"disabled", false, false, RGB(80, 80, 80), RGB(160, 0, 0), RGB(200, 0, 0), RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        ColouredLine line;
        TORBLine2& l = line.Line;
        l.SetGradient(true);
        l.SetSelected(c.selected);
        l.SetEnabled(c.enabled);
        // Only the pair of the state under test is replaced. The other states keep their colours
        // from ColouredLine, so a gradient taken from the wrong pair would miss the expected
        // values.
        if (!c.enabled) {
            l.SetDisabledHeadColor(c.head);
            l.SetEndDisabledHeadColor(c.endHead);
            l.SetDisabledColor(c.track);
            l.SetEndDisabledColor(c.endTrack);
        } else if (c.selected) {
            l.SetSelectedHeadColor(c.head);
            l.SetEndSelectedHeadColor(c.endHead);
            l.SetSelectedColor(c.track);
            l.SetEndSelectedColor(c.endTrack);
        } else {
            l.SetHeaderColor(c.head);
            l.SetEndHeaderColor(c.endHead);
            l.SetBackColor(c.track);
            l.SetEndBackColor(c.endTrack);
        }
        const QImage& row = line.Drawn();
        // 40 rows, each a fortieth of the way; the differences divide evenly.
        const auto step = [](TColor from, TColor to, int y) {
            const auto channel = [y](int a, int b) { return static_cast<uint8_t>(a + (b - a) * y / 40); };
            return RGB(channel(Platform::GetRValue(from), Platform::GetRValue(to)),
                       channel(Platform::GetGValue(from), Platform::GetGValue(to)),
                       channel(Platform::GetBValue(from), Platform::GetBValue(to)));
        };
        // Rows 0 and 38 are left out because the flat frame covers them. Row 39 is 39 fortieths of
        // the way, so even the last row stops short of the end colour: the normal header reaches
        // (195, 0, 5), not (200, 0, 0).
        for (const int y : {1, 20, 37, 39}) {
            EXPECT_EQ(At(row, 40, y), step(c.head, c.endHead, y)) << c.what << ", header row " << y;
            EXPECT_EQ(At(row, 200, y), step(c.track, c.endTrack, y)) << c.what << ", track row " << y;
        }
    }
}

TEST(LineDrawing, TheCaptionIsWrittenOnTheTrackNotOnTheHeader) {
    ColouredLine line;
    line.Line.GetFont()->Color = kText;
    line.Line.SetCaption("MM");
    line.Line.SetTLTextAlign(alsLeftCenter);
    const QImage& row = line.Drawn();
    // Grows to the smallest rectangle around the text pixels; its left and right sides then tell
    // where the caption lies.
    QRect ink;
    // Rows 1 to 37 and columns 1 to 378 leave out the outer frame. The header (200, 180, 160), the
    // track (220, 220, 200) and the border (90, 0, 0) each have more red than blue, so what passes
    // the test below is ink.
    for (int y = 1; y < kHeight - 2; ++y)
        for (int x = 1; x < kWidth - 1; ++x)
            if (qBlue(row.pixel(x, y)) > qRed(row.pixel(x, y)) + 20) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // The left side of the whole ink lies past the header, which also rules out any ink on the
    // header.
    EXPECT_GT(ink.left(), kHeadWidth);
    EXPECT_LE(ink.left(), kHeadWidth + 4);
    EXPECT_LT(ink.right(), 200);
}

// Follows the row picture through its life: the first Draw builds it and clears NeedRedraw, later
// ones copy it, and RedrawMe has it built again. The indent is not part of the picture, which is
// narrower by that much and is copied to canvas column indent.
TEST(LineDrawing, DrawCopiesTheRowPictureBesideTheIndentAndRebuildsItOnlyWhenAsked) {
    for (const int32_t indent : {0, 5}) {
        const std::string what = "indent " + std::to_string(indent);
        ColouredLine line(indent);
        line.AddClip(20, 120);
        TORBLine2& l = line.Line;
        // Larger than the line on the right and below, and filled with the sentinel, so a pixel
        // drawn outside the row shows up.
        QImage canvas = TestSupport::RowPicture(420, 80);
        l.Draw(&canvas, 0);
        EXPECT_FALSE(l.NeedRedraw) << what;
        const QImage& row = l.RowPicture;
        // Guards the comparison below, which runs over the picture's own size.
        ASSERT_EQ(row.size(), QSize(kWidth - indent, kHeight)) << what;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                ASSERT_EQ(canvas.pixel(indent + x, kLineTop + y), row.pixel(x, y))
                    << what << " at " << x << "," << y;
        // Checks the columns next to the row over the canvas's full height, so rows above and
        // below the line are covered as well.
        for (int y = 0; y < canvas.height(); ++y) {
            EXPECT_EQ(canvas.pixel(kWidth, y), kSentinel) << what << ", right of the row, row " << y;
            if (indent > 0) {
                EXPECT_EQ(canvas.pixel(indent - 1, y), kSentinel) << what << ", in the indent, row " << y;
            }
        }
        EXPECT_EQ(canvas.pixel(100, kLineTop - 1), kSentinel) << what;
        EXPECT_EQ(canvas.pixel(100, kLineTop + kHeight), kSentinel) << what;
        // The header narrows by the indent; the clip follows the track.
        const int trackLeft = kHeadWidth - indent;
        // With indent 5 the track starts at picture column 76, which is copied to canvas column
        // 81, the same place as without an indent. The track therefore stays aligned whatever the
        // indent.
        EXPECT_EQ(At(row, trackLeft - 1, 20), kBorder) << what << ": header right";
        EXPECT_EQ(At(row, trackLeft, 20), kBorder) << what << ": track left";
        EXPECT_EQ(At(row, trackLeft + 1, 20), kTrack) << what;
        EXPECT_EQ(At(row, trackLeft + 19, 20), kTrack) << what << ": before the clip";
        // The clip is 100 positions long, which is 200 pixels at two pixels per position: columns
        // 20 to 219 counted from the track's left edge.
        EXPECT_EQ(At(row, trackLeft + 20, 20), kClipBorder) << what << ": the clip's left edge";
        EXPECT_EQ(At(row, trackLeft + 100, 20), kClip) << what;
        EXPECT_EQ(At(row, trackLeft + 100, 1), kTrack) << what << ": above the clip";
        EXPECT_EQ(At(row, trackLeft + 100, 2), kClipBorder) << what << ": the clip's top";
        // The clip's own flat frame also ends one row early, in row 36 of the rows 2 to 37 that
        // the clip takes.
        EXPECT_EQ(At(row, trackLeft + 100, 36), kClipBorder) << what << ": the clip's bottom";
        EXPECT_EQ(At(row, trackLeft + 219, 20), kClipBorder) << what << ": the clip's right edge";

        constexpr QRgb kMark = 0xff00ff00;
        // The mark exists in the cached picture alone. It reaches the canvas if Draw copies the
        // cache and is lost if Draw builds the row again.
        l.RowPicture.setPixel(10, 10, kMark);
        canvas = TestSupport::RowPicture(420, 80);
        l.Draw(&canvas, 0);
        EXPECT_EQ(canvas.pixel(indent + 10, kLineTop + 10), kMark) << what << ": drawn from the cache";
        // Without this the next Draw would copy the mark once more. The marked point lies inside
        // the header, so a new drawing puts the header colour there.
        l.RedrawMe();
        l.Draw(&canvas, 0);
        EXPECT_EQ(At(canvas, indent + 10, kLineTop + 10), kHead) << what << ": drawn afresh";
    }
}

// The null canvas is tried while the line is still visible, so the empty row picture shows that
// the missing canvas alone stops the drawing before anything is built. The hidden line then gets a
// real canvas and must leave each of its pixels as it was.
TEST(LineDrawing, AHiddenLineOrAMissingCanvasDrawsNothing) {
    ColouredLine line;
    line.Line.Draw(nullptr, 0);
    EXPECT_TRUE(line.Line.RowPicture.isNull());
    line.Line.SetVisible(false);
    QImage canvas = TestSupport::RowPicture(420, 80);
    line.Line.Draw(&canvas, 0);
    EXPECT_EQ(canvas, TestSupport::RowPicture(420, 80));
}

TEST(LineDrawing, CrossingClipsShowThroughEachOtherWithTheSelectedClipOnTop) {
    // A at 20 … 120 and B at 70 … 140: track pixels 20 … 220 and 120 … 260,
    // crossing from 120 to 220. With two passes at opacity t, each clip's own
    // look is laid back over the row in list order, the selected one of a
    // selected line last: A then B leaves t(1 - t) of A, B then A leaves t.
    const struct {
        const char* what;
        TORBTLSuperposition superposition;
        bool lineSelected;
        int selectedClip;
        float transparency;
        double weightOfA;
    } cases[] = {
        {"without crossing, the later clip covers", spNone, true, 0, 0.5f, 0.0},
        {"crossing, line not selected", spInsertIn, false, 0, 0.5f, 0.25},
        {"crossing, the first clip selected", spInsertIn, true, 0, 0.5f, 0.5},
        {"crossing, the second clip selected", spInsertIn, true, 1, 0.5f, 0.25},
        {"crossing at 0.25, the first clip selected", spInsertIn, true, 0, 0.25f, 0.25},
        {"crossing at 0.25, the second clip selected", spInsertIn, true, 1, 0.25f, 0.1875},
    };
    for (const auto& c : cases) {
        ColouredLine line;
        TORBLine2& l = line.Line;
        l.Superposition = c.superposition;
        l.SetTransparent(c.transparency);
        // The order of these two calls is the list order on which the weights depend.
        TORBSelection2* clips[] = {line.AddClip(20, 120), line.AddClip(70, 140)};
        // Separate colours for the plain and the selected look, so the blend also tells which look
        // of a clip went into it.
        clips[0]->SetBackColor(RGB(250, 0, 0));
        clips[0]->SetSelectedColor(RGB(250, 100, 0));
        clips[1]->SetBackColor(RGB(0, 0, 250));
        clips[1]->SetSelectedColor(RGB(0, 100, 250));
        l.SetSelected(c.lineSelected);
        l.SetSelectedSelection(clips[c.selectedClip]);
        const QImage& row = line.Drawn();
        // Track pixel 70 lies in A alone and 240 in B alone. The expected mix is made from these
        // two drawn pixels, so it follows whichever look each clip has.
        const TColor a = At(row, kHeadWidth + 70, 20);
        const TColor b = At(row, kHeadWidth + 240, 20);
        // The expected colour is chosen by the clip's own Selected(), because that depends on the
        // line's state as well as on which clip is chosen.
        EXPECT_EQ(a, clips[0]->Selected() ? RGB(250, 100, 0) : RGB(250, 0, 0)) << c.what << ": A alone";
        EXPECT_EQ(b, clips[1]->Selected() ? RGB(0, 100, 250) : RGB(0, 0, 250)) << c.what << ": B alone";
        // Pixel 170 lies in both clips. With the second clip selected at 0.5 the mix is a quarter
        // of (250, 0, 0) and three quarters of (0, 100, 250), about (63, 75, 188).
        const TColor crossing = At(row, kHeadWidth + 170, 20);
        // The row is blended in more than one pass on whole channel values, so a channel may
        // differ by up to 2 from the mix worked out in one step.
        EXPECT_LE(Distance(crossing, Mix(a, b, c.weightOfA)), 2)
            << c.what << ": " << std::hex << crossing << " for " << Mix(a, b, c.weightOfA);
    }
}

// Each 9 × 9 part is cut into nine blocks: the corners are drawn at their own size and the rest is
// stretched to fill the header or track. The colour of a pixel names its block, so probes on both
// sides of a seam show exactly where it runs.
TEST(LineDrawing, ASkinnedLineStretchesItsTrackAfterTheHeaderAndItsHeaderBeforeIt) {
    LineSkin skin;
    ASSERT_TRUE(skin.Loaded());
    // Short names for the block colours, to keep the probe table readable.
    const auto t = &LineSkin::TrackBlock;
    const auto h = &LineSkin::HeaderBlock;
    const QRgb st = LineSkin::kSelectedTrack;
    const QRgb sh = LineSkin::kSelectedHeader;
    // The skin has parts for the normal and the selected look but none for a disabled line, so the
    // last case expects the normal blocks.
    const struct {
        const char* what;
        int32_t indent;
        bool selected;
        bool enabled;
    } cases[] = {
        {"normal", 0, false, true},
        {"indented", 5, false, true},
        {"selected", 0, true, true},
        {"disabled without a disabled part", 5, false, false},
    };
    for (const auto& c : cases) {
        LineOnTimeline line(kWidth, kHeight, c.indent, skin.Control());
        line.Line.SetSelected(c.selected);
        line.Line.SetEnabled(c.enabled);
        const QImage& row = line.Drawn();
        // Nothing has asked for the lookup before this, so the index must come from the drawing
        // itself.
        ASSERT_NE(line.Line.SkinIndex(), -1) << c.what << ": looked up as the line draws";
        ASSERT_EQ(row.width(), kWidth - c.indent) << c.what;
        // The track is the record's width less the header's whole width. The
        // corners keep their three pixels; the middle ends right beside them.
        const int left = kHeadWidth - c.indent;
        // The stretched track is 380 - 81 = 299 pixels wide at either indent. It ends at column
        // 379 without an indent and at 374 with an indent of 5, in both cases the last column of
        // the row picture.
        const int right = left + kWidth - kHeadWidth - 1;
        const int head = left - 1;
        const bool s = c.selected;
        // Columns left to left + 2 and rows 0 to 2 belong to a corner, so (left + 3, 3) is the
        // first pixel of the middle. In the same way row 36 is the last middle row, and head - 3
        // is the header's last middle column. Probes in row 39 show that the skin fills the row to
        // the bottom, where the flat frame would stop short.
        const struct {
            int x, y;
            QRgb colour;
        } probes[] = {
            {left, 0, s ? st : t(0, 0)},       {right, 0, s ? st : t(2, 0)},
            {left, 39, s ? st : t(0, 2)},      {right, 39, s ? st : t(2, 2)},
            {left + 2, 2, s ? st : t(0, 0)},   {right - 2, 37, s ? st : t(2, 2)},
            {left + 3, 3, s ? st : t(1, 1)},   {200, 0, s ? st : t(1, 0)},
            {left, 20, s ? st : t(0, 1)},      {200, 20, s ? st : t(1, 1)},
            {0, 0, s ? sh : h(0, 0)},          {head, 0, s ? sh : h(2, 0)},
            {0, 39, s ? sh : h(0, 2)},         {head, 39, s ? sh : h(2, 2)},
            {head - 3, 20, s ? sh : h(1, 1)},  {head - 2, 20, s ? sh : h(2, 1)},
            {right - 3, 20, s ? st : t(1, 1)}, {200, 36, s ? st : t(1, 1)},
        };
        for (const auto& p : probes)
            EXPECT_EQ(row.pixel(p.x, p.y), p.colour) << c.what << " at " << p.x << "," << p.y;
    }
}

// The unusable corner point affects the header alone. The record is still found and its track part
// is still drawn, while the header falls back on the line's own colour and flat frame.
TEST(LineDrawing, AHeaderPartThatDoesNotFitItsCornersLeavesThePlainHeaderAndTheClipsStillDrawn) {
    LineSkin skin;
    ASSERT_TRUE(skin.Loaded());
    ColouredLine line(0, skin.Control());
    line.Line.SetSkinName("BadHeader");
    TORBSelection2* clip = line.AddClip(20, 120);
    // Checked before drawing to show that the record is accepted by name; the header is what fails
    // later.
    ASSERT_NE(line.Line.SkinIndex(), -1);
    const QImage& row = line.Drawn();
    EXPECT_EQ(At(row, 40, 20), kHead) << "the header's own colour";
    EXPECT_EQ(At(row, 0, 20), kBorder) << "the header's frame";
    EXPECT_EQ(At(row, kHeadWidth - 1, 20), kBorder) << "the header's frame";
    // Column 81 would be in the border colour if the track had fallen back too.
    EXPECT_EQ(row.pixel(kHeadWidth, 0), LineSkin::TrackBlock(0, 0)) << "the track picture";
    // Ten pixels into the track is still before the clip, which starts at 20, so the middle block
    // shows there.
    EXPECT_EQ(row.pixel(kHeadWidth + 10, 20), LineSkin::TrackBlock(1, 1)) << "the track picture";
    EXPECT_EQ(At(row, kHeadWidth + 100, 20), clip->GetBackColor()) << "the clip";
    EXPECT_EQ(At(row, kHeadWidth + 20, 20), kClipBorder) << "the clip's frame";
}

// Two of the names belong to records of other kinds and the third to none. In each case the index
// stays at -1 and the line is drawn in its own colours and frame, just as without a skin.
TEST(LineDrawing, ARecordThatIsNoLineRecordLeavesTheLineUnskinned) {
    LineSkin skin;
    ASSERT_TRUE(skin.Loaded());
    for (const char* name : {"Clip", "Curve", "Missing"}) {
        ColouredLine line(0, skin.Control());
        line.Line.SetSkinName(name);
        EXPECT_EQ(line.Line.SkinIndex(), -1) << name;
        const QImage& row = line.Drawn();
        EXPECT_EQ(At(row, 40, 20), kHead) << name;
        EXPECT_EQ(At(row, 0, 20), kBorder) << name;
    }
}

// The skin data arrives after the clip has been given its skin name. One lookup on the line must
// then find the records for both, with no drawing and no call on the clip.
TEST(LineDrawing, TheLinesSkinLookupReachesItsClips) {
    LineSkin skin;
    ASSERT_TRUE(skin.Loaded());
    // A control without skin data, declared before the line because it is the line's parent and
    // has to outlive it.
    Skin::SkinCustomControl bare;
    bare.resize(400, 100);
    LineOnTimeline line(kWidth, kHeight, 0, &bare);
    TORBSelection2* clip = line.AddClip(20, 120);
    clip->SetSkinName("Clip");
    // Setting the name alone finds nothing while the parent has no skin data. This makes sure that
    // the index found at the end is the work of the line's lookup.
    ASSERT_EQ(clip->SkinIndex(), -1);
    bare.SetSkinData(skin.Control()->SkinData());
    line.Line.GetSkinData();
    EXPECT_NE(line.Line.SkinIndex(), -1);
    EXPECT_NE(clip->SkinIndex(), -1);
}

}  // namespace
