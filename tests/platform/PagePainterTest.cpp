// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>

#include "platform/av/qt/PagePainter.h"

namespace {

using AV::QtGui::OpaqueFills;
using AV::QtGui::PagePainter;

constexpr int kSide = 80;

// An 80 × 80 straight-alpha page of coloured noise whose alpha at a point in
// page coordinates (y down from the top line) is given; the image's row 0 is
// the page's bottom line, as on a picture array.
QImage Page(const std::function<int(int x, int y)>& alphaAt) {
    std::mt19937 noise(7);
    QImage page(kSide, kSide, QImage::Format_ARGB32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            page.setPixel(x, kSide - 1 - y,
                          qRgba(noise() & 0xFF, noise() & 0xFF, noise() & 0xFF, alphaAt(x, y)));
    return page;
}

QImage Drawn(QImage page, OpaqueFills opaqueFills, const std::function<void(PagePainter&)>& draw) {
    PagePainter painter(opaqueFills);
    painter.Begin(page);
    draw(painter);
    painter.End();
    return page;
}

QPainterPath Ellipse(double x, double y, double width, double height) {
    QPainterPath path;
    path.addEllipse(x, y, width, height);
    return path;
}

// Only where every pixel a fill or stroke touches is opaque may it go
// through the premultiplied view; wherever it goes, the page comes out as
// with every fill on straight alpha. The half-transparent pixels lie where
// only a miter's tip or an antialiased edge reaches.
TEST(PagePainter, OpaqueColoursOnlyOverOpaquePixelsGoThroughThePremultipliedView) {
    struct Ground {
        const char* name;
        std::function<int(int, int)> alphaAt;
    };
    const Ground grounds[] = {
        {"opaque", [](int, int) { return 255; }},
        {"half-transparent", [](int, int) { return 128; }},
        {"clear", [](int, int) { return 0; }},
        {"opaque, half-transparent above the miter's corner", [](int, int y) { return y < 26 ? 128 : 255; }},
        {"opaque, one half-transparent pixel under an edge",
         [](int x, int y) { return x == 30 && y == 40 ? 128 : 255; }},
    };
    QLinearGradient gradient(0, 0, kSide, 0);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    QPainterPath corner(QPointF(20, 70));
    corner.lineTo(40, 30);
    corner.lineTo(60, 70);
    QPainterPath line(QPointF(5, 5));
    line.lineTo(75, 60);
    QFont font("Liberation Sans");
    font.setPixelSize(40);
    QPainterPath glyphs;
    glyphs.addText(10, 60, font, "Ag");
    struct Draw {
        const char* name;
        std::function<void(PagePainter&)> draw;
    };
    const Draw draws[] = {
        {"ellipse", [](PagePainter& p) { p.FillPath(Ellipse(12.3, 14.7, 50, 40), QColor(10, 200, 30)); }},
        {"rectangle on half pixels",
         [](PagePainter& p) {
             QPainterPath rectangle;
             rectangle.addRect(10.5, 20.5, 20, 40);
             p.FillPath(rectangle, QColor(250, 240, 10));
         }},
        {"half-transparent colour",
         [](PagePainter& p) { p.FillPath(Ellipse(12.3, 14.7, 50, 40), QColor(10, 200, 30, 200)); }},
        {"gradient", [&](PagePainter& p) { p.FillPath(Ellipse(12.3, 14.7, 50, 40), gradient); }},
        {"mitered corner",
         [&](PagePainter& p) {
             p.StrokePath(corner, QPen(QColor(40, 40, 250), 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
         }},
        {"hairline", [&](PagePainter& p) { p.StrokePath(line, QPen(QColor(255, 255, 255), 0)); }},
        {"text", [&](PagePainter& p) { p.FillPath(glyphs, QColor(0, 0, 0)); }},
    };
    for (const Ground& ground : grounds) {
        const QImage page = Page(ground.alphaAt);
        for (const Draw& draw : draws) {
            SCOPED_TRACE(std::string(ground.name) + ", " + draw.name);
            const QImage drawn = Drawn(page, OpaqueFills::Premultiplied, draw.draw);
            ASSERT_NE(drawn, page) << "the drawing shows";
            EXPECT_EQ(drawn, Drawn(page, OpaqueFills::Straight, draw.draw));
        }
    }
}

}  // namespace
