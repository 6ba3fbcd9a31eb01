// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineFont.h"

#include <algorithm>
#include <cstdlib>

// Keeps the owned Qt font at a valid pixel size.
TimelineFont::TimelineFont() {
    SetHeight(11);
}

void TimelineFont::SetHeight(int32_t height) {
    // Widened first: the magnitude of the lowest int32_t needs more than 32 bits.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(height));
    // A height of 0 becomes 1.
    Font.setPixelSize(static_cast<int>(std::clamp<int64_t>(magnitude, 1, 4096)));
}
