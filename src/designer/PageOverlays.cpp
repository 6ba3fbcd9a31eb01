// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PageOverlays.h"

#include <cmath>
#include <cstdlib>

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"

namespace {

// Works out and paints the selected button's navigation links and the safe-area frames over a
// page. SelectedButtonLinks takes a snapshot of the button and its neighbours; DrawButtonLinks
// routes each neighbour present with RouteLink, whose last point ClipLinkEnd pulls back, and
// paints it through WithShadow. Routes are computed in whole page pixels and scaled just before
// drawing, whereas pen widths, arrowheads, handles and the key box keep their size in control
// pixels. The order left, up, right, down is shared by the neighbours, their colours and
// kDirections and must stay the same in all three.
constexpr int32_t kStub = 15;
constexpr int32_t kClearance = 25;
constexpr int32_t kSourceGrowth = 5;

// Doubles before the one halving, so the sum is rounded once. For x 0 and width 10 this gives 5,
// where QRect::center(), which counts from the last pixel, gives 4.
QPoint Center(const QRect& r) {
    return {(2 * r.x() + r.width()) / 2, (2 * r.y() + r.height()) / 2};
}

// Rounds towards zero, not down: 2.9 becomes 2 and -2.9 becomes -2.
int32_t Trunc(double value) {
    return static_cast<int32_t>(value);
}

}  // namespace

LinkRoute RouteLink(const QRect& source, const QRect& target, char direction) {
    // The route is worked out once for the four directions, and make swaps the coordinates back
    // for the vertical ones. A char other than L, U or R is handled as D.
    const bool horizontal = direction == 'L' || direction == 'R';
    const int32_t sign = direction == 'L' || direction == 'U' ? -1 : 1;
    // Along the direction ("level") and across it ("lateral").
    const auto make = [horizontal](int32_t level, int32_t lateral) {
        return horizontal ? QPoint(level, lateral) : QPoint(lateral, level);
    };
    const QPoint sc = Center(source);
    const QPoint tc = Center(target);
    const int32_t near = horizontal ? source.x() : source.y();
    // Adds the size instead of using right() or bottom(), which in QRect are one less.
    const int32_t far = near + (horizontal ? source.width() : source.height());
    const int32_t start = sign < 0 ? near : far;
    const int32_t stub = start + sign * kStub;
    // Lies 25 beyond the side opposite the exit, so that a link passing behind the source keeps
    // clear of it.
    const int32_t farLine = (sign < 0 ? far : near) - sign * kClearance;
    const int32_t sourceLateral = horizontal ? sc.y() : sc.x();
    const int32_t targetLateral = horizontal ? tc.y() : tc.x();
    const int32_t targetLevel = horizontal ? tc.x() : tc.y();
    const int32_t halfSize = std::abs(horizontal ? source.height() : source.width()) / 2;

    LinkRoute route;
    auto& p = route.points;
    p[0] = make(start, sourceLateral);
    p[1] = make(stub, sourceLateral);
    // The end is the target's centre pulled back towards the point before
    // it; straight ahead that is the start point, across the stub.
    const auto finish = [&](int32_t count, QPoint previous) {
        QPoint end = tc;
        ClipLinkEnd(Trunc(std::abs(target.width()) * 0.5), Trunc(std::abs(target.height()) * 0.5), previous,
                    end);
        p[count - 1] = end;
        route.count = count;
        return route;
    };
    const bool ahead = sign < 0 ? targetLevel <= start : targetLevel >= start;
    if (ahead) return finish(3, p[0]);
    const bool negative = targetLateral < sourceLateral;
    // The side step goes towards the target's side and ends 25 past the source's edge.
    const int32_t detour =
        negative ? sourceLateral - (halfSize + kClearance) : sourceLateral + halfSize + kClearance;
    const bool inside = negative ? detour < targetLateral : targetLateral < detour;
    // A target beyond the detour line can be reached from that line without crossing the source,
    // so one corner is enough.
    if (!inside) {
        p[2] = make(stub, detour);
        return finish(4, p[2]);
    }
    const bool behind = sign < 0 ? targetLevel > farLine : targetLevel < farLine;
    // The target's centre is beside or over the source, nearer than the detour: turn at its own
    // lateral and run straight back to it.
    if (!behind) {
        p[2] = make(stub, targetLateral);
        return finish(4, p[2]);
    }
    // Two corners lead round behind the source. For R, a source at (100, 100) of 50 by 30 and a
    // target centre of (50, 120), the points are (150, 115), (165, 115), (165, 155), (75, 155) and
    // the clipped end.
    p[2] = make(stub, detour);
    p[3] = make(farLine, detour);
    return finish(5, p[3]);
}

// The half sizes are halved again, and the line from previous is cut at that box with its slope
// kept. For a target of 80 by 40 centred on (100, 100) and previous (0, 75), the slope 0.25 is
// below 20 / 40, so x moves back by 20 and y by 5, giving (80, 95).
void ClipLinkEnd(int32_t halfWidth, int32_t halfHeight, QPoint previous, QPoint& end) {
    const int32_t w4 = halfWidth / 2;
    const int32_t h4 = halfHeight / 2;
    // With previous already inside the box, pulling back would carry the end past it, so the end
    // stays at the centre.
    if (std::abs(previous.x() - end.x()) < w4 && std::abs(previous.y() - end.y()) < h4) return;
    // Vertical segments are handled first because the slope below divides by the x difference.
    if (end.x() == previous.x()) {
        end.ry() += end.y() > previous.y() ? -h4 : h4;
        return;
    }
    if (halfWidth == 0) return;
    const float k = float(end.y() - previous.y()) / float(end.x() - previous.x());
    // Steeper than the box's diagonal, the line leaves through the top or bottom, so y takes the
    // full step and x follows. k cannot be zero here, since its magnitude exceeds a ratio that is
    // not negative.
    if (std::abs(k) > float(halfHeight) / float(halfWidth)) {
        const int32_t d = end.y() > previous.y() ? -h4 : h4;
        end.ry() += d;
        end.rx() = Trunc(end.x() + d / k);
    } else {
        const int32_t d = end.x() > previous.x() ? -w4 : w4;
        end.rx() += d;
        end.ry() = Trunc(end.y() + d * k);
    }
}

QRectF SafeAreaRect(SafeArea area, int32_t pageWidth, int32_t pageHeight, double scale) {
    const int32_t f = Trunc(pageWidth * scale);
    const int32_t g = Trunc(pageHeight * scale);
    const float widthShare = area == SafeArea::CRT ? 0.83f : area == SafeArea::LCD43 ? 0.91f : 1.0f;
    const float heightShare = area == SafeArea::CRT ? 0.79f : 0.89f;
    const float w = f * widthShare;
    const float h = g * heightShare;
    // A 720 by 576 page at scale 1 gives for CRT 597.6 by 455.04 around (360, 288), so left 61.2
    // and top 60.48. One is taken off each size because a one-pixel outline covers one pixel more
    // than its rectangle.
    return {f / 2 - w * 0.5f, g / 2 - h * 0.5f, w - 1, h - 1};
}

std::optional<ButtonLinks> SelectedButtonLinks(TDVDPage* page) {
    if (page == nullptr || page->fSelection->GetCount() != 1) return std::nullopt;
    Evo::TEvoLayer* layer = page->fSelection->GetItem(0);
    auto* button = dynamic_cast<TDVDButton*>(layer->fContent.Get());
    if (button == nullptr) return std::nullopt;
    // A null neighbour gives an empty entry and the other links remain; a missing rectangle of the
    // button itself ends the lookup.
    const auto rectOf = [](const TDVDButton* b) -> std::optional<QRectF> {
        const Evo::TEvoBaseRect* r = b == nullptr ? nullptr : b->GetContentRect();
        if (r == nullptr) return std::nullopt;
        return QRectF(double(r->GetLeft()), double(r->GetTop()), double(r->GetWidth()),
                      double(r->GetHeight()));
    };
    const auto content = rectOf(button);
    if (!content) return std::nullopt;
    ButtonLinks links;
    links.content = *content;
    links.neighbours = {rectOf(button->GetLeftButton()), rectOf(button->GetUpButton()),
                        rectOf(button->GetRightButton()), rectOf(button->GetDownButton())};
    links.actionKey = button->fActionKey;
    return links;
}

namespace {

// The filled arrowhead at a segment's end: the triangle (0, 2), (-2, -3),
// (2, -3) in pen widths, y along the segment from its end.
void DrawArrowhead(QPainter& painter, QPointF from, QPointF to, const QColor& color, double width) {
    // A segment without length has no direction and would divide by zero. At width 3 the tip lies
    // 6 pixels past the end and the base 9 before it, reaching 6 to either side.
    const double length = QLineF(from, to).length();
    if (length == 0) return;
    const QPointF along = (to - from) / length * width;
    const QPointF across(-along.y(), along.x());
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(
        QPolygonF({to + 2 * along, to - 3 * along - 2 * across, to - 3 * along + 2 * across}));
    painter.restore();
}

}  // namespace

void DrawLinkPath(QPainter& painter, std::span<const QPoint> points, const QColor& color, double width,
                  double scale) {
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    // Adding to i instead of subtracting from size() keeps an empty span from wrapping round; one
    // point draws nothing either.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF from = QPointF(points[i]) * scale;
        const QPointF to = QPointF(points[i + 1]) * scale;
        painter.drawLine(from, to);
        if (i + 2 == points.size()) DrawArrowhead(painter, from, to, color, width);
    }
}

namespace {

// The handle triangle pointing right, turned and placed at a side's middle.
void DrawLinkHandle(QPainter& painter, QPoint at, double rotation, const QColor& color) {
    painter.save();
    painter.translate(at);
    // Positive angles turn clockwise because y grows downwards, so 90 points down and -90 up. The
    // tip ends 10 pixels outside the side.
    painter.rotate(rotation);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF({QPointF(0, -8), QPointF(10, 0), QPointF(0, 8)}));
    painter.restore();
}

// Drawn once in the shadow moved by (2, 2), then in its own colour.
template <class Draw>
void WithShadow(QPainter& painter, const Draw& draw) {
    // The shadow goes first so that the coloured pass covers it. What draw sets in the second pass
    // stays on the painter, so the caller needs its own save and restore.
    painter.save();
    painter.translate(2, 2);
    draw(true);
    painter.restore();
    draw(false);
}

void DrawKeyBox(QPainter& painter, const ButtonLinks& links, double scale, const QColor& color) {
    // The offsets are added after scaling, so the box keeps its size and its distance from the top
    // right corner at any zoom.
    const QRectF box(scale * links.content.right() - 30, scale * links.content.top() + 9, 20, 20);
    // Only the first character fits the box: key 12 shows as 1.
    const QString key = links.actionKey < 0 ? QStringLiteral("-") : QString::number(links.actionKey).left(1);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    WithShadow(painter, [&](bool shadow) {
        painter.setPen(QPen(shadow ? kOverlayShadow : color, shadow ? 1 : 2));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, key);
    });
}

}  // namespace

void DrawButtonLinks(QPainter& painter, const ButtonLinks& links, double scale, char hotDirection,
                     const LinkColors& colors) {
    const QRectF& c = links.content;
    // Links and handles start from the button grown by 5 on each side: 100 by 50 at (20, 20)
    // becomes 110 by 60 at (15, 15).
    const QRect s(Trunc(c.left() - kSourceGrowth), Trunc(c.top() - kSourceGrowth),
                  Trunc(c.width() + 2 * kSourceGrowth), Trunc(c.height() + 2 * kSourceGrowth));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    static constexpr std::array<char, 4> kDirections = {'L', 'U', 'R', 'D'};
    for (size_t i = 0; i < kDirections.size(); ++i) {
        if (!links.neighbours[i]) continue;
        const QRectF& t = *links.neighbours[i];
        const LinkRoute route = RouteLink(
            s, QRect(Trunc(t.left()), Trunc(t.top()), Trunc(t.width()), Trunc(t.height())), kDirections[i]);
        const bool hot = hotDirection == kDirections[i];
        const double width = hot ? 4 : 3;
        const QColor& color = hot ? colors.hot : colors.direction[i];
        WithShadow(painter, [&](bool shadow) {
            DrawLinkPath(painter, route.Points(), shadow ? kOverlayShadow : color, width, scale);
        });
    }
    // Halved as in Center before scaling, so each handle sits, up to rounding, where RouteLink
    // starts the link of that side.
    const int32_t middleY = Trunc(scale * ((2 * s.y() + s.height()) / 2));
    const int32_t middleX = Trunc(scale * ((2 * s.x() + s.width()) / 2));
    const struct {
        QPoint at;
        double rotation;
    } handles[] = {{{Trunc(s.x() * scale), middleY}, 180},
                   {{Trunc(scale * (s.x() + s.width())), middleY}, 0},
                   {{middleX, Trunc(scale * s.y())}, -90},
                   {{middleX, Trunc(scale * (s.y() + s.height()))}, 90}};
    for (const auto& handle : handles)
        WithShadow(painter, [&](bool shadow) {
            DrawLinkHandle(painter, handle.at, handle.rotation, shadow ? kOverlayShadow : colors.handle);
        });
    // Measured in page pixels, so whether the key box appears does not depend on the zoom.
    if (c.width() > 30 && c.height() > 30) DrawKeyBox(painter, links, scale, colors.keyBox);
    painter.restore();
}

void DrawSafeAreas(QPainter& painter, int32_t pageWidth, int32_t pageHeight, double scale,
                   const SafeAreaSwitches& switches) {
    // Rounded as in SafeAreaRect, so the shading and the frame refer to the same page size.
    const int32_t f = Trunc(pageWidth * scale);
    const int32_t g = Trunc(pageHeight * scale);
    QPen pen(kSafeAreaColor, 1);
    pen.setDashPattern({1, 1});
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    const struct {
        bool on;
        SafeArea area;
        const char* label;
    } frames[] = {{switches.crt, SafeArea::CRT, "CRT 4:3"},
                  {switches.lcd43, SafeArea::LCD43, "LCD 4:3"},
                  {switches.lcd169, SafeArea::LCD169, "LCD 16:9"}};
    painter.save();
    painter.setFont(font);
    for (const auto& frame : frames) {
        if (!frame.on) continue;
        const QRectF rect = SafeAreaRect(frame.area, pageWidth, pageHeight, scale);
        QPainterPath outside;
        outside.addRect(0, 0, f, g);
        QPainterPath inside;
        inside.addRect(rect);
        // Each frame shades its own outside, so with several on, areas outside more than one
        // become darker.
        painter.fillPath(outside.subtracted(inside), kSafeAreaShading);
        // Set again for each frame, because the label below replaces the dashed pen with a solid
        // one.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        // With both LCD frames on, the 16:9 label moves to the left so the
        // two labels do not overlap.
        const bool left = frame.area == SafeArea::LCD169 && switches.lcd43;
        painter.setPen(kSafeAreaColor);
        painter.drawText(rect, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop,
                         QString::fromLatin1(frame.label));
    }
    painter.restore();
}
