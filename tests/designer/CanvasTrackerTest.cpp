// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CanvasTracker.h"

#include <gtest/gtest.h>

#include "designer/CanvasGeometry.h"

namespace {

// Checks how the view maps page to control pixels, and the two functions that work on tracker
// shapes: HitTracker names the handle under a control point, and DragTracker returns the shape
// that a handle's drag leaves. HitTracker needs a CanvasGeometry to place the handles, while
// DragTracker takes none and works in page pixels. Shape, Pie and TurnedText build the shapes, and
// most cases are table rows whose label names the failing one. OneToOne makes both pixel systems
// equal, so the hit rows can be written in page coordinates.
TEST(CanvasGeometry, FitsCentresAndConverts) {
    CanvasGeometry geometry;
    geometry.SetPageSize(720, 576);
    geometry.SetControlSize(800, 656);
    EXPECT_TRUE(geometry.IsFitted());
    EXPECT_DOUBLE_EQ(geometry.ViewZoom(), 1.0) << "the page and 40 pixels on each side";
    EXPECT_EQ(geometry.PageToControl({0, 0}), QPointF(40, 40));
    // The height still allows a zoom of 1, so the extra width is split evenly: (1600 - 720) / 2 =
    // 440 on the left.
    geometry.SetControlSize(1600, 656);
    EXPECT_EQ(geometry.PageRect(), QRectF(440, 40, 720, 576)) << "centred, the height decides";

    geometry.SetViewZoom(2.0);
    EXPECT_FALSE(geometry.IsFitted());
    EXPECT_EQ(geometry.ViewCenterX(), 360) << "a zoom keeps what was at the centre";
    geometry.SetViewCenterX(100);
    geometry.SetViewCenterY(50);
    // The view centre lies at the control's middle, (1600 / 2, 656 / 2). From there 10 page pixels
    // right and 10 up become 20 each at zoom 2, which gives (820, 308) below.
    EXPECT_EQ(geometry.PageToControl({100, 50}), QPointF(800, 328));
    EXPECT_EQ(geometry.PageToControl({110, 40}), QPointF(820, 308));
    EXPECT_EQ(geometry.ControlToPage({820, 308}), QPointF(110, 40));
    geometry.SetViewZoom(0);
    EXPECT_EQ(geometry.ViewZoom(), 2.0) << "a zoom not above 0 is ignored";
    geometry.ZoomToFit();
    EXPECT_EQ(geometry.ViewCenterY(), 288);
}

// Page and control pixels are the same.
CanvasGeometry OneToOne() {
    CanvasGeometry geometry;
    geometry.SetPageSize(720, 576);
    geometry.SetControlSize(720, 576);
    // A fitted view would keep its 40 pixel margins and shrink the page, so the zoom is set by
    // hand. The centre stays at the page's middle, which makes the mapping one to one.
    geometry.SetViewZoom(1.0);
    return geometry;
}

// Keeps the points in the order given, which matters for a line, whose first point may lie to the
// right of its second.
TrackerShape Shape(TrackerKind kind, QPointF first, QPointF second) {
    TrackerShape shape;
    shape.kind = kind;
    shape.first = first;
    shape.second = second;
    return shape;
}

// The box has its centre at (100, 350) and a radius of 50. Angles start at the right and grow
// clockwise on screen, so the start at 45 degrees lies near (135, 385) and the end at 45 + 270 =
// 315 near (135, 315).
TrackerShape Pie(TrackerKind kind, double ratio) {
    TrackerShape shape = Shape(kind, {50, 300}, {150, 400});
    shape.startAngle = 45;
    shape.sweepAngle = 270;
    shape.ratio = ratio;
    return shape;
}

// The text turns about its box's centre, (575, 80). Its rotation handle is 20 above the top edge,
// at (575, 40); a turn of 90 degrees takes it to (615, 80) and the middle of the right side from
// (650, 80) to (575, 155).
TrackerShape TurnedText(double angle) {
    TrackerShape shape = Shape(TrackerKind::RotatableText, {500, 60}, {650, 100});
    shape.angle = angle;
    return shape;
}

const TrackerShape kRect = Shape(TrackerKind::Rectangle, {100, 100}, {200, 160});
const TrackerShape kLine = Shape(TrackerKind::Line, {300, 50}, {250, 120});
// 80 x 40, so a drag has to keep the width at twice the height.
const TrackerShape kAspect = Shape(TrackerKind::FixedAspectRectangle, {400, 300}, {480, 340});
const TrackerShape kFixed = Shape(TrackerKind::FixedSizeRectangle, {100, 100}, {200, 160});

// Most points lie a little off their handle to test its reach: (102, 98) is 2 pixels away from the
// corner each way, while (150, 170) is 10 below the side and misses. The sector's ratio handle is
// halfway through the sweep, at 45 + 135 = 180 degrees, and at 0.5 of the radius, hence (75, 350).
TEST(CanvasTracker, HitZones) {
    const struct {
        const char* what;
        TrackerShape shape;
        QPointF at;
        TrackerHandle handle;
    } rows[] = {
        {"rectangle corner", kRect, {102, 98}, TrackerHandle::TopLeft},
        {"rectangle side", kRect, {150, 162}, TrackerHandle::Bottom},
        {"rectangle inside", kRect, {150, 130}, TrackerHandle::Move},
        {"rectangle outside", kRect, {150, 170}, TrackerHandle::None},
        {"line end", kLine, {250, 120}, TrackerHandle::LineEnd},
        {"line body", kLine, {277, 85}, TrackerHandle::Move},
        {"beside the line", kLine, {290, 100}, TrackerHandle::None},
        {"fixed aspect has no sides", kAspect, {440, 300}, TrackerHandle::Move},
        {"fixed aspect corner", kAspect, {480, 340}, TrackerHandle::BottomRight},
        {"fixed size only moves", kFixed, {100, 100}, TrackerHandle::Move},
        {"pie start", Pie(TrackerKind::Pie, -1), {135, 385}, TrackerHandle::StartAngle},
        {"pie end", Pie(TrackerKind::Pie, -1), {135, 315}, TrackerHandle::EndAngle},
        {"pie has no ratio", Pie(TrackerKind::Pie, 0.5), {100, 375}, TrackerHandle::Move},
        {"sector ratio", Pie(TrackerKind::Sector, 0.5), {75, 350}, TrackerHandle::Ratio},
        {"text rotation", TurnedText(0), {575, 40}, TrackerHandle::Rotation},
        {"turned text rotation", TurnedText(90), {615, 80}, TrackerHandle::Rotation},
        {"turned text side", TurnedText(90), {575, 155}, TrackerHandle::Right},
        {"plain text has no rotation",
         Shape(TrackerKind::Text, {500, 60}, {650, 100}),
         {575, 40},
         TrackerHandle::None},
        {"no tracker", TrackerShape{}, {150, 130}, TrackerHandle::None},
    };
    const CanvasGeometry geometry = OneToOne();
    for (const auto& row : rows) EXPECT_EQ(HitTracker(row.shape, geometry, row.at), row.handle) << row.what;
}

TEST(CanvasTracker, HandleReachIsInControlPixels) {
    CanvasGeometry geometry = OneToOne();
    geometry.SetViewZoom(3.0);
    geometry.SetViewCenterX(100);
    geometry.SetViewCenterY(100);
    // 4 control pixels away from the corner at 300 %.
    EXPECT_EQ(HitTracker(kRect, geometry, geometry.PageToControl({100, 100}) + QPointF(-4, 0)),
              TrackerHandle::TopLeft);
    // 6 control pixels are 2 page pixels at this zoom. A reach counted in page pixels would still
    // hit, as the corner row above does with the same 2 pixels.
    EXPECT_EQ(HitTracker(kRect, geometry, geometry.PageToControl({100, 100}) + QPointF(-6, -6)),
              TrackerHandle::None);
}

// The drags start at (0, 0), so `to` is the distance moved. With a kept aspect, 40 more width
// gives 120 x 60; dragging the top left corner up by 20 gives the same size, with the opposite
// corner held at (480, 340). The left side moved to 250 passes the right one at 200, so the box
// becomes 200 to 250.
TEST(CanvasTracker, Drags) {
    const struct {
        const char* what;
        TrackerShape start;
        TrackerHandle handle;
        QPointF to;  // from (0, 0)
        QRectF rect;
        double a = 0, b = 0;  // start and sweep, ratio, or the text's angle
    } rows[] = {
        {"move", kRect, TrackerHandle::Move, {10.7, -3.7}, {110.7, 96.3, 100, 60}},
        {"corner", kRect, TrackerHandle::BottomRight, {20, 10}, {100, 100, 120, 70}},
        {"side across the other", kRect, TrackerHandle::Left, {150, 0}, {200, 100, 50, 60}},
        {"line end", kLine, TrackerHandle::LineEnd, {10, 10}, {260, 50, 40, 80}},
        {"aspect, wider", kAspect, TrackerHandle::BottomRight, {40, 0}, {400, 300, 120, 60}},
        {"aspect, higher at the top left", kAspect, TrackerHandle::TopLeft, {0, -20}, {360, 280, 120, 60}},
        {"fixed size", kFixed, TrackerHandle::Move, {5, 5}, {105, 105, 100, 60}},
    };
    for (const auto& row : rows) {
        const TrackerShape shape = DragTracker(row.start, row.handle, {0, 0}, row.to);
        // QRectF compares with a tolerance, so sums such as 100 - 3.7 need not be exact in binary.
        EXPECT_EQ(shape.Rect(), row.rect) << row.what;
    }
    // Rect() does not tell which end is which, so the ends are also checked by themselves.
    const TrackerShape line = DragTracker(kLine, TrackerHandle::LineEnd, {0, 0}, {10, 10});
    EXPECT_EQ(line.first, QPointF(300, 50)) << "a line keeps its ends in order";
    EXPECT_EQ(line.second, QPointF(260, 130));
}

// Here `to` is the pointer's position, not a distance. (100, 400) is straight below the pie's
// centre, at 90 degrees, so the sweep becomes 90 - 45 = 45. Moving the start to 0 keeps the end at
// 315, so the sweep grows to 315. The ratio is the distance from the centre over the radius: 25 /
// 50 = 0.5, while 200 / 50 is capped at 1.
TEST(CanvasTracker, AngleRatioAndRotationDrags) {
    const struct {
        const char* what;
        TrackerShape start;
        TrackerHandle handle;
        QPointF to;
        double startAngle, sweepAngle, ratio, angle;
    } rows[] = {
        {"pie end", Pie(TrackerKind::Pie, -1), TrackerHandle::EndAngle, {100, 400}, 45, 45, -1, 0},
        {"pie start", Pie(TrackerKind::Pie, -1), TrackerHandle::StartAngle, {150, 350}, 0, 315, -1, 0},
        {"sector ratio", Pie(TrackerKind::Sector, 0.5), TrackerHandle::Ratio, {125, 350}, 45, 270, 0.5, 0},
        {"sector ratio beyond the rim",
         Pie(TrackerKind::Sector, 0.5),
         TrackerHandle::Ratio,
         {300, 350},
         45,
         270,
         1,
         0},
        {"rotation", TurnedText(0), TrackerHandle::Rotation, {675, 80}, 0, 0, 0, 90},
    };
    for (const auto& row : rows) {
        const TrackerShape shape = DragTracker(row.start, row.handle, {0, 0}, row.to);
        EXPECT_NEAR(shape.startAngle, row.startAngle, 1e-9) << row.what;
        EXPECT_NEAR(shape.sweepAngle, row.sweepAngle, 1e-9) << row.what;
        EXPECT_NEAR(shape.ratio, row.ratio, 1e-9) << row.what;
        EXPECT_NEAR(shape.angle, row.angle, 1e-9) << row.what;
        // These handles must leave the box alone.
        EXPECT_EQ(shape.Rect(), row.start.Rect()) << row.what;
    }
    // A turned text's side moves in the text's own frame.
    const TrackerShape wider = DragTracker(TurnedText(90), TrackerHandle::Right, {575, 155}, {575, 175});
    // Turned back by 90 degrees, the drag of 20 downwards runs along the text's width: 150 + 20 =
    // 170.
    EXPECT_EQ(wider.Rect(), QRectF(500, 60, 170, 40));
}

}  // namespace
