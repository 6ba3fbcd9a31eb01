// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/EnvelopeTestSupport.h"

namespace TestSupport {

namespace {

// Pixels left of the view are negative: round them down, as a ruler does.
int64_t HalfDown(int64_t pixels) {
    return pixels >= 0 ? pixels / 2 : -((1 - pixels) / 2);
}

}  // namespace

int64_t TwoPixelsPerPosition(TORBTLIntParam code, int64_t value) {
    switch (code) {
        case ipScalePoint:
            return value == 0 ? kViewStart : kViewEnd;
        case ipPosToPixel:
            return (value - kViewStart) * 2;
        case ipLenToPixel:
            return value * 2;
        case ipPixelToPos:
            return HalfDown(value) + kViewStart;
        case ipPixelToLen:
            return value / 2;
        default:
            return -1;
    }
}

TORBEnvelope2 MakeEnvelope(TORBTLEnvelopeType type, const std::vector<TORBPoint>& points) {
    // Built as a polyline, so that a two-point type takes its points too.
    TORBEnvelope2 envelope(etPolyline);
    envelope.OnParentParam = TwoPixelsPerPosition;
    envelope.SetMaxY(100);
    envelope.SetDrawRect(kEnvelopeRect);
    for (const TORBPoint& point : points) {
        // Added past the end, then moved back: a point at an x already
        // there comes after it.
        const int index = envelope.AddPoint(point.x + 1, point.y);
        envelope.SetValueX(index, point.x);
    }
    envelope.SetType(type);
    return envelope;
}

std::vector<TORBPoint> PointsOf(const TORBEnvelope2& envelope) {
    std::vector<TORBPoint> points;
    for (int i = 0; i < envelope.GetCountNew(); ++i) points.push_back(envelope.GetValue(i));
    return points;
}

}  // namespace TestSupport
