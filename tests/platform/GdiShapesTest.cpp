// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/GdiShapes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Platform::RECT;

constexpr QRgb kSentinel = qRgb(1, 2, 3);
constexpr QRgb kPen = qRgb(255, 0, 0);
constexpr QRgb kBrush = qRgb(0, 0, 255);

// The picture as rows of characters: '.' untouched, 'p' pen, 'b' brush.
std::vector<std::string> Drawn(const std::function<void(QPainter&)>& draw, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kSentinel);
    {
        QPainter painter(&image);
        draw(painter);
    }
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            row += pixel == kSentinel ? '.' : pixel == kPen ? 'p' : pixel == kBrush ? 'b' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GdiShapes, RectsKeepTheirRightAndBottomOutside) {
    EXPECT_EQ(Platform::ToQRect({1, 2, 4, 7}), QRect(1, 2, 3, 5));
    EXPECT_EQ(Platform::ToRECT(QRect(1, 2, 3, 5)), (RECT{1, 2, 4, 7}));
    EXPECT_EQ(Drawn(
                  [](QPainter& p) {
                      Platform::FillRect(p, {1, 1, 4, 3}, Platform::RGB(255, 0, 0));
                  },
                  5, 4),
              (std::vector<std::string>{".....", ".ppp.", ".ppp.", "....."}));
    EXPECT_EQ(Drawn(
                  [](QPainter& p) {
                      Platform::FillRect(p, {3, 1, 1, 3}, Platform::RGB(255, 0, 0));
                      Platform::FillRect(p, {1, 3, 3, 3}, Platform::RGB(255, 0, 0));
                  },
                  4, 4),
              (std::vector<std::string>{"....", "....", "....", "...."}))
        << "an inverted or empty rect fills nothing";
}

TEST(GdiShapes, ARectangleHasItsPenInside) {
    EXPECT_EQ(
        Drawn(
            [](QPainter& p) {
                Platform::Rectangle(p, {0, 0, 5, 4}, Platform::RGB(255, 0, 0), Platform::RGB(0, 0, 255));
            },
            6, 5),
        (std::vector<std::string>{"ppppp.", "pbbbp.", "pbbbp.", "ppppp.", "......"}));
}

TEST(GdiShapes, AFrameOwnsItsCornersByEdge) {
    EXPECT_EQ(Drawn(
                  [](QPainter& p) {
                      Platform::Frame3D(p, {0, 0, 5, 4}, Platform::RGB(255, 0, 0), Platform::RGB(0, 0, 255));
                  },
                  6, 5),
              (std::vector<std::string>{"ppppp.", "p...b.", "p...b.", "bbbbb.", "......"}));
    EXPECT_EQ(Drawn(
                  [](QPainter& p) {
                      Platform::Frame3D(p, {2, 2, 2, 4}, Platform::RGB(255, 0, 0), Platform::RGB(0, 0, 255));
                  },
                  4, 4),
              (std::vector<std::string>{"....", "....", "....", "...."}))
        << "an empty rect frames nothing";
}

TEST(GdiShapes, ARoundRectRoundsItsOutlineAndItsRegionAlike) {
    const std::vector<std::string> outline{
        ".pppppppppp..", "p..........p.", "p..........p.", "p..........p.",
        "p..........p.", ".pppppppppp..", ".............",
    };
    EXPECT_EQ(Drawn(
                  [](QPainter& p) {
                      Platform::RoundRect(p, {0, 0, 12, 6}, 5, Platform::RGB(255, 0, 0));
                  },
                  13, 7),
              outline);
    const QRegion region = Platform::RoundRectRegion({0, 0, 12, 6}, 5);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            const bool inside = x < 12 && y < 6 && !((x == 0 || x == 11) && (y == 0 || y == 5));
            EXPECT_EQ(region.contains(QPoint(x, y)), inside) << x << "," << y;
        }
    }

    // Larger corners step in over more rows; a flat rect keeps its ends.
    const auto wide = Drawn(
        [](QPainter& p) {
            Platform::RoundRect(p, {0, 0, 12, 10}, 9, Platform::RGB(255, 0, 0));
        },
        12, 10);
    EXPECT_EQ(wide[0], "..pppppppp..");
    EXPECT_EQ(wide[1], ".p........p.");
    EXPECT_EQ(wide[2], "p..........p");
    EXPECT_EQ(wide[9], "..pppppppp..");
    EXPECT_EQ(Drawn(
                  [](QPainter& p) {
                      Platform::RoundRect(p, {0, 0, 4, 1}, 5, Platform::RGB(255, 0, 0));
                  },
                  4, 1),
              (std::vector<std::string>{".pp."}));
}

TEST(GdiShapes, APolygonIsFilledAndOutlinedThroughItsPoints) {
    const auto rows = Drawn(
        [](QPainter& p) {
            Platform::Polygon(p, {{0, 0}, {6, 0}, {6, 6}, {0, 6}}, Platform::RGB(255, 0, 0),
                              Platform::RGB(0, 0, 255));
        },
        8, 8);
    EXPECT_EQ(rows[0], "ppppppp.");
    EXPECT_EQ(rows[3], "pbbbbbp.");
    EXPECT_EQ(rows[6], "ppppppp.");
    EXPECT_EQ(rows[7], "........");
}

TEST(GdiShapes, FarCoordinatesAreHeldAtTheFarPixel) {
    const struct {
        int64_t coordinate;
        int32_t held;
    } cases[] = {
        {0, 0},
        {-37, -37},
        {Platform::kFarPixel, Platform::kFarPixel},
        {Platform::kFarPixel + 1, Platform::kFarPixel},
        {-Platform::kFarPixel - 1, -Platform::kFarPixel},
        {std::numeric_limits<int64_t>::max(), Platform::kFarPixel},
        {std::numeric_limits<int64_t>::min(), -Platform::kFarPixel},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::ClampToFarPixel(c.coordinate), c.held) << c.coordinate;
}

}  // namespace
