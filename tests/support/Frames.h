// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>

#include "platform/av/Frame.h"

namespace TestSupport {

// A zeroed frame of the colour space with its planes; a stride above
// width × 4 pads the rows of a BGRA frame.
std::shared_ptr<AV::Frame> MakeFrame(int32_t width, int32_t height, uint32_t colorSpace, int32_t stride = 0);

// An I420 picture with noise of that amplitude about mid grey in every
// pixel, drawn from the generator; amplitude 0: one flat grey.
std::shared_ptr<AV::Frame> NoisyPicture(int32_t width, int32_t height, int amplitude, std::mt19937& random);

// How many bytes of the picture lie further than the tolerance from their
// level: one level for each byte of a BGRA pixel (B, G, R, A), or for each
// I420 plane (Y, U, V; the fourth unused). A picture of one colour has none.
int64_t BytesOff(const AV::Frame& frame, const std::array<int, 4>& levels, int tolerance);

}  // namespace TestSupport
