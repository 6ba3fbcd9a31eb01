// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/LineContainerPaintSupport.h"

#include "timeline/LineContainer.h"

namespace TestSupport {

// Answers a line container's parameter and colour requests from plain fields, so that a paint test
// knows in advance where a line falls and in which colour. ConnectRuler installs the hooks; a
// request then runs through Ask, and a ruler point goes on to Point. Line positions come back
// doubled as pixels, dash lengths unchanged, and a marker index past the end gives -1.
int64_t FakeRuler::Point(int64_t n) const {
    switch (n) {
        case RulerPoint::StartView:
            // Left as a position, while the cursor and selection points below are doubled into
            // pixels.
            return viewStart;
        case RulerPoint::SelectPosPixel:
            return 2 * cursor;
        case RulerPoint::StartSelectPixel:
            return 2 * selectionStart;
        case RulerPoint::EndSelectPixel:
            return 2 * selectionEnd;
        case RulerPoint::CursorStyle:
            return cursorDash;
        case RulerPoint::Enabled:
            return enabled;
        case RulerPoint::Visible:
            return visible;
        default:
            break;
    }
    // Marker k is point FirstMarker + k; its dash length point FirstMarkerStyle - k.
    const int64_t marker = n >= 0 ? n - RulerPoint::FirstMarker : RulerPoint::FirstMarkerStyle - n;
    if (marker < 0 || marker >= static_cast<int64_t>(markers.size())) return -1;
    const auto& [position, dash] = markers[static_cast<size_t>(marker)];
    return n >= 0 ? 2 * position : dash;
}

int64_t FakeRuler::Ask(TORBTLIntParam code, int64_t value) const {
    switch (code) {
        case ipScalePoint:
            return Point(value);
        case ipScalePointCount:
            // One past the last marker's point: two markers give FirstMarker + 2.
            return RulerPoint::FirstMarker + static_cast<int64_t>(markers.size());
        case ipFixedMarkCount:
            return static_cast<int64_t>(fixedMarkers.size());
        case ipFixedMarker: {
            // Fixed marker j at j, its dash length at -j - 1.
            const int64_t j = value >= 0 ? value : -value - 1;
            // Value -1 gives j = 0, so the first dash length has a request distinct from position
            // 0.
            if (j >= static_cast<int64_t>(fixedMarkers.size())) return -1;
            const auto& [position, dash] = fixedMarkers[static_cast<size_t>(j)];
            return value >= 0 ? 2 * position : dash;
        }
        case ipPosToPixel:
        case ipLenToPixel:
            return 2 * value;
        case ipPixelToPos:
        case ipPixelToLen:
            // Integer division drops the odd pixel: 101 gives 50, and -1 gives 0.
            return value / 2;
        default:
            return -1;
    }
}

Platform::TColor FakeColor(TORBTLIntColorParam code, int64_t index) {
    return Platform::RGB(40 + 30 * static_cast<int>(code), 100 + 50 * static_cast<int>(index), 200);
}

void ConnectRuler(TORBLineContainer2& container, const FakeRuler& ruler) {
    // Held by reference, so fields a test sets after connecting count from the next request.
    container.OnGetParentParametr = [&ruler](TORBTLIntParam code, int64_t value) {
        return ruler.Ask(code, value);
    };
    container.OnGetParentColor = FakeColor;
}

}  // namespace TestSupport
