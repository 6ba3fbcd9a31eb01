// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "platform/Types.h"
#include "skinned/ControlStyles.h"
#include "timeline/TimelineFont.h"

class QPainter;

// The small drawing functions every timeline part uses. Fills cover a RECT's
// pixels as a Windows canvas does (right and bottom just outside); colours may
// name system colours and are resolved before drawing. GUI thread.

// A vertical gradient from first (top row) to second (one step short of it at
// the bottom row); nothing for a rect without height.
void DrawGradient(QPainter& painter, Platform::TColor first, Platform::TColor second,
                  const Platform::RECT& rect);
// A one-pixel frame on the rect's outer pixels: flat in color, or else
// highlighted at the top and left and shaded at the right and bottom, color
// unused.
void DrawFrame3D(QPainter& painter, Platform::TColor color, bool flat, const Platform::RECT& rect);
// The colour resolved and each channel shifted by delta, clamped to 0..255.
Platform::TColor ChangeColor(Platform::TColor color, int delta);
// A one-pixel vertical line at x from top to bottom: solid for a step below
// 1, else dashes of step pixels with gaps of step pixels; the last dash may
// run past bottom.
void DrawDashedLine(QPainter& painter, Platform::TColor color, int x, int top, int bottom, int step);
// One line of text placed in rect as align says, clipped to the rect after its
// top moves for the vertical placement. Nothing without a painter or a font,
// or for an empty text.
void DrawAlignedText(QPainter* painter, const std::string& text, const TimelineFont* font,
                     Platform::RECT rect, TNCTAlignStyle align);
bool EqualRects(const Platform::RECT& a, const Platform::RECT& b);
