// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The time ruler: one band with markers and a selection; two bands with the
// moving cursor; a skinned ruler; the rounded style; a ruler too narrow for
// ticks.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>
#include <string>

#include "Screenshot.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TestSkin.h"

namespace {

using Platform::RGB;

// Draws the time ruler in several states and saves the images that RenderSkinImage returns,
// without showing the ruler itself. Ruler makes a control of a given size, and FillMarkers gives
// three of the tests the same five markers, which they combine with bands, a selection and
// cursors. Atlas and SkinIni describe one skin between them: the rectangles in the text point at
// the colour stripes of the image, so the two must change together.
constexpr int32_t kWidth = 600;

std::unique_ptr<TORBScaleSlider2> Ruler(int32_t width, int32_t height) {
    auto ruler = std::make_unique<TORBScaleSlider2>();
    ruler->resize(width, height);
    return ruler;
}

// Chapter markers: one active, one without its number, one dashed.
void FillMarkers(TORBMarker2& markers) {
    // The calls below address markers by their place in this ascending list, so 1 is frame 2400
    // and 4 is frame 8000.
    for (const int64_t frame : {600, 2400, 3900, 5200, 8000}) markers.Add(frame);
    markers.SetColorActived(RGB(200, 40, 40));
    markers.SetActivedMarker(1);
    markers.SetDigit(2, false);
    markers.SetStyle(3, 3);
    markers.SetMarkerColor(4, RGB(30, 60, 200));
}

TEST(ScaleSliderStates, OneBandWithMarkersAndASelection) {
    auto ruler = Ruler(kWidth, 32);
    TORBMarker2 markers;
    FillMarkers(markers);
    ruler->SetMarkers(&markers);
    // Covers the markers at 2400 and 3900 and leaves the others outside, so the picture has
    // markers on both grounds.
    ruler->SelectionRange(2000, 4500);
    Screenshots::Save(ruler->RenderSkinImage(), "ruler-one-band");
}

TEST(ScaleSliderStates, TwoBandsWithTheMovingCursor) {
    auto ruler = Ruler(kWidth, 56);
    ruler->SetMultiLine(true);
    ruler->SetZoomScaleTicks(false);
    TORBMarker2 markers;
    FillMarkers(markers);
    ruler->SetMarkers(&markers);
    ruler->SelectionRange(3000, 6000);
    ruler->SetSelectPos(4200);
    // Stands in for the parent timeline, which the ruler asks for its edit marks. It reports one
    // mark, and for index 0 the position 300; any other question gets 0.
    ruler->OnGetParentParametr = [](TORBTLIntParam code, int64_t value) -> int64_t {
        if (code == ipEditMarkCount) return 1;
        return code == ipEditMarkPos && value == 0 ? 300 : 0;
    };
    ruler->BeginMoveCursor();
    // The picture has to be taken between BeginMoveCursor and EndMoveCursor, while the move is
    // still going on.
    ruler->DrawMoveCursor(5100);
    Screenshots::Save(ruler->RenderSkinImage(), "ruler-two-bands-moving-cursor");
    ruler->EndMoveCursor();
}

// A skin of one solid colour per image, magenta its transparent colour:
// the marker images carry a magenta corner that must not show.
QImage Atlas() {
    QImage atlas(70, 24, QImage::Format_RGB32);
    // One colour for each stripe of 10 pixels, in the order of SkinIni's rectangles: ruler,
    // selection, cursor, moving cursor, then plain, active and fixed marker.
    const QRgb colours[] = {0xff3a4a5a, 0xff7fa7d0, 0xffe0c040, 0xffe04040,
                            0xff40c040, 0xfff08020, 0xff9090a0};
    for (int x = 0; x < atlas.width(); ++x)
        for (int y = 0; y < atlas.height(); ++y) {
            // True in the top left 3 by 3 pixels of the three marker stripes. At y = 1, x = 52
            // gives 52 % 10 = 2 and turns magenta, while x = 53 keeps colours[5].
            const bool keyed = x >= 40 && y < 3 && x % 10 < 3;
            atlas.setPixel(x, y, keyed ? 0xffff00ff : colours[x / 10]);
        }
    return atlas;
}

// Builds the skin's text. TransparentColor has to be the magenta that Atlas paints, and is written
// as a decimal number, 16711935.
std::string SkinIni() {
    return "[PICTURES]\ncount=1\n0=atlas.png\n[SKINCONTROLS]\ncount=1\n0=ORBScaleSlider:scaleslider\n"
           "[ORBScaleSlider]\npictureindex=0\nskinrect=0,0,10,24\nlefttoppoint=0,3\nleftbottompoint=0,21\n"
           "rightbottompoint=10,24\nSelectAreaRect=10,0,20,24\nRBSAPoint=10,24\nCursorRect=20,0,30,14\n"
           "MoveCursorRect=30,0,40,14\nMarkerRect=40,0,50,10\nActivedMarkerRect=50,0,60,10\n"
           "FixedMarkerRect=60,0,70,10\nTransparentColor=" +
           std::to_string(RGB(255, 0, 255)) + "\n";
}

TEST(ScaleSliderStates, ASkinnedRuler) {
    TestSupport::TestSkin skin(Atlas(), SkinIni(), QSize(kWidth, 48));
    ASSERT_TRUE(skin.Loaded());
    auto ruler = Ruler(kWidth, 48);
    ruler->SetSkinData(skin.Control()->SkinData());
    // Without a skin record the ruler has no skin to draw, and the picture would miss its subject.
    ASSERT_NE(ruler->SkinRecord(), nullptr);
    ruler->SetMultiLine(true);
    TORBMarker2 markers;
    FillMarkers(markers);
    // With marker 1 active and marker 4 fixed, all three marker images of the skin come into use.
    markers.SetFixed(4, true);
    ruler->SetMarkers(&markers);
    ruler->SelectionRange(2000, 4500);
    ruler->SetSelectPos(3000);
    Screenshots::Save(ruler->RenderSkinImage(), "ruler-skinned");
}

TEST(ScaleSliderStates, RoundedCorners) {
    auto ruler = Ruler(kWidth, 28);
    ruler->SetStyle(sFlatRoundRect);
    ruler->SetScaleType(0);
    ruler->SetStringAddition(" f");
    ruler->SelectionRange(1000, 1500);
    // What the window region lets through, on white.
    QImage shown(ruler->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled first. The clip then keeps the ruler
    // inside its mask, and the cut corners stay white.
    shown.fill(Qt::white);
    QPainter painter(&shown);
    painter.setClipRegion(ruler->mask());
    painter.drawImage(0, 0, ruler->RenderSkinImage());
    // The painter must let go of the image before it is saved.
    painter.end();
    Screenshots::Save(shown, "ruler-round-rect");
}

TEST(ScaleSliderStates, AFivePixelRuler) {
    auto ruler = Ruler(5, 24);
    ruler->SelectionRange(1000, 2000);
    Screenshots::Save(ruler->RenderSkinImage(), "ruler-five-pixels");
}

}  // namespace
