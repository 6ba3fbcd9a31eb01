// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QRgb>
#include <span>
#include <string_view>

#include "platform/Types.h"
#include "platform/skin/SkinData.h"
#include "support/TempFolder.h"

// A synthetic "VUZMultyTrim" skin for the multi-trim bar's tests: an atlas in
// which every image rect of the record is its own solid colour, the rects
// apart from each other, nine-slice corner points on the skin image and on the
// selection, fade and zoom-area images, the end corners of the selection and
// fade images in kCapColour, and the key colour in the two left columns of the
// keyed images. Written to a temporary folder and loaded.
namespace MultyTrimTestSkin {

// One image of the record: its ini key, its rect in the atlas, its colour.
struct Piece {
    std::string_view key;
    Platform::RECT rect;
    QRgb colour;
    // The two left columns are the key colour.
    bool keyed;
};

std::span<const Piece> Pieces();
// The piece of that ini key; the test fails on an unknown key.
const Piece& PieceOf(std::string_view key);

constexpr QRgb kKeyColour = qRgb(255, 0, 255);
// The columns of the selection and fade images left of their left corner
// points and right of their right ones.
constexpr QRgb kCapColour = qRgb(255, 255, 255);
constexpr int kKeyColumns = 2;
constexpr QRgb kTriangleColour = qRgb(10, 200, 200);
constexpr QRgb kTriangleBorderColour = qRgb(200, 10, 120);
// The skin's button face.
constexpr QRgb kFaceColour = qRgb(90, 100, 110);

// The bar's geometry under this skin: the skin image is 64 x 32 with the
// track area (8, 8, 56, 20); the scales stand kBetweenScales apart.
constexpr int kSkinWidth = 64;
constexpr int kSkinHeight = 32;
constexpr Platform::RECT kTrackArea{8, 8, 56, 20};
constexpr int kYForThumb = 4;
constexpr int kYForMarker = 14;
constexpr int kYForChangeZoomArea = 10;
constexpr int kBetweenScales = 10;
// CalcSize with ShowZoom: skin height + track area bottom + gap - track area top.
constexpr int kZoomHeight = kSkinHeight + kTrackArea.bottom + kBetweenScales - kTrackArea.top;

// The loaded skin. Keep it alive while a bar draws from it.
class Skin {
public:
    Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    ::Skin::SkinData& Data() { return fData; }

private:
    TestSupport::TempFolder fFolder;
    ::Skin::SkinData fData;
};

}  // namespace MultyTrimTestSkin
