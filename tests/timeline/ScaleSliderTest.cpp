// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/ScaleSliderTestSupport.h"

using TestSupport::LoggedRuler;
using Log = std::vector<std::string>;

namespace {

// Drives a TORBScaleSlider2 through its public calls and checks pixel and time conversions, view
// and zoom arithmetic, selection rules, settings, marker lists and the notifications sent. Apart
// from the check of the static CorrectSelect, the tests start from a LoggedRuler, 300 pixels wide
// over positions 0 to 9000, whose handlers append one string per call to Log. Table tests build a
// new one for each row, so no state passes between rows. Log keeps growing, so a test that
// prepares a selection or mode clears it before the call whose notifications it compares, order
// included.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// Large enough to overflow when scaled up: times 30 positions a pixel, or 40 ms a frame, it passes
// the int64_t limit and the result must stop at kMax. Divided by 30 it still fits, and the
// quotient is expected to the last digit.
constexpr int64_t kNear2To62 = int64_t{1} << 62;

// A selection in either order: a reversed one as a drag leaves it before the
// release.
void Select(TORBScaleSlider2& ruler, int64_t start, int64_t end) {
    if (start <= end) {
        ruler.SelectionRange(start, end);
        return;
    }
    // Collapses the selection onto the end first, so that only the start has to move past it. For
    // 2000 and 1000 this gives [1000, 1000], and the next steps lift the start to 2000 while the
    // end stays at 1000.
    ruler.SelectionRange(end, end);
    // With a button down SetStartSelect leaves the ends reversed; with none down it would put them
    // in order and the reversed case would be lost. The state goes back to 0 afterwards so that
    // the calls under test run as if no drag were going on.
    ruler.MouseState = 1;
    ruler.SetStartSelect(start);
    ruler.MouseState = 0;
}

enum class Conversion { PosToPixel, PixelToPos, dPosTodPixel, dPixelTodPos };

// One row of the conversion table: the ruler's geometry and state, the call to make and its
// result. A startSelect above endSelect asks Select for a reversed selection.
struct ConversionCase {
    const char* name;
    int width;
    int64_t startView;
    int64_t endView;
    int64_t startSelect;
    int64_t endSelect;
    bool multiLine;
    Conversion conversion;
    int64_t argument;
    // Used by PosToPixel and PixelToPos only. When set, a pixel result is held within 0 and the
    // width, and a position within the range: -450 gives 0 instead of -15.
    bool clip;
    // True maps through the visible view. False maps through the selection, but only with two
    // bands and a selection that isn't empty; otherwise the view is used after all. The length
    // conversions take no such flag and choose by the same two conditions.
    bool view;
    int64_t expected;
};

// Turns a row into the matching call. The two length conversions get the argument alone, so the
// clip and view values in their rows have no effect.
int64_t Convert(const TORBScaleSlider2& ruler, const ConversionCase& c) {
    switch (c.conversion) {
        case Conversion::PosToPixel:
            return ruler.PosToPixel(c.argument, c.clip, c.view);
        case Conversion::PixelToPos:
            return ruler.PixelToPos(c.argument, c.clip, c.view);
        case Conversion::dPosTodPixel:
            return ruler.dPosTodPixel(c.argument);
        case Conversion::dPixelTodPos:
            return ruler.dPixelTodPos(c.argument);
    }
    // Reached only by a value outside the enumerators; a new enumerator needs its own case above
    // or its rows would compare against 0.
    return 0;
}

using enum Conversion;

// Width 300 over [0, 9000] is 30 positions a pixel unless said otherwise.
const ConversionCase kConversions[] = {
    {"middle", 300, 0, 9000, 0, 0, false, PosToPixel, 4500, false, true, 150},
    {"half rounds toward zero", 300, 0, 9000, 0, 0, false, PosToPixel, 15, false, true, 0},
    {"one and a half", 300, 0, 9000, 0, 0, false, PosToPixel, 45, false, true, 1},
    {"1.6 rounds up", 300, 0, 9000, 0, 0, false, PosToPixel, 48, false, true, 2},
    {"negative half toward zero", 300, 0, 9000, 0, 0, false, PosToPixel, -45, false, true, -1},
    {"negative 1.6", 300, 0, 9000, 0, 0, false, PosToPixel, -48, false, true, -2},
    {"extrapolates left", 300, 0, 9000, 0, 0, false, PosToPixel, -450, false, true, -15},
    {"clipped to 0", 300, 0, 9000, 0, 0, false, PosToPixel, -450, true, true, 0},
    {"extrapolates right", 300, 0, 9000, 0, 0, false, PosToPixel, 9450, false, true, 315},
    {"clipped to the width", 300, 0, 9000, 0, 0, false, PosToPixel, 9450, true, true, 300},
    {"view offset", 300, 1000, 4000, 0, 0, false, PosToPixel, 2500, false, true, 150},
    {"pixel to position", 300, 0, 9000, 0, 0, false, PixelToPos, 150, false, true, 4500},
    {"pixel in an offset view", 300, 1000, 4000, 0, 0, false, PixelToPos, 1, false, true, 1010},
    {"pixel left extrapolates", 300, 0, 9000, 0, 0, false, PixelToPos, -30, false, true, -900},
    {"pixel left clipped to MinPos", 300, 0, 9000, 0, 0, false, PixelToPos, -30, true, true, 0},
    {"pixel right extrapolates", 300, 0, 9000, 0, 0, false, PixelToPos, 330, false, true, 9900},
    {"pixel right clipped to MaxPos", 300, 0, 9000, 0, 0, false, PixelToPos, 330, true, true, 9000},
    {"empty view keeps the position", 300, 500, 500, 0, 0, false, PosToPixel, 1234, false, true, 1234},
    {"empty view keeps the length", 300, 500, 500, 0, 0, false, dPosTodPixel, 77, false, false, 77},
    {"empty view keeps the pixel length", 300, 500, 500, 0, 0, false, dPixelTodPos, 77, false, false, 77},
    {"width 0 keeps the pixel", 0, 0, 9000, 0, 0, false, PixelToPos, 55, false, true, 55},
    {"width 0 keeps the pixel length", 0, 0, 9000, 0, 0, false, dPixelTodPos, 55, false, false, 55},
    {"zoom band maps the selection", 300, 0, 9000, 1000, 2000, true, PosToPixel, 1500, false, false, 150},
    {"main band maps the view", 300, 0, 9000, 1000, 2000, true, PosToPixel, 1500, false, true, 50},
    {"empty selection maps the view", 300, 0, 9000, 1000, 1000, true, PosToPixel, 1500, false, false, 50},
    {"zoom band pixel", 300, 0, 9000, 1000, 2000, true, PixelToPos, 150, false, false, 1500},
    {"two-band length", 300, 0, 9000, 1000, 2000, true, dPosTodPixel, 500, false, false, 150},
    {"one-band length takes the view", 300, 0, 9000, 1000, 2000, false, dPosTodPixel, 500, false, false, 17},
    {"two-band pixel length", 300, 0, 9000, 1000, 2000, true, dPixelTodPos, 150, false, false, 500},
    {"reversed selection is a negative span", 300, 0, 9000, 2000, 1000, true, dPosTodPixel, 500, false, false,
     -150},
    {"reversed selection, pixel length", 300, 0, 9000, 2000, 1000, true, dPixelTodPos, 150, false, false,
     -500},
    {"position near 2^62", 300, 0, 9000, 0, 0, false, PosToPixel, kNear2To62, false, true,
     153722867280912930},
    {"pixel near 2^62 saturates", 300, 0, 9000, 0, 0, false, PixelToPos, kNear2To62, false, true, kMax},
    {"length near 2^62 saturates", 300, 0, 9000, 0, 0, false, dPixelTodPos, kNear2To62, false, false, kMax},
};

// Pixels are rounded to the nearest, with exact halves going toward zero: 45 / 30 = 1.5 gives 1,
// 48 / 30 = 1.6 gives 2. With two bands and selection [1000, 2000], position 1500 lies at 500 *
// 300 / 1000 = 150 in the zoom band but at 1500 * 300 / 9000 = 50 in the main band. A reversed
// selection has a span of -1000, so a length of 500 becomes -150. An empty view or a width of 0
// hands the argument back unchanged, which avoids a division by zero.
TEST(ScaleSliderConversions, Table) {
    for (const ConversionCase& c : kConversions) {
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        ruler.resize(c.width, 24);
        ruler.SetMultiLine(c.multiLine);
        Select(ruler, c.startSelect, c.endSelect);
        ruler.SetViewRange(c.startView, c.endView);
        EXPECT_EQ(Convert(ruler, c), c.expected) << c.name;
    }
}

// The same mapping as the integer calls but without rounding: 45 / 30 stays 1.5. Clipping still
// applies, as pixel 400 would be position 12000 and comes back as 9000.
TEST(ScaleSliderConversions, FloatVariantsKeepTheFraction) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    EXPECT_FLOAT_EQ(ruler.FloatPosToPixel(45, false, true), 1.5f);
    EXPECT_FLOAT_EQ(ruler.FloatPosToPixel(-450, true, true), 0.0f);
    EXPECT_FLOAT_EQ(ruler.FloatPixelToPos(1, false, true), 30.0f);
    EXPECT_FLOAT_EQ(ruler.FloatPixelToPos(400, true, true), 9000.0f);
    EXPECT_FLOAT_EQ(ruler.FloatdPosTodPixel(45), 1.5f);
    EXPECT_FLOAT_EQ(ruler.FloatdPixelTodPos(3), 90.0f);
    // An empty view has no scale, so positions and lengths pass through unchanged here too.
    ruler.SetViewRange(500, 500);
    EXPECT_FLOAT_EQ(ruler.FloatPosToPixel(7, false, true), 7.0f);
    EXPECT_FLOAT_EQ(ruler.FloatdPosTodPixel(7), 7.0f);
    // Only a width of 0 keeps the pixel length; an empty span gives 0.
    EXPECT_FLOAT_EQ(ruler.FloatdPixelTodPos(7), 0.0f);
    // The view is still the empty [500, 500], so these checks also show that the width of 0 is
    // considered before the empty span. Clipping doesn't touch the pixel that is passed through.
    ruler.resize(0, 24);
    EXPECT_FLOAT_EQ(ruler.FloatdPixelTodPos(7), 7.0f);
    EXPECT_FLOAT_EQ(ruler.FloatPixelToPos(7, true, true), 7.0f);
}

TEST(ScaleSliderConversions, FramesAndTimes) {
    // Each row tests two separate directions, frame to milliseconds and time to frames; the second
    // pair needn't be the inverse of the first.
    struct Case {
        double framerate;
        int64_t frame;
        int64_t milliseconds;  // FrameToTime(frame)
        int64_t time;
        int64_t frames;  // TimeToFrame(time)
    };
    const Case cases[] = {
        {25, 1500, 60000, 60000, 1500},
        {25, -1, -40, -39, 0},
        {29.97, 30, 1001, 1001, 29},
        {29.97, -30, -1001, 2002, 59},
        {0, 77, 77, 1000, 0},
        // The smallest time: 0.001 as a double is 2e-17 too large, which at
        // this size is 4.8 frames.
        {25, kNear2To62, kMax, std::numeric_limits<int64_t>::min(), -230584300921369400},
    };
    // FrameToTime rounds while TimeToFrame cuts toward zero. At 29.97, 30 frames are 1001.001 ms
    // and give 1001, but 1001 ms are 29.99997 frames and give 29. Likewise -39 ms at 25 is -0.975
    // frames and gives 0. With a framerate of 0 a frame number passes through as the time, and any
    // time tested gives frame 0.
    for (const Case& c : cases) {
        LoggedRuler logged;
        logged.ruler->SetRecalcFramerate(c.framerate);
        EXPECT_EQ(logged.ruler->FrameToTime(c.frame), c.milliseconds) << c.framerate << " " << c.frame;
        EXPECT_EQ(logged.ruler->TimeToFrame(c.time), c.frames) << c.framerate << " " << c.time;
    }
}

TEST(ScaleSliderConversions, PixelToFrameTakesTheBandOfThePoint) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    ruler.SetMultiLine(true);
    ruler.SelectionRange(1000, 2000);
    // Lowers the bottom of the main band to y 12, leaving the rows beneath it to the zoom band.
    // The bottom is exclusive: y 11 maps through the view, 150 * 30 = 4500, and y 12 through the
    // selection, 1000 + 150 * 1000 / 300 = 1500.
    ruler.MainRect = {0, 0, 300, 12};
    EXPECT_EQ(ruler.PixelToFrame({150, 11}), 4500);
    EXPECT_EQ(ruler.PixelToFrame({150, 12}), 1500);
    EXPECT_EQ(ruler.FrameToX(1500, false), 150);
    EXPECT_EQ(ruler.FrameToX(1500, true), 50);
    // With one band the y coordinate no longer matters, so the same point below MainRect now maps
    // through the view.
    ruler.SetMultiLine(false);
    EXPECT_EQ(ruler.PixelToFrame({150, 12}), 4500);
}

// View, zoom, range and cursor.

struct ViewCase {
    const char* name;
    int64_t startView;
    int64_t endView;
    int64_t startSelect;
    int64_t endSelect;
    // The single operation under test, run once the selection and view of the row are in place.
    std::function<void(TORBScaleSlider2&)> act;
    int64_t expectedStart;
    int64_t expectedEnd;
};

// ZoomIn shows a selection of at least 10 exactly; a shorter one only supplies the centre, so 9000
// halved to 4500 about 4000 gives [1750, 6250]. ZoomOut cuts at the range instead of shifting:
// [1000, 5000] would become [-1000, 7000] and ends as [0, 7000]. Scrolling does shift, keeping the
// length at either limit. A moving cursor turns the page so that the old end becomes the new
// start, cut at MaxPos. When a new MinPos or MaxPos leaves the view wholly outside, the entire new
// range is shown.
const ViewCase kViews[] = {
    {"SetViewRange puts the ends in order", 0, 9000, 0, 0, [](auto& r) { r.SetViewRange(5000, 1000); }, 1000,
     5000},
    {"SetViewRange limits to the range", 0, 9000, 0, 0, [](auto& r) { r.SetViewRange(-5, 9500); }, 0, 9000},
    {"ZoomIn shows a selection of 10", 0, 9000, 1000, 1010, [](auto& r) { r.ZoomIn(); }, 1000, 1010},
    {"ZoomIn halves about a selection of 9", 0, 9000, 4000, 4009, [](auto& r) { r.ZoomIn(); }, 1750, 6250},
    {"ZoomIn on a view of 1", 100, 101, 4000, 4000, [](auto& r) { r.ZoomIn(); }, 4000, 4001},
    {"ZoomOut doubles about the centre", 2000, 4000, 0, 0, [](auto& r) { r.ZoomOut(); }, 1000, 5000},
    {"ZoomOut stops at the range", 1000, 5000, 0, 0, [](auto& r) { r.ZoomOut(); }, 0, 7000},
    {"ZoomOut at the whole range", 0, 9000, 0, 0, [](auto& r) { r.ZoomOut(); }, 0, 9000},
    {"ZoomOut of a view of 1", 100, 101, 0, 0, [](auto& r) { r.ZoomOut(); }, 99, 102},
    {"ZoomFull", 1000, 2000, 0, 0, [](auto& r) { r.ZoomFull(); }, 0, 9000},
    {"Zoomed of another kind", 1000, 2000, 0, 0, [](auto& r) { r.Zoomed(3); }, 1000, 2000},
    {"Scrolling forward", 1000, 2000, 0, 0, [](auto& r) { r.Scrolling(500, true); }, 1500, 2500},
    {"Scrolling stops at MaxPos", 1000, 2000, 0, 0, [](auto& r) { r.Scrolling(10000, true); }, 8000, 9000},
    {"Scrolling stops at MinPos", 1000, 2000, 0, 0, [](auto& r) { r.Scrolling(-5000, true); }, 0, 1000},
    {"Scrolling a huge delta", 1000, 2000, 0, 0, [](auto& r) { r.Scrolling(kMax, true); }, 8000, 9000},
    {"Scrolling disabled", 1000, 2000, 0, 0, [](auto& r) { r.Scrolling(500, false); }, 1000, 2000},
    {"SetMinPos pulls the view up", 0, 1000, 0, 0, [](auto& r) { r.SetMinPos(2000); }, 2000, 9000},
    {"SetMaxPos pulls the view down", 1000, 5000, 0, 0, [](auto& r) { r.SetMaxPos(500); }, 0, 500},
    {"SetMaxPos keeps a view inside", 1000, 5000, 0, 0, [](auto& r) { r.SetMaxPos(6000); }, 1000, 5000},
    {"SetStartView", 1000, 5000, 0, 0, [](auto& r) { r.SetStartView(3000); }, 3000, 5000},
    {"SetEndView", 1000, 5000, 0, 0, [](auto& r) { r.SetEndView(3000); }, 1000, 3000},
    {"moving cursor past the view pages forward", 0, 1000, 0, 0, [](auto& r) { r.DrawMoveCursor(1500); },
     1000, 2000},
    {"moving cursor pages up to the end", 7000, 8500, 0, 0, [](auto& r) { r.DrawMoveCursor(8600); }, 8500,
     9000},
    {"moving cursor at the end shows the last page", 8000, 9000, 0, 0,
     [](auto& r) { r.DrawMoveCursor(9500); }, 8000, 9000},
    {"moving cursor before the view stays", 1000, 2000, 0, 0, [](auto& r) { r.DrawMoveCursor(500); }, 1000,
     2000},
};

TEST(ScaleSliderView, Table) {
    for (const ViewCase& c : kViews) {
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        // The selection must be there before the operation because ZoomIn reads it.
        ruler.SelectionRange(c.startSelect, c.endSelect);
        ruler.SetViewRange(c.startView, c.endView);
        c.act(ruler);
        EXPECT_EQ(ruler.StartView(), c.expectedStart) << c.name;
        EXPECT_EQ(ruler.EndView(), c.expectedEnd) << c.name;
    }
}

// The second call names the same range in the right order, yet it reports again. SetStartView and
// SetEndView differ: a value equal to the current one is dropped in silence.
TEST(ScaleSliderView, SetViewRangeAlwaysNotifies) {
    LoggedRuler logged;
    logged.ruler->SetViewRange(5000, 1000);
    logged.ruler->SetViewRange(1000, 5000);
    EXPECT_EQ(logged.Log, (Log{"area", "view", "area", "view"}));
    logged.ClearLog();
    logged.ruler->SetStartView(1000);
    logged.ruler->SetEndView(5000);
    EXPECT_TRUE(logged.Log.empty());
}

TEST(ScaleSliderView, RangeSettersLimitAndNotify) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    ruler.SelectionRange(3000, 4000);
    logged.ClearLog();
    // The new limit cuts through the selection, so its end moves from 4000 to 3500 and the
    // selection change is reported before the redraw of the area.
    ruler.SetMaxPos(3500);
    EXPECT_EQ(ruler.StartSelect(), 3000);
    EXPECT_EQ(ruler.EndSelect(), 3500);
    EXPECT_EQ(logged.Log, (Log{"pos", "fullline", "area"}));
    logged.ClearLog();
    // Neither call changes anything: 3500 is already the limit, and -5 is raised to 0, the present
    // MinPos. The comparison is made after limiting, so both stay silent.
    ruler.SetMaxPos(3500);
    ruler.SetMinPos(-5);
    EXPECT_TRUE(logged.Log.empty());
    EXPECT_EQ(ruler.MinPos(), 0);
    // A negative MaxPos is raised to 0 as well, leaving a range of no length.
    ruler.SetMaxPos(-1);
    EXPECT_EQ(ruler.MaxPos(), 0);
}

TEST(ScaleSliderView, FramerateIsLimited) {
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {30, 30},
        {-5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    // Negative, infinite and NaN rates become 0, the value for which the time conversions have a
    // defined result. The rows avoid the starting rate of 25, so each one has to report a redraw.
    for (const Case& c : cases) {
        LoggedRuler logged;
        logged.ruler->SetRecalcFramerate(c.value);
        EXPECT_EQ(logged.ruler->RecalcFramerate(), c.expected) << c.value;
        EXPECT_EQ(logged.Log, (Log{"area"})) << c.value;
    }
    // A new ruler already has the rate 25, so setting it counts as no change.
    LoggedRuler logged;
    logged.ruler->SetRecalcFramerate(25);
    EXPECT_TRUE(logged.Log.empty());
}

// The requests the ruler makes of the timeline, one operation at a time. The
// first BeginUpdate draws the picture it freezes, and the drawing asks how
// many lines the timeline has ("param 0 0").
TEST(ScaleSliderView, ParentRequests) {
    struct Case {
        const char* name;
        std::function<void(TORBScaleSlider2&)> act;
        // Everything logged since the ruler was built, because no row clears the log; building it
        // logs nothing, as the empty rows show. A row for EndUpdate therefore lists the requests
        // of its BeginUpdate too.
        Log expected;
    };
    const Case cases[] = {
        {"BeginUpdate", [](auto& r) { r.BeginUpdate(); }, {"param 0 0", "param 11 0"}},
        {"EndUpdate with one open",
         [](auto& r) {
             r.BeginUpdate();
             r.EndUpdate();
         },
         {"param 0 0", "param 11 0", "param 11 1"}},
        {"EndUpdate with none open", [](auto& r) { r.EndUpdate(); }, {}},
        {"BeginMoveCursor", [](auto& r) { r.BeginMoveCursor(); }, {"param 11 2"}},
        {"EndMoveCursor", [](auto& r) { r.EndMoveCursor(); }, {"param 11 3"}},
        {"Enabled", [](auto& r) { r.SetEnabled(false); }, {"param 11 5"}},
        {"Enabled unchanged", [](auto& r) { r.SetEnabled(true); }, {}},
        {"CursorStyle", [](auto& r) { r.SetCursorStyle(3); }, {"param 11 5"}},
        {"CursorStyle unchanged", [](auto& r) { r.SetCursorStyle(1); }, {}},
        {"MoveCursorPos", [](auto& r) { r.DrawMoveCursor(100); }, {"param 11 6"}},
        {"Font", [](auto& r) { r.SetFont(TimelineFont()); }, {"param 8 0"}},
        {"MultiLine", [](auto& r) { r.SetMultiLine(true); }, {"fullline", "area", "param 8 0"}},
        {"MultiLine unchanged", [](auto& r) { r.SetMultiLine(false); }, {}},
    };
    for (const Case& c : cases) {
        LoggedRuler logged;
        c.act(*logged.ruler);
        EXPECT_EQ(logged.Log, c.expected) << c.name;
    }
}

// The picture lives from the first BeginUpdate to the last matching EndUpdate. Nested calls still
// send their own requests to the parent, but only the first one draws, so "param 0 0" occurs once.
TEST(ScaleSliderView, NestedUpdatesFreezeOnePicture) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    EXPECT_EQ(ruler.UpdateBitmap(), nullptr);
    ruler.BeginUpdate();
    // Has to stop the test on failure, since the next line dereferences the pointer.
    ASSERT_NE(ruler.UpdateBitmap(), nullptr);
    EXPECT_EQ(ruler.UpdateBitmap()->size(), QSize(300, 24));
    // Kept to compare addresses: the inner BeginUpdate must leave this picture in place, not draw
    // another.
    const QImage* frozen = ruler.UpdateBitmap();
    ruler.BeginUpdate();
    EXPECT_EQ(ruler.UpdateBitmap(), frozen);
    ruler.EndUpdate();
    EXPECT_EQ(ruler.UpdateCount(), 1);
    EXPECT_NE(ruler.UpdateBitmap(), nullptr);
    ruler.EndUpdate();
    EXPECT_EQ(ruler.UpdateBitmap(), nullptr);
    // One call too many: the count stays at 0 and no further "param 11 1" is logged.
    ruler.EndUpdate();
    EXPECT_EQ(ruler.UpdateCount(), 0);
    EXPECT_EQ(logged.Log, (Log{"param 0 0", "param 11 0", "param 11 0", "param 11 1", "param 11 1"}));
}

TEST(ScaleSliderView, DestructionCallsNoHook) {
    LoggedRuler logged;
    logged.ruler->BeginUpdate();
    // Destroys the ruler with an update still open while the log lives on, so a hook called from
    // the destructor would show up as an extra entry.
    logged.ruler.reset();
    EXPECT_EQ(logged.Log, (Log{"param 0 0", "param 11 0"}));
}

TEST(ScaleSliderView, MovingCursorMode) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    // Sets the mode to 1 until EndMoveCursor; DrawMoveCursor changes the position and leaves the
    // mode alone.
    ruler.BeginMoveCursor();
    EXPECT_EQ(ruler.MoveCursorMode(), 1);
    ruler.DrawMoveCursor(250);
    EXPECT_EQ(ruler.MoveCursorPos(), 250);
    ruler.EndMoveCursor();
    EXPECT_EQ(ruler.MoveCursorMode(), 0);
}

// Selection setters.

TEST(ScaleSliderSelection, EndsAreLimitedToTheRange) {
    struct Case {
        const char* name;
        // True sends the value to SetStartSelect, false to SetEndSelect.
        bool start;
        int64_t value;
        int64_t expectedStart;
        int64_t expectedEnd;
    };
    // The range is [100, 5000], the selection [1000, 2000].
    const Case cases[] = {
        {"start below MinPos", true, -5, 100, 2000},
        {"start above MaxPos is put in order", true, 6000, 2000, 5000},
        {"end below MinPos is put in order", false, 50, 100, 1000},
        {"end above MaxPos", false, 9000, 1000, 5000},
        {"start inside", true, 1500, 1500, 2000},
    };
    // A value is first limited to the range and then the ends are put in order: start 6000 becomes
    // 5000, passes the end at 2000 and yields [2000, 5000].
    for (const Case& c : cases) {
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        ruler.SetMaxPos(5000);
        ruler.SetMinPos(100);
        ruler.SelectionRange(1000, 2000);
        if (c.start) {
            ruler.SetStartSelect(c.value);
        } else {
            ruler.SetEndSelect(c.value);
        }
        EXPECT_EQ(ruler.StartSelect(), c.expectedStart) << c.name;
        EXPECT_EQ(ruler.EndSelect(), c.expectedEnd) << c.name;
        // The select cursor sits on the lower end even when the other setter was called: end 50
        // becomes 100, and so does the cursor.
        EXPECT_EQ(ruler.SelectPos(), c.expectedStart) << c.name;
    }
}

TEST(ScaleSliderSelection, NotificationsBySetter) {
    // While a button is down, moving one end reports "changing" in place of "pos", with 1 for the
    // start and 2 for the end. The coordinates are those of the selection's end in both cases:
    // 2000 / 30 rounds to 67, 2400 / 30 is 80. A whole range set during a drag reports neither,
    // only the redraw. With two bands the area is redrawn instead of the lines, as the zoom band
    // depends on the selection.
    struct Case {
        const char* name;
        bool multiLine;
        bool buttonDown;
        std::function<void(TORBScaleSlider2&)> act;
        Log expected;
    };
    // The selection is [1000, 2000]: its end lies at x 67, the main band's
    // bottom at 24.
    const Case cases[] = {
        {"start", false, false, [](auto& r) { r.SetStartSelect(1500); }, {"pos", "fullline"}},
        {"start while a button is down",
         false,
         true,
         [](auto& r) { r.SetStartSelect(1500); },
         {"changing 1 67 24", "fullline"}},
        {"end while a button is down",
         false,
         true,
         [](auto& r) { r.SetEndSelect(2400); },
         {"changing 2 80 24", "fullline"}},
        {"end with two bands", true, false, [](auto& r) { r.SetEndSelect(2400); }, {"pos", "area"}},
        {"unchanged start", false, false, [](auto& r) { r.SetStartSelect(1000); }, {}},
        {"range", false, false, [](auto& r) { r.SelectionRange(3000, 4000); }, {"pos", "fullline"}},
        {"range with two bands", true, false, [](auto& r) { r.SelectionRange(3000, 4000); }, {"pos", "area"}},
        {"range while a button is down",
         false,
         true,
         [](auto& r) { r.SelectionRange(3000, 4000); },
         {"fullline"}},
        {"the same range", false, false, [](auto& r) { r.SelectionRange(2000, 1000); }, {}},
        {"select cursor", true, false, [](auto& r) { r.SetSelectPos(1500); }, {"fullline", "pos"}},
        {"select cursor while a button is down",
         true,
         true,
         [](auto& r) { r.SetSelectPos(1500); },
         {"fullline"}},
        {"the same select cursor", true, false, [](auto& r) { r.SetSelectPos(1000); }, {}},
    };
    for (const Case& c : cases) {
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        ruler.SetMultiLine(c.multiLine);
        ruler.SelectionRange(1000, 2000);
        // Set after the selection, so that the starting state is reached by the ordinary path and
        // only the call under test sees the button.
        ruler.MouseState = c.buttonDown ? 1 : 0;
        logged.ClearLog();
        c.act(ruler);
        EXPECT_EQ(logged.Log, c.expected) << c.name;
    }
}

TEST(ScaleSliderSelection, TwoBandsWithoutTheAreaHookRedrawTheLines) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    ruler.SetMultiLine(true);
    // Without this hook the two-band redraw falls back to the line hook, so the log has "fullline"
    // where the table above has "area".
    ruler.OnChangeArea = nullptr;
    logged.ClearLog();
    ruler.SelectionRange(1000, 2000);
    EXPECT_EQ(logged.Log, (Log{"pos", "fullline"}));
}

TEST(ScaleSliderSelection, SelectCursorRedrawsLinesOnlyForATimeline) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    ruler.SetMultiLine(true);
    // The lines are redrawn for a cursor move only if this hook is set; without it the position is
    // reported and nothing else.
    ruler.OnGetParentParametr = nullptr;
    logged.ClearLog();
    ruler.SetSelectPos(700);
    EXPECT_EQ(logged.Log, (Log{"pos"}));
}

// With one band the cursor and the selection are one thing, so SetPos(1500) gives [1500, 1500].
// With two bands a real selection stays as it is and only the cursor moves; an empty one has
// nothing to keep and follows the cursor.
TEST(ScaleSliderSelection, SetPosByBands) {
    struct Case {
        const char* name;
        bool multiLine;
        int64_t startSelect;
        int64_t endSelect;
        int64_t expectedStart;
        int64_t expectedEnd;
    };
    const Case cases[] = {
        {"one band collapses the selection", false, 1000, 2000, 1500, 1500},
        {"two bands move the cursor only", true, 1000, 2000, 1000, 2000},
        {"two bands with an empty selection move it", true, 700, 700, 1500, 1500},
    };
    for (const Case& c : cases) {
        LoggedRuler logged;
        TORBScaleSlider2& ruler = *logged.ruler;
        ruler.SetMultiLine(c.multiLine);
        ruler.SelectionRange(c.startSelect, c.endSelect);
        ruler.SetPos(1500);
        EXPECT_EQ(ruler.SelectPos(), 1500) << c.name;
        EXPECT_EQ(ruler.StartSelect(), c.expectedStart) << c.name;
        EXPECT_EQ(ruler.EndSelect(), c.expectedEnd) << c.name;
    }
}

TEST(ScaleSliderSelection, WithoutTheSelectAreaTheSelectionCollapses) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    ruler.SelectionRange(1000, 2000);
    // Turning the option off drops the end onto the start. The old end isn't remembered, so
    // turning it on again leaves the selection empty.
    ruler.SetWantSelectArea(false);
    EXPECT_FALSE(ruler.WantSelectArea());
    EXPECT_EQ(ruler.StartSelect(), 1000);
    EXPECT_EQ(ruler.EndSelect(), 1000);
    ruler.SetWantSelectArea(true);
    EXPECT_EQ(ruler.EndSelect(), 1000);
}

// The function works on the caller's variables through references and swaps them when the first is
// larger.
TEST(ScaleSliderSelection, CorrectSelectPutsInOrder) {
    int64_t a = 5;
    int64_t b = 3;
    TORBScaleSlider2::CorrectSelect(a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
}

// Settings and marker lists.

TEST(ScaleSliderSettings, LimitsAndLooks) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    ruler.SetScaleType(-3);
    EXPECT_EQ(ruler.ScaleType(), 0);
    // The rounded style masks off the corners of the widget: (0, 0) falls outside while the middle
    // remains. Going back to the plain style must remove the mask, which Qt reports as an empty
    // region.
    ruler.SetStyle(sFlatRoundRect);
    EXPECT_FALSE(ruler.mask().isEmpty());
    EXPECT_FALSE(ruler.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(ruler.mask().contains(QPoint(150, 12)));
    ruler.SetStyle(sFlatRect);
    EXPECT_TRUE(ruler.mask().isEmpty());
    EXPECT_EQ(ruler.SkinDataName(), "ORBScaleSlider");
    EXPECT_EQ(ruler.SkinRecord(), nullptr);
}

TEST(ScaleSliderSettings, MinimumHeight) {
    struct Case {
        int32_t fontHeight;
        bool multiLine;
        int expected;
    };
    const Case cases[] = {{10, false, 24}, {-30, false, 30}, {10, true, 48}, {30, true, 60}};
    // A band needs the size of the font height without its sign, but no less than 24, and two
    // bands need twice that: -30 gives 30, and 10 with two bands gives 48.
    for (const Case& c : cases) {
        LoggedRuler logged;
        TimelineFont font;
        font.SetHeight(c.fontHeight);
        logged.ruler->SetFont(font);
        logged.ruler->SetMultiLine(c.multiLine);
        EXPECT_EQ(logged.ruler->CalcMinHeight(), c.expected) << c.fontHeight;
        EXPECT_EQ(logged.ruler->MinHeight(), c.expected) << c.fontHeight;
    }
}

TEST(ScaleSliderMarkers, ListsReportChangesAndTheirEnd) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    // The test owns both lists and the ruler only refers to them, which is why it has to notice
    // when one is destroyed.
    auto markers = std::make_unique<TORBMarker2>();
    auto fixed = std::make_unique<TORBMarker2>();
    ruler.SetMarkers(markers.get());
    ruler.SetFixedMarker(fixed.get());
    EXPECT_EQ(logged.Log, (Log{"fullline", "fullline"}));
    EXPECT_EQ(markers->Parent(), &ruler);
    logged.ClearLog();
    // Each list's own change notifications reach the rows through the ruler.
    markers->Add(100);
    EXPECT_FALSE(logged.Log.empty());
    // The number of notifications for one Add is left open; each must be "fullline". The check for
    // a log that isn't empty is needed because an empty log would match as well.
    EXPECT_EQ(logged.Log, Log(logged.Log.size(), "fullline"));
    logged.ClearLog();
    fixed->Add(200);
    EXPECT_FALSE(logged.Log.empty());
    EXPECT_EQ(logged.Log, Log(logged.Log.size(), "fullline"));
    logged.ClearLog();
    // Destroying a list clears the ruler's pointer to it, leaves the other list attached and asks
    // for one redraw of the lines.
    markers.reset();
    EXPECT_EQ(ruler.Markers(), nullptr);
    EXPECT_EQ(ruler.FixedMarkers(), fixed.get());
    fixed.reset();
    EXPECT_EQ(ruler.FixedMarkers(), nullptr);
    EXPECT_EQ(logged.Log, (Log{"fullline", "fullline"}));
}

TEST(ScaleSliderMarkers, EventSenderFallsBackToTheRuler) {
    LoggedRuler logged;
    TORBScaleSlider2& ruler = *logged.ruler;
    std::vector<QObject*> senders;
    ruler.SetOnPosChange([&senders](QObject* sender) { senders.push_back(sender); });
    auto timeline = std::make_unique<QObject>();
    // The ruler doesn't own this object. After it is destroyed, handlers must be given the ruler
    // itself as the sender, not the old address.
    ruler.EventSender = timeline.get();
    ruler.SetPos(10);
    timeline.reset();
    ruler.SetPos(20);
    EXPECT_EQ(senders.size(), 2U);
    EXPECT_NE(senders[0], &ruler);
    EXPECT_EQ(senders[1], &ruler);
}

}  // namespace
