// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "timeline/Line.h"

namespace TestSupport {

// The ruler's range on the timeline of EnvelopeTestSupport.h: positions 20
// to 150, pixels 20 to 280 of the track. It lies inside the view (10 to 160)
// so that a range point asked as a view point, or a pixel asked as a
// position, shows.
constexpr int64_t kMinPos = 20;
constexpr int64_t kMaxPos = 150;
constexpr int32_t kHeadWidth = 81;
constexpr int32_t kTrackWidth = 300;
constexpr int32_t kLineHeight = 40;

// TwoPixelsPerPosition, answering the ruler's points too.
int64_t LineTimeline(TORBTLIntParam code, int64_t value);

// A line on that timeline: header 81 pixels wide, track 300, rows 0 to 40.
std::unique_ptr<TORBLine2> MakeLine();

// A plain selection appended to line over positions start to end.
TORBSelection2* AddClip(TORBLine2& line, int64_t start, int64_t end);

}  // namespace TestSupport
