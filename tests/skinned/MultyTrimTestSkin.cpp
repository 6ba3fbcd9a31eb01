// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "MultyTrimTestSkin.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QString>
#include <string>

namespace MultyTrimTestSkin {
namespace {

// Builds a small skin on disk for the tests: an atlas picture of flat-coloured pieces and an ini
// text that tells where each piece lies. Both are generated from this one table, so the picture
// and the coordinates cannot drift apart, and Pieces and PieceOf hand the same table to the tests.
// The Skin constructor writes both files to its folder and loads the ini into its data. A changed
// rect also moves numbers that the layout and hit tests expect, such as the 10 px thumb width that
// comes from buttonrect.
constexpr Piece kPieces[] = {
    {"skinrect", {0, 0, kSkinWidth, kSkinHeight}, qRgb(40, 60, 160), false},
    {"buttonrect", {0, 40, 10, 50}, qRgb(220, 40, 40), true},
    {"activebuttonrect", {12, 40, 22, 50}, qRgb(240, 140, 30), true},
    {"SmallButtonRect", {24, 40, 32, 46}, qRgb(250, 230, 40), false},
    {"ActiveSmallButtonRect", {34, 40, 42, 46}, qRgb(130, 220, 40), false},
    {"ResizeBorderRect", {44, 40, 46, 52}, qRgb(30, 150, 60), false},
    {"MarkerRect", {48, 40, 54, 46}, qRgb(20, 90, 30), false},
    {"ActiveMarkerRect", {56, 40, 62, 46}, qRgb(60, 30, 90), false},
    {"FixedMarkerRect", {64, 40, 70, 46}, qRgb(160, 60, 220), false},
    {"SelectionRect", {0, 60, 12, 68}, qRgb(250, 120, 180), false},
    {"FadeRect", {14, 60, 26, 70}, qRgb(100, 200, 250), false},
    {"LeftBoundaryRect", {28, 60, 32, 70}, qRgb(120, 80, 40), false},
    {"RightBoundaryRect", {34, 60, 39, 70}, qRgb(200, 170, 120), false},
    {"ZoomRectLeft", {40, 60, 44, 68}, qRgb(70, 70, 70), true},
    {"ZoomRectRight", {46, 60, 50, 66}, qRgb(150, 150, 150), false},
    {"ZoomMoveRect", {52, 60, 68, 68}, qRgb(30, 30, 120), false},
};

// The end corners of the range images, as their corner points give them
// below: the columns before the left points' x and from the right points' x.
const struct {
    // Both columns count from the piece's own left edge: SelectionRect is 12 wide, so 0 to 2 and 9
    // to 11 are corners and 3 to 8 the middle. The values must match the LTSelPoint, RTSelPoint,
    // LTFadePoint and RTFadePoint entries in IniText.
    std::string_view key;
    int left;
    int right;
} kCaps[] = {{"SelectionRect", 3, 9}, {"FadeRect", 4, 8}};

// QPainter clips whatever falls outside the image, so a piece reaching past 72 would be lost
// without an error. The furthest edges in the rows of small pieces are at 70.
constexpr int kAtlasWidth = 72;
constexpr int kAtlasHeight = 72;

// Writes edges, not sizes: buttonrect becomes 0,40,10,50 for a piece of 10 x 10.
std::string RectText(const Platform::RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Goes through the three components because a QRgb also carries alpha in its top byte; the ini
// takes the packed number as decimal text.
std::string ColourText(QRgb colour) {
    return std::to_string(Platform::RGB(static_cast<uint8_t>(qRed(colour)),
                                        static_cast<uint8_t>(qGreen(colour)),
                                        static_cast<uint8_t>(qBlue(colour))));
}

QImage Atlas() {
    QImage atlas(kAtlasWidth, kAtlasHeight, QImage::Format_ARGB32);
    atlas.fill(Qt::black);
    QPainter painter(&atlas);
    for (const Piece& piece : kPieces) {
        const Platform::RECT& r = piece.rect;
        // fillRect wants width and height, so the edges are subtracted: 12 to 22 is 10 wide.
        painter.fillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, QColor::fromRgb(piece.colour));
        // Painted over the piece's own colour, so it has to come second. kKeyColour is also what
        // IniText gives as TransparentColor.
        if (piece.keyed)
            painter.fillRect(r.left, r.top, kKeyColumns, r.bottom - r.top, QColor::fromRgb(kKeyColour));
    }
    // The caps go on last, over the pieces already filled. For FadeRect, at 14 to 26, the right
    // cap starts at 14 + 8 = 22 and is 4 wide.
    for (const auto& caps : kCaps) {
        const Platform::RECT& r = PieceOf(caps.key).rect;
        painter.fillRect(r.left, r.top, caps.left, r.bottom - r.top, QColor::fromRgb(kCapColour));
        painter.fillRect(r.left + caps.right, r.top, r.right - r.left - caps.right, r.bottom - r.top,
                         QColor::fromRgb(kCapColour));
    }
    return atlas;
}

std::string IniText() {
    // The names have to agree with each other and with the code: atlas.png is the file the Skin
    // constructor saves, picture 0 is what pictureindex refers to, and VUZMultyTrim is the bar's
    // default SkinDataName.
    std::string text =
        "[SKINCOLORS]\ncBtnFace=" + ColourText(kFaceColour) +
        "\n[PICTURES]\ncount=1\n0=atlas.png\n"
        "[SKINCONTROLS]\ncount=1\n0=VUZMultyTrim:multytrim\n"
        "[VUZMultyTrim]\npictureindex=0\n"
        // The skin image's corners and the pieces' nine-slice points, relative to their rects.
        "lefttoppoint=4,4\nrighttoppoint=60,4\nleftbottompoint=4,28\nrightbottompoint=60,28\n"
        "clientrect=4,4,60,28\n"
        "LTSelPoint=3,2\nRTSelPoint=9,2\nLBSelPoint=3,6\nRBSelPoint=9,6\nClSelRect=3,2,9,6\n"
        "LTFadePoint=4,3\nRTFadePoint=8,3\nLBFadePoint=4,7\nRBFadePoint=8,7\nClFadeRect=4,3,8,7\n"
        "LTZMPoint=5,2\nRTZMPoint=11,2\nLBZMPoint=5,6\nRBZMPoint=11,6\nClZMRect=5,2,11,6\n"
        "trackarea=" +
        RectText(kTrackArea) + "\nYForThumb=" + std::to_string(kYForThumb) +
        "\nYForMarker=" + std::to_string(kYForMarker) +
        "\nYForChangeZoomArea=" + std::to_string(kYForChangeZoomArea) +
        "\nYBetweenScale=" + std::to_string(kBetweenScales) +
        "\nTriangleColor=" + ColourText(kTriangleColour) +
        "\nTriangleBorderColor=" + ColourText(kTriangleBorderColour) +
        "\nTransparentColor=" + ColourText(kKeyColour) + "\n";
    // Adds the rects to whichever section is open, so VUZMultyTrim must stay the last one in the
    // text above.
    for (const Piece& piece : kPieces) text += std::string(piece.key) + "=" + RectText(piece.rect) + "\n";
    return text;
}

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const Piece> Pieces() {
    return kPieces;
}

// Matches the exact spelling, and the table mixes lower and mixed case. An unknown key fails the
// running test but does not stop it; the first piece is returned so that the reference stays
// valid.
const Piece& PieceOf(std::string_view key) {
    for (const Piece& piece : kPieces)
        if (piece.key == key) return piece;
    ADD_FAILURE() << "no piece " << key;
    return kPieces[0];
}

Skin::Skin() {
    // The picture is saved before the ini is loaded, because the ini refers to it by name.
    const bool saved = Atlas().save(QString::fromStdString((fFolder.Path() / "atlas.png").string()));
    EXPECT_TRUE(saved) << "atlas";
    // EXPECT rather than ASSERT, which returns from the function and cannot be used in a
    // constructor. After a failed load the object still exists and the test goes on, already
    // marked as failed.
    EXPECT_TRUE(fData.LoadFromFile(fFolder.WriteFile("skin.ini", IniText()))) << "skin";
}

}  // namespace MultyTrimTestSkin
