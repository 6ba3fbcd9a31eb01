// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// Values that the timeline and the skinned controls share.

// How a frame is drawn: sRect3D two-tone, the others flat in the border
// colour (a round-rect ruler also clips itself to rounded corners).
enum TNCTBorderStyle : uint8_t {
    sRect3D = 0,
    sFlatRect = 1,
    sFlatRoundRect = 2,
};

// Where a single line of text sits in its rectangle.
enum TNCTAlignStyle : uint8_t {
    alsNone = 0,
    alsLeftTop = 1,
    alsCenterTop = 2,
    alsRightTop = 3,
    alsLeftCenter = 4,
    alsCenterCenter = 5,
    alsRightCenter = 6,
    alsLeftBottom = 7,
    alsCenterBottom = 8,
    alsRightBottom = 9,
};

// The kind of a change of a selection: its start, its end, a fade, or the
// bracket around a drag.
enum TORBTLSelChanging : uint8_t {
    scBeginChange = 0,
    scStart = 1,
    scEnd = 2,
    scFadeIn = 3,
    scFadeOut = 4,
    scEndChange = 5,
};
