// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "evo/EvoPainter.h"

namespace EvoTest {

// Where the sample page puts things, in page coordinates.
namespace SampleLayout {
constexpr int kWidth = 720;
constexpr int kHeight = 576;
// Hatch i at column i % 10, row i / 10, 60 × 24 each, from (20, 20).
constexpr float kHatchLeft = 20, kHatchTop = 20, kHatchWidth = 60, kHatchHeight = 24;
// Gradient i from (20 + 110 i, 160), 100 × 60.
constexpr float kGradientTop = 160;
// Scale type i (0, 1, 2) into the square at (20 + 130 i, 250), 110 × 110.
constexpr float kImageTop = 250, kImageSide = 110;
}  // namespace SampleLayout

// Paints the sample page into a 720 × 576 bitmap through the painter: every
// brush kind with all hatches and gradients, a pie and a ring sector, a
// picture in the three scale types, and text with edge, shadow and rotation.
// texturePath names a picture file for the texture brush.
void PaintSamplePage(Evo::TEvoPainter& painter, Evo::TEvoBitmap& page, const std::string& texturePath);

// A small picture for textures and the scale types: top half red and green,
// bottom half blue and yellow, twice as wide as high.
Evo::Ref<Evo::TEvoBitmap> SamplePicture();

}  // namespace EvoTest
