// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <string>

#include "evo/EvoLayers.h"

// The sample menu page of tests/evo/data/page.xml: a picture background,
// every shape, a picture file by a relative path, texts, nested groups and a
// disabled layer, as a layer list.
namespace EvoTest {

// Where the page puts things, in page coordinates.
namespace PageLayout {
constexpr int kWidth = 720;
constexpr int kHeight = 576;
// The background picture: upper half green, lower half navy. Its PNG, like
// every picture a page keeps, holds the bottom line first.
constexpr int kUpperColour = 0x1E6432;
constexpr int kLowerColour = 0x1E286E;
// The red rectangle "Rectangle1" and the green "Rectangle2" drawn over it.
constexpr float kRedCentreX = 160, kRedCentreY = 130;
constexpr float kOverlapX = 230, kOverlapY = 170;
// The picture file, 40 × 20, fitted into (440, 240)–(660, 400): it fills
// rows 265 to 375, red above blue.
constexpr const char* kPicturePath = "pictures/photo.png";
constexpr float kPictureX = 550, kPictureRedY = 290, kPictureBlueY = 350;
}  // namespace PageLayout

// Sets the path converter's base folder for its life, then empties it.
class BaseFolder {
public:
    explicit BaseFolder(const std::filesystem::path& folder);
    ~BaseFolder();
    BaseFolder(const BaseFolder&) = delete;
    BaseFolder& operator=(const BaseFolder&) = delete;
};

// The page's text, byte for byte.
std::string PageXML();
// Writes the picture file the page names into folder, made by libpng; false
// when it cannot.
bool WritePagePicture(const std::filesystem::path& folder);

}  // namespace EvoTest
