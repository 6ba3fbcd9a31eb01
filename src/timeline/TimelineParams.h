// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Types.h"

// How the timeline's items, line container and ruler ask the timeline for
// conversions and colours: through hooks their owner sets, never by reading
// the timeline itself. A part whose hook is not set works alone, in plain
// pixels: every request answers with the value it was given.

// The codes of the integer and floating-point requests. Unscoped, so any
// other number can be asked too; the timeline answers it with -1.
enum TORBTLIntParam : int32_t {
    ipEditMarkCount = 0,
    ipEditMarkPos = 1,
    ipScalePointCount = 2,
    ipScalePoint = 3,
    ipPosToPixel = 4,
    ipLenToPixel = 5,
    ipPixelToPos = 6,
    ipPixelToLen = 7,
    ipHeadChanged = 8,
    ipDivFramerate = 9,
    ipMulFramerate = 10,
    ipCommand = 11,
    ipFixedMarkCount = 12,
    ipFixedMarker = 13,
};

// The codes of the colour request.
enum TORBTLIntColorParam : int32_t {
    icpCursor = 0,
    icpMoveCursor = 1,
    icpSelectionEdge = 2,
    icpFullLineCursor = 3,
    icpMarker = 4,
    icpFixedMarker = 5,
    icpBase = 6,
};

// The values of an ipCommand request.
namespace TimelineCommand {
constexpr int64_t BeginUpdate = 0;
constexpr int64_t EndUpdate = 1;
constexpr int64_t BeginMoveCursor = 2;
constexpr int64_t EndMoveCursor = 3;
constexpr int64_t Nothing = 4;
constexpr int64_t RedrawFullCursor = 5;
constexpr int64_t DrawMoveCursor = 6;
}  // namespace TimelineCommand

// The values of an ipScalePoint request: points of the ruler.
namespace RulerPoint {
constexpr int64_t StartView = 0;
constexpr int64_t EndView = 1;
constexpr int64_t MinPosPixel = 2;
constexpr int64_t MaxPosPixel = 3;
constexpr int64_t MinPos = 4;
constexpr int64_t MaxPos = 5;
constexpr int64_t SelectPosPixel = 6;
constexpr int64_t MoveCursorPos = 7;
constexpr int64_t StartSelectPixel = 8;
constexpr int64_t EndSelectPixel = 9;
// FirstMarker + i: marker i.
constexpr int64_t FirstMarker = 10;
constexpr int64_t CursorStyle = -1;
constexpr int64_t EndViewPixel = -2;
constexpr int64_t StartViewPixel = -3;
constexpr int64_t Enabled = -4;
constexpr int64_t Visible = -5;
// From ValuePixelFirst down to ValuePixelLast: the pixel of the value.
constexpr int64_t ValuePixelFirst = -6;
constexpr int64_t ValuePixelLast = -9;
// FirstMarkerStyle - i: the dash style of marker i.
constexpr int64_t FirstMarkerStyle = -10;
}  // namespace RulerPoint

// The hooks a timeline part asks through; empty while not connected.
using TORBTLGetParentParametr = std::function<int64_t(TORBTLIntParam code, int64_t value)>;
using TORBTLGetFloatParentParametr = std::function<double(TORBTLIntParam code, double value)>;
using TORBTLGetParentColor = std::function<Platform::TColor(TORBTLIntColorParam code, int64_t index)>;

// The hook's answer, or the value itself while the hook is not connected.
template <class Answer, class Code, class Value>
Answer AskParent(const std::function<Answer(Code, Value)>& hook, Code code, Value value) {
    return hook ? hook(code, value) : static_cast<Answer>(value);
}
