// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "MultyTrimTestSkin.h"
#include "platform/GdiShapes.h"
#include "platform/QtColor.h"
#include "platform/skin/SkinData.h"
#include "skinned/ControlSkinRecords.h"
#include "skinned/MultyTrim.h"
#include "support/Patience.h"

namespace {

using MultyTrimTestSkin::PieceOf;
using Platform::RECT;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The result has alpha 255, so comparing it with a pixel also checks that the pixel is opaque.
QRgb Opaque(Platform::TColor color) {
    return Platform::OpaqueQtColor(color).rgb();
}

const QRgb kFace = Opaque(Platform::clBtnFace);
const QRgb kShadow = Opaque(Platform::clBtnShadow);
const QRgb kRed = Opaque(Platform::clRed);
const QRgb kGreen = Opaque(Platform::clGreen);
const QRgb kNavy = Opaque(Platform::clNavy);
// Alpha 0: the bar drew nothing there. It differs from opaque black, which has alpha 255.
constexpr QRgb kClear = 0;

QRgb PieceColour(std::string_view key) {
    return PieceOf(key).colour;
}

// Text in the order alpha, red, green, blue, so a failed comparison can be read directly. The ten
// bytes needed, "#", eight digits and the terminator, fit the buffer.
std::string Hex(QRgb pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "#%08x", pixel);
    return text;
}

// One pixel the image must have: inside a shape, never on its edge.
struct Probe {
    const char* what;
    int x;
    int y;
    QRgb colour;
};

// Uses EXPECT, so one wrong pixel does not hide the results of the probes after it.
void ExpectProbes(const QImage& image, std::span<const Probe> probes) {
    for (const Probe& p : probes) {
        const QRgb pixel = image.pixel(p.x, p.y);
        EXPECT_EQ(Hex(pixel), Hex(p.colour)) << p.what << " at (" << p.x << ", " << p.y << ")";
    }
}

// Each channel of what a probe finds, within tolerance of the expected one.
void ExpectNear(QRgb pixel, int red, int green, int blue, const std::string& what) {
    EXPECT_NEAR(qRed(pixel), red, 2) << what;
    EXPECT_NEAR(qGreen(pixel), green, 2) << what;
    EXPECT_NEAR(qBlue(pixel), blue, 2) << what;
    EXPECT_EQ(qAlpha(pixel), 255) << what;
}

// How many pixels show the colour's red, green and blue.
int PixelsOfColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK)) ++count;
    return count;
}

// A bar shown in a window of its own (a hidden one gets no resize events),
// with the synthetic skin when asked, which then sets its height. The skin
// outlives the bar.
class Scene {
public:
    // The window is shown before the skin is set, so that the bar gets the resize events which the
    // skin's height brings. The height passed in therefore holds only without a skin.
    Scene(bool skinned, bool zoom, int width, int height) {
        if (skinned) fSkin = std::make_unique<MultyTrimTestSkin::Skin>();
        bar.SetShowZoom(zoom);
        bar.resize(width, height);
        window.show();
        if (fSkin) bar.SetSkinData(&fSkin->Data());
    }

    QImage Render() const { return bar.RenderSkinImage(); }

    // What OnCustomDraw is offered while the bar draws itself once.
    struct Offer {
        MTTypeDraw type;
        int index;
        bool upScale;
        RECT rc;
    };
    // Draws once and returns the offers in drawing order. The handler leaves its last parameter
    // alone, so the bar still does its default drawing.
    std::vector<Offer> RecordOffers() {
        std::vector<Offer> offers;
        bar.OnCustomDraw = [&offers](QObject*, MTTypeDraw type, int index, bool upScale, QPainter&, RECT rc,
                                     bool&) {
            offers.push_back({type, index, upScale, rc});
        };
        Render();
        // The handler refers to the local vector and must be gone before this method returns. This
        // also drops a handler that a test installed earlier.
        bar.OnCustomDraw = nullptr;
        return offers;
    }

    // An owner that draws the scales itself: here, nothing. Their rects go
    // to scales.
    void OwnTheScales(std::vector<RECT>& scales) {
        bar.OnCustomDraw = [&scales](QObject*, MTTypeDraw type, int, bool, QPainter&, RECT rc,
                                     bool& defaultDraw) {
            // Leaving the flag untouched for other parts keeps their default drawing.
            if (type != tdScale) return;
            scales.push_back(rc);
            defaultDraw = false;
        };
    }

private:
    // Declared first and so destroyed last, after the bar that was given a pointer to its data.
    // Null in a scene without a skin.
    std::unique_ptr<MultyTrimTestSkin::Skin> fSkin;

public:
    QWidget window;
    // Declared after the window, so it is destroyed first and removes itself from its parent. The
    // other way round, the window would try to delete a child that is not on the heap.
    TNCTMultyTrim bar{&window};
};

// Appends a range. Mind the argument order: the outer ends come first, then the inner limits of
// the fades. With 20, 80, 40, 60 the fade-in runs 20..40, the body 40..60 and the fade-out 60..80.
// The range belongs to the bar; the reference lets a caller change it further.
TNCTMTSelection& AddRange(TNCTMultyTrim& bar, int32_t start, int32_t end, int32_t fadeIn, int32_t fadeOut) {
    TNCTMTSelection& range = *bar.Selections()->Insert(bar.Selections()->GetCount());
    range.SetPositions(start, end, fadeIn, fadeOut);
    return range;
}

void AddMarker(TNCTMultyTrim& bar, int32_t value, bool fixed = false) {
    TNCTMTMarker& marker = *bar.Markers()->Insert(bar.Markers()->GetCount());
    marker.SetValue(value);
    marker.SetFixed(fixed);
}

// A faded range 20/40/60/80 and a plain one 120..170 on one of three bars.
// Default: 224 x 40, range 0..200 over the 200-px track from 12, so x =
// value + 12 (the ranges at x 32, 52, 72, 92 and 132..182); the selection
// bar in rows 15..25 with the groove in rows 19 and 20; the thumb 20 wide in
// rows 2..38.
// Default zoom: 214 x 60, range 0..200 over the 200-px track from 7 on the
// upper scale (rows 0..20, x = value + 7), the view 50..150 on the lower
// scale (rows 40..60, x = 2 (value - 50) + 7), whose bands lie 35 rows below
// the upper ones: its bar in rows 40..50, its thumb in rows 37..53. The zoom
// area (57, 20, 157, 26).
// Skin zoom: 200 x 54 under the synthetic skin, range 0..184 over the track
// (8, 8, 192, 20), x = value + 8; the view 46..138 on the lower scale (rows
// 30..54, x = 2 (value - 46) + 8), whose bands lie 22 rows lower. The parts
// of a range are centred on row 14 (36 below): the body 8 rows tall, the
// fades 10. The zoom area (54, 20, 146, 28). The ranges at x 28, 48, 68, 88
// and 128..178; the plain one runs out of the view on the lower scale (x
// 156..192 there).
enum class Look { plain, zoom, skinZoom };

// Returned through a pointer because a scene holds widgets, which can be neither copied nor moved.
std::unique_ptr<Scene> RangeScene(Look look) {
    const bool skinned = look == Look::skinZoom;
    const bool zoom = look != Look::plain;
    // Each width leaves a track of round size between its margins: 224 - 2 * 12 = 200, 214 - 2 * 7
    // = 200 and 200 - 2 * 8 = 184, which makes one pixel per value on the upper scale.
    const int width = look == Look::plain ? 224 : look == Look::zoom ? 214 : 200;
    auto scene = std::make_unique<Scene>(skinned, zoom, width, zoom ? 60 : 40);
    TNCTMultyTrim& bar = scene->bar;
    if (skinned) {
        bar.SetRange(0, 184);
        bar.SetView(46, 138);
    } else {
        bar.SetRange(0, 200);
        bar.SetView(50, 150);
    }
    bar.SetUseFade(true);
    AddRange(bar, 20, 80, 40, 60);
    // The fade limits equal the outer ends, and the fades are also switched off for this range
    // alone.
    AddRange(bar, 120, 170, 120, 170).UseFade = false;
    return scene;
}

TEST(MultyTrimDrawing, DefaultRangesHaveRedFadesAndGreenBodies) {
    auto scene = RangeScene(Look::plain);
    // Face-coloured boundary thumbs never pass their colour on to the next range.
    scene->bar.SetShowBoundaryThumb(true);
    // Row 17 lies inside the selection bar but above the groove, so the colours there come from
    // the ranges alone. A range without fades is expected in red, the colour of the fades, and not
    // in the green of a body.
    const Probe probes[] = {
        {"fade-in", 42, 17, kRed},
        {"body", 62, 17, kGreen},
        {"fade-out", 82, 17, kRed},
        {"a range without fades", 142, 17, kRed},
        {"the track beside them", 105, 17, kFace},
        {"the groove", 105, 19, kShadow},
        {"a boundary thumb over the groove", 25, 19, kFace},
    };
    ExpectProbes(scene->Render(), probes);
}

// Checks the same places twice, once by colour and once by HitTest, so that the drawing and the
// mouse cannot drift apart on the lower scale.
TEST(MultyTrimDrawing, DefaultLowerScaleDrawsWhereHitTestingLooks) {
    auto scene = RangeScene(Look::zoom);
    TNCTMultyTrim& bar = scene->bar;
    // Puts the thumb at x 107 on both scales: 100 + 7 above and 2 * (100 - 50) + 7 below.
    bar.SetValue(100);
    // On the lower scale x 15 stands for value 54, inside the body 40..60 whose start lies left of
    // the view, and x 47 for value 70, inside the fade-out.
    const Probe probes[] = {
        {"upper fade-in", 37, 7, kRed},
        {"upper body", 62, 12, kGreen},
        {"upper fade-out", 77, 7, kRed},
        {"view-start handle over the body", 55, 9, kFace},
        {"zoom area", 100, 23, kFace},
        {"funnel", 100, 33, kFace},
        {"gap beside the funnel", 3, 25, kClear},
        {"lower body, x not clamped", 15, 42, kGreen},
        {"lower fade-out", 47, 42, kRed},
        {"lower plain range", 170, 42, kRed},
        {"lower scale under its bar", 170, 55, kFace},
        {"lower thumb's frame", 102, 45, kShadow},
        {"lower thumb's top above the lower scale", 104, 37, kShadow},
        {"lower thumb over the lower groove", 107, 49, kFace},
    };
    ExpectProbes(scene->Render(), probes);
    // A negated code means the lower scale; the second number is the index of the range. The start
    // of range 1 lies at 2 * (120 - 50) + 7 = 147 and the inner end of the fade-out of range 0 at
    // 2 * (60 - 50) + 7 = 27, each one pixel left of the point tested. Row 38 is above the lower
    // scale itself, but the thumb reaches up to row 37.
    const struct {
        int x;
        int y;
        TNCTMTHit hit;
    } hits[] = {
        {107, 38, {-htThumb, 0}},
        {148, 42, {-htSelStart, 1}},
        {28, 42, {-htFadeOut, 0}},
    };
    for (const auto& h : hits) EXPECT_EQ(bar.HitTest(h.x, h.y), h.hit) << h.x << ", " << h.y;
}

// The default bar with its thumb at 180: (182, 2, 202, 38).
std::unique_ptr<Scene> ThumbScene(bool canFocus) {
    auto scene = RangeScene(Look::plain);
    // x 192, just clear of the plain range, which ends at 182: no range colour lies under the
    // thumb.
    scene->bar.SetValue(180);
    scene->bar.SetCanFocused(canFocus);
    return scene;
}

void ExpectThumbLook(const Scene& scene, QRgb frame, QRgb fill) {
    // The second probe sits in a groove row, so it shows the fill colour only if the thumb is
    // drawn after the groove and covers it.
    const Probe probes[] = {{"frame", 182, 10, frame}, {"fill over the groove", 192, 19, fill}};
    ExpectProbes(scene.Render(), probes);
}

// The focused look needs both the property and the actual focus; the four cases are all
// combinations of the two.
TEST(MultyTrimDrawing, DefaultThumbLooksFocusedOnlyWhenItMayTakeTheFocus) {
    const struct {
        const char* what;
        bool canFocus;
        bool focus;
        QRgb frame;
        QRgb fill;
    } cases[] = {
        {"plain", false, false, kShadow, kFace},
        {"focused without CanFocused", false, true, kShadow, kFace},
        {"CanFocused without the focus", true, false, kShadow, kFace},
        {"focused", true, true, kNavy, qRgb(0xB6, 0xBD, 0xD2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = ThumbScene(c.canFocus);
        if (c.focus) {
            // A widget has the keyboard focus only while its window is active, so the test waits
            // for that before it asks for the focus. Without these checks a case could fail, or
            // pass, for want of focus.
            scene->window.activateWindow();
            ASSERT_TRUE(TestSupport::WaitActive(&scene->window));
            scene->bar.setFocus();
            ASSERT_TRUE(scene->bar.hasFocus());
        }
        ExpectThumbLook(*scene, c.frame, c.fill);
    }
}

TEST(MultyTrimDrawing, ADraggedDefaultThumbHasItsOwnLook) {
    auto scene = ThumbScene(false);
    // The press alone starts the drag, and no release follows, because the look belongs to the
    // time the button is held. The frame is navy as for a focused thumb, so the darker fill is
    // what tells the two apart.
    QTest::mousePress(&scene->bar, Qt::LeftButton, {}, QPoint(192, 20));
    ASSERT_TRUE(scene->bar.ThumbDragged());
    ExpectThumbLook(*scene, kNavy, qRgb(0x85, 0x93, 0xB5));
}

TEST(MultyTrimDrawing, DefaultMarkerIsAFaceColouredDiamond) {
    // Over the green body at 50 (x 62): the diamond in rows 15..25, 10 wide.
    const struct {
        const char* what;
        bool fixed;
        // Index of the marker to select. The probed marker is 0; index 1 moves the selection to
        // the other one.
        int selected;
    } cases[] = {{"plain", false, 1}, {"selected", false, 0}, {"fixed", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = RangeScene(Look::plain);
        AddMarker(scene->bar, 50, c.fixed);
        // Stands at x 202, well away from the probes, and serves to hold the selection when the
        // first marker must not have it.
        AddMarker(scene->bar, 190);
        scene->bar.SelectMarker(c.selected);
        // One set of probes serves all three cases: selected, fixed or plain, the default marker
        // looks the same. The two green points lie within the diamond's bounding box but outside
        // its slanted edges.
        const Probe probes[] = {
            {"middle", 62, 20, kFace},
            {"near the top point", 62, 17, kFace},
            {"beside the top point", 58, 16, kGreen},
            {"beside the bottom point", 66, 23, kGreen},
        };
        ExpectProbes(scene->Render(), probes);
    }
}

// Background and groove go together as one scale part, offered once with the rect of the whole
// control. The ranges are separate parts and are still drawn.
TEST(MultyTrimDrawing, ClearingTheScalesDefaultDrawKeepsTheRanges) {
    auto scene = RangeScene(Look::plain);
    std::vector<RECT> scales;
    scene->OwnTheScales(scales);
    const Probe probes[] = {
        {"no background", 105, 30, kClear},
        {"no groove", 105, 19, kClear},
        {"fade-in", 42, 17, kRed},
        {"body", 62, 17, kGreen},
    };
    ExpectProbes(scene->Render(), probes);
    EXPECT_EQ(scales, (std::vector<RECT>{{0, 0, 224, 40}}));
}

TEST(MultyTrimDrawing, TheHoverLineGoesWithTheScalesDefaultDraw) {
    for (const bool ownScale : {false, true}) {
        SCOPED_TRACE(ownScale ? "owner draws the scale" : "bar draws the scale");
        auto scene = RangeScene(Look::plain);
        TNCTMultyTrim& bar = scene->bar;
        // Over the start handle of the faded range (20, x 32). Called directly:
        // a second synthetic move to the same place would be dropped.
        bar.MouseMove({}, 33, 20);
        // x 33 alone would mean value 21; the start handle draws the hover value to 20. The probe
        // below relies on this, hence the ASSERT.
        ASSERT_EQ(bar.HoverValue(), 20);
        std::vector<RECT> scales;
        if (ownScale) scene->OwnTheScales(scales);
        // A two-pixel line in columns 31 and 32, left of the fade-in at 32.
        const Probe probes[] = {{"hover line", 31, 20, ownScale ? kClear : kRed}};
        ExpectProbes(scene->Render(), probes);
    }
}

// Goes through skin, zoom and range in all eight combinations. With no range in the list, no range
// part may be offered at all.
TEST(MultyTrimDrawing, OnlyRangesOfferRangeParts) {
    const auto rangePart = [](MTTypeDraw type) {
        return type == tdSelection || type == tdFadeIn || type == tdFadeOut || type == tdLeftBoundary ||
               type == tdRightBoundary;
    };
    for (const bool skinned : {false, true}) {
        for (const bool zoom : {false, true}) {
            for (const bool withRange : {false, true}) {
                SCOPED_TRACE(std::string(skinned ? "skin" : "default") + (zoom ? " zoom" : "") +
                             (withRange ? " one range" : " no range"));
                Scene scene(skinned, zoom, 200, 60);
                scene.bar.SetRange(0, 184);
                // Boundary thumbs and fades are both switched on, so that a range offers every one
                // of its five kinds of part.
                scene.bar.SetShowBoundaryThumb(true);
                scene.bar.SetUseFade(true);
                if (withRange) AddRange(scene.bar, 20, 80, 40, 60);
                int parts = 0;
                for (const auto& offer : scene.RecordOffers())
                    if (rangePart(offer.type)) {
                        ++parts;
                        EXPECT_EQ(offer.index, 0);
                    }
                // Per scale: fade-in, fade-out, body and the two boundary thumbs.
                EXPECT_EQ(parts, withRange ? 5 * (zoom ? 2 : 1) : 0);
            }
        }
    }
}

TEST(MultyTrimDrawing, AHiddenThumbIsDrawnOnNeitherScale) {
    for (const bool skinned : {false, true}) {
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(std::string(skinned ? "skin" : "default") + (shown ? " shown" : " hidden"));
            Scene scene(skinned, true, 200, 60);
            TNCTMultyTrim& bar = scene.bar;
            bar.SetRange(0, 184);
            bar.SetValue(92);
            bar.SetShowThumb(shown);
            std::vector<bool> scales;
            for (const auto& offer : scene.RecordOffers())
                if (offer.type == tdThumb) scales.push_back(offer.upScale);
            // Compares the order as well as the number: the upper scale's thumb comes first, then
            // the lower one's.
            EXPECT_EQ(scales, (shown ? std::vector<bool>{true, false} : std::vector<bool>{}));
            // Hidden or not, the thumb is still there for the mouse.
            const int32_t x = bar.ValueToPixel(92, true, false, true);
            const int32_t y = (bar.ThumbBand().Top + bar.ThumbBand().Bottom) / 2;
            // The positive code stands for the upper scale. Hiding the thumb affects the drawing
            // and leaves hit testing as it was.
            EXPECT_EQ(bar.HitTest(x, y).Code, htThumb);
        }
    }
}

TEST(MultyTrimDrawing, SkinnedPartsComeFromTheirImages) {
    auto scene = RangeScene(Look::skinZoom);
    TNCTMultyTrim& bar = scene->bar;
    // x 108 on the upper scale and 2 * (100 - 46) + 8 = 116 on the lower one, between the two
    // ranges above.
    bar.SetValue(100);
    // No marker is selected explicitly; the first one added is expected to show the active image.
    // Of the four, only the one at 90 lies in the view 46..138 and appears below, at 2 * (90 - 46)
    // + 8 = 96.
    AddMarker(bar, 10);
    AddMarker(bar, 30);
    AddMarker(bar, 180, true);
    AddMarker(bar, 90);
    const QRgb background = PieceColour("skinrect");
    // The keys are crossed against what they draw: the fades take the image named SelectionRect,
    // the body and the plain range the one named FadeRect. Swapping them to match their names
    // would break the probes.
    const QRgb fades = PieceColour("SelectionRect");
    const QRgb body = PieceColour("FadeRect");
    const QRgb cap = MultyTrimTestSkin::kCapColour;
    // The cap colour marks a closed end. A body between fades is open where it meets them, and a
    // range that runs out of the view is open on that side: the plain one would end at 2 * (170 -
    // 46) + 8 = 256, past the track's end at 192.
    const Probe probes[] = {
        {"upper background", 100, 3, background},
        {"fade-in from the selection image", 43, 14, fades},
        {"fade-in's left end", 29, 14, cap},
        {"body from the fade image", 58, 14, body},
        {"body open at its left end", 49, 14, body},
        {"fade-out from the selection image", 78, 14, fades},
        {"fade-out's right end", 87, 14, cap},
        {"plain range's left end", 129, 14, cap},
        {"plain range's body", 150, 14, body},
        {"plain range's right end", 177, 14, cap},
        {"lower: left end in the view", 157, 36, cap},
        {"lower: body", 174, 36, body},
        {"lower: right end out of the view, open", 190, 36, body},
        {"thumb", 108, 14, PieceColour("buttonrect")},
        {"thumb's key columns show the background", 103, 14, background},
        {"lower thumb", 116, 36, PieceColour("buttonrect")},
        {"selected marker", 18, 14, PieceColour("ActiveMarkerRect")},
        {"marker over the fade-in", 38, 12, PieceColour("MarkerRect")},
        {"fixed marker", 188, 14, PieceColour("FixedMarkerRect")},
        {"marker", 98, 14, PieceColour("MarkerRect")},
        {"marker on the lower scale", 96, 36, PieceColour("MarkerRect")},
        {"view-start handle ending at 54", 53, 7, PieceColour("ZoomRectLeft")},
        {"its key columns", 50, 7, background},
        {"view-end handle from 146", 148, 10, PieceColour("ZoomRectRight")},
        {"zoom area", 100, 24, PieceColour("ZoomMoveRect")},
        {"funnel under the zoom area", 100, 29, MultyTrimTestSkin::kTriangleColour},
        {"funnel beside the zoom area", 30, 28, MultyTrimTestSkin::kTriangleColour},
        {"lower background", 100, 50, background},
    };
    ExpectProbes(scene->Render(), probes);
}

TEST(MultyTrimDrawing, KeyColourAndTheGapBetweenTheScalesStayTransparent) {
    auto scene = RangeScene(Look::skinZoom);
    scene->bar.SetValue(100);
    const QImage image = scene->Render();
    const Probe probes[] = {
        {"gap left of the funnel", 3, 22, kClear},
        {"gap right of the funnel", 196, 25, kClear},
    };
    ExpectProbes(image, probes);
    // Since the count ignores alpha, this also rules out fully or partly transparent pixels that
    // still hold the key colour.
    EXPECT_EQ(PixelsOfColour(image, MultyTrimTestSkin::kKeyColour), 0) << "pixels in the key colour";
}

// For a skinned thumb the owner paints into an image of the thumb's size and not straight onto the
// bar. The rect therefore starts at (0, 0), and the bar then places the image.
TEST(MultyTrimDrawing, ASkinnedThumbIsOfferedItsOwnImage) {
    const QRgb owner = qRgb(1, 2, 3);
    const struct {
        TNCTMTThumbType type;
        RECT rc;
        QPoint inside;
    } cases[] = {
        // The button, 10 x 10, at 108 in rows 9..19; the small one, 8 x 6, in rows 1..7.
        {ttCenter, {0, 0, 10, 10}, {108, 14}},
        {ttTop, {0, 0, 8, 6}, {108, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type == ttCenter ? "centre" : "top");
        Scene scene(true, false, 200, 32);
        TNCTMultyTrim& bar = scene.bar;
        bar.SetRange(0, 184);
        bar.SetValue(100);
        bar.SetThumbType(c.type);
        std::vector<RECT> rects;
        std::vector<QSize> devices;
        bar.OnCustomDraw = [&](QObject*, MTTypeDraw type, int, bool, QPainter& Cnv, RECT rc,
                               bool& defaultDraw) {
            if (type != tdThumb) return;
            rects.push_back(rc);
            // The device's size tells the thumb's own image apart from the whole bar.
            devices.push_back({Cnv.device()->width(), Cnv.device()->height()});
            Cnv.fillRect(Platform::ToQRect(rc), QColor::fromRgb(owner));
            defaultDraw = false;
        };
        const QImage image = scene.Render();
        // Exactly one offer, as there is no lower scale; the ASSERT also guards the indexing
        // below.
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0], c.rc);
        EXPECT_EQ(devices[0], QSize(c.rc.right, c.rc.bottom));
        EXPECT_EQ(Hex(image.pixel(c.inside)), Hex(owner)) << "what the owner drew shows on the bar";
    }
}

TEST(MultyTrimDrawing, AlphaBlendFadesTheSkinnedThumbOnly) {
    // The thumb (220, 40, 40) with its key columns (255, 0, 255) over the
    // background (40, 60, 160); on this path the key colour is not left out.
    const struct {
        int value;
        int thumb[3];
        int key[3];
    } cases[] = {
        {255, {220, 40, 40}, {255, 0, 255}},
        {128, {130, 50, 100}, {148, 30, 208}},
        {0, {40, 60, 160}, {40, 60, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Scene scene(true, false, 200, 32);
        TNCTMultyTrim& bar = scene.bar;
        bar.SetRange(0, 184);
        bar.SetValue(100);
        bar.SetAlphaBlend(true);
        bar.SetAlphaBlendValue(c.value);
        const QImage image = scene.Render();
        ExpectNear(image.pixel(108, 14), c.thumb[0], c.thumb[1], c.thumb[2], "thumb");
        ExpectNear(image.pixel(103, 14), c.key[0], c.key[1], c.key[2], "key column");
        EXPECT_EQ(Hex(image.pixel(50, 25)), Hex(PieceColour("skinrect"))) << "the rest stays opaque";
    }
}

TEST(MultyTrimDrawing, FarValuesDrawWithinTheirLimits) {
    // Values at the ends of the 32-bit range put parts of the lower scale
    // far outside the control; the drawing holds them there.
    for (const bool skinned : {false, true}) {
        SCOPED_TRACE(skinned ? "skin" : "default");
        Scene scene(skinned, true, 200, 60);
        TNCTMultyTrim& bar = scene.bar;
        // The length of this range does not fit in 32 bits, so it must be computed in a wider
        // type.
        bar.SetRange(kMin, kMax);
        // Two units fill the whole lower track. With the skin that is 184 / 2 = 92 pixels per
        // unit, so the end at kMax would lie about 2 * 10^11 pixels to the right, far beyond a
        // 32-bit coordinate.
        bar.SetView(-1, 1);
        bar.SetUseFade(true);
        bar.SetShowBoundaryThumb(true);
        // Each fade is one unit long at the very end of the range, which leaves the whole view
        // inside the body.
        AddRange(bar, kMin, kMax, kMin + 1, kMax - 1);
        AddMarker(bar, kMin);
        AddMarker(bar, kMax);
        bar.SetValue(kMax);
        const QImage image = scene.Render();
        ASSERT_FALSE(image.isNull());
        // The lower scale lies inside the body from end to end.
        const int32_t middle = bar.TrackRect().top + bar.LowerBandShift() + 5;
        const QRgb body = skinned ? PieceColour("FadeRect") : kGreen;
        const Probe probes[] = {{"lower body", 100, middle, body}};
        ExpectProbes(image, probes);
    }
}

TEST(MultyTrimDrawing, TheShippedSkinDrawsTheBarFromItsOwnPicture) {
    // Declared before the bar, so it outlives the bar that is given its address.
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(TESSALY_SHIPPED_SKIN));
    QWidget window;
    TNCTMultyTrim bar(&window);
    bar.resize(300, 40);
    window.show();
    bar.SetSkinData(&skin);
    const TNCTMultyTrimSkinData* record = bar.SkinRecord();
    // The record and the picture are checked with ASSERT because everything below reads through
    // them.
    ASSERT_NE(record, nullptr);
    const QImage picture = skin.Picture(record->PictureIndex);
    ASSERT_FALSE(picture.isNull());
    // The picture's full area from its origin. An image rect that reached outside it would have no
    // pixels to draw there.
    const QRect inside(QPoint(0, 0), picture.size());
    const struct {
        const char* name;
        const RECT& rect;
    } images[] = {
        {"skinrect", record->SkinRect},
        {"buttonrect", record->ButtonRect},
        {"activebuttonrect", record->ActiveButtonRect},
        {"SmallButtonRect", record->SmallButtonRect},
        {"ActiveSmallButtonRect", record->ActiveSmallButtonRect},
        {"ResizeBorderRect", record->ResizeBorderRect},
        {"SelectionRect", record->SelectionRect},
        {"FadeRect", record->FadeRect},
        {"LeftBoundaryRect", record->LeftBoundaryRect},
        {"RightBoundaryRect", record->RightBoundaryRect},
        {"MarkerRect", record->MarkerRect},
        {"ActiveMarkerRect", record->ActiveMarkerRect},
        {"FixedMarkerRect", record->FixedMarkerRect},
        {"ZoomRectLeft", record->ZoomRectLeft},
        {"ZoomRectRight", record->ZoomRectRight},
        {"ZoomMoveRect", record->ZoomMoveRect},
    };
    for (const auto& image : images) {
        EXPECT_FALSE(Platform::IsRectEmpty(image.rect)) << image.name;
        EXPECT_TRUE(inside.contains(Platform::ToQRect(image.rect))) << image.name;
    }
    // Checked before the zoom is switched on, while the bar has one scale and its height is that
    // of the background image. The 40 set above has given way to it.
    EXPECT_EQ(bar.height(), Platform::RectHeight(record->SkinRect));
    bar.SetShowZoom(true);
    bar.SetRange(0, 1000);
    bar.SetView(300, 600);
    bar.SetValue(450);
    bar.SetUseFade(true);
    bar.SetShowBoundaryThumb(true);
    // This range crosses the start of the view at 300, while the next one and the marker at 700
    // lie wholly outside the view, so both cases of the lower scale are drawn.
    AddRange(bar, 100, 500, 200, 400);
    AddRange(bar, 800, 900, 800, 900).UseFade = false;
    AddMarker(bar, 700);
    const QImage drawn = bar.RenderSkinImage();
    EXPECT_EQ(PixelsOfColour(drawn, Opaque(record->TransparentColor)), 0) << "pixels in the key colour";
    const int32_t trackMiddle = (bar.TrackRect().top + bar.TrackRect().bottom) / 2;
    EXPECT_EQ(qAlpha(drawn.pixel(bar.width() / 2, trackMiddle)), 255) << "upper track";
    // The same column, moved down by the distance between the two scales. Both tracks must be
    // opaque, which fails if the skin's background was not drawn on one of them.
    EXPECT_EQ(qAlpha(drawn.pixel(bar.width() / 2, trackMiddle + bar.LowerBandShift())), 255) << "lower track";
}

}  // namespace
