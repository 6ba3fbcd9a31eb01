// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/MultyTrim.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>

#include "MultyTrimTestSkin.h"
#include "platform/skin/ScreenCursors.h"

namespace Platform {
// Checks a TNCTMultyTrim from outside, through its setters, its layout and mapping getters and
// HitTest. Bar puts the control in a shown window, with or without the synthetic skin, because the
// layout depends on the height, the skin and ShowZoom. The mapping, layout and hit tests walk a
// table and build a fresh Bar for each row, so no row sees settings left by another. A row sets
// range and view before it maps, measures or hits anything, since values and views are clamped to
// the range. The stream operators make failed comparisons readable.
std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace Platform

// GoogleTest finds a printer by argument-dependent lookup, so this one stays outside the unnamed
// namespace below. The text is half-open like the band itself: [5, 15) takes y 5 to 14 but not 15.
std::ostream& operator<<(std::ostream& out, const TNCTMTBand& band) {
    return out << "[" << band.Top << ", " << band.Bottom << ")";
}

// The sign of Code tells the scale: htThumb is a hit on the upper scale, -htThumb the same part on
// the lower one. Index is the place in the part's own list, so a fixed marker inserted second
// prints index 1.
std::ostream& operator<<(std::ostream& out, const TNCTMTHit& hit) {
    return out << "code " << hit.Code << " index " << hit.Index;
}

namespace {

// kMax - kMin is 4294967295, more than int32_t holds, so a range between these two limits shows
// whether the mappings subtract and multiply in a wider type.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A shown bar (a hidden one gets no resize events) in a window of its own,
// with the synthetic skin when asked; the skin outlives the bar.
struct Bar {
    // The bar is already a child of the window when this body runs, so showing the window shows it
    // too. The skin comes last, on a shown bar, and its height replaces the one passed in: 200 x
    // 60 ends up 32 high, or 54 with zoom.
    Bar(bool skinned, bool zoom, int width, int height) {
        if (skinned) skin = std::make_unique<MultyTrimTestSkin::Skin>();
        bar.SetShowZoom(zoom);
        bar.resize(width, height);
        window.show();
        if (skin) bar.SetSkinData(&skin->Data());
    }
    std::unique_ptr<MultyTrimTestSkin::Skin> skin;
    QWidget window;
    // Declared after window so that it is destroyed first: a QWidget deletes the children it still
    // has, and this one is a member, not a heap object. As a child it also takes widths such as 4
    // px, which a top-level window may not get.
    TNCTMultyTrim bar{&window};
};

// No parent, skin or size is given, so these are the constructor's own values. Later tests lean on
// some of them: the zoom area hits need MouseSupport and MoveZoomAreaByMouse on, and the hit bars
// keep the ttCenter thumb.
TEST(MultyTrim, ConstructionGivesTheDocumentedValues) {
    const TNCTMultyTrim bar;
    EXPECT_EQ(bar.MinValue(), 0);
    EXPECT_EQ(bar.MaxValue(), 9000);
    EXPECT_EQ(bar.StartView(), 0);
    EXPECT_EQ(bar.EndView(), 9000);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(bar.SizeSelectBar(), 10u);
    EXPECT_EQ(bar.ThumbType(), ttCenter);
    EXPECT_TRUE(bar.ShowThumb());
    EXPECT_TRUE(bar.JumpWhenClick());
    EXPECT_TRUE(bar.MouseSupport());
    EXPECT_TRUE(bar.MoveZoomAreaByMouse());
    EXPECT_TRUE(bar.MoveMarkerByMouse());
    // One check for six flags: a single true one fails it, without telling which.
    EXPECT_FALSE(bar.UseFade() || bar.ShowZoom() || bar.CanFocused() || bar.ShowBoundaryThumb() ||
                 bar.MoveThumbIfMoveSelection() || bar.MoveThumbIfMoveMarker());
    // "No hover" reads as MinValue - 1, so it moves with the range: -1 here, 69 and 39 in the
    // range test once MinValue is 70 and 40.
    EXPECT_EQ(bar.HoverValue(), -1) << "none: below MinValue";
    EXPECT_EQ(bar.SkinDataName(), "VUZMultyTrim");
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);
}

// The bar is constructed first and not used again, because the lookups go by number through
// Skin::ScreenCursor. The table holds the bar's ten cursors and crHandPoint from Skin.
TEST(MultyTrim, RegistersItsTenScreenCursors) {
    const TNCTMultyTrim bar;
    const struct {
        int32_t number;
        Qt::CursorShape shape;
    } cases[] = {
        {TNCTMultyTrim::crMTHand, Qt::BitmapCursor},   {TNCTMultyTrim::crMTMoveV, Qt::SizeVerCursor},
        {TNCTMultyTrim::crMTMoveR, Qt::SizeHorCursor}, {TNCTMultyTrim::crMTMoveL, Qt::SizeHorCursor},
        {TNCTMultyTrim::crMTMoveH, Qt::SizeHorCursor}, {TNCTMultyTrim::crMTCloseHand, Qt::ClosedHandCursor},
        {TNCTMultyTrim::crMTMoveLB, Qt::SplitHCursor}, {TNCTMultyTrim::crMTMoveRB, Qt::SplitHCursor},
        {TNCTMultyTrim::crMTMove, Qt::BitmapCursor},   {TNCTMultyTrim::crMTMove2, Qt::SizeAllCursor},
        {Skin::crHandPoint, Qt::PointingHandCursor},
    };
    for (const auto& c : cases) {
        const QCursor cursor = Skin::ScreenCursor(c.number);
        EXPECT_EQ(cursor.shape(), c.shape) << c.number;
        // The shape tells only that the cursor is drawn from a picture; the pixmap has to be asked
        // for separately to know that there is one.
        if (c.shape == Qt::BitmapCursor) {
            EXPECT_FALSE(cursor.pixmap().isNull()) << c.number;
        }
    }
}

// One bar runs through the whole test, so each step starts from the values the step before left
// behind. Moving or inserting a step changes the expected numbers after it, the count of changes
// included.
TEST(MultyTrim, RangeAndViewSettersClampAndOrder) {
    TNCTMultyTrim bar;
    int changes = 0;
    // Counts only moves of Value: the first SetValue(50) makes it 1, and the SetView that follows
    // leaves it there.
    bar.OnChange = [&changes](QObject*) { ++changes; };
    bar.SetValue(50);
    bar.SetView(30, 60);
    // The ends come in reversed and are put in order as 10..100. Value 50 and view 30..60 lie
    // inside, so nothing moves and OnChange stays silent.
    bar.SetRange(100, 10);
    EXPECT_EQ(bar.MinValue(), 10);
    EXPECT_EQ(bar.MaxValue(), 100);
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(bar.StartView(), 30);
    EXPECT_EQ(bar.EndView(), 60);
    // Everything now lies below the range and is pulled up to 70: the value, which raises the
    // second change, and both ends of the view, which becomes empty.
    bar.SetRange(70, 80);
    EXPECT_EQ(bar.Value(), 70);
    EXPECT_EQ(bar.StartView(), 70);
    EXPECT_EQ(bar.EndView(), 70);
    EXPECT_EQ(bar.HoverValue(), 69) << "no hover stays none";
    EXPECT_EQ(changes, 2);

    bar.SetValue(70);
    bar.SetValue(500);
    EXPECT_EQ(bar.Value(), 80);
    EXPECT_EQ(changes, 3) << "the same value raises nothing";
    // Ordered and clamped in one go: 200 and 75 become 75..200, and the range 70..80 cuts the
    // upper end to 80.
    bar.SetView(200, 75);
    EXPECT_EQ(bar.StartView(), 75);
    EXPECT_EQ(bar.EndView(), 80);
    bar.SetMaxValue(75);
    EXPECT_EQ(bar.Value(), 75);
    bar.SetMinValue(40);
    EXPECT_EQ(bar.Value(), 75);
    EXPECT_EQ(bar.HoverValue(), 39);
    // The range is now inverted, 76 against a MaxValue of 75. The lower limit decides, so 75 goes
    // up to 76.
    bar.SetMinValue(76);
    EXPECT_EQ(bar.Value(), 76) << "MinValue wins over a MaxValue below it";
}

// Rows fill this by position and may stop early: {114, 20, 0, 1} keeps zoom off and the view at
// 0..0. The defaults give 101 px for ten values, 10.1 px each, so an odd value lands near a half
// pixel.
struct MapSetup {
    int width = 115;
    int height = 20;
    int32_t lo = 0;
    int32_t hi = 10;
    bool zoom = false;
    int32_t startView = 0;
    int32_t endView = 0;
};

// The default bar: thumb height/2 wide (height/6 with ShowZoom), the track
// from thumb/2 + 2 to width - thumb/2 - 2: at 115 x 20 seven to 108, 101 px.
TEST(MultyTrim, MappingsRoundHalvesTowardZeroAndStayDefinedAtTheEdges) {
    using Call = std::function<int64_t(const TNCTMultyTrim&)>;
    // upper picks the scale, clamp limits v to that scale's ends, and offset adds the left edge of
    // the track. Without offset the result is a length: 5 of 10 gives 50 rather than 57.
    // Everything is captured by value because the Call is run after this lambda has returned.
    const auto toPixel = [](int64_t v, bool upper, bool clamp, bool offset) {
        return Call([=](const TNCTMultyTrim& b) { return b.ValueToPixel(v, upper, clamp, offset); });
    };
    // Here y picks the scale: with zoom on a 60 px bar, y 29 is still the upper one and y 30 the
    // lower. Without offset, x is a length and the low end of the range is not added, so a 0-px
    // track gives 0 and not 10.
    const auto toValue = [](int32_t x, int32_t y, bool offset) {
        return Call([=](const TNCTMultyTrim& b) { return b.PixelToValue(x, y, offset); });
    };
    const MapSetup tenOn101{};
    // The lower scale spreads 20 values over 101 px and the upper one 100, so value 30 is 10 * 101
    // / 20 = 50.5, down to 50, below, but 30.3, down to 30, above.
    const MapSetup view20to40{115, 60, 0, 100, true, 20, 40};
    // An empty view would make the lower scale divide by zero; it maps the whole range 0..100
    // instead.
    const MapSetup emptyView{115, 60, 0, 100, true, 30, 30};
    // One pixel less makes the track 7 to 107, exactly 100 px, so x 57 lies exactly halfway and
    // shows how a half value is rounded.
    const MapSetup track100{114, 20, 0, 1};
    // Both track ends fall on x 7. A pixel comes out as that left edge and a value as the low end,
    // 10.
    const MapSetup noTrack{14, 20, 10, 20};
    // The track would run from 7 to -3; the results match those of the 0-px track.
    const MapSetup negativeTrack{4, 20, 10, 20};
    const MapSetup fullRange{115, 20, kMin, kMax};
    // Halves are rounded on the finished value, not on the distance from the low end: in -1..0, x
    // 57 gives -1 + 0.5 = -0.5 and so 0, where rounding the 0.5 first would give -1. On the full
    // range, 0 lies 2147483648 above the low end, a hair over half, so 50.5 and a little becomes
    // 51.
    const struct {
        const char* what;
        MapSetup setup;
        Call call;
        int64_t expected;
    } cases[] = {
        {"50.5 goes down", tenOn101, toPixel(5, true, false, true), 50 + 7},
        {"-50.5 goes up", tenOn101, toPixel(-5, true, false, true), -50 + 7},
        {"70.7 goes up", tenOn101, toPixel(7, true, false, true), 71 + 7},
        {"a length", tenOn101, toPixel(5, true, false, false), 50},
        {"a negative length", tenOn101, toPixel(-5, true, false, false), -50},
        {"clamped", tenOn101, toPixel(20, true, true, true), 101 + 7},
        {"not clamped", tenOn101, toPixel(20, true, false, true), 202 + 7},
        {"MaxValue 0", {115, 20, -10, 0}, toPixel(-5, true, false, true), 0},
        {"hi = lo gives the value", {115, 20, 5, 5}, toPixel(1234, true, false, true), 1234},
        {"pixel to value", tenOn101, toValue(57, 0, true), 5},
        {"track ends", tenOn101, toValue(108, 0, true), 10},
        {"pixel length", tenOn101, toValue(101, 0, false), 10},
        {"Min = Max", {115, 20, 5, 5}, toValue(57, 0, true), 0},
        {"value half goes down", track100, toValue(57, 0, true), 0},
        {"negative value half goes up", {114, 20, -1, 0}, toValue(57, 0, true), 0},
        {"value over a half", {114, 20, 0, 3}, toValue(58, 0, true), 2},
        {"value under a half", {114, 20, 0, 3}, toValue(57, 0, true), 1},
        {"lower scale", view20to40, toPixel(30, false, false, true), 50 + 7},
        {"lower scale clamped", view20to40, toPixel(10, false, true, true), 7},
        {"upper scale beside it", view20to40, toPixel(30, true, false, true), 30 + 7},
        {"lower half of the height", view20to40, toValue(57, 30, true), 30},
        {"upper half of the height", view20to40, toValue(57, 29, true), 50},
        {"empty view maps the range", emptyView, toPixel(50, false, false, true), 50 + 7},
        {"empty view, value", emptyView, toValue(57, 59, true), 50},
        {"0-px track, pixel", noTrack, toPixel(15, true, false, true), 7},
        {"0-px track, length", noTrack, toPixel(15, true, false, false), 0},
        {"0-px track, value", noTrack, toValue(50, 0, true), 10},
        {"0-px track, value length", noTrack, toValue(50, 0, false), 0},
        {"negative track, pixel", negativeTrack, toPixel(15, true, false, true), 7},
        {"negative track, value", negativeTrack, toValue(50, 0, true), 10},
        {"full range, low end", fullRange, toPixel(kMin, true, false, true), 7},
        {"full range, high end", fullRange, toPixel(kMax, true, false, true), 101 + 7},
        {"full range, 0 just past the middle", fullRange, toPixel(0, true, false, true), 51 + 7},
        {"full range, left edge", fullRange, toValue(7, 0, true), kMin},
        {"full range, right edge", fullRange, toValue(108, 0, true), kMax},
        {"full range, far right saturates", fullRange, toValue(300, 0, true), kMax},
        {"full range, far left saturates", fullRange, toValue(-300, 0, true), kMin},
    };
    for (const auto& c : cases) {
        Bar b(false, c.setup.zoom, c.setup.width, c.setup.height);
        // The range goes in before the view, because SetView clamps to the range in force.
        b.bar.SetRange(c.setup.lo, c.setup.hi);
        b.bar.SetView(c.setup.startView, c.setup.endView);
        EXPECT_EQ(c.call(b.bar), c.expected) << c.what;
    }
}

TEST(MultyTrim, LayoutFollowsSkinZoomAndThumbType) {
    using Platform::RECT;
    struct Layout {
        // Rectangles are left, top, right, bottom. An empty lower or zoomArea stands for a part
        // that exists only with ShowZoom.
        int height;
        RECT upper;
        RECT lower;
        RECT track;
        RECT zoomArea;
        int32_t thumbWidth;
        TNCTMTBand thumbBand;
        TNCTMTBand markerBand;
    };
    // The default bar is 200 x 60; the skinned one takes the skin's height.
    struct Setup {
        // The loop does not pass zoom to Bar but switches it on afterwards, so the expected layout
        // is the one reached through SetShowZoom.
        bool skinned;
        bool zoom;
        TNCTMTThumbType thumb;
    };
    // Without a skin the sizes follow the height: 60 gives a 30 px thumb and a track from 17 to
    // 183, and with zoom three bands of 20, a 10 px thumb and a track from 7 to 193. The view
    // 25..75 then starts at 7 + 46.5, rounded to 53, and ends at 7 + 139.5, rounded to 146. Under
    // the skin, thumb, marker and zoom area take their sizes from the skin's pieces, such as 10
    // and 8 px for the two thumbs.
    const struct {
        const char* what;
        Setup setup;
        Layout expected;
    } cases[] = {
        {"default",
         {false, false, ttCenter},
         {60, {0, 0, 200, 60}, {}, {17, 25, 183, 35}, {}, 30, {2, 58}, {25, 35}}},
        {"default small thumb",
         {false, false, ttTop},
         {60, {0, 0, 200, 60}, {}, {17, 25, 183, 35}, {}, 30, {2, 30}, {25, 35}}},
        {"default zoom",
         {false, true, ttCenter},
         {60, {0, 0, 200, 20}, {0, 40, 200, 60}, {7, 5, 193, 15}, {53, 20, 146, 26}, 10, {2, 18}, {5, 15}}},
        {"default zoom small thumb",
         {false, true, ttTop},
         {60, {0, 0, 200, 20}, {0, 40, 200, 60}, {7, 5, 193, 15}, {53, 20, 146, 26}, 10, {2, 10}, {5, 15}}},
        {"skin",
         {true, false, ttCenter},
         {32, {0, 0, 200, 32}, {}, {8, 8, 192, 20}, {}, 10, {9, 19}, {11, 17}}},
        {"skin small thumb",
         {true, false, ttTop},
         {32, {0, 0, 200, 32}, {}, {8, 8, 192, 20}, {}, 8, {1, 7}, {11, 17}}},
        {"skin zoom",
         {true, true, ttCenter},
         {54, {0, 0, 200, 20}, {0, 30, 200, 54}, {8, 8, 192, 20}, {54, 20, 146, 28}, 10, {9, 19}, {11, 17}}},
        {"skin zoom small thumb",
         {true, true, ttTop},
         {54, {0, 0, 200, 20}, {0, 30, 200, 54}, {8, 8, 192, 20}, {54, 20, 146, 28}, 8, {1, 7}, {11, 17}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bar b(c.setup.skinned, false, 200, 60);
        TNCTMultyTrim& bar = b.bar;
        bar.SetRange(0, 100);
        bar.SetView(25, 75);
        bar.SetThumbType(c.setup.thumb);
        int lines = 0;
        bar.OnChangeLinesCount = [&lines](QObject*) { ++lines; };
        // Raises OnChangeLinesCount once even in the four rows where zoom was off and stays off,
        // unlike SetValue, which is silent for an unchanged value.
        bar.SetShowZoom(c.setup.zoom);
        EXPECT_EQ(lines, 1);

        EXPECT_EQ(bar.height(), c.expected.height);
        int32_t width = 0;
        // CalcSize changes its arguments in place. Under a skin it overwrites this 60 with the
        // skin's height; without one the 60 must come back untouched.
        int32_t height = 60;
        bar.CalcSize(width, height);
        EXPECT_EQ(height, c.setup.skinned ? c.expected.height : 60) << "CalcSize";
        // Only a skin imposes a height; without one the minimum stays 0 and the bar can be made
        // any height.
        EXPECT_EQ(bar.minimumHeight(), c.setup.skinned ? c.expected.height : 0);
        if (c.setup.skinned) {
            EXPECT_EQ(bar.sizeHint().height(), c.expected.height);
        }
        EXPECT_EQ(bar.UpperScaleRect(), c.expected.upper);
        EXPECT_EQ(bar.LowerScaleRect(), c.expected.lower);
        EXPECT_EQ(bar.TrackRect(), c.expected.track);
        EXPECT_EQ(bar.ZoomAreaRect(), c.expected.zoomArea);
        EXPECT_EQ(bar.GetThumbWidth(), c.expected.thumbWidth);
        EXPECT_EQ(bar.ThumbBand(), c.expected.thumbBand);
        EXPECT_EQ(bar.MarkerBand(), c.expected.markerBand);
    }
}

TEST(MultyTrim, TheSkinsHeightGoesWithTheSkin) {
    Bar b(true, true, 200, 60);
    EXPECT_EQ(b.bar.height(), MultyTrimTestSkin::kZoomHeight);
    // Dropping the skin lifts the minimum height but does not resize the bar. It stays at 54, so
    // the upper scale of the default layout ends at 54 / 3 = 18.
    b.bar.SetSkinData(nullptr);
    EXPECT_EQ(b.bar.minimumHeight(), 0);
    EXPECT_EQ(b.bar.UpperScaleRect().bottom, MultyTrimTestSkin::kZoomHeight / 3) << "default layout again";
}

// Size, skin and zoom for each kind are chosen in the loop of the hit test; SetUpHitBar adds only
// range and view. A new kind needs both.
enum class HitBar { plain, zoom, skinZoom };

// plain: 115 x 20, range 0..101 over the 101-px track from 7, so x = value
// + 7 and the tolerances are 10 and 1; thumb 10 wide in [2, 18), track and
// markers in [5, 15). zoom: 115 x 60, the same track and bands on the upper
// scale [0, 20); the lower scale [40, 60) (bands moved down by 35) maps the
// view 20..60; the zoom area (27, 20, 67, 26). skinZoom: 200 x 54 under the
// synthetic skin, range 0..184 over the track (8, 8, 192, 20), so x = value
// + 8; view 46..138; handles at y [6, 14) and [7, 13), zoom area
// (54, 20, 146, 28).
void SetUpHitBar(HitBar kind, Bar& b) {
    TNCTMultyTrim& bar = b.bar;
    switch (kind) {
        case HitBar::plain:
            bar.SetRange(0, 101);
            break;
        case HitBar::zoom:
            bar.SetRange(0, 101);
            // On the lower scale 40 values share 101 px, so the 10 px tolerance shrinks to 10 * 40
            // / 101, about 4 values.
            bar.SetView(20, 60);
            break;
        case HitBar::skinZoom:
            bar.SetRange(0, 184);
            // 46 and 138 are a quarter and three quarters of 184, which puts the view handles at x
            // 54 and 146 and the middle of the view, 92, at x 100 on both scales.
            bar.SetView(46, 138);
            break;
    }
}

TEST(MultyTrim, HitTestFindsPartsInOrder) {
    using Setup = std::function<void(TNCTMultyTrim&)>;
    const auto range = [](int32_t start, int32_t end, int32_t fadeIn, int32_t fadeOut,
                          const std::function<void(TNCTMTSelection&)>& more = nullptr) {
        // The copy capture also copies the function behind the reference more, so a Setup stays
        // valid after the temporary passed in is gone.
        return Setup([=](TNCTMultyTrim& bar) {
            // Fades are switched on only when a fade point differs from its end of the range. The
            // setting belongs to the bar, so with two ranges the last one added decides.
            bar.SetUseFade(fadeIn != start || fadeOut != end);
            TNCTMTSelection* s = bar.Selections()->Insert(bar.Selections()->GetCount());
            s->SetPositions(start, end, fadeIn, fadeOut);
            if (more) more(*s);
        });
    };
    const auto marker = [](int32_t value, bool fixed) {
        return Setup([=](TNCTMultyTrim& bar) {
            TNCTMTMarker* m = bar.Markers()->Insert(bar.Markers()->GetCount());
            m->SetValue(value);
            m->SetFixed(fixed);
        });
    };
    const auto value = [](int32_t v) { return Setup([=](TNCTMultyTrim& bar) { bar.SetValue(v); }); };
    const Setup nothing = [](TNCTMultyTrim&) {};
    const Setup faded = range(20, 80, 25, 75);
    const Setup plain = range(20, 80, 20, 80);
    const Setup noZoomArea = [](TNCTMultyTrim& bar) { bar.SetMoveZoomAreaByMouse(false); };
    const Setup noMouse = [](TNCTMultyTrim& bar) { bar.SetMouseSupport(false); };
    // Thumb and range start share x 27, so the row shows which is tried first: the thumb.
    const Setup thumbOnStart = [&](TNCTMultyTrim& bar) { value(20)(bar), plain(bar); };
    const Setup hiddenThumbOnStart = [&](TNCTMultyTrim& bar) { thumbOnStart(bar), bar.SetShowThumb(false); };
    const Setup startLocked = range(20, 80, 20, 80, [](auto& s) { s.StartLocked = true; });
    const Setup endLocked = range(20, 80, 20, 80, [](auto& s) { s.EndLocked = true; });
    // With the fades locked, x 32 on the fade-in point falls through to the start at 27, which is
    // 5 px away and within its inward reach of 10.
    const Setup fadesLocked = range(20, 80, 25, 75, [](auto& s) { s.FadeLocked = true; });
    // The ranges touch at value 30, so x 37 is both the end of the first and the start of the
    // second; list order decides.
    const Setup twoRanges = [&](TNCTMultyTrim& bar) { range(0, 30, 0, 30)(bar), range(30, 60, 30, 60)(bar); };
    // The movable marker at 90 is out of reach of x 52 and is there only to give the fixed one
    // index 1.
    const Setup fixedSecond = [&](TNCTMultyTrim& bar) { marker(90, false)(bar), marker(50, true)(bar); };
    constexpr HitBar kPlain = HitBar::plain;
    constexpr HitBar kZoom = HitBar::zoom;
    constexpr HitBar kSkin = HitBar::skinZoom;
    // Rows come in pairs around a limit. A start at 20 sits at x 27 and is caught from 26, 1 px
    // outward, to 37, 10 px inward; an end mirrors this. A marker's reach is uneven: one at 50 is
    // caught from value 40 but not from 60. On the lower scale a marker at 40 is caught at x 47,
    // which maps to 36, and missed at x 46, which maps to 35.
    const struct {
        const char* what;
        HitBar kind;
        Setup setup;
        int32_t x, y;
        TNCTMTHit expected;
    } cases[] = {
        {"empty track", kPlain, nothing, 57, 10, {}},
        {"thumb edge", kPlain, value(50), 62, 10, {htThumb, 0}},
        {"past the thumb", kPlain, value(50), 63, 10, {}},
        {"thumb above the track", kPlain, value(50), 57, 3, {htThumb, 0}},
        {"thumb over a start", kPlain, thumbOnStart, 27, 10, {htThumb, 0}},
        {"hidden thumb still hit", kPlain, hiddenThumbOnStart, 27, 10, {htThumb, 0}},
        {"a range only on the track", kPlain, plain, 27, 3, {}},
        {"start, outward 1", kPlain, plain, 26, 10, {htSelStart, 0}},
        {"start, outward 2", kPlain, plain, 25, 10, {}},
        {"start, inward 10", kPlain, plain, 37, 10, {htSelStart, 0}},
        {"start, inward 11", kPlain, plain, 38, 10, {}},
        {"end, inward 10", kPlain, plain, 77, 10, {htSelEnd, 0}},
        {"end, inward 11", kPlain, plain, 76, 10, {}},
        {"end, outward 1", kPlain, plain, 88, 10, {htSelEnd, 0}},
        {"end, outward 2", kPlain, plain, 89, 10, {}},
        {"fade-in before start", kPlain, faded, 31, 10, {htFadeIn, 0}},
        {"start beside the fade-in", kPlain, faded, 30, 10, {htSelStart, 0}},
        {"fade-in, inward 10", kPlain, faded, 42, 10, {htFadeIn, 0}},
        {"fade-out before end", kPlain, faded, 83, 10, {htFadeOut, 0}},
        {"end beside the fade-out", kPlain, faded, 84, 10, {htSelEnd, 0}},
        {"start locked", kPlain, startLocked, 27, 10, {}},
        {"end locked", kPlain, endLocked, 87, 10, {}},
        {"fades locked", kPlain, fadesLocked, 32, 10, {htSelStart, 0}},
        {"first range wins", kPlain, twoRanges, 37, 10, {htSelEnd, 0}},
        {"second range's end", kPlain, twoRanges, 67, 10, {htSelEnd, 1}},
        {"marker", kPlain, marker(50, false), 47, 10, {htMarker, 0}},
        {"marker, 10 to the left", kPlain, marker(50, false), 67, 10, {}},
        {"fixed marker", kPlain, fixedSecond, 52, 10, {htFixedMarker, 1}},
        {"no view handles without zoom", kPlain, nothing, 27, 10, {}},
        {"view start", kZoom, nothing, 27, 10, {htZoomStart, 0}},
        {"view start, whole scale height", kZoom, nothing, 27, 0, {htZoomStart, 0}},
        {"view start, below the scale", kZoom, nothing, 27, 21, {htZoomArea, 0}},
        {"view end", kZoom, nothing, 67, 19, {htZoomEnd, 0}},
        {"zoom area", kZoom, nothing, 47, 22, {htZoomArea, 0}},
        {"zoom area, not movable", kZoom, noZoomArea, 47, 22, {}},
        {"zoom area without the mouse", kZoom, noMouse, 47, 22, {}},
        {"no view handles below", kZoom, nothing, 7, 45, {}},
        {"upper marker", kZoom, marker(90, false), 87, 10, {htMarker, 0}},
        {"upper marker, 11 values", kZoom, marker(90, false), 86, 10, {}},
        {"lower marker, 4 values", kZoom, marker(40, false), 47, 45, {-htMarker, 0}},
        {"lower marker, 5 values", kZoom, marker(40, false), 46, 45, {}},
        {"lower thumb", kZoom, value(40), 57, 45, {-htThumb, 0}},
        {"lower start", kZoom, range(30, 50, 30, 50), 33, 45, {-htSelStart, 0}},
        {"lower, out of the band", kZoom, marker(40, false), 57, 50, {}},
        {"skin view start", kSkin, nothing, 54, 6, {htZoomStart, 0}},
        {"skin view start, above", kSkin, nothing, 54, 5, {}},
        {"skin view end", kSkin, nothing, 146, 7, {htZoomEnd, 0}},
        {"skin view end, above", kSkin, nothing, 146, 6, {}},
        {"skin zoom area", kSkin, nothing, 100, 27, {htZoomArea, 0}},
        {"skin lower thumb", kSkin, value(92), 100, 9 + 22, {-htThumb, 0}},
        {"skin lower marker", kSkin, marker(92, false), 100, 11 + 22, {-htMarker, 0}},
        {"skin marker band", kSkin, marker(92, false), 100, 10, {}},
    };
    for (const auto& c : cases) {
        Bar b(c.kind == HitBar::skinZoom, c.kind != HitBar::plain, c.kind == HitBar::plain ? 115 : 200,
              c.kind == HitBar::plain ? 20 : 60);
        // Bar was built 200 wide and is narrowed while shown, so these rows also need the layout
        // to follow a resize.
        if (c.kind == HitBar::zoom) b.bar.resize(115, 60);
        // Range and view come before the row's own setup, so the values and ranges it adds are
        // placed on the scale the row was worked out for.
        SetUpHitBar(c.kind, b);
        c.setup(b.bar);
        EXPECT_EQ(b.bar.HitTest(c.x, c.y), c.expected) << c.what;
    }
}

}  // namespace
