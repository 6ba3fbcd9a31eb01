// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRectF>

class QPainter;
class TDVDPage;

// The drawing aids over the page canvas: the selected button's navigation
// links and the safe-area frames of three kinds of television. They are drawn
// onto the canvas in control pixels, never into the page image. Main thread.

// A link as a polyline of 3, 4 or 5 points in page pixels.
struct LinkRoute {
    std::array<QPoint, 5> points{};
    int32_t count = 0;
    std::span<const QPoint> Points() const { return {points.data(), static_cast<size_t>(count)}; }
};

// The link from the source rectangle to the target's centre in a direction
// 'L', 'U', 'R' or 'D': out of the source's side, then around the source when
// the target is not ahead. Rectangles are x, y, width, height.
LinkRoute RouteLink(const QRect& source, const QRect& target, char direction);
// Pulls the end point from the target's centre back towards previous, onto a
// box of half the target's half width and half height.
void ClipLinkEnd(int32_t halfWidth, int32_t halfHeight, QPoint previous, QPoint& end);

enum class SafeArea { CRT, LCD43, LCD169 };
// The frame of a safe area on a page drawn at that scale, in control pixels
// from the page's corner.
QRectF SafeAreaRect(SafeArea area, int32_t pageWidth, int32_t pageHeight, double scale);

// The colours of the link overlay.
struct LinkColors {
    std::array<QColor, 4> direction{QColor(255, 216, 0), QColor(255, 106, 0), QColor(255, 0, 0),
                                    QColor(182, 255, 0)};
    QColor hot{0, 95, 255};
    QColor handle{0, 255, 0};
    QColor keyBox{67, 255, 0};
};
inline const QColor kOverlayShadow(0, 0, 0, 127);
inline const QColor kSafeAreaShading(0, 0, 0, 63);
inline const QColor kSafeAreaColor(67, 255, 0);

// What the link overlay shows of the one selected button: its content's
// rectangle, each neighbour's content rectangle in the order left, up, right,
// down (none when not set or not rectangular), and its action key.
struct ButtonLinks {
    QRectF content;
    std::array<std::optional<QRectF>, 4> neighbours;
    int32_t actionKey = -1;
};
// The links of the page's single selected button; none without one, or when
// its content has no rectangle.
std::optional<ButtonLinks> SelectedButtonLinks(TDVDPage* page);

// The painter is translated to the page's corner; page points are multiplied
// by scale. hotDirection ('L', 'U', 'R', 'D' or 'N') draws that link wider in
// the hot colour.
void DrawButtonLinks(QPainter& painter, const ButtonLinks& links, double scale, char hotDirection,
                     const LinkColors& colors = {});
// One line per segment, the last with a filled arrowhead.
void DrawLinkPath(QPainter& painter, std::span<const QPoint> points, const QColor& color, double width,
                  double scale);

struct SafeAreaSwitches {
    bool crt = false;
    bool lcd43 = true;
    bool lcd169 = false;
};
// The switched-on frames with the outside shaded and their labels.
void DrawSafeAreas(QPainter& painter, int32_t pageWidth, int32_t pageHeight, double scale,
                   const SafeAreaSwitches& switches);
