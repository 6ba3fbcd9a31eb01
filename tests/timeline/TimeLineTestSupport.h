// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QWidget>
#include <memory>

#include "timeline/LineGroup.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

namespace TestSupport {

// A form 600 × 300 holding a timeline and its ruler (positions 0 to 1000,
// the whole range in view, 25 frames a second), with FixedLines 1 and the
// rows G0{L1, L2}, T3, G4{L5}, G4 collapsed. Each line holds clips:
// L1 [0,100) [200,300); L2 [100,200) [400,500) [600,700); T3 [50,150)
// [300,400); L5 [0,500) [500,900).
struct TestTimeLine {
    TestTimeLine();

    TORBLineGroup2* Group(int groupIndex) const;
    TORBLine2* Line(int lineIndex) const;

    std::unique_ptr<QWidget> form;
    TORBTimeLine2* timeline = nullptr;
    TORBScaleSlider2* ruler = nullptr;
};

}  // namespace TestSupport
