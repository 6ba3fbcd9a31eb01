// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CanvasTracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "designer/CanvasGeometry.h"

namespace {

// Control pixels.
constexpr double kHandleReach = 5;
// Smaller than the handle reach. HitTracker compares both reaches after allowing for the zoom, so
// a part is as easy to hit on a small page as on a large one.
constexpr double kBodyReach = 4;
constexpr double kHandleSize = 7;
constexpr double kRotationStem = 20;

// Radians in one degree: multiply to go to radians, divide to come back.
constexpr double kDegree = std::numbers::pi / 180;

// These kinds get all eight handles, four corners and four sides. FixedAspectRectangle is left out
// because TrackerHandles gives it corners alone, and a kind that falls to the default, such as
// FixedSizeRectangle, can only be moved as a whole.
bool HasRectangleHandles(TrackerKind kind) {
    switch (kind) {
        case TrackerKind::Rectangle:
        case TrackerKind::EllipseInRectangle:
        case TrackerKind::Pie:
        case TrackerKind::Sector:
        case TrackerKind::Text:
        case TrackerKind::RotatableText:
            return true;
        default:
            return false;
    }
}

bool IsCorner(TrackerHandle handle) {
    return handle == TrackerHandle::TopLeft || handle == TrackerHandle::TopRight ||
           handle == TrackerHandle::BottomRight || handle == TrackerHandle::BottomLeft;
}

// The point on the ellipse in the rectangle at an angle; scaled towards the
// centre by part.
QPointF EllipsePoint(const QRectF& r, double degrees, double part = 1) {
    // Angles grow from the x axis towards greater y. In a 100 x 50 rectangle at the origin, 90
    // degrees gives (50, 50), the middle of the bottom edge.
    return r.center() + QPointF(std::cos(degrees * kDegree) * r.width() / 2 * part,
                                std::sin(degrees * kDegree) * r.height() / 2 * part);
}

// The angle of a point seen from the ellipse's centre, in the ellipse's own terms.
double EllipseAngle(const QRectF& r, QPointF p) {
    const QPointF d = p - r.center();
    // The floor keeps a flat rectangle from dividing by zero.
    const double rx = std::max(r.width() / 2, 1e-9);
    const double ry = std::max(r.height() / 2, 1e-9);
    // Dividing by the radii undoes the stretch of EllipsePoint, so a handle placed at an angle
    // reads back as that angle. In a 100 x 50 rectangle the bottom right corner lies (50, 25) from
    // the centre, which becomes (1, 1) and so 45 degrees, not the 27 or so of the plain direction.
    // The result lies between -180 and 180.
    return std::atan2(d.y() / ry, d.x() / rx) / kDegree;
}

// Into (0, 360]: a sweep never collapses to nothing.
double Sweep(double degrees) {
    // The remainder keeps the sign of its input, so -90 becomes 270 and 450 becomes 90, while 0
    // and 360 both become a full 360.
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped <= 0 ? wrapped + 360 : wrapped;
}

// Turns about the text's centre: forward to the page, back to the text's own frame.
QTransform Turn(const TrackerShape& shape) {
    const QPointF c = shape.Rect().center();
    if (shape.kind != TrackerKind::RotatableText) return {};
    // Qt applies the last call to a point first: the centre goes to the origin, the turn happens
    // there, and the centre goes back. Every other kind gets the identity, so callers need not ask
    // for the kind.
    return QTransform().translate(c.x(), c.y()).rotate(shape.angle).translate(-c.x(), -c.y());
}

// Moves just the edges that belong to the handle; a corner moves two. An edge may pass its
// opposite: a left edge at 0 dragged by 120 over a right edge at 100 leaves first.x at 120 and
// second.x at 100. That order is kept, because MoveCornerKeepingAspect reads the dragged corner
// from it; Rect() puts it right for other uses.
TrackerShape MoveEdges(const TrackerShape& start, TrackerHandle handle, QPointF delta) {
    QRectF r = start.Rect();
    const double dx = delta.x();
    const double dy = delta.y();
    if (handle == TrackerHandle::TopLeft || handle == TrackerHandle::Left ||
        handle == TrackerHandle::BottomLeft)
        r.setLeft(r.left() + dx);
    if (handle == TrackerHandle::TopRight || handle == TrackerHandle::Right ||
        handle == TrackerHandle::BottomRight)
        r.setRight(r.right() + dx);
    if (handle == TrackerHandle::TopLeft || handle == TrackerHandle::Top || handle == TrackerHandle::TopRight)
        r.setTop(r.top() + dy);
    if (handle == TrackerHandle::BottomLeft || handle == TrackerHandle::Bottom ||
        handle == TrackerHandle::BottomRight)
        r.setBottom(r.bottom() + dy);
    TrackerShape shape = start;
    shape.first = r.topLeft();
    shape.second = r.bottomRight();
    return shape;
}

// A corner moved so that the rectangle keeps its proportions about the
// opposite corner, growing with the larger of the two moves.
TrackerShape MoveCornerKeepingAspect(const TrackerShape& start, TrackerHandle handle, QPointF delta) {
    const QRectF r = start.Rect();
    // Without both a width and a height there are no proportions to keep, and the scale below
    // would divide by zero.
    if (r.width() <= 0 || r.height() <= 0) return MoveEdges(start, handle, delta);
    const TrackerShape free = MoveEdges(start, handle, delta);
    const bool left = handle == TrackerHandle::TopLeft || handle == TrackerHandle::BottomLeft;
    const bool top = handle == TrackerHandle::TopLeft || handle == TrackerHandle::TopRight;
    // The corner opposite the handle, which stays where it is.
    const QPointF fixed(left ? r.right() : r.left(), top ? r.bottom() : r.top());
    const QPointF moved(left ? free.first.x() : free.second.x(), top ? free.first.y() : free.second.y());
    // With a 100 x 50 rectangle whose bottom right corner is dragged by (20, 30), the corner
    // stands 120 and 80 from the fixed one. The ratios are 1.2 and 1.6, so the result is 160 x 80.
    const double scale =
        std::max(std::abs(moved.x() - fixed.x()) / r.width(), std::abs(moved.y() - fixed.y()) / r.height());
    // The sizes are positive, so the direction comes from the side of the fixed corner the drag
    // has reached. This lets the rectangle flip over when the pointer crosses that corner.
    const QPointF corner(fixed.x() + std::copysign(r.width() * scale, moved.x() - fixed.x()),
                         fixed.y() + std::copysign(r.height() * scale, moved.y() - fixed.y()));
    TrackerShape shape = start;
    // First is now the fixed corner, whichever that is, so it need not be the top left one.
    shape.first = fixed;
    shape.second = corner;
    return shape;
}

}  // namespace

TrackerShape ShapeFromChoice(const TrackerChoice& choice) {
    TrackerShape shape;
    shape.kind = choice.kind;
    const auto& b = choice.box;
    shape.first = {b[0], b[1]};
    // For these two kinds the box holds a position and a size; for the others it holds two points.
    // A box of 10, 20, 30, 40 ends at (40, 60) here and at (30, 40) otherwise.
    const bool extent =
        choice.kind == TrackerKind::FixedAspectRectangle || choice.kind == TrackerKind::FixedSizeRectangle;
    shape.second = extent ? QPointF(b[0] + b[2], b[1] + b[3]) : QPointF(b[2], b[3]);
    shape.startAngle = choice.startAngle;
    shape.sweepAngle = choice.sweepAngle;
    shape.ratio = choice.ratio;
    shape.angle = choice.angle;
    shape.text = QString::fromStdString(choice.text);
    shape.fontFace = QString::fromStdString(choice.fontFace);
    shape.fontSize = choice.fontSize;
    shape.flags = choice.flags;
    shape.color = choice.color;
    return shape;
}

// The order of the list matters: HitTracker takes the first handle within reach, so on a tiny
// rectangle a corner wins over a side. The zoom must be above 0, since the stem of a rotatable
// text is divided by it.
std::vector<std::pair<TrackerHandle, QPointF>> TrackerHandles(const TrackerShape& shape, double zoom) {
    std::vector<std::pair<TrackerHandle, QPointF>> handles;
    if (shape.kind == TrackerKind::Line)
        return {{TrackerHandle::LineStart, shape.first}, {TrackerHandle::LineEnd, shape.second}};
    const QRectF r = shape.Rect();
    const bool corners = HasRectangleHandles(shape.kind) || shape.kind == TrackerKind::FixedAspectRectangle;
    const bool sides = HasRectangleHandles(shape.kind);
    if (corners)
        handles.insert(handles.end(), {{TrackerHandle::TopLeft, r.topLeft()},
                                       {TrackerHandle::TopRight, r.topRight()},
                                       {TrackerHandle::BottomRight, r.bottomRight()},
                                       {TrackerHandle::BottomLeft, r.bottomLeft()}});
    if (sides)
        handles.insert(handles.end(), {{TrackerHandle::Top, {r.center().x(), r.top()}},
                                       {TrackerHandle::Right, {r.right(), r.center().y()}},
                                       {TrackerHandle::Bottom, {r.center().x(), r.bottom()}},
                                       {TrackerHandle::Left, {r.left(), r.center().y()}}});
    if (shape.kind == TrackerKind::Pie || shape.kind == TrackerKind::Sector) {
        handles.push_back({TrackerHandle::StartAngle, EllipsePoint(r, shape.startAngle)});
        handles.push_back({TrackerHandle::EndAngle, EllipsePoint(r, shape.startAngle + shape.sweepAngle)});
    }
    // The ratio handle sits halfway through the sweep, on the inner arc: at the centre for a ratio
    // of 0, on the outer ellipse for 1.
    if (shape.kind == TrackerKind::Sector)
        handles.push_back(
            {TrackerHandle::Ratio, EllipsePoint(r, shape.startAngle + shape.sweepAngle / 2, shape.ratio)});
    // Dividing by the zoom turns control pixels into page pixels: at zoom 2 the stem of 20 is 10
    // page pixels long.
    if (shape.kind == TrackerKind::RotatableText)
        handles.push_back({TrackerHandle::Rotation, {r.center().x(), r.top() - kRotationStem / zoom}});
    return handles;
}

TrackerHandle HitTracker(const TrackerShape& shape, const CanvasGeometry& geometry, QPointF control) {
    // An empty shape has its rectangle at the page origin, and the reach around it would otherwise
    // count as a body there.
    if (shape.kind == TrackerKind::None) return TrackerHandle::None;
    const double zoom = geometry.ViewZoom();
    // TrackerHandles and Rect() describe a text before its turn, so the pointer is turned back
    // instead of turning each of them forward.
    const QPointF page = Turn(shape).inverted().map(geometry.ControlToPage(control));
    // Handles come before the body because they lie on its edge. Page distances times the zoom are
    // control pixels: at zoom 0.5 a handle 10 page pixels away is just within the reach of 5.
    for (const auto& [handle, at] : TrackerHandles(shape, zoom))
        if (QLineF(page, at).length() * zoom <= kHandleReach) return handle;
    if (shape.kind == TrackerKind::Line) {
        const QLineF line(shape.first, shape.second);
        const double length = line.length();
        const QPointF d = page - shape.first;
        // How far along the line the nearest point lies, from 0 at the start to 1 at the end. For
        // a line from (0, 0) to (10, 0) and a pointer at (15, 3) the projection gives 1.5, held to
        // 1, so the distance is measured from the end. A line of no length counts as its start
        // point.
        const double t =
            length == 0 ? 0
                        : std::clamp((d.x() * line.dx() + d.y() * line.dy()) / (length * length), 0.0, 1.0);
        const QPointF nearest = shape.first + t * QPointF(line.dx(), line.dy());
        return QLineF(page, nearest).length() * zoom <= kBodyReach ? TrackerHandle::Move
                                                                   : TrackerHandle::None;
    }
    // The whole rectangle counts as body, even outside the ellipse or pie drawn in it.
    const double reach = kBodyReach / zoom;
    return shape.Rect().adjusted(-reach, -reach, reach, reach).contains(page) ? TrackerHandle::Move
                                                                              : TrackerHandle::None;
}

// The result is worked out from start alone and nothing is carried over between calls. So from
// must be the point that goes with start, not the pointer's last position, or the movement is
// counted twice.
TrackerShape DragTracker(const TrackerShape& start, TrackerHandle handle, QPointF from, QPointF to) {
    TrackerShape shape = start;
    const QRectF r = start.Rect();
    // Handles of a turned text move in the text's own frame.
    const QTransform back = Turn(start).inverted();
    // The turn's offsets cancel in the difference, leaving just the direction changed. For a text
    // turned by 90 degrees, a drag of (0, 10) on the page becomes (10, 0) in its own frame and so
    // widens it by the right handle.
    const QPointF delta = back.map(to) - back.map(from);
    switch (handle) {
        case TrackerHandle::None:
            return shape;
        case TrackerHandle::Move:
            // A move follows the pointer on the page whatever the turn, so it takes the plain
            // difference and not delta.
            shape.first += to - from;
            shape.second += to - from;
            return shape;
        case TrackerHandle::LineStart:
            shape.first += delta;
            return shape;
        case TrackerHandle::LineEnd:
            shape.second += delta;
            return shape;
        case TrackerHandle::StartAngle: {
            const double angle = EllipseAngle(r, to);
            // The end angle stays put while the start follows the pointer. From start 0 and sweep
            // 90, a pointer at 30 leaves a sweep of 60, and one at 120 gives -30, which wraps to
            // 330.
            shape.sweepAngle = Sweep(start.startAngle + start.sweepAngle - angle);
            shape.startAngle = angle;
            return shape;
        }
        case TrackerHandle::EndAngle:
            // The start stays put. With the start at 30 and the pointer at 20 the sweep becomes
            // 350, not -10.
            shape.sweepAngle = Sweep(EllipseAngle(r, to) - start.startAngle);
            return shape;
        case TrackerHandle::Ratio: {
            const QPointF d = to - r.center();
            const double rx = std::max(r.width() / 2, 1e-9);
            const double ry = std::max(r.height() / 2, 1e-9);
            // The distance from the centre in units of the radii, the reverse of part in
            // EllipsePoint. In a 100 x 50 rectangle a pointer 25 to the right of the centre gives
            // 0.5; beyond the ellipse it stays at 1.
            shape.ratio = std::clamp(std::hypot(d.x() / rx, d.y() / ry), 0.0, 1.0);
            return shape;
        }
        case TrackerHandle::Rotation: {
            const QPointF d = to - r.center();
            // The handle stands above the centre, where the arc tangent gives -90, so adding 90
            // makes that an angle of 0. The centre does not move under the turn, so the page point
            // needs no turning back.
            shape.angle = std::atan2(d.y(), d.x()) / kDegree + 90;
            return shape;
        }
        default:
            break;
    }
    // Only corners have an opposite corner to scale about.
    if (start.kind == TrackerKind::FixedAspectRectangle && IsCorner(handle))
        return MoveCornerKeepingAspect(start, handle, delta);
    return MoveEdges(start, handle, delta);
}

namespace {

// The rectangle is in control pixels already, while the points in shape are still page pixels. The
// outline is drawn unturned, as DrawTracker has turned the painter.
void DrawOutline(QPainter& painter, const TrackerShape& shape, const QRectF& r, const CanvasGeometry& g) {
    QPainterPath path;
    if (shape.kind == TrackerKind::Line) {
        path.moveTo(g.PageToControl(shape.first));
        path.lineTo(g.PageToControl(shape.second));
    } else {
        path.addRect(r);
    }
    if (shape.kind == TrackerKind::EllipseInRectangle) path.addEllipse(r);
    if (shape.kind == TrackerKind::Pie || shape.kind == TrackerKind::Sector) {
        // Qt turns angles the other way round.
        path.moveTo(r.center());
        // The arc joins the centre to its start with a straight line, and closing the path adds
        // the line back from its end.
        path.arcTo(r, -shape.startAngle, -shape.sweepAngle);
        path.closeSubpath();
    }
    if (shape.kind == TrackerKind::Sector && shape.ratio > 0) {
        const QRectF inner(r.center() - QPointF(r.width(), r.height()) * shape.ratio / 2,
                           r.size() * shape.ratio);
        // Moves to the start of the inner arc without drawing; arcTo alone would add a line from
        // the centre.
        path.arcMoveTo(inner, -shape.startAngle);
        path.arcTo(inner, -shape.startAngle, -shape.sweepAngle);
    }
    if (shape.kind == TrackerKind::RotatableText) {
        // No division by the zoom here, as r is in control pixels; the stem still ends at the
        // rotation handle.
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.center().x(), r.top() - kRotationStem);
    }
    // White under black dashes: seen on light and dark pages alike.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPath(path);
    QPen dashes(Qt::black, 1);
    // Dash lengths count in pen widths, so with a pen of 1 this is three pixels on and three off.
    dashes.setDashPattern({3, 3});
    painter.setPen(dashes);
    painter.drawPath(path);
}

}  // namespace

void DrawTracker(QPainter& painter, const TrackerShape& shape, const CanvasGeometry& geometry) {
    if (shape.kind == TrackerKind::None) return;
    painter.save();
    const QPointF center = geometry.PageToControl(shape.Rect().center());
    // Turns the painter about the shape's centre, so the outline and handles can be given in the
    // unturned frame that HitTracker uses too.
    painter.translate(center);
    painter.rotate(shape.kind == TrackerKind::RotatableText ? shape.angle : 0);
    painter.translate(-center);
    const QRectF r(geometry.PageToControl(shape.Rect().topLeft()),
                   geometry.PageToControl(shape.Rect().bottomRight()));
    DrawOutline(painter, shape, r, geometry);
    // DrawOutline leaves its dashed pen set, and the handles need a solid edge.
    painter.setPen(QPen(Qt::black, 1));
    for (const auto& [handle, at] : TrackerHandles(shape, geometry.ViewZoom())) {
        const QPointF c = geometry.PageToControl(at);
        const QRectF box(c - QPointF(kHandleSize / 2, kHandleSize / 2), QSizeF(kHandleSize, kHandleSize));
        // Round yellow handles change an angle or ratio, square white ones move a point or an
        // edge.
        const bool round = handle == TrackerHandle::StartAngle || handle == TrackerHandle::EndAngle ||
                           handle == TrackerHandle::Ratio || handle == TrackerHandle::Rotation;
        painter.setBrush(round ? QColor(255, 255, 0) : QColor(Qt::white));
        if (round)
            painter.drawEllipse(box);
        else
            painter.drawRect(box);
    }
    painter.restore();
}
