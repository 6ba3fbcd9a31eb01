// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PageOverlays.h"

#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

// Copies the route into a vector so that gtest can compare it as a whole with an expected list and
// print both on a mismatch.
std::vector<QPoint> Points(const LinkRoute& route) {
    return {route.Points().begin(), route.Points().end()};
}

// RouteLink leaves the side named by the direction letter, runs 15 pixels straight out and then
// heads for the target's centre; a target behind the source is reached by way of corners 25 pixels
// outside it. In the third row the path goes down from (150, 150) to y 165, out to x 200 + 25 =
// 225, up to y 100 - 25 = 75 and then slants towards the centre (150, 20).
TEST(PageOverlays, RouteLinkGoesOutOfTheSideAndAroundTheSource) {
    const QRect source(100, 100, 100, 50);
    const struct {
        const char* what;
        char direction;
        QRect target;
        // The last point is already clipped the way ClipLinkEnd does it: the first target has its
        // centre at x 350 and half its width is 50, so the link stops at 350 - 25 = 325.
        std::vector<QPoint> route;
    } rows[] = {
        {"right, ahead", 'R', {300, 100, 100, 50}, {{200, 125}, {215, 125}, {325, 125}}},
        {"up, ahead", 'U', {120, 0, 60, 40}, {{150, 100}, {150, 85}, {150, 30}}},
        {"down, above and behind",
         'D',
         {120, 0, 60, 40},
         {{150, 150}, {150, 165}, {225, 165}, {225, 75}, {163, 30}}},
        {"down, beside, not behind",
         'D',
         {180, 80, 40, 40},
         {{150, 150}, {150, 165}, {200, 165}, {200, 110}}},
        {"down, beyond the detour", 'D', {300, 0, 40, 40}, {{150, 150}, {150, 165}, {225, 165}, {313, 30}}},
        {"left, behind on the right",
         'L',
         {240, 90, 40, 30},
         {{100, 125}, {85, 125}, {85, 75}, {225, 75}, {251, 98}}},
        {"left, beyond the detour below",
         'L',
         {130, 300, 40, 40},
         {{100, 125}, {85, 125}, {85, 175}, {145, 310}}},
        {"right, inside, not behind",
         'R',
         {140, 140, 20, 20},
         {{200, 125}, {215, 125}, {215, 150}, {155, 150}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Points(RouteLink(source, row.target, row.direction)), row.route) << row.what;
}

// The end moves back along the line from the previous point until it is half of halfWidth or half
// of halfHeight away from the centre, and is cut to whole pixels. In the steep row the height
// decides: y is 100 - 5 = 95, and x 9.5 becomes 9.
TEST(PageOverlays, ClipLinkEndStopsHalfwayIntoTheTarget) {
    const struct {
        const char* what;
        int32_t halfWidth, halfHeight;
        QPoint previous, end, clipped;
    } rows[] = {
        {"already near", 20, 20, {100, 100}, {105, 105}, {105, 105}},
        {"straight down", 20, 20, {100, 0}, {100, 100}, {100, 90}},
        {"straight up", 20, 20, {100, 200}, {100, 100}, {100, 110}},
        {"no width", 0, 20, {0, 0}, {100, 100}, {100, 100}},
        {"steep", 20, 10, {0, 0}, {10, 100}, {9, 95}},
        {"shallow", 20, 10, {0, 0}, {100, 25}, {90, 22}},
        {"shallow from the right", 20, 10, {200, 0}, {100, 25}, {110, 22}},
    };
    for (const auto& row : rows) {
        // ClipLinkEnd changes its last argument in place, so it gets a copy and the const row
        // keeps the unclipped point.
        QPoint end = row.end;
        ClipLinkEnd(row.halfWidth, row.halfHeight, row.previous, end);
        EXPECT_EQ(end, row.clipped) << row.what;
    }
}

// The frame is inset by a share of the scaled page and is then one pixel smaller: for CRT the left
// inset is 61.2, and the width is 720 - 2 * 61.2 - 1 = 596.6. At scale 0.5 the insets halve but
// the one pixel does not: 360 - 61.2 - 1 = 297.8.
TEST(PageOverlays, SafeAreaFrames) {
    const struct {
        SafeArea area;
        double scale;
        QRectF frame;
    } rows[] = {
        {SafeArea::CRT, 1.0, {61.2, 60.48, 596.6, 454.04}},
        {SafeArea::LCD43, 1.0, {32.4, 31.68, 654.2, 511.64}},
        {SafeArea::LCD169, 1.0, {0, 31.68, 719, 511.64}},
        {SafeArea::CRT, 0.5, {30.6, 30.24, 297.8, 226.52}},
    };
    for (const auto& row : rows) {
        const QRectF frame = SafeAreaRect(row.area, 720, 576, row.scale);
        EXPECT_NEAR(frame.x(), row.frame.x(), 1e-4) << int(row.area) << " at " << row.scale;
        EXPECT_NEAR(frame.y(), row.frame.y(), 1e-4) << int(row.area) << " at " << row.scale;
        EXPECT_NEAR(frame.width(), row.frame.width(), 1e-3) << int(row.area) << " at " << row.scale;
        EXPECT_NEAR(frame.height(), row.frame.height(), 1e-3) << int(row.area) << " at " << row.scale;
    }
}

// The overlays drawn over a white 720 x 576 page at scale 1.
QImage Render(const std::optional<ButtonLinks>& links, const SafeAreaSwitches& switches, char hot = 'N') {
    QImage image(720, 576, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before painting; white also lets
    // the tests work out the shading from 255.
    image.fill(Qt::white);
    QPainter painter(&image);
    if (links) DrawButtonLinks(painter, *links, 1.0, hot);
    DrawSafeAreas(painter, 720, 576, 1.0, switches);
    return image;
}

ButtonLinks RightLinked(QRectF content, int32_t key) {
    ButtonLinks links;
    links.content = content;
    // Entry 2 is the link to the right, the one that hot 'R' recolours.
    links.neighbours[2] = QRectF(400, 100, 100, 50);
    links.actionKey = key;
    return links;
}

TEST(PageOverlays, RenderedLinksAndShading) {
    const SafeAreaSwitches none{false, false, false};
    // Only the second switch is on, which shades the page outside the LCD 4:3 frame. The link
    // pixel probed below lies inside that frame, so its colour comes through unshaded.
    const QImage plain = Render(RightLinked({100, 100, 100, 50}, 1), {false, true, false});
    // The right link runs along y 125 from 205 to the arrow at 425.
    EXPECT_EQ(plain.pixelColor(300, 125), QColor(255, 0, 0));
    EXPECT_EQ(Render(RightLinked({100, 100, 100, 50}, 1), none, 'R').pixelColor(300, 125),
              QColor(0, 95, 255));
    // Outside the LCD 4:3 frame the page is shaded by black at alpha 63; inside it is not.
    EXPECT_NEAR(plain.pixelColor(5, 5).red(), 192, 1);
    EXPECT_EQ(plain.pixelColor(5, 5).red(), plain.pixelColor(5, 5).blue());
    EXPECT_EQ(plain.pixelColor(360, 400), QColor(Qt::white));
    // Each shading keeps about 192/255 of what is there, so white goes from 255 to 192, 145 and
    // then 109. The pixel (5, 5) lies outside all three frames.
    EXPECT_NEAR(Render(std::nullopt, {true, true, true}).pixelColor(5, 5).red(), 109, 2)
        << "shading of several frames adds up";
}

// Tells the green of the key box from the white page and the red link; the wide bounds leave room
// for antialiased pixels.
bool KeyColored(const QColor& c) {
    return c.green() > 200 && c.red() < 160 && c.blue() < 100;
}

TEST(PageOverlays, KeyBoxOnlyOnButtonsAbove30Pixels) {
    const SafeAreaSwitches none{false, false, false};
    // A drawn box would make the two images differ in the key, 3 against a dash, so equal images
    // mean that there is no box.
    EXPECT_EQ(Render(RightLinked({100, 100, 20, 20}, 3), none),
              Render(RightLinked({100, 100, 20, 20}, -1), none))
        << "a 20 x 20 button has no key box";
    const QImage three = Render(RightLinked({100, 100, 40, 40}, 3), none);
    const QImage none1 = Render(RightLinked({100, 100, 40, 40}, -1), none);
    EXPECT_NE(three, none1);
    EXPECT_TRUE(KeyColored(three.pixelColor(110, 119))) << "the box's left side at x 110";
    // Key -1 draws "-" somewhere inside the box's border.
    bool dash = false;
    // Searches 15 x 15 pixels to the right of the border at x 110, since the exact place of the
    // dash depends on the font.
    for (int y = 112; y < 127; ++y)
        for (int x = 113; x < 128; ++x) dash = dash || KeyColored(none1.pixelColor(x, y));
    EXPECT_TRUE(dash);
}

}  // namespace
