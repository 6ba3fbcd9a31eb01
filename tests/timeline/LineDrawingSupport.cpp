// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/LineDrawingSupport.h"

#include <string>

#include "timeline/EnvelopeTestSupport.h"
#include "timeline/LineTestSupport.h"

namespace TestSupport {

// Positions and pixels are the same number here, so the four conversions hand the value back. For
// ipScalePoint the value picks the end of the view: 0 asks for its start, anything else for its
// end. Other requests get -1.
int64_t OnePixelPerPosition(TORBTLIntParam code, int64_t value) {
    switch (code) {
        case ipScalePoint:
            return value == 0 ? 0 : 100000;
        case ipPosToPixel:
        case ipLenToPixel:
        case ipPixelToPos:
        case ipPixelToLen:
            return value;
        default:
            return -1;
    }
}

// Line holds a pointer to Colors, which is declared before it and therefore outlives it. The
// rectangle for a 380 × 40 line is (0, 20, 380, 60).
LineOnTimeline::LineOnTimeline(int32_t width, int32_t height, int32_t indent,
                               Skin::SkinCustomControl* parent) {
    Line.Colors = &Colors;
    Line.OnGetParentParametr = TwoPixelsPerPosition;
    Line.SetParent(parent);
    Line.Indent = indent;
    Line.SetDrawRect({0, kLineTop, width, kLineTop + height}, false);
}

TORBSelection2* LineOnTimeline::AddClip(int64_t start, int64_t end) {
    // Qualified because the member of the same name hides the free function.
    return TestSupport::AddClip(Line, start, end);
}

const QImage& LineOnTimeline::Drawn() {
    // Only the row picture is looked at.
    QImage canvas(Line.DrawRect().right, Line.DrawRect().bottom, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    // Without this a second call could return the cached picture, missing whatever was changed in
    // between.
    Line.NeedRedraw = true;
    Line.Draw(&canvas, 0);
    return Line.RowPicture;
}

// Red tells the column and green the row: block (2, 1) is (180, 100, 150).
QRgb LineSkin::TrackBlock(int column, int row) {
    return qRgb(20 + 80 * column, 20 + 80 * row, 100 + 10 * (column + 3 * row));
}

// Here green tells the column and blue the row: block (2, 1) is (150, 190, 110).
QRgb LineSkin::HeaderBlock(int column, int row) {
    return qRgb(200 - 10 * (column + 3 * row), 30 + 80 * column, 30 + 80 * row);
}

namespace {

// Four 9 × 9 parts side by side, at x = 0, 9, 18 and 27. These offsets must agree with the
// rectangles in LineSkinIni().
QImage LineSkinPicture() {
    QImage picture(36, 9, QImage::Format_RGB32);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            picture.setPixel(x, y, LineSkin::TrackBlock(x / 3, y / 3));
            picture.setPixel(9 + x, y, LineSkin::kSelectedTrack);
            picture.setPixel(18 + x, y, LineSkin::HeaderBlock(x / 3, y / 3));
            picture.setPixel(27 + x, y, LineSkin::kSelectedHeader);
        }
    return picture;
}

std::string LineSkinIni() {
    // LTHPoint is left out, as it is what the two line records differ in: 12 lies beyond the 9
    // pixels of the header part.
    const std::string parts =
        "pictureindex=0\nskinrect=0,0,9,9\nActivedRect=9,0,18,9\nlefttoppoint=3,3\nrightbottompoint=6,6\n"
        "clientrect=3,3,6,6\nHeaderRect=18,0,27,9\nHeaderSelectedRect=27,0,36,9\nHeaderClientRect=3,3,6,6\n"
        "RBHPoint=6,6\n";
    return "[SKINCOLORS]\ncBtnFace=" + std::to_string(LineSkin::kFace) +
           "\n[PICTURES]\ncount=1\n0=atlas.png\n"
           "[SKINCONTROLS]\ncount=4\n0=ORBLine:line\n1=BadHeader:line\n2=Clip:selection\n3=Curve:envelope\n"
           "[ORBLine]\n" +
           parts + "LTHPoint=3,3\n[BadHeader]\n" + parts + "LTHPoint=12,3\n" +
           "[Clip]\npictureindex=0\nskinrect=0,0,9,9\n[Curve]\npictureindex=0\nskinrect=0,0,9,9\n";
}

}  // namespace

LineSkin::LineSkin() : TestSkin(LineSkinPicture(), LineSkinIni(), QSize(400, 100)) {}

}  // namespace TestSupport
