// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoShapes.h"

#include <cmath>
#include <numbers>

#include "evo/EvoNumberText.h"
#include "evo/EvoPainter.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoXMLText.h"

namespace Evo {
namespace {

// Undo property ids of the sector.
enum : int32_t { kStartAngle = 0, kSweepAngle = 1, kRatio = 2 };

// The painter and the ellipse's hit test work in float, so edges, angles and the ratio are
// narrowed here; the sector's hit test stays in double.
float Float(long double value) {
    return HeldTo<float>(value);
}

}  // namespace

// Shared.

TEvoShape::TEvoShape(const char* elementName, bool withBrush) : fElementName(elementName) {
    // Without this, fBrush stays empty, which is what GetXML and SetXML test. The element name is
    // kept as a bare pointer and must outlive the shape, as the subclasses' string literals do.
    if (withBrush) fBrush = MakeRef<TEvoBrush>();
}

void TEvoShape::GetBounds(TEvoBoundRect* bounds) {
    fRect->GetBounds(bounds);
}

// TEvoSector overrides this with the opposite order, so a change here does not reach sectors.
void TEvoShape::ApplyTransform(const TEvoTransform* transform) {
    fPen->ApplyTransform(transform);
    fRect->ApplyTransform(transform);
}

std::string TEvoShape::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? fElementName : nodeName,
                   fRect->GetXML("") + fPen->GetXML("") + (fBrush ? fBrush->GetXML("") : std::string()));
}

void TEvoShape::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fRect->SetXML(children.Next());
    fPen->SetXML(children.Next());
    if (fBrush) fBrush->SetXML(children.Next());
    children.Done();
}

template <class DrawCall>
void TEvoShape::PaintFilled(TEvoPainter& painter, const DrawCall& draw) {
    painter.SetPen(fPen.Get());
    painter.SetBrush(fBrush.Get());
    const float left = Float(fRect->GetLeft());
    const float top = Float(fRect->GetTop());
    const float right = Float(fRect->GetRight());
    const float bottom = Float(fRect->GetBottom());
    // The fill goes first, since a fill drawn second could cover the inner part of the outline.
    draw(true, left, top, right, bottom);
    draw(false, left, top, right, bottom);
}

// Line.

void TEvoLine::Paint(TEvoPainter& painter) {
    painter.SetPen(fPen.Get());
    // The corners go in unsorted: sorting (0,10)-(10,0) into left, top, right and bottom would
    // flip the diagonal.
    painter.DrawLine(fRect->x1, fRect->y1, fRect->x2, fRect->y2);
}

bool TEvoLine::HitTest(float x, float y) {
    const TEvoBaseRect& rect = *fRect;
    const float dx = rect.x2 - rect.x1;
    const float dy = rect.y2 - rect.y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ax = x - rect.x1;
    const float ay = y - rect.y1;
    const float width = fPen->fWidth;
    const float half = width * 0.5f;
    const float slack = width < 3 ? half + 2 : half;
    // A line of no length is a dot: the same slack all round.
    if (length == 0) return std::sqrt(ax * ax + ay * ay) <= slack;

    // The zero length is already handled, so the division holds. Along is the distance from the
    // first corner, across the signed distance to the side. For a line from (0,0) to (3,4) and the
    // point (4,3), along is 4.8 and across -1.4; a pen of width 1 has a slack of 2.5, so the point
    // hits.
    const float ux = dx / length;
    const float uy = dy / length;
    const float along = ax * ux + ay * uy;
    if (along < -2 || along > length + 2) return false;
    const float across = -ax * uy + ay * ux;
    return -slack <= across && across <= slack;
}

// Rectangle.

void TEvoRect::Paint(TEvoPainter& painter) {
    PaintFilled(painter, [&](bool fill, float left, float top, float right, float bottom) {
        painter.DrawRectangle(fill, left, top, right, bottom);
    });
}

bool TEvoRect::HitTest(float x, float y) {
    return fRect->Contains(x, y);
}

// Ellipse.

void TEvoEllipse::Paint(TEvoPainter& painter) {
    PaintFilled(painter, [&](bool fill, float left, float top, float right, float bottom) {
        painter.DrawEllipse(fill, left, top, right, bottom);
    });
}

bool TEvoEllipse::HitTest(float x, float y) {
    const float left = Float(fRect->GetLeft());
    const float top = Float(fRect->GetTop());
    float rx = Float((fRect->GetRight() - fRect->GetLeft()) * 0.5L);
    float ry = Float((fRect->GetBottom() - fRect->GetTop()) * 0.5L);
    // The minimum also keeps the divisors below from being zero. The centre is measured with the
    // raised radius: with left 10 and right 11, rx goes from 0.5 to 2 and the ellipse reaches from
    // 10 to 14.
    if (std::fabs(rx) < 2) rx = 2;
    if (std::fabs(ry) < 2) ry = 2;
    const float dx = x - (left + rx);
    const float dy = y - (top + ry);
    return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1;
}

// Sector.

void TEvoSector::Paint(TEvoPainter& painter) {
    const float start = Float(start_angle);
    const float sweep = Float(sweep_angle);
    if (ratio >= 0) {
        const float hole = Float(ratio);
        PaintFilled(painter, [&](bool fill, float left, float top, float right, float bottom) {
            painter.DrawSector(fill, left, top, right, bottom, start, sweep, hole);
        });
    } else {
        PaintFilled(painter, [&](bool fill, float left, float top, float right, float bottom) {
            painter.DrawPie(fill, left, top, right, bottom, start, sweep);
        });
    }
}

bool TEvoSector::HitTest(float x, float y) {
    const double left = static_cast<double>(fRect->GetLeft());
    const double top = static_cast<double>(fRect->GetTop());
    const double w = static_cast<double>(fRect->GetRight()) - left;
    const double h = static_cast<double>(fRect->GetBottom()) - top;
    // A flat sector covers no area.
    if (w == 0 || h == 0) return false;
    const double radius = std::fabs(w * 0.5);
    const double dx = x - (left + w * 0.5);
    const double dy = y - (top + h * 0.5);
    // Stretched vertically, the ellipse becomes the circle of that radius.
    const double stretched = std::fabs(w / h) * dy;
    // With w 100, h 50, dx 30 and dy 20, stretched is 40 and the distance 50, exactly the radius,
    // which still counts as inside. A ratio of 0.5 cuts out distances below 25.
    const double distance = std::sqrt(dx * dx + stretched * stretched);
    if (distance > radius) return false;
    if (ratio >= 0 && distance < radius * ratio) return false;

    constexpr double kDegrees = 180 / std::numbers::pi;
    double angle = 0;
    // A zero dx is split off because it cannot be divided by. As atan spans only -90 to 90, the
    // sign of dx picks the half: dx 10 with dy -10 gives -45, lifted to 315, and dx -10 with dy 10
    // gives 180 - 45 = 135.
    if (dx == 0) {
        angle = dy > 0 ? 90 : 270;
    } else if (dx > 0) {
        angle = std::atan(dy / dx) * kDegrees;
        if (angle < 0) angle += 360;
    } else {
        angle = 180 - std::atan(dy / -dx) * kDegrees;
    }
    double end = start_angle + sweep_angle;
    // A start of 300 with a sweep of 120 ends at 420, taken back to 60. The end is then below the
    // start, so the last line accepts 300 and up or 60 and down.
    if (end > 360) end -= 360;
    if (start_angle <= end) return start_angle <= angle && angle <= end;
    return angle >= start_angle || angle <= end;
}

void TEvoSector::ApplyTransform(const TEvoTransform* transform) {
    fRect->ApplyTransform(transform);
    fPen->ApplyTransform(transform);
}

void TEvoSector::SetStartAngle(double value) {
    SetValue(*this, kStartAngle, start_angle, value);
}

void TEvoSector::SetSweepAngle(double value) {
    SetValue(*this, kSweepAngle, sweep_angle, value);
}

void TEvoSector::SetRatio(double value) {
    SetValue(*this, kRatio, ratio, value);
}

void TEvoSector::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    const TEvoValue* value = RestoredValue(action, backward, propID);
    // The sector records no scaling of its own; the pen restores its width itself.
    if (value == nullptr) return;
    switch (propID) {
        case kStartAngle:
            Restore(start_angle, *value);
            break;
        case kSweepAngle:
            Restore(sweep_angle, *value);
            break;
        case kRatio:
            Restore(ratio, *value);
            break;
        default:
            break;
    }
}

std::string TEvoSector::GetXML(const std::string& nodeName) {
    return Element(nodeName.empty() ? fElementName : nodeName,
                   fRect->GetXML("") + fBrush->GetXML("") + fPen->GetXML("") +
                       Leaf("start_angle", FloatToStr(start_angle)) +
                       Leaf("sweep_angle", FloatToStr(sweep_angle)) + Leaf("ratio", FloatToStr(ratio)));
}

// The brush comes before the pen, the reverse of TEvoShape, and must match GetXML above. The
// fields are written directly, not through the recording setters.
void TEvoSector::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fRect->SetXML(children.Next());
    fBrush->SetXML(children.Next());
    fPen->SetXML(children.Next());
    start_angle = children.Double("start_angle");
    sweep_angle = children.Double("sweep_angle");
    ratio = children.Double("ratio");
    children.Done();
}

}  // namespace Evo
