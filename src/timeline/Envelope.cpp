// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Envelope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include <QPainter>
#include <QPen>

#include "platform/QtColor.h"

using Platform::POINT;
using Platform::RECT;
using Platform::TColor;
using Platform::TruncToInt32;

namespace {

// The line through (x1, y1) and (x2, y2) at x, extended beyond them; a
// vertical step gives y1 up to it and y2 after it.
float Interpolate(double x, double x1, double y1, double x2, double y2) {
    if (x2 == x1) return static_cast<float>(x <= x1 ? y1 : y2);
    // Halfway between (0, 10) and (10, 20), at x = 5, this gives (5 * 10 + 10 * 10 - 0 * 20) / 10
    // = 15. The sums are done in double and rounded to float once.
    return static_cast<float>((x * (y2 - y1) + x2 * y1 - x1 * y2) / (x2 - x1));
}

// One coordinate of a cubic piece at t, each step rounded to float.
float Casteljau(float p0, float p1, float p2, float p3, float t) {
    // Three rounds of blending neighbours leave one value. For 0, 10, 10, 20 at t = 0.5 the first
    // round gives 5, 10, 15, the second 7.5 and 12.5, and the last 10.
    const float q0 = p0 + (p1 - p0) * t;
    const float q1 = p1 + (p2 - p1) * t;
    const float q2 = p2 + (p3 - p2) * t;
    const float r0 = q0 + (q1 - q0) * t;
    const float r1 = q1 + (q2 - q1) * t;
    return r0 + (r1 - r0) * t;
}

QPoint Vertex(double x, double y) {
    return QPoint(TruncToInt32(x), TruncToInt32(y));
}

}  // namespace

TORBEnvelope2::TORBEnvelope2(TORBTLEnvelopeType type) : fType(type) {}

int64_t TORBEnvelope2::GetValueX(int index) const {
    // An index out of range reads as 0, which a real point may hold as well, so callers that must
    // tell the two apart have to check the index themselves.
    return InRange(index) ? fPoints[size_t(index)].x : 0;
}

float TORBEnvelope2::GetValueY(int index) const {
    return InRange(index) ? fPoints[size_t(index)].y : 0.0f;
}

TORBPoint TORBEnvelope2::GetValue(int index) const {
    return InRange(index) ? fPoints[size_t(index)] : TORBPoint();
}

// Changes a point's position and keeps the list sorted by x, which FindIndex relies on. Equal
// positions count as in order, so two points may form a vertical step. The point's index may
// change; fCurrentIndex holds the new one afterwards.
void TORBEnvelope2::SetValueX(int index, int64_t x) {
    if (!InRange(index)) return;
    const int last = GetCountNew() - 1;
    const bool outOfOrder =
        (index > 0 && x < fPoints[size_t(index - 1)].x) || (index < last && x > fPoints[size_t(index + 1)].x);
    if (outOfOrder) {
        const int target = FindIndex(x, true);
        if (target != index) {
            // Erasing the point shifts everything after it down by one. Moving index 1 of 0, 10,
            // 20, 30 to x = 25 finds target 3, so the point is put back at 2 and the list becomes
            // 0, 20, 25, 30.
            const int at = target > index ? target - 1 : target;
            const TORBPoint moved = fPoints[size_t(index)];
            fPoints.erase(fPoints.begin() + index);
            fPoints.insert(fPoints.begin() + at, moved);
            // Another point than the anchor moved past it: it keeps
            // following the edge under its new index.
            if (fExternDirection != 0 && fAnchorIndex != index) {
                // The two steps mirror the erase and the insert. When index 1 moves to 2, an
                // anchor at 3 drops to 2 and rises to 3 again, while an anchor at 2 ends at 1. A
                // moved anchor is left to the caller, which takes it from fCurrentIndex.
                int anchor = fAnchorIndex;
                if (anchor > index) --anchor;
                if (anchor >= at) ++anchor;
                fAnchorIndex = anchor;
            }
            index = at;
        }
    }
    fPoints[size_t(index)].x = x;
    fCurrentIndex = index;
    RedrawMe(true);
}

void TORBEnvelope2::SetValueY(int index, float y) {
    if (!InRange(index)) return;
    fPoints[size_t(index)].y = y;
    RedrawMe(true);
}

void TORBEnvelope2::SetValue(int index, const TORBPoint& point) {
    if (!InRange(index)) return;
    SetValueX(index, point.x);
    // The y value goes to fCurrentIndex because setting x may have moved the point away from
    // index.
    SetValueY(fCurrentIndex, point.y);
}

// Inserts in x order and returns the new index, or -1 when a two-point type is already full. A
// point at an occupied position lands in front of the ones already there, which BeginExternChange
// uses to put its duplicate before the end.
int TORBEnvelope2::AddPoint(int64_t x, float y) {
    // "Two points" holds also for a list that came longer from a file.
    if (IsTwoPointType() && GetCountNew() >= 2) return -1;
    const int at = FindIndex(x, true);
    fPoints.insert(fPoints.begin() + at, TORBPoint(x, y));
    fCurrentIndex = at;
    RedrawMe(true);
    return fCurrentIndex;
}

void TORBEnvelope2::DeletePoint(int index) {
    if (!InRange(index)) return;
    fPoints.erase(fPoints.begin() + index);
    // The anchor is held by index, so removing a point in front of it has to move that index down
    // to keep naming the same point.
    if (index < fAnchorIndex) --fAnchorIndex;
    RedrawMe(true);
}

void TORBEnvelope2::SetMinY(float value) {
    // The points keep their values; what changes is the row each value maps to, and the curve
    // samples are stored as rows, hence the full recalculation.
    fMinY = value;
    RedrawMe(true);
}

void TORBEnvelope2::SetMaxY(float value) {
    fMaxY = value;
    RedrawMe(true);
}

// Leaving the Bezier type drops its samples, while the points stay as they are, even if a
// two-point type is chosen and the list is longer.
void TORBEnvelope2::SetType(TORBTLEnvelopeType type) {
    if (type != fType && type != etBezier) {
        fBezierX.clear();
        fBezierY.clear();
    }
    fType = type;
    RedrawMe(true);
}

void TORBEnvelope2::SetLineWidth(int width) {
    if (width == fLineWidth || width < 1) return;
    fLineWidth = width;
    // RedrawMe assigns the flag, so the current value is handed back to it: a width does not
    // change the samples, but passing false would drop a rebuild that is still due.
    RedrawMe(fRecalc);
}

void TORBEnvelope2::SetPointRadius(int radius) {
    if (radius == fPointRadius || radius < 1) return;
    fPointRadius = radius;
    RedrawMe(fRecalc);
}

void TORBEnvelope2::StoreColor(TColor& field, TColor color, ColorUse use) {
    if (field == color) return;
    field = color;
    // A colour for a state the envelope is not in now is stored without a repaint.
    if (use == InUse()) RedrawMe(fRecalc);
}

void TORBEnvelope2::SetVisible(bool visible) {
    if (visible == fVisible) return;
    fVisible = visible;
    RedrawMe(true);
}

void TORBEnvelope2::SetEnabled(bool enabled) {
    if (enabled == fEnabled) return;
    fEnabled = enabled;
    RedrawMe(fRecalc);
}

void TORBEnvelope2::SetSelected(bool selected) {
    if (selected == fSelected) return;
    fSelected = selected;
    RedrawMe(fRecalc);
}

// Tells the following SetDrawRect calls that a new width comes from a change of scale and not from
// a dragged edge, so the points keep their positions. The mark lasts until Draw gets past its
// first check.
void TORBEnvelope2::Zoom() {
    fZoomed = true;
    fRecalc = true;
}

void TORBEnvelope2::RedrawMe(bool recalc) {
    fRecalc = recalc;
    if (OnRedraw) OnRedraw();
}

// The emptiness tests matter besides the count, because SetType clears the arrays without
// resetting fBezierCount.
bool TORBEnvelope2::HasSamples() const {
    return GetCountNew() >= 3 && !fBezierX.empty() && !fBezierY.empty() && fBezierCount > 0;
}

// With inValues set, x is a position and the answer an envelope value; without it, x is a pixel
// counted from the left edge and the answer a row. An empty list gives 0. A Bezier curve without
// samples is read as straight pieces.
float TORBEnvelope2::GetCurrentValue(double x, bool inValues) {
    if (fPoints.empty()) return 0.0f;
    const int64_t at = TruncToInt32(x);
    switch (fType) {
        case etConstant:
            return inValues ? fPoints.front().y : EnvelopeToPoint(fPoints.front().y);
        case etLine:
            return LineValueBetweenPoint(0, 1, at, inValues);
        default:
            break;
    }
    if (fType == etBezier && HasSamples()) return BezierValueBetweenPoint(at, inValues);
    // This call has to come before the test of fGrowDirection, because FindIndex resets that field
    // when the position falls exactly on a point after the first.
    const int n = FindIndex(at, inValues);
    fCurrentIndex = n;
    if (fGrowDirection == 0) return LineValueBetweenPoint(n - 1, n, at, inValues);
    // The anchor asks for its own new value: the curve without it, wherever
    // the edge has moved it, so that a jump past other points reads the
    // right piece.
    const int i1 = n - 1 == fAnchorIndex ? n - 2 : n - 1;
    // Take points at 0, 10, 20, 20 with the anchor at index 2, and x = 15. The search gives n = 2,
    // so i1 is 1 and i2 steps over the anchor to 3: the value comes from the piece between 10 and
    // the old end.
    const int i2 = n == fAnchorIndex ? n + 1 : n;
    return LineValueBetweenPoint(i1, i2, at, inValues);
}

int32_t TORBEnvelope2::GetParam(int64_t position, int64_t value) {
    // The envelope acts as a factor: a value of 200 where the envelope stands at 0.5 gives 100.
    return TruncToInt32(static_cast<double>(value) * GetEnvelopeValue(static_cast<double>(position)));
}

// Between this call and EndReadEnv, Bezier reads resume at the last piece found instead of at the
// start. Positions must therefore not go backwards: one that lies before the remembered piece
// finds no match and reads as 0.
void TORBEnvelope2::StartReadEnv() {
    fReading = true;
    fReadCursor = 0;
}

void TORBEnvelope2::EndReadEnv() {
    fReading = false;
    fReadCursor = 0;
}

// Takes indexes one step outside the list on purpose, since callers pass n - 1 and n straight from
// the search: -1 means before the first point, the count means after the last, and the curve is
// flat there.
float TORBEnvelope2::LineValueBetweenPoint(int i1, int i2, int64_t x, bool inValues) {
    if (fPoints.empty()) return 0.0f;
    if (i1 > i2) std::swap(i1, i2);
    const auto answer = [&](float v) { return inValues ? v : EnvelopeToPoint(v); };
    if (i1 < 0) return answer(fPoints.front().y);
    if (i2 >= GetCountNew()) return answer(fPoints.back().y);
    // Pixels become a length first, so that they meet the points' positions.
    if (!inValues) x = Ask(ipPixelToLen, x);
    const TORBPoint& p1 = fPoints[size_t(i1)];
    TORBPoint p2 = fPoints[size_t(i2)];
    // On an exact hit the stored value is returned unrounded, and at a vertical step the point
    // with the lower index wins.
    if (x == p1.x) return answer(p1.y);
    if (x == p2.x) return answer(p2.y);
    if (fType == etLine && fExternDirection != 0) p2 = TORBPoint(fSavedEndX, fSavedEndY);
    return answer(Interpolate(double(x), double(p1.x), p1.y, double(p2.x), p2.y));
}

// Samples are kept in pixels and rows, so a position is converted on the way in and a row on the
// way out. A place outside the sampled stretch gives 0.
float TORBEnvelope2::BezierValueBetweenPoint(int64_t x, bool inValues) {
    if (inValues) x = Ask(ipLenToPixel, x);
    // The smallest of the three counts bounds the loop, so a count left over from cleared arrays
    // cannot lead past their end.
    const int count = std::min({fBezierCount, int(fBezierX.size()), int(fBezierY.size())});
    const double at = double(x);
    for (int i = fReading ? std::max(fReadCursor, 0) : 0; i < count; ++i) {
        float y = 0.0f;
        // From the start of the array the previous round would have caught this match. It is
        // needed when a read resumes at fReadCursor and asks for the sample just before it.
        if (i > 0 && at == fBezierX[size_t(i - 1)]) {
            y = fBezierY[size_t(i - 1)];
        } else if (at == fBezierX[size_t(i)]) {
            y = fBezierY[size_t(i)];
        } else if (i > 0 && fBezierX[size_t(i - 1)] <= at && at < fBezierX[size_t(i)]) {
            y = Interpolate(at, fBezierX[size_t(i - 1)], fBezierY[size_t(i - 1)], fBezierX[size_t(i)],
                            fBezierY[size_t(i)]);
            if (fReading) fReadCursor = i;
        } else {
            continue;
        }
        // The curve is sampled in pixel rows: values read off it are whole rows.
        return inValues ? PointToEnvelope(TruncToInt32(y)) : y;
    }
    return 0.0f;
}

// Gives the index of the first point at or after x, which is also where a new point belongs. For
// points at 0, 10, 20 the position 10 gives 1, 11 gives 2 and 25 gives 3, the count. An empty list
// gives 0.
int TORBEnvelope2::FindIndex(int64_t x, bool inValues) {
    if (!inValues) x = Ask(ipPixelToLen, x);
    if (fPoints.empty() || x <= fPoints.front().x) return 0;
    const auto found = std::lower_bound(fPoints.begin(), fPoints.end(), x,
                                        [](const TORBPoint& p, int64_t value) { return p.x < value; });
    // On an existing point the curve has a value of its own, so GetCurrentValue need not leave the
    // anchor out; clearing the field tells it so.
    if (found != fPoints.end() && found->x == x) fGrowDirection = 0;
    return static_cast<int>(found - fPoints.begin());
}

// Rebuilds the curve as pixel columns from the left edge and their rows, and returns the number of
// samples. A result of 0, on too few points or no memory, makes Draw fall back to straight
// segments.
int TORBEnvelope2::CreateBezierArray() {
    fBezierX.clear();
    fBezierY.clear();
    const int count = GetCountNew();
    // A curve needs an inner point, and fewer than two samples per piece would make the divisor
    // below zero.
    if (count < 3 || fBezierSamples < 2) return 0;
    // Each inner point adds one piece, and the two end points one sample each: 4 points with 10
    // samples per piece make 2 * 10 + 2 = 22. The factors are widened first so that the product is
    // not formed in int.
    const size_t size = size_t(count - 2) * size_t(fBezierSamples) + 2;
    try {
        std::vector<float> xs;
        std::vector<float> ys;
        xs.reserve(size);
        ys.reserve(size);
        const auto px = [&](int i) { return static_cast<float>(Ask(ipLenToPixel, fPoints[size_t(i)].x)); };
        const auto py = [&](int i) { return EnvelopeToPoint(fPoints[size_t(i)].y); };
        // The curve pieces begin and end at midpoints, so the first point, and the last one after
        // the loop, are added by hand to join the curve to its ends with straight lines.
        xs.push_back(px(0));
        ys.push_back(py(0));
        const float last = static_cast<float>(fBezierSamples - 1);
        for (int k = 1; k + 1 < count; ++k) {
            // The piece runs from the middle of the way in to the middle of
            // the way out, pulled towards the point itself.
            const float ax = px(k - 1), ay = py(k - 1), bx = px(k), by = py(k), cx = px(k + 1),
                        cy = py(k + 1);
            // For points at 0, 10, 30 the piece around 10 runs from 5 to 20, and the next piece
            // starts at 20 too, so neighbouring pieces meet without a gap.
            const float x0 = ax + (bx - ax) * 0.5f, y0 = ay + (by - ay) * 0.5f;
            const float x3 = cx + (bx - cx) * 0.5f, y3 = cy + (by - cy) * 0.5f;
            for (int s = 0; s < fBezierSamples; ++s) {
                const float t = static_cast<float>(s) / last;
                // Both inner control points are the envelope point itself, which bends the curve
                // towards it without making it pass through.
                xs.push_back(Casteljau(x0, bx, bx, x3, t));
                ys.push_back(Casteljau(y0, by, by, y3, t));
            }
        }
        xs.push_back(px(count - 1));
        ys.push_back(py(count - 1));
        // The arrays are handed over after both are filled, so they have the same length.
        fBezierX = std::move(xs);
        fBezierY = std::move(ys);
    } catch (const std::bad_alloc&) {
        fBezierX.clear();
        fBezierY.clear();
        return 0;
    }
    return static_cast<int>(fBezierX.size());
}

// Maps fMinY to the bottom edge and fMaxY to the top. With top 100, bottom 200 and a range of 0 to
// 1, the value 0.25 gives -0.25 * 100 / 1 + 200 = 175. Values outside the range land outside the
// rectangle, as nothing is clamped here.
float TORBEnvelope2::EnvelopeToPoint(float value) const {
    const double height = double(fRect.bottom) - fRect.top;
    const double range = double(fMaxY) - fMinY;
    if (height == 0.0 || range == 0.0) return static_cast<float>(fRect.bottom);
    return static_cast<float>((double(fMinY) - value) * height / range + fRect.bottom);
}

// The inverse of EnvelopeToPoint: in the same example row 175 gives (200 - 175) * 1 / 100 + 0 =
// 0.25. Without height or range there is nothing to divide by, and fMinY is the answer.
float TORBEnvelope2::PointToEnvelope(int32_t y) const {
    const double height = double(fRect.bottom) - fRect.top;
    const double range = double(fMaxY) - fMinY;
    if (height == 0.0 || range == 0.0) return fMinY;
    return static_cast<float>((double(fRect.bottom) - y) * range / height + fMinY);
}

// Converts a difference of values, not a place, so neither fMinY nor the rectangle's position
// enters. At a height of 100 and a range of 4, a length of 1 becomes 25 pixels.
int32_t TORBEnvelope2::EnvelopeLenToPointLen(int64_t length) const {
    const int32_t range = TruncToInt32(double(fMaxY) - fMinY);
    if (range == 0) return 0;
    return Platform::MulDiv(TruncToInt32(double(length)), TruncToInt32(double(fRect.bottom) - fRect.top),
                            range);
}

int64_t TORBEnvelope2::PointLenToEnvelopeLen(int32_t length) const {
    const int32_t height = TruncToInt32(double(fRect.bottom) - fRect.top);
    if (height == 0) return 0;
    return Platform::MulDiv(length, TruncToInt32(double(fMaxY) - fMinY), height);
}

int32_t TORBEnvelope2::Row(float value) const {
    return TruncToInt32(EnvelopeToPoint(value));
}

int TORBEnvelope2::HitTest(POINT point) {
    if (!fVisible || fPoints.empty()) return -1;
    // Thin lines and small points still get a catch distance of 3 pixels, so that they can be
    // picked with the mouse.
    const int lineTol = std::max(fLineWidth, 3);
    const int pointTol = std::max(fPointRadius, 3);
    const int64_t x = int64_t{point.x} - fRect.left;
    const int64_t p = Ask(ipPixelToLen, x);
    const int64_t radiusPos = Ask(ipPixelToLen, fPointRadius);
    float v = fPoints.front().y;
    if (fType == etLine && GetCountNew() >= 2) {
        const int64_t width = int64_t{fRect.right} - fRect.left;
        // Near either side the end point alone is tested. At a width of 100 and a tolerance of 3,
        // x up to 3 tests point 0 and x from 97 tests point 1; missing the point there is a miss
        // altogether.
        if (x <= pointTol || x >= width - pointTol) {
            fHitIndex = x > pointTol ? 1 : 0;
            return std::abs(int64_t{point.y} - Row(fPoints[size_t(fHitIndex)].y)) <= pointTol ? kHitPoint
                                                                                              : -1;
        }
        v = LineValueBetweenPoint(0, 1, p, true);
    } else if (fType == etPolyline || fType == etBezier) {
        for (int i = 0; i < GetCountNew(); ++i) {
            const TORBPoint& pi = fPoints[size_t(i)];
            v = pi.y;
            if (pi.x - radiusPos <= p && p <= pi.x + radiusPos) {
                const int32_t py = Row(pi.y);
                if (std::abs(int64_t{point.y} - py) <= pointTol) {
                    fHitIndex = i;
                    return kHitPoint;
                }
                // Two points at one position form a vertical line, so any row between them, plus
                // the tolerance, counts as the curve. Interpolation would give a single row there.
                if (i > 0 && fPoints[size_t(i - 1)].x == pi.x) {
                    const int32_t pq = Row(fPoints[size_t(i - 1)].y);
                    const int32_t low = std::min(py, pq) - pointTol, high = std::max(py, pq) + pointTol;
                    if (low <= point.y && point.y <= high) return kHitCurve;
                }
            } else if (p < pi.x) {
                // The first point to the right of p closes the piece that contains it. If no such
                // point comes, v keeps the last point's value, which is how the curve continues.
                v = fType == etBezier && HasSamples() ? BezierValueBetweenPoint(p, true)
                                                      : LineValueBetweenPoint(i - 1, i, p, true);
                break;
            }
        }
    }
    const float yv = EnvelopeToPoint(v);
    return yv - float(lineTol) <= float(point.y) && float(point.y) <= yv + float(lineTol) ? kHitCurve : -1;
}

int TORBEnvelope2::SetPointValueByCoordinate(int index, int32_t x, int32_t y) {
    if (!InRange(index)) return -1;
    // SetValueY further down writes to fCurrentIndex, and types that skip SetValueX depend on it
    // being set here.
    fCurrentIndex = index;
    const int64_t width = int64_t{fRect.right} - fRect.left;
    int64_t relative = int64_t{x} - fRect.left;
    int64_t pos = Ask(ipPixelToLen, relative);
    const int32_t clipTop = std::min(fClipTop, fRect.top);
    const bool first = index == 0;
    const bool last = index == GetCountNew() - 1;
    if (first) {
        relative = 0;
        pos = 0;
    } else if (last) {
        relative = width;
        pos = Ask(ipPixelToLen, width);
    } else {
        // Held between its neighbours, an inner point cannot overtake one, so its index stays
        // valid. The clamp itself needs the neighbours to be in order.
        pos = std::clamp(pos, fPoints[size_t(index - 1)].x, fPoints[size_t(index + 1)].x);
    }
    if (first || last) {
        // The end points are pulled back to the nearer edge and never removed, since the curve has
        // to span the full width.
        if (PointToEnvelope(y) < fMinY)
            y = fRect.bottom;
        else if (PointToEnvelope(y) > fMaxY)
            y = fRect.top;
    } else {
        // An inner point dragged well out of the rectangle is removed.
        const int64_t ty = y;
        // This test must see the raw coordinates; after the clamping below, no row would lie
        // outside. The margin of 10 pixels lets a slightly overshooting drag rest on the edge
        // instead.
        if (ty < int64_t{clipTop} - 10 || ty > int64_t{fRect.bottom} + 10 || relative < -10 ||
            relative > width + 10) {
            DeletePoint(index);
            return -1;
        }
        if (y <= fRect.top)
            y = fRect.top;
        else if (y >= fRect.bottom)
            y = fRect.bottom;
    }
    if (fType == etPolyline || fType == etBezier) SetValueX(index, pos);
    SetValueY(fCurrentIndex, PointToEnvelope(y));
    RedrawMe(true);
    return index;
}

int TORBEnvelope2::AddPointByCoordinate(int32_t x, int32_t y) {
    // Callers count from the rectangle's own corner, while the internal method expects the
    // coordinates the rectangle is given in.
    return InternalAddPointByCoordinate(x + fRect.left, y + fRect.top);
}

int TORBEnvelope2::InternalAddPointByCoordinate(int32_t x, int32_t y) {
    if (IsTwoPointType() && GetCountNew() >= 2) return -1;
    const int lineTol = std::max(fLineWidth, 3);
    const bool inBand = int64_t{fRect.top} - lineTol < y && y < int64_t{fRect.bottom} + lineTol;
    // Rows may miss the rectangle by less than the line tolerance, but columns must lie within it,
    // both edges included.
    if (!inBand || x < fRect.left || x > fRect.right) return -1;
    // Appended at its own x, so that the list stays ordered for the search
    // that sorts it in.
    const int64_t position = Ask(ipPixelToLen, int64_t{x} - fRect.left);
    fPoints.emplace_back(position, 0.0f);
    SetValueX(GetCountNew() - 1, position);
    // SetValueX has sorted the new point in, so its index is read from fCurrentIndex and no longer
    // from the end of the list.
    SetValueY(fCurrentIndex, PointToEnvelope(y));
    fHitIndex = fCurrentIndex;
    RedrawMe(true);
    return fHitIndex;
}

// Begins the drag of a whole segment. It remembers the segment's right-hand index, both rows and
// the starting row of the mouse, and MoveLine does nothing until this has found a segment.
void TORBEnvelope2::StartMoveLine(int32_t x, int32_t y) {
    fMoveIndex = -1;
    if (GetCountNew() < 2) return;
    // Before the first point or after the last one the nearest segment moves.
    fMoveIndex = std::clamp(FindIndex(int64_t{x} - fRect.left, false), 1, GetCountNew() - 1);
    fMoveRow1 = Row(fPoints[size_t(fMoveIndex - 1)].y);
    fMoveRow2 = Row(fPoints[size_t(fMoveIndex)].y);
    fMoveStartY = y;
}

void TORBEnvelope2::MoveLine(int32_t, int32_t y) {
    if (!InRange(fMoveIndex) || fMoveIndex < 1) return;
    // The distance is counted from the start of the drag and applied to the remembered rows, so
    // rounding does not pile up over many mouse moves.
    int64_t dy = int64_t{y} - fMoveStartY;
    const int64_t high = std::min(fMoveRow1, fMoveRow2), low = std::max(fMoveRow1, fMoveRow2);
    // Limiting the shared distance instead of each row keeps the slope. Rows 110 and 150 under a
    // top of 100, moved by -30, are held to -10 and end at 100 and 140.
    if (high + dy < fRect.top) dy = fRect.top - high;
    if (low + dy > fRect.bottom) dy = fRect.bottom - low;
    SetValueY(fMoveIndex - 1, PointToEnvelope(TruncToInt32(double(fMoveRow1 + dy))));
    SetValueY(fMoveIndex, PointToEnvelope(TruncToInt32(double(fMoveRow2 + dy))));
}

// Prepares for a dragged edge: an anchor point will follow the edge while the original points
// stay, so that moving the edge back brings the old curve out again. EndExternChange drops what
// ended up outside.
void TORBEnvelope2::BeginExternChange(bool fromRight) {
    fExternDirection = fromRight ? 1 : -1;
    if (fPoints.empty()) return;
    if (fromRight) {
        fAnchorIndex = GetCountNew() - 1;
        fSavedEndX = fPoints.back().x;
        fSavedEndY = fPoints.back().y;
        // A duplicate before the end follows the edge; the two-point types
        // refuse it, and their end point follows itself.
        const TORBPoint end = fPoints.back();
        // With three points the anchor is index 2. The duplicate is inserted there and the
        // original end moves to 3, so the index set above names the duplicate.
        AddPoint(end.x, end.y);
    } else {
        fAnchorIndex = 1;
        fSavedEndX = fPoints.front().x;
        fSavedEndY = fPoints.front().y;
        const TORBPoint start = fPoints.front();
        fPoints.insert(fPoints.begin() + 1, start);
    }
}

void TORBEnvelope2::EndExternChange() {
    if (InRange(fAnchorIndex)) {
        if (fExternDirection == 1) {
            // Points beyond the anchor were kept for a possible move back; now that the edge is
            // settled, the anchor becomes the last point. On the left side, likewise, it becomes
            // the first.
            fPoints.erase(fPoints.begin() + fAnchorIndex + 1, fPoints.end());
        } else if (fExternDirection == -1) {
            fPoints.erase(fPoints.begin(), fPoints.begin() + fAnchorIndex);
            SetValueX(0, 0);
        }
    }
    fExternDirection = 0;
    fAnchorIndex = -1;
}

void TORBEnvelope2::AnchorFollowsRightEdge(int64_t width, bool grew) {
    const int last = GetCountNew() - 1;
    const int anchor = fAnchorIndex;
    if (!InRange(anchor)) return;
    // While this is not zero, GetCurrentValue leaves the anchor out of the curve it reads, so the
    // anchor's old value does not influence its new one.
    fGrowDirection = grew ? 1 : -1;
    float& value = fPoints[size_t(anchor)].y;
    // Beyond the old end the curve goes on flat; short of it the anchor
    // takes the curve's value, also on the first step of a shrink.
    if (IsTwoPointType() && anchor == last) {
        // The end point keeps its own value, as the start does on the left.
    } else if (anchor < last && fPoints[size_t(last)].x <= fPoints[size_t(anchor)].x &&
               width >= fPoints[size_t(last)].x) {
        // With the old end at 100 and an edge moved to 120, the anchor takes the old end's value.
        // SetValueX then carries it past that point, and the next branch handles further steps.
        value = fPoints[size_t(last)].y;
        fRecalc = true;
    } else if (anchor == last && last >= 1 && width >= fPoints[size_t(last - 1)].x) {
        value = fPoints[size_t(last - 1)].y;
        fRecalc = true;
    } else {
        value = GetEnvelopeValue(double(width));
    }
    SetValueX(anchor, width);
    fGrowDirection = 0;
    // The new index has to be picked up here, because SetValueX does not adjust the anchor when
    // the anchor itself is the point that moves.
    fAnchorIndex = fCurrentIndex;
}

// shift is how far the left edge moved to the right, in positions, and is negative when the item
// grew.
void TORBEnvelope2::AnchorFollowsLeftEdge(int64_t shift) {
    const int anchor = fAnchorIndex;
    if (!InRange(anchor)) return;
    float& value = fPoints[size_t(anchor)].y;
    // Before the old start the curve goes on flat.
    if (anchor > 0 && fPoints.front().x >= fPoints[size_t(anchor)].x && shift <= fPoints.front().x) {
        value = fPoints.front().y;
        fRecalc = true;
    } else if (anchor == 0 && GetCountNew() > 1 && shift <= fPoints[1].x) {
        value = fPoints[1].y;
        fRecalc = true;
    } else {
        value = GetEnvelopeValue(double(shift));
    }
    SetValueX(anchor, shift);
    // Positions count from the left edge, so all points move back by the shift and the anchor
    // lands on 0. With points at 0, 0, 50 and a shift of 10 the list becomes -10, 0, 40; a later
    // shift of -10 restores it.
    for (TORBPoint& point : fPoints) point.x -= shift;
    fAnchorIndex = fCurrentIndex;
}

void TORBEnvelope2::SetDrawRect(const RECT& rect) {
    if (OnParentParam) {
        // The limits are compared as positions and converted back, which cuts the visible part to
        // the parent's scale. Without a handler the whole rectangle counts as visible.
        fVisibleLeft = Ask(ipPosToPixel, std::max(Ask(ipScalePoint, 0), Ask(ipPixelToPos, rect.left)));
        fVisibleRight = Ask(ipPosToPixel, std::min(Ask(ipScalePoint, 1), Ask(ipPixelToPos, rect.right)));
    } else {
        fVisibleLeft = rect.left;
        fVisibleRight = rect.right;
    }
    // The old width has to be read before fRect is overwritten below.
    const int64_t oldWidth = int64_t{fRect.right} - fRect.left;
    const int64_t newWidth = int64_t{rect.right} - rect.left;
    const bool widthChanged = oldWidth != newWidth;
    const bool heightChanged = int64_t{fRect.bottom} - fRect.top != int64_t{rect.bottom} - rect.top;
    fRect = rect;
    if (!widthChanged && !heightChanged) return;
    // The samples are pixel rows: a new height always needs them again.
    if (heightChanged) fRecalc = true;
    if (!widthChanged || fZoomed || fPoints.empty()) return;
    // The right edge hands over the new width itself, the left edge the difference: shrinking from
    // 100 to 80 pixels gives a shift worth 20 pixels.
    if (fExternDirection == 1)
        AnchorFollowsRightEdge(Ask(ipPixelToLen, newWidth), newWidth > oldWidth);
    else if (fExternDirection == -1)
        AnchorFollowsLeftEdge(Ask(ipPixelToLen, oldWidth - newWidth));
    else
        fRecalc = true;
}

void TORBEnvelope2::Draw(QPainter& painter, int) {
    if (!fVisible || GetCountNew() < 2) return;
    const ColorUse use = InUse();
    painter.save();
    // The default disabled colours are system colours: OpaqueQtColor
    // resolves them.
    QPen pen(Platform::OpaqueQtColor(fLineColors[use]));
    pen.setWidth(fLineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    fZoomed = false;
    // During a drag of the left edge, the points before the anchor lie outside the item and are
    // not drawn.
    const int first = fExternDirection == -1 && InRange(fAnchorIndex) ? fAnchorIndex : 0;
    bool smooth = false;
    if (fType == etBezier && GetCountNew() > 2) {
        // While the right edge shrinks the old samples stay, clipped.
        const bool mayRebuild = fExternDirection != 1 || fAnchorIndex == GetCountNew() - 1;
        if (mayRebuild && (fRecalc || fBezierX.empty())) fBezierCount = CreateBezierArray();
        smooth = fBezierCount > 0;
    }
    if (smooth) {
        DrawSamples(painter);
        fRecalc = false;
    } else {
        // Clearing the count makes HasSamples false, so value reads follow the same straight lines
        // that are drawn here.
        fBezierCount = 0;
        DrawSegments(painter, first);
    }
    if (fSelected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Platform::OpaqueQtColor(fPointColors[use]));
        DrawPoints(painter, first);
    }
    painter.restore();
}

void TORBEnvelope2::DrawSamples(QPainter& painter) {
    const double left = fRect.left;
    const double header = fHeaderWidth;
    const int count = std::min({fBezierCount, int(fBezierX.size()), int(fBezierY.size())});
    bool started = false;
    QPoint from;
    for (int i = 0; i + 1 < count; ++i) {
        // Clipping compares columns without the header width, which is added when a vertex is
        // made. Mixing the two would shift the clip limits.
        const double next = left + fBezierX[size_t(i + 1)];
        if (next < double(fVisibleLeft)) continue;
        if (!started) {
            started = true;
            // A piece that begins left of the visible part starts at its edge.
            const bool clipped = left + fBezierX[size_t(i)] < double(fVisibleLeft);
            // With left at 0, samples at column 10, row 50 and column 20, row 70, and the visible
            // part starting at 12, the line starts at row 54.
            from = clipped ? Vertex(header + double(fVisibleLeft),
                                    GetCurrentValue(double(fVisibleLeft) - left, false))
                           : Vertex(header + fBezierX[size_t(i)] + left, fBezierY[size_t(i)]);
        }
        if (next > double(fVisibleRight)) {
            painter.drawLine(from, Vertex(double(fVisibleRight) + header,
                                          GetCurrentValue(double(fVisibleRight) - left, false)));
            return;
        }
        const QPoint to = Vertex(next + header, fBezierY[size_t(i + 1)]);
        painter.drawLine(from, to);
        from = to;
    }
}

void TORBEnvelope2::DrawSegments(QPainter& painter, int first) {
    const int64_t left = fRect.left;
    // Takes a column that still includes the rectangle's left edge but not the header, and gives
    // the row of the curve there.
    const auto rowAt = [&](int64_t pixel) {
        return Row(GetEnvelopeValue(double(Ask(ipPixelToLen, pixel - left))));
    };
    QPoint pending = Vertex(double(Ask(ipLenToPixel, fPoints[size_t(first)].x) + left + fHeaderWidth),
                            Row(fPoints[size_t(first)].y));
    for (int i = first; i < GetCountNew(); ++i) {
        int64_t x = Ask(ipLenToPixel, fPoints[size_t(i)].x) + left;
        // Points are in order, so the first one well past the right limit ends the drawing, with
        // the line cut at the limit on the curve's own row.
        if (x > fVisibleRight + fPointRadius) {
            painter.drawLine(pending, Vertex(double(fVisibleRight + fHeaderWidth), rowAt(fVisibleRight)));
            return;
        }
        // A point less than a radius past the limit is pulled onto it, as DrawPoints does too, so
        // the line still ends at the circle's centre.
        x = std::min(x, fVisibleRight);
        if (x < fVisibleLeft) {
            // While points lie left of the visible part nothing is drawn; the start just waits on
            // the left limit at the curve's row.
            pending = Vertex(double(fVisibleLeft + fHeaderWidth), rowAt(fVisibleLeft));
        } else {
            const QPoint to = Vertex(double(x + fHeaderWidth), Row(fPoints[size_t(i)].y));
            painter.drawLine(pending, to);
            pending = to;
        }
    }
}

void TORBEnvelope2::DrawPoints(QPainter& painter, int first) {
    const int radius = fPointRadius;
    for (int i = first; i < GetCountNew(); ++i) {
        int64_t x = Ask(ipLenToPixel, fPoints[size_t(i)].x) + fRect.left;
        if (x > fVisibleRight + radius) return;
        x = std::min(x, fVisibleRight);
        if (x < fVisibleLeft) continue;
        const QPoint centre = Vertex(double(x + fHeaderWidth), Row(fPoints[size_t(i)].y));
        // The rectangle is given by corner and size: a centre at 50 with radius 3 starts at 47 and
        // is 6 wide.
        painter.drawEllipse(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
    }
}
