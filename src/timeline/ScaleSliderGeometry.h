// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"

// Where the ruler's ticks, labels, markers, triangles and thumbs lie, and
// which zone of a band a point is in: pure functions of numbers, so tests need
// no window and the ruler's drawing only paints what they return. Rectangles
// keep right and bottom just outside. Any thread.

// Where a marker's triangle sits on its band.
enum ModeDrawTriangle : uint8_t {
    mdtTop = 0,
    mdtBottom = 1,
    mdtBoth = 2,
};

// What a press grabbed, kept in the ruler's MouseState and DragMode; codes
// below sshStartEdge count as nothing hit.
enum TORBScaleSliderHit : int32_t {
    sshNone = 1,
    sshStartEdge = 2,
    sshEndEdge = 4,
    sshMarker = 5,
    sshSelection = 6,
    sshSelectPos = 9,
};

namespace RulerGeometry {

// The grips left of the start and right of the end of the selection.
constexpr int32_t kEdgeGrip = 6;
// How far a marker or the thumb can be grabbed on either side.
constexpr int32_t kGrabReach = 8;
// Half the width of the thumb and of the moving cursor.
constexpr int32_t kThumbHalfWidth = 8;
constexpr int32_t kMoveCursorHalfWidth = 4;
// Half the width and the height of a marker's triangle.
constexpr int32_t kTriangleSize = 4;
// The tick lengths.
constexpr int32_t kMinorTick = 4;
constexpr int32_t kMajorTick = 6;
// How far the mouse may move from the press before a click becomes a drag.
constexpr int32_t kDragThreshold = 4;

// The bands of a ruler of the given size: the main band on top, and with two
// bands the zoom band below it from BandSplit (half the height, truncated).
// With one band the zoom band stays empty.
struct Bands {
    int64_t BandSplit = 0;
    Platform::RECT Main;
    Platform::RECT Zoom;
};
Bands LayOutBands(int32_t width, int32_t height, bool multiLine);

// One tick of a band: its x, whether it is a major (labelled) one, its
// position and, for a major tick, its label.
struct Tick {
    int32_t X = 0;
    bool Major = false;
    int64_t Pos = 0;
    std::string Label;
    bool operator==(const Tick&) const = default;
};

// What the tick layout needs of the ruler.
struct TickInput {
    Platform::RECT Band;
    // The range the band shows; Start <= End.
    int64_t Start = 0;
    int64_t End = 0;
    int64_t MinPos = 0;
    // Width of a sample label in pixels.
    int32_t LabelWidth = 0;
    // Pixels of a length in positions (the ruler's dPosTodPixel).
    std::function<int64_t(int64_t length)> LengthToPixels;
    // The label of a major tick at a position.
    std::function<std::string(int64_t pos)> LabelOf;
};

// Positions per tick, about one tick per 5 pixels and at least 1; 0 when the
// band is too narrow for one tick.
int64_t TickStep(const Platform::RECT& band, int64_t start, int64_t end);
// Every how many ticks a label goes, from the sample label's width and the
// pixels of 1000 ticks; 0 when no label fits.
int64_t LabelInterval(int32_t labelWidth, int64_t pixelsPer1000Ticks, int64_t step);
// The ticks inside the band, left to right; none for a band under 8 pixels.
std::vector<Tick> LayOutTicks(const TickInput& input);
// The text of a label: with scaleType 0 the position's low 32 bits in
// decimal, else the time of milliseconds with tenths; then addition.
std::string LabelText(int64_t pos, int64_t milliseconds, int32_t scaleType, const std::string& addition);

// The rows a tick fills, first and last included: hanging from the band's
// top edge, or standing on its bottom edge.
struct Rows {
    int32_t First = 0;
    int32_t Last = 0;
    bool operator==(const Rows&) const = default;
};
Rows TickRows(const Platform::RECT& band, bool major, bool hanging);
// The top of a label of textHeight under or over a tick.
int32_t LabelTop(const Platform::RECT& band, bool major, bool hanging, int32_t textHeight);

// The selection area between the pixels of its ends, in either order, one
// pixel short of the band at top and bottom.
Platform::RECT SelectArea(const Platform::RECT& band, int64_t startX, int64_t endX);

// The three corners of a marker's triangle on the top or the bottom edge,
// outer corners held one pixel inside the band's sides.
std::array<Platform::POINT, 3> TriangleCorners(int32_t x, const Platform::RECT& band, ModeDrawTriangle mode);
// The six points of the thumb (halfWidth kThumbHalfWidth) or the moving
// cursor (kMoveCursorHalfWidth), the last one closing the outline.
std::array<Platform::POINT, 6> ThumbOutline(int32_t x, const Platform::RECT& band, int32_t halfWidth);
// An image of size centred on x and in the band.
Platform::RECT CentredImageRect(int32_t x, const Platform::RECT& band, int32_t width, int32_t height);
// A marker image of size centred on x, its bottom at baseline.
Platform::RECT MarkerImageRect(int32_t x, int32_t baseline, int32_t width, int32_t height);
// Where a marker's number starts.
Platform::POINT MarkerNumberOrigin(int32_t x, const Platform::RECT& band, bool hanging);
// A marker at x is drawn on a ruler of this width.
bool MarkerVisible(int64_t x, int32_t width);
// The x of the main band's copy of a zoom-band line at v: carried to a
// full-range scale that begins at 0.
int32_t CarriedLineX(int32_t v, int64_t minPos, int64_t maxPos, int64_t startSelect, int64_t endSelect,
                     int32_t width);

// Hit zones of a point's x (and y) in a band.
// 0 <= s - x < kEdgeGrip.
bool InStartGrip(int64_t s, int64_t x);
// -kEdgeGrip < e - x <= 0.
bool InEndGrip(int64_t e, int64_t x);
// Strictly between s and e, in either order.
bool InBody(int64_t s, int64_t e, int64_t x);
// Strictly less than kGrabReach from at.
bool Near(int64_t at, int64_t x);
// Inside the main band and no lower than two thirds of its height.
bool InMainHitArea(const Platform::RECT& band, int64_t x, int64_t y);
// The rectangle over which a marker's hint shows.
Platform::RECT MarkerToolRect(int64_t x, const Platform::RECT& band);
// The position under x in the main band, as a press or an edge drag reads it.
int64_t PositionInMainBand(int64_t x, const Platform::RECT& mainRect, int64_t startView, int64_t endView);

}  // namespace RulerGeometry
