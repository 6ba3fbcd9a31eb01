// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/LineTestSupport.h"

#include "timeline/EnvelopeTestSupport.h"

namespace TestSupport {

// Supplies the fixed timeline, line and clips that the line tests share. A line made here asks
// LineTimeline for its conversions and ruler points, so expected pixels can be worked out by hand.
int64_t LineTimeline(TORBTLIntParam code, int64_t value) {
    if (code != ipScalePoint) return TwoPixelsPerPosition(code, value);
    switch (value) {
        case RulerPoint::StartView:
            return kViewStart;
        case RulerPoint::EndView:
            return kViewEnd;
        case RulerPoint::MinPosPixel:
            // Both ends of the range are converted here: 20 stays 20 as a pixel, but 150 becomes
            // 280.
            return TwoPixelsPerPosition(ipPosToPixel, kMinPos);
        case RulerPoint::MaxPosPixel:
            return TwoPixelsPerPosition(ipPosToPixel, kMaxPos);
        case RulerPoint::MinPos:
            return kMinPos;
        case RulerPoint::MaxPos:
            return kMaxPos;
        default:
            return -1;
    }
}

std::unique_ptr<TORBLine2> MakeLine() {
    auto line = std::make_unique<TORBLine2>();
    line->OnGetParentParametr = LineTimeline;
    line->SetDrawRect({0, 0, kHeadWidth + kTrackWidth, kLineHeight}, true);
    return line;
}

TORBSelection2* AddClip(TORBLine2& line, int64_t start, int64_t end) {
    TORBSelection2* selection = line.AddSimpleSelection();
    // The range is set once the selection is on the line, replacing its default place after the
    // last one.
    selection->SetPos(start, end);
    return selection;
}

}  // namespace TestSupport
