// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "evo/EvoContent.h"

// The geometric content of a menu page: lines, rectangles, ellipses and ring
// or pie sectors. Each owns its pen, rectangle and (except the line) brush
// for its whole life; their own setters record the changes.
namespace Evo {

// What the four shapes share: the pen and the rectangle, bounds, the
// transform of pen then rectangle, and the element of rect, pen and brush.
class TEvoShape : public TEvoContent, public IEvoVectorContent, public IEvoRectangularContent {
public:
    TEvoPen* GetPen() override { return fPen.Get(); }
    TEvoBrush* GetBrush() override { return fBrush.Get(); }
    TEvoBaseRect* GetRect() override { return fRect.Get(); }

    // The normalised rectangle; the pen's width is not added.
    void GetBounds(TEvoBoundRect* bounds) override;
    void ApplyTransform(const TEvoTransform* transform) override;
    using IEvoXMLObject::SetXML;
    // Children rect, pen, then the brush when the shape has one; later
    // children are ignored. The element's own name is not checked.
    void SetXML(TEvoXMLParser& parser) override;
    std::string GetXML(const std::string& nodeName) override;

    Ref<TEvoPen> fPen = MakeRef<TEvoPen>();
    // None for a line.
    Ref<TEvoBrush> fBrush;
    Ref<TEvoBaseRect> fRect = MakeRef<TEvoBaseRect>();

protected:
    TEvoShape(const char* elementName, bool withBrush);
    // Pen, brush; then filled and outlined by draw(fill, left, top, right, bottom).
    template <class DrawCall>
    void PaintFilled(TEvoPainter& painter, const DrawCall& draw);

    const char* fElementName;
};

// A straight line from the first corner of its rectangle to the second.
class TEvoLine : public TEvoShape {
public:
    TEvoLine() : TEvoShape("line", false) {}
    // Within the pen's half width of the line, 2 more for thin lines, and
    // up to 2 past either end.
    bool HitTest(float x, float y) override;
    uint32_t GetContentID() override { return 1; }

protected:
    void Paint(TEvoPainter& painter) override;
};

class TEvoRect : public TEvoShape {
public:
    TEvoRect() : TEvoShape("rect", true) {}
    bool HitTest(float x, float y) override;
    uint32_t GetContentID() override { return 2; }

protected:
    void Paint(TEvoPainter& painter) override;
};

// The ellipse inscribed in the rectangle.
class TEvoEllipse : public TEvoShape {
public:
    TEvoEllipse() : TEvoShape("ellipse", true) {}
    // Radii below 2 count as 2, so tiny ellipses can still be picked.
    bool HitTest(float x, float y) override;
    uint32_t GetContentID() override { return 3; }

protected:
    void Paint(TEvoPainter& painter) override;
};

// A piece of the ellipse in the rectangle: the arc from start_angle over
// sweep_angle (degrees from the x axis towards y), with a hole of ratio times
// the radius, or a pie when ratio is negative. Records its own angles and ratio.
class TEvoSector : public TEvoShape, public TEvoHistoryObject {
public:
    TEvoSector() : TEvoShape("sector", true) {}
    bool HitTest(float x, float y) override;
    uint32_t GetContentID() override { return 6; }
    void OnRestoreAction(TEvoAction* action, bool backward) override;
    // Rectangle, then pen.
    void ApplyTransform(const TEvoTransform* transform) override;
    using IEvoXMLObject::SetXML;
    // Children rect, brush, pen, start_angle, sweep_angle, ratio.
    void SetXML(TEvoXMLParser& parser) override;
    std::string GetXML(const std::string& nodeName) override;

    void SetStartAngle(double value);
    void SetSweepAngle(double value);
    void SetRatio(double value);

    double start_angle = 45.0;
    double sweep_angle = 270.0;
    double ratio = 0.5;

protected:
    void Paint(TEvoPainter& painter) override;
};

}  // namespace Evo
