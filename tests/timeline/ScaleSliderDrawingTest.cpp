// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QImage>
#include <QRgb>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/ScaleSliderGeometry.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TestSkin.h"
#include "timeline/TimelineDrawing.h"

namespace {

using Platform::POINT;
using Platform::RECT;
using Platform::RGB;
using Platform::TColor;
using TestSupport::At;
namespace G = RulerGeometry;

// Tick layout.

struct TickCase {
    const char* name;
    // The band starts at x 0 and is 24 pixels high.
    int32_t bandWidth;
    int64_t start, end, minPos;
    // Pixels of 1000 ticks; a band of 303 pixels over the range unless set.
    int64_t pixelsPer1000Ticks;
    // Expected positions from one tick to the next, 0 when the band is too narrow for any.
    int64_t step;
    // Expected number of ticks from one label to the next, 0 for no labels.
    int64_t interval;
    size_t count;
    // Expected positions of the labelled ticks.
    std::vector<int64_t> majors;
};

std::vector<int64_t> MajorPositions(const std::vector<G::Tick>& ticks) {
    std::vector<int64_t> positions;
    for (const G::Tick& tick : ticks) {
        if (!tick.Major) continue;
        positions.push_back(tick.Pos);
        // Only major ticks carry a label to check, and it has to be the one made from the tick's
        // own position.
        EXPECT_EQ(tick.Label, "p" + std::to_string(tick.Pos));
    }
    return positions;
}

TEST(ScaleSliderTickLayout, Table) {
    // 303 pixels hold 60 ticks 5 pixels apart, so 9000 positions give a step of 9000 / 60 = 150,
    // and a label every 15 ticks lies 15 * 150 = 2250 positions from the next. For 40 positions
    // the division gives 0, which is raised to 1. The step of 2 over 425 positions makes 213 ticks
    // on 831 pixels: 15 of them span 30 positions, about 58.7 pixels, less than a label's 60, so
    // the interval doubles to 30 ticks.
    const TickCase cases[] = {
        {"9000 positions on 303 pixels", 303, 0, 9000, 0, 5050, 150, 15, 60, {0, 2250, 4500, 6750}},
        {"40 positions: at least one a tick", 303, 0, 40, 0, 7575, 1, 30, 40, {0, 30}},
        {"ticks on multiples of the step, not of MinPos",
         303,
         100,
         9100,
         100,
         5050,
         150,
         15,
         60,
         {2250, 4500, 6750, 9000}},
        {"a range far from MinPos",
         303,
         1000000,
         1009000,
         1000,
         5050,
         150,
         15,
         60,
         {1001250, 1003500, 1005750, 1008000}},
        {"labels wider than the room: every 10 * trunc(w * 2.3 / L + 1)",
         303,
         0,
         9000,
         0,
         100,
         150,
         20,
         60,
         {0, 3000, 6000}},
        {"a truncated step packs the ticks: every 15th label would touch the next, every 30th is kept",
         831,
         0,
         425,
         0,
         3896,
         2,
         15,
         213,
         {0, 60, 120, 180, 240, 300, 360, 420}},
        {"no pixels for 1000 ticks: ticks without labels", 303, 0, 9000, 0, 0, 150, 0, 60, {}},
        {"a reversed scale: no labels", 303, 0, 9000, 0, -5050, 150, 0, 60, {}},
        {"8 pixels: one tick a step", 8, 0, 9000, 0, 5050, 9000, 15, 1, {0}},
        {"7 pixels: nothing", 7, 0, 9000, 0, 5050, 0, 15, 0, {}},
        {"0 pixels: nothing", 0, 0, 9000, 0, 5050, 0, 15, 0, {}},
        {"an empty range", 303, 500, 500, 0, 5050, 1, 30, 0, {}},
    };
    for (const TickCase& c : cases) {
        const RECT band{0, 0, c.bandWidth, 24};
        EXPECT_EQ(G::TickStep(band, c.start, c.end), c.step) << c.name;
        // A step of 0 means that there are no ticks, so there is no interval to ask for.
        if (c.step > 0) {
            EXPECT_EQ(G::LabelInterval(60, c.pixelsPer1000Ticks, c.step), c.interval) << c.name;
        }
        G::TickInput input;
        input.Band = band;
        input.Start = c.start;
        input.End = c.end;
        input.MinPos = c.minPos;
        input.LabelWidth = 60;
        // Answers the case's number whatever the length, which allows scales that no real band
        // would have, such as 0 or a negative one.
        input.LengthToPixels = [&c](int64_t) { return c.pixelsPer1000Ticks; };
        input.LabelOf = [](int64_t pos) { return "p" + std::to_string(pos); };
        const std::vector<G::Tick> ticks = G::LayOutTicks(input);
        EXPECT_EQ(ticks.size(), c.count) << c.name;
        EXPECT_EQ(MajorPositions(ticks), c.majors) << c.name;
        for (const G::Tick& tick : ticks) {
            // The band is half open: a tick may stand on its left edge but not on its right one.
            EXPECT_GE(tick.X, band.left) << c.name;
            EXPECT_LT(tick.X, band.right) << c.name;
        }
    }
}

TEST(ScaleSliderTickLayout, TicksEveryFivePixels) {
    G::TickInput input;
    input.Band = {10, 0, 313, 24};
    input.End = 9000;
    input.LabelWidth = 60;
    input.LengthToPixels = [](int64_t length) { return length * 303 / 9000; };
    input.LabelOf = [](int64_t) { return std::string("label"); };
    const std::vector<G::Tick> ticks = G::LayOutTicks(input);
    ASSERT_EQ(ticks.size(), 60U);
    // The ticks go by whole steps of 5 pixels and not by the exact scale. Tick 59, at position
    // 8850, stands at 10 + 295 = 305, where the scale, 5.05 pixels a tick, would give 307.
    for (size_t k = 0; k < ticks.size(); ++k) {
        EXPECT_EQ(ticks[k].X, 10 + 5 * static_cast<int32_t>(k)) << k;
        EXPECT_EQ(ticks[k].Pos, 150 * static_cast<int64_t>(k)) << k;
    }
}

// Labels.

TEST(ScaleSliderLabels, Table) {
    TORBScaleSlider2 ruler;
    // The times below depend on this rate. A frame lasts 40 ms, so 1500 frames are one minute and
    // 1510 are 60.4 seconds. The last case stops at 2147483647 ms, which is 596 hours, 31 minutes
    // and 23.647 seconds, its tenths cut and not rounded.
    ASSERT_EQ(ruler.RecalcFramerate(), 25.0);
    const struct {
        const char* name;
        int64_t pos;
        int32_t scaleType;
        std::string addition;
        std::string expected;
    } cases[] = {
        {"time", 1500, 1, "", "00:01:00.0"},
        {"any type but 0 is a time", 1510, 7, "", "00:01:00.4"},
        {"time with the addition", 1500, 1, " s", "00:01:00.0 s"},
        {"decimal", 1500, 0, "", "1500"},
        {"decimal with the addition", 1500, 0, "f", "1500f"},
        {"decimal of the low 32 bits", (int64_t{1} << 32) + 7, 0, "", "7"},
        {"a time past the 32-bit milliseconds stops there", int64_t{1} << 40, 1, "", "596:31:23.6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G::LabelText(c.pos, ruler.FrameToTime(c.pos), c.scaleType, c.addition), c.expected)
            << c.name;
}

// The other shapes.

TEST(ScaleSliderGeometry, BandsAndTickRows) {
    // An odd height gives its spare row to the zoom band: 49 / 2 = 24 rows for the main band and
    // 25 for the other. With a single band the main one takes the whole height and the zoom
    // rectangle is empty.
    EXPECT_EQ(G::LayOutBands(300, 49, true).BandSplit, 24);
    EXPECT_EQ(G::LayOutBands(300, 49, true).Main, (RECT{0, 0, 300, 24}));
    EXPECT_EQ(G::LayOutBands(300, 49, true).Zoom, (RECT{0, 24, 300, 49}));
    EXPECT_EQ(G::LayOutBands(300, 49, false).Main, (RECT{0, 0, 300, 49}));
    EXPECT_EQ(G::LayOutBands(300, 49, false).Zoom, RECT{});

    const RECT band{0, 10, 300, 40};
    // The flags are major and hanging, and both rows belong to the tick: 3 rows for a minor one, 5
    // for a major one. Hanging ticks begin one row below the band's top, at 11; standing ones end
    // at 38, the last row but one.
    EXPECT_EQ(G::TickRows(band, false, true), (G::Rows{11, 13}));
    EXPECT_EQ(G::TickRows(band, true, true), (G::Rows{11, 15}));
    EXPECT_EQ(G::TickRows(band, false, false), (G::Rows{36, 38}));
    EXPECT_EQ(G::TickRows(band, true, false), (G::Rows{34, 38}));
    // A label keeps clear of the major ticks: with hanging ones it starts at 16, just below their
    // last row 15, and with standing ones at 34 - 13 = 21, so that it ends above their first row.
    EXPECT_EQ(G::LabelTop(band, true, true, 13), 16);
    EXPECT_EQ(G::LabelTop(band, true, false, 13), 21);
    // The ends may come in either order; the area runs from the smaller to the larger and leaves
    // out the band's first and last row.
    EXPECT_EQ(G::SelectArea(band, 200, 100), (RECT{100, 11, 200, 39}));
}

TEST(ScaleSliderGeometry, TrianglesStayInsideTheBand) {
    const RECT band{0, 10, 100, 30};
    // The base is 4 pixels to either side of x on the band's edge, and the tip is 4 rows inside.
    // Only the base corners are limited, to 1 and right - 1: at x 4 the left one would be 0 and
    // becomes 1, at x 96 the right one would be 100 and becomes 99. The tip stays at x, even at 0.
    const struct {
        const char* name;
        int32_t x;
        ModeDrawTriangle mode;
        std::array<POINT, 3> corners;
    } cases[] = {
        {"top", 50, mdtTop, {{{46, 10}, {50, 14}, {54, 10}}}},
        {"bottom", 50, mdtBottom, {{{46, 30}, {50, 26}, {54, 30}}}},
        {"left corner at the left edge", 4, mdtTop, {{{1, 10}, {4, 14}, {8, 10}}}},
        {"left corner beyond it", 0, mdtBottom, {{{1, 30}, {0, 26}, {4, 30}}}},
        {"right corner at the right edge", 96, mdtTop, {{{92, 10}, {96, 14}, {99, 10}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(G::TriangleCorners(c.x, band, c.mode), c.corners) << c.name;
}

TEST(ScaleSliderGeometry, ThumbsImagesAndNumbers) {
    const RECT band{0, 10, 100, 40};
    // Five corners and the first one again, which closes the outline. It reaches 8 pixels to
    // either side of 50, begins 2 rows below the band's top and has its tip 4 rows above the
    // bottom.
    const std::array<POINT, 6> thumb{{{42, 12}, {42, 27}, {50, 36}, {58, 27}, {58, 12}, {42, 12}}};
    EXPECT_EQ(G::ThumbOutline(50, band, G::kThumbHalfWidth), thumb);
    // Half of an odd size is cut: 50 - 11 / 2 = 45. The rows are centred on (10 + 40) / 2 = 25. A
    // marker's image, below, stands with its bottom on the given row 37 instead.
    EXPECT_EQ(G::CentredImageRect(50, band, 11, 10), (RECT{45, 20, 56, 30}));
    EXPECT_EQ(G::MarkerImageRect(50, 37, 10, 7), (RECT{45, 30, 55, 37}));
    // The number starts 7 pixels right of the marker, one row below the band's top, or 11 rows
    // above its bottom when the flag is set.
    EXPECT_EQ(G::MarkerNumberOrigin(50, band, false), (POINT{57, 11}));
    EXPECT_EQ(G::MarkerNumberOrigin(50, band, true), (POINT{57, 29}));
    // Both ends count as visible.
    EXPECT_TRUE(G::MarkerVisible(0, 100));
    EXPECT_TRUE(G::MarkerVisible(100, 100));
    EXPECT_FALSE(G::MarkerVisible(-1, 100));
    EXPECT_FALSE(G::MarkerVisible(101, 100));
}

TEST(ScaleSliderGeometry, CarriedLine) {
    // Range [0, 9000] and selection [1000, 2000] on 303 pixels: 30 and 3
    // positions a pixel, the selection's start at pixel 33.
    EXPECT_EQ(G::CarriedLineX(0, 0, 9000, 1000, 2000, 303), 33);
    // Pixel 150 of the zoom band is 150 * 3 = 450 positions into the selection, which is 450 / 30
    // = 15 pixels of the main band, so 33 + 15 = 48. For 303 the 909 positions make 30 pixels, the
    // rest cut, hence 63.
    EXPECT_EQ(G::CarriedLineX(150, 0, 9000, 1000, 2000, 303), 48);
    EXPECT_EQ(G::CarriedLineX(303, 0, 9000, 1000, 2000, 303), 63);
    // Fewer positions than pixels: the divisions by zero answer -1 each.
    EXPECT_EQ(G::CarriedLineX(10, 0, 100, 10, 20, 303), -2);
}

// Pictures of the whole ruler.

constexpr int32_t kWidth = 303;
constexpr int32_t kHeight = 60;

TColor System(TColor color) {
    // Turns a system colour into the RGB value that is really painted, as At gives back plain
    // pixels.
    return Platform::ColorToRGB(color);
}

QImage Drawn(const TORBScaleSlider2& ruler) {
    QImage image(ruler.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents; filling it makes pictures comparable and shows where
    // nothing was drawn.
    image.fill(Qt::transparent);
    ruler.DrawControl(image);
    return image;
}

std::unique_ptr<TORBScaleSlider2> Ruler(bool multiLine = false) {
    auto ruler = std::make_unique<TORBScaleSlider2>();
    ruler->resize(kWidth, kHeight);
    ruler->SetMultiLine(multiLine);
    // The thumb is off so that its outline does not cover pixels the tests read. At this width the
    // range of 9000 positions puts a position p at x p * 303 / 9000, cut to a whole pixel: 4500
    // lies at 151.
    ruler->SetShowThumb(false);
    return ruler;
}

// The columns of a row in the colour.
std::vector<int> ColumnsIn(const QImage& image, int y, TColor color) {
    // Colours have to match exactly, so blended pixels, as at the edges of smooth text, do not
    // count.
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (At(image, x, y) == color) columns.push_back(x);
    return columns;
}

bool Shows(const QImage& image, TColor color) {
    for (int y = 0; y < image.height(); ++y)
        if (!ColumnsIn(image, y, color).empty()) return true;
    return false;
}

TEST(ScaleSliderPicture, BandsAndTicks) {
    const TColor face = System(Platform::clBtnFace);
    const TColor tick = System(Platform::cl3DDkShadow);
    // The rows repeat TickRows for the band in question: with a bottom of 60, standing ticks end
    // at 58 and begin at 56, or at 54 for a major one.
    const struct {
        const char* name;
        bool multiLine;
        bool hanging;
        RECT band;
        std::vector<int> tickRows, majorRows;
    } cases[] = {
        {"one band, hanging", false, true, {0, 0, kWidth, kHeight}, {1, 2, 3}, {1, 2, 3, 4, 5}},
        {"one band, standing", false, false, {0, 0, kWidth, kHeight}, {56, 57, 58}, {54, 55, 56, 57, 58}},
        {"zoom band, hanging", true, true, {0, 30, kWidth, kHeight}, {31, 32, 33}, {31, 32, 33, 34, 35}},
        {"zoom band, standing", true, false, {0, 30, kWidth, kHeight}, {56, 57, 58}, {54, 55, 56, 57, 58}},
    };
    for (const auto& c : cases) {
        auto ruler = Ruler(c.multiLine);
        // Both bands are set alike, since each case looks only at the rows of one of them.
        ruler->SetMainScaleTicks(c.hanging);
        ruler->SetZoomScaleTicks(c.hanging);
        const QImage image = Drawn(*ruler);
        EXPECT_EQ(ruler->MainRect, (RECT{0, 0, kWidth, c.multiLine ? 30 : kHeight})) << c.name;
        // Ticks every 5 pixels; x 35 is a minor one clear of the labels, x 75 a
        // major one.
        for (int y = c.band.top + 1; y < c.band.bottom - 1; ++y) {
            const bool inTick = std::find(c.tickRows.begin(), c.tickRows.end(), y) != c.tickRows.end();
            // Only the major tick at x 75 reaches these extra rows, and what lies beyond them is
            // not checked there, as its label may be in the way.
            const bool inMajor = std::find(c.majorRows.begin(), c.majorRows.end(), y) != c.majorRows.end();
            EXPECT_EQ(At(image, 35, y), inTick ? tick : face) << c.name << " row " << y;
            if (inMajor) {
                EXPECT_EQ(At(image, 75, y), tick) << c.name << " row " << y;
            }
            // x 37 lies between the ticks at 35 and 40, so a tick drawn too wide or shifted would
            // show.
            EXPECT_EQ(At(image, 37, y), face) << c.name << " row " << y;
        }
        const int tickRow = c.tickRows.front();
        const std::vector<int> columns = ColumnsIn(image, tickRow, tick);
        // 60 ticks, the last at 59 * 5 = 295. The first tick row is common to minor and major
        // ones, so all of them are counted.
        ASSERT_EQ(columns.size(), 60U) << c.name;
        EXPECT_EQ(columns[1], 5) << c.name;
        EXPECT_EQ(columns.back(), 295) << c.name;
    }
}

TEST(ScaleSliderPicture, SelectionArea) {
    const TColor face = System(Platform::clBtnFace);
    const TColor area = ChangeColor(Platform::clBtnFace, 30);
    auto ruler = Ruler();
    ruler->SelectionRange(3000, 6000);
    const QImage image = Drawn(*ruler);
    // The lightened face is white here, as is the frame's left edge.
    const std::vector<int> columns = ColumnsIn(image, 40, area);
    // 3000 lies at x 101 and 6000 at x 202, which no longer belongs to the area: 101 columns, and
    // the frame's left edge, which comes first in the list, makes 102.
    ASSERT_EQ(columns.size(), 102U);
    EXPECT_EQ(columns[1], 101);
    EXPECT_EQ(columns.back(), 201);
    EXPECT_EQ(At(image, 100, 40), face);
    EXPECT_EQ(At(image, 202, 40), face);
    EXPECT_EQ(At(image, 170, 58), area);
    EXPECT_NE(At(image, 170, 59), area);

    // Two bands: the zoom band shows the selection over its whole width.
    auto twoBands = Ruler(true);
    twoBands->SelectionRange(3000, 6000);
    const QImage zoomed = Drawn(*twoBands);
    // y 20 is in the main band, where the area ends before x 202, and y 45 is in the zoom band,
    // where it reaches from side to side.
    EXPECT_EQ(At(zoomed, 150, 20), area);
    EXPECT_EQ(At(zoomed, 250, 20), face);
    EXPECT_EQ(At(zoomed, 1, 45), area);
    EXPECT_EQ(At(zoomed, 301, 45), area);
}

struct MarkerRuler {
    MarkerRuler() {
        // The constructor's body runs after both members are made, so the ruler gets a finished
        // list although the list is declared after it.
        ruler->SetMarkers(&markers);
        markers.Add(6000);  // x 202
    }
    std::unique_ptr<TORBScaleSlider2> ruler = Ruler();
    TORBMarker2 markers;
};

TEST(ScaleSliderPicture, MarkerLineNumberAndTriangle) {
    const TColor face = System(Platform::clBtnFace);
    const TColor green = Platform::clGreen;
    MarkerRuler marked;
    const QImage image = Drawn(*marked.ruler);
    for (const int y : {1, 10, 30, 45, 58}) EXPECT_EQ(At(image, 202, y), green) << y;
    // The triangle hangs from the top edge: rows 0 to 4 about x 202.
    EXPECT_EQ(ColumnsIn(image, 0, green), (std::vector<int>{198, 199, 200, 201, 202, 203, 204, 205, 206}));
    // The triangle loses a column on either side with each row: 9 in row 0, 5 in row 2 and only
    // the tip in row 4, which is why x 204 is background there.
    EXPECT_EQ(ColumnsIn(image, 2, green), (std::vector<int>{200, 201, 202, 203, 204}));
    EXPECT_EQ(At(image, 204, 4), face);
    // The number "1" sits at x 209, near the bottom with hanging ticks.
    auto numberPixels = [](const QImage& picture, int top) {
        // Counts the pixels that are not background in a box right of the line. The tops used are
        // those of MarkerNumberOrigin: 60 - 11 = 49 at the bottom and 1 at the top. The number
        // stands on the side away from the ticks, which would otherwise be counted too.
        int count = 0;
        for (int y = top; y < top + 10; ++y)
            for (int x = 205; x < 214; ++x) count += At(picture, x, y) != System(Platform::clBtnFace);
        return count;
    };
    EXPECT_GT(numberPixels(image, 49), 0);
    marked.markers.SetDigit(0, false);
    // With the digit off the box is empty, so what was counted before was the number and nothing
    // else.
    EXPECT_EQ(numberPixels(Drawn(*marked.ruler), 49), 0);
    marked.markers.SetDigit(0, true);
    marked.ruler->SetMainScaleTicks(false);
    EXPECT_GT(numberPixels(Drawn(*marked.ruler), 1), 0);

    // The active marker takes the list's colour, and a dashed style dashes it.
    marked.markers.SetColorActived(RGB(200, 0, 0));
    marked.markers.SetActivedMarker(0);
    marked.markers.SetStyle(0, 3);
    const QImage active = Drawn(*marked.ruler);
    // ColorActived wins over the marker's own green. Row 6 lies in a dash and row 9 in a gap.
    EXPECT_EQ(At(active, 202, 6), RGB(200, 0, 0));
    EXPECT_EQ(At(active, 202, 9), face);
}

TEST(ScaleSliderPicture, MarkersOutsideTheViewAreNotDrawn) {
    MarkerRuler marked;
    // The marker at 6000 lies beyond the first view and before the second. The full range at the
    // end shows that it was only out of view and not lost.
    marked.ruler->SetViewRange(0, 3000);
    EXPECT_FALSE(Shows(Drawn(*marked.ruler), Platform::clGreen));
    marked.ruler->SetViewRange(6100, 9000);
    EXPECT_FALSE(Shows(Drawn(*marked.ruler), Platform::clGreen));
    marked.ruler->SetViewRange(0, 9000);
    EXPECT_TRUE(Shows(Drawn(*marked.ruler), Platform::clGreen));
}

TEST(ScaleSliderPicture, TheTimelinesLinesShowInTheMainBandOnly) {
    constexpr TColor kRed = RGB(255, 0, 0);
    const struct {
        const char* name;
        bool multiLine;
        int64_t startSelect, endSelect;
        int lineX;
        std::vector<int> rows, emptyRows;
    } cases[] = {
        {"one band", false, 0, 0, 150, {0, 20, 58}, {1, 21}},
        {"two bands", true, 0, 0, 150, {0, 20, 28}, {30, 44, 58}},
        {"two bands with a selection: carried to c + d", true, 1000, 2000, 48, {0, 20, 28}, {30, 44, 58}},
    };
    for (const auto& c : cases) {
        auto ruler = Ruler(c.multiLine);
        ruler->SelectionRange(c.startSelect, c.endSelect);
        std::vector<std::string> asked;
        // Offers two lines, the first at x 150 and the second at -1, which is not drawn.
        ruler->OnGetParentParametr = [&asked](TORBTLIntParam code, int64_t value) -> int64_t {
            asked.push_back(std::to_string(code) + " " + std::to_string(value));
            if (code == ipEditMarkCount) return 2;
            return value == 0 ? 150 : -1;
        };
        ruler->OnGetParentColor = [](TORBTLIntColorParam, int64_t) { return kRed; };
        const QImage image = Drawn(*ruler);
        // The count is asked again before each line and once more to end the loop, so a drawing
        // makes five calls. The order is part of what is checked.
        EXPECT_EQ(asked, (std::vector<std::string>{"0 0", "1 0", "0 0", "1 1", "0 0"})) << c.name;
        for (const int y : c.rows)
            EXPECT_EQ(ColumnsIn(image, y, kRed), std::vector<int>{c.lineX}) << c.name << y;
        // The line is dotted: the even rows have it and the odd ones do not. The rows listed for
        // the zoom band are even, so they are empty because no line is drawn there, and not
        // because of a gap. With the selection, 150 is carried to 48 as in CarriedLineX.
        for (const int y : c.emptyRows) EXPECT_TRUE(ColumnsIn(image, y, kRed).empty()) << c.name << y;
    }
}

TEST(ScaleSliderPicture, ThumbAndMovingCursor) {
    const TColor face = System(Platform::clBtnFace);
    auto ruler = Ruler();
    ruler->SetPos(4500);  // x 151
    const QImage bare = Drawn(*ruler);
    ruler->SetShowThumb(true);
    const QImage thumb = Drawn(*ruler);
    // The thumb's sides stand 8 pixels from its middle, at 143 and 159. Only the outline is drawn,
    // so the face shows at 151.
    EXPECT_EQ(At(thumb, 143, 30), Platform::clBlack);
    EXPECT_EQ(At(thumb, 159, 30), Platform::clBlack);
    EXPECT_EQ(At(thumb, 151, 30), face);
    EXPECT_EQ(At(bare, 143, 30), face);

    ruler->SetShowThumb(false);
    ruler->DrawMoveCursor(1500);  // x 50
    // DrawMoveCursor alone only stores the position. The cursor appears there with
    // BeginMoveCursor, its sides 4 pixels from x 50.
    EXPECT_EQ(At(Drawn(*ruler), 46, 30), face);
    ruler->BeginMoveCursor();
    EXPECT_EQ(At(Drawn(*ruler), 46, 30), Platform::clBlack);
    EXPECT_EQ(At(Drawn(*ruler), 54, 30), Platform::clBlack);
    ruler->EndMoveCursor();
}

TEST(ScaleSliderPicture, AnUpdateShowsTheFrozenPictureExceptWithTheMovingCursor) {
    auto ruler = Ruler();
    const QImage before = Drawn(*ruler);
    // From here the ruler shows the picture it had, and the selection set next stays unseen. The
    // moving cursor lifts this only while it lasts: after EndMoveCursor the old picture is back,
    // until EndUpdate.
    ruler->BeginUpdate();
    ruler->SelectionRange(3000, 6000);
    EXPECT_EQ(Drawn(*ruler), before);
    ruler->BeginMoveCursor();
    const QImage live = Drawn(*ruler);
    EXPECT_NE(live, before);
    EXPECT_EQ(At(live, 150, 40), ChangeColor(Platform::clBtnFace, 30));
    ruler->EndMoveCursor();
    EXPECT_EQ(Drawn(*ruler), before);
    ruler->EndUpdate();
    const QImage after = Drawn(*ruler);
    EXPECT_NE(after, before);
    EXPECT_EQ(At(after, 150, 40), ChangeColor(Platform::clBtnFace, 30));
}

TEST(ScaleSliderPicture, NarrowRulersDrawWithoutTicks) {
    const TColor tick = System(Platform::cl3DDkShadow);
    // 7 is the widest ruler without a tick, as 8 pixels already give one. The second band, the
    // selection and the addition are set so that their drawing has to cope with these widths too.
    for (const int width : {0, 1, 5, 7}) {
        TORBScaleSlider2 ruler;
        ruler.resize(width, 24);
        ruler.SetMultiLine(true);
        ruler.SelectionRange(100, 200);
        ruler.SetStringAddition("s");
        if (width == 0) {
            // A picture without a width is a null QImage, which has no pixels to look at.
            EXPECT_TRUE(ruler.RenderSkinImage().isNull());
            continue;
        }
        const QImage image = ruler.RenderSkinImage();
        EXPECT_FALSE(Shows(image, tick)) << width;
    }
}

// The skinned look: an atlas of one colour per image.

constexpr QRgb kBack = 0xff203040;
// The colours are all different and opaque, so a single pixel tells which image of the atlas was
// drawn there.
constexpr QRgb kArea = 0xff405060;
constexpr QRgb kThumb = 0xff607080;
constexpr QRgb kMoving = 0xff8090a0;
constexpr QRgb kMarker = 0xffa0b0c0;
constexpr QRgb kActive = 0xffc0d0e0;
constexpr QRgb kFixed = 0xffe0f000;

TColor AsColor(QRgb rgb) {
    // QRgb keeps red in its high colour byte and TColor in its lowest, so the parts are taken out
    // and put together again; a plain cast would swap red and blue.
    return RGB(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
               static_cast<uint8_t>(qBlue(rgb)));
}

QImage Atlas() {
    QImage atlas(70, 30, QImage::Format_RGB32);
    // Seven stripes of 10 pixels in this order, chosen by x / 10. The rectangles in RulerSection
    // rely on it: the area's is 10 to 20, the fixed marker's 60 to 70.
    const QRgb colours[] = {kBack, kArea, kThumb, kMoving, kMarker, kActive, kFixed};
    for (int x = 0; x < atlas.width(); ++x)
        for (int y = 0; y < atlas.height(); ++y) atlas.setPixel(x, y, colours[x / 10]);
    return atlas;
}

std::string RulerSection(const std::string& name, QRgb transparent) {
    // The corner points leave 3 rows at the top and 3 at the bottom of the 30 as a border, from
    // which the rows 3 and 57 in the tests below follow. The transparent colour is written as a
    // decimal TColor.
    return "[" + name +
           "]\npictureindex=0\nskinrect=0,0,10,30\nlefttoppoint=0,3\nleftbottompoint=0,27\n"
           "rightbottompoint=10,30\nSelectAreaRect=10,0,20,30\nRBSAPoint=10,30\nCursorRect=20,0,30,10\n"
           "MoveCursorRect=30,0,40,10\nMarkerRect=40,0,50,10\nActivedMarkerRect=50,0,60,10\n"
           "FixedMarkerRect=60,0,70,10\nTransparentColor=" +
           std::to_string(AsColor(transparent)) + "\n";
}

std::string RulerSkinIni() {
    // Two records that differ only in their transparent colour: black, which the atlas does not
    // contain, and the colour of the plain marker's image.
    return "[PICTURES]\ncount=1\n0=atlas.png\n[SKINCONTROLS]\ncount=2\n0=ORBScaleSlider:scaleslider\n"
           "1=KeyedRuler:scaleslider\n" +
           RulerSection("ORBScaleSlider", 0xff000000) + RulerSection("KeyedRuler", kMarker);
}

struct SkinnedRuler {
    SkinnedRuler() {
        EXPECT_TRUE(skin.Loaded());
        // The skin is declared before the ruler and so is destroyed after it, which keeps this
        // data alive as long as the ruler may use it.
        ruler->SetSkinData(skin.Control()->SkinData());
        ruler->SetMarkers(&markers);
        markers.Add(1500);  // x 50
        markers.Add(3000);  // x 101
        markers.Add(4500);  // x 151
        // One marker of each kind, plain, active and fixed, so that the three marker images appear
        // in one picture.
        markers.SetActivedMarker(1);
        markers.SetFixed(2, true);
    }
    TestSupport::TestSkin skin{Atlas(), RulerSkinIni(), QSize(kWidth, kHeight)};
    std::unique_ptr<TORBScaleSlider2> ruler = Ruler();
    TORBMarker2 markers;
};

TEST(ScaleSliderSkinned, ImagesOfTheRecord) {
    SkinnedRuler skinned;
    TORBScaleSlider2& ruler = *skinned.ruler;
    ASSERT_NE(ruler.SkinRecord(), nullptr);
    ruler.SetShowThumb(true);
    ruler.SelectionRange(6000, 7500);  // x 202 to 252, the thumb at 202
    const QImage image = ruler.RenderSkinImage();
    // The area fills rows 3 to 56 and columns 202 to 251. Above, below and beside it the
    // background remains.
    EXPECT_EQ(image.pixel(280, 40), kBack);
    EXPECT_EQ(image.pixel(232, 1), kBack);
    EXPECT_EQ(image.pixel(230, 40), kArea);
    EXPECT_EQ(image.pixel(232, 3), kArea);
    EXPECT_EQ(image.pixel(230, 56), kArea);
    EXPECT_EQ(image.pixel(230, 57), kBack);
    // The thumb's image is 10 rows high and centred on row 30, so it covers 25 to 34, and row 35
    // shows the area again.
    EXPECT_EQ(image.pixel(202, 30), kThumb);
    EXPECT_EQ(image.pixel(202, 25), kThumb);
    EXPECT_EQ(image.pixel(202, 35), kArea);
    // Marker images stand on the baseline 60 + 27 - 30, centred on x.
    EXPECT_EQ(image.pixel(50, 52), kMarker);
    EXPECT_EQ(image.pixel(101, 52), kActive);
    EXPECT_EQ(image.pixel(151, 52), kFixed);
    // The image is 10 x 10: rows 47 to 56 above the baseline 57 and columns 146 to 155 about x
    // 151. The pixels just outside are background.
    EXPECT_EQ(image.pixel(151, 47), kFixed);
    EXPECT_EQ(image.pixel(151, 56), kFixed);
    EXPECT_EQ(image.pixel(151, 57), kBack);
    EXPECT_EQ(image.pixel(146, 52), kFixed);
    EXPECT_EQ(image.pixel(145, 52), kBack);
    // No lines, numbers or triangles.
    EXPECT_EQ(image.pixel(151, 30), kBack);
    // Where the unskinned ruler would put the marker's number, 7 pixels right of its line.
    EXPECT_EQ(image.pixel(158, 58), kBack);

    // x 252 is the first column past the area. Reading it before the cursor starts shows that the
    // colour afterwards is the cursor's.
    EXPECT_EQ(image.pixel(252, 30), kBack);
    ruler.BeginMoveCursor();
    ruler.DrawMoveCursor(7500);  // x 252
    EXPECT_EQ(ruler.RenderSkinImage().pixel(252, 30), kMoving);
    ruler.EndMoveCursor();
}

TEST(ScaleSliderSkinned, TheTransparentColourIsNotDrawn) {
    SkinnedRuler skinned;
    skinned.ruler->SetSkinDataName("KeyedRuler");
    ASSERT_NE(skinned.ruler->SkinRecord(), nullptr);
    const QImage image = skinned.ruler->RenderSkinImage();
    // The plain marker's image consists of the transparent colour alone, so the background shows
    // through; the active marker's image has another colour and is drawn as usual.
    EXPECT_EQ(image.pixel(50, 52), kBack);
    EXPECT_EQ(image.pixel(101, 52), kActive);
}

TEST(ScaleSliderSkinned, TheZoomBandIsTheSelectionArea) {
    SkinnedRuler skinned;
    TORBScaleSlider2& ruler = *skinned.ruler;
    ruler.SetMultiLine(true);
    // Without a selection the zoom band shows the background image.
    const QImage empty = ruler.RenderSkinImage();
    EXPECT_EQ(empty.pixel(280, 45), kBack);
    ruler.SelectionRange(6000, 7500);
    const QImage selected = ruler.RenderSkinImage();
    // The area's rows: from 30 + 3 to 60 + 27 - 30.
    EXPECT_EQ(selected.pixel(282, 45), kArea);
    // x 282 lies right of the selection's 202 to 252 in the main band, so finding the area here
    // shows that it spans the zoom band. Rows 33 and 56 are its first and last.
    EXPECT_EQ(selected.pixel(282, 33), kArea);
    EXPECT_EQ(selected.pixel(282, 56), kArea);
    // Above the area the zoom band stays transparent: the area replaces the background there and
    // is not laid over it.
    EXPECT_EQ(qAlpha(selected.pixel(282, 31)), 0);
}

}  // namespace
