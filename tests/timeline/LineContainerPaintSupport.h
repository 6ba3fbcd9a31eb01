// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "timeline/TimelineParams.h"

class TORBLineContainer2;

namespace TestSupport {

// The ruler and timeline as the line container asks them: two pixels per
// position from position 0, the ruler's points as set here.
struct FakeRuler {
    int64_t cursor = 10;
    int64_t selectionStart = 30;
    int64_t selectionEnd = 50;
    int64_t viewStart = 0;
    int64_t cursorDash = 0;
    int64_t visible = 1;
    int64_t enabled = 1;
    // Positions, each with its dash length.
    std::vector<std::pair<int64_t, int64_t>> markers{{60, 0}, {-5, 0}};
    std::vector<std::pair<int64_t, int64_t>> fixedMarkers{{80, 0}};

    int64_t Point(int64_t n) const;
    int64_t Ask(TORBTLIntParam code, int64_t value) const;
};

// One colour per colour code and index.
Platform::TColor FakeColor(TORBTLIntColorParam code, int64_t index);

// Connects the container's request and colour hooks to ruler, which must
// outlive the connection.
void ConnectRuler(TORBLineContainer2& container, const FakeRuler& ruler);

}  // namespace TestSupport
