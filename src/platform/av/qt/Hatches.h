// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>

#include "platform/av/ImageBrush.h"

namespace AV::QtGui {

// An 8 × 8 one-bit pattern: one byte per row from the top, bit 7 the left
// pixel. Set bits take the brush's first colour, clear ones the second.
using HatchPattern = std::array<uint8_t, 8>;

// The hatches by index; 0 to 5 are horizontal, vertical, forward diagonal
// (top left to bottom right), backward diagonal, cross and diagonal cross.
const std::array<HatchPattern, kHatchCount>& Hatches();

}  // namespace AV::QtGui
