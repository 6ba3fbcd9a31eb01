// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QSize>
#include <optional>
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

// One nine-part image of a skin record: its rect in the skin picture, and
// its client rect and inner corner points relative to that rect.
struct TimelineSkinPart {
    Platform::RECT Source;
    Platform::RECT Client;
    Platform::POINT LT;
    Platform::POINT RT;
    Platform::POINT LB;
    Platform::POINT RB;
};

// The skin rect for an item's state: disabled for a disabled item, else
// selected for a selected one, else normal, each only when not empty; an
// empty rect when the state has none.
Platform::RECT SkinRectOfState(bool enabled, bool selected, const Platform::RECT& disabled,
                               const Platform::RECT& selectedRect, const Platform::RECT& normal);
bool IsEmptyRect(const Platform::RECT& rect);
// The part cut from picture and stretched to size, its corners kept and its
// edges and middle stretched. Nothing when the part's client rect or corners
// do not fit its source.
std::optional<QImage> StretchSkinPart(const QImage& picture, const TimelineSkinPart& part, QSize size);
