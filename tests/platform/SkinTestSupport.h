// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <gtest/gtest.h>
#include <QImage>

namespace TestSupport {

// A 9 x 9 skin picture of nine solid 3 x 3 blocks, each of its own colour;
// its inner corner points are (3, 3) and (6, 6).
QImage NineBlocks();

// Whether image is NineBlocks cut at its inner corners and stretched to the
// image's size: each 3-pixel corner as it is, the right and bottom ones flush
// with the far edges and over the others, the edges and the middle between
// them, every pixel one of the nine colours.
::testing::AssertionResult IsNineSliced(const QImage& image);

}  // namespace TestSupport
