// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/Envelope.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/GdiShapes.h"
#include "timeline/EnvelopeTestSupport.h"

namespace {

using Platform::RGB;
using Platform::TColor;
using TestSupport::MakeEnvelope;

// The background that drawing is measured against: a pixel still equal to it counts as untouched.
constexpr QRgb kPaper = qRgb(255, 255, 255);
// CountOf matches pixels exactly, so the colours up to kDisabledPoint must differ from each other
// and from kPaper. If two were equal, a wrong choice of colour would pass unnoticed.
constexpr TColor kLine = RGB(0, 0, 200);
constexpr TColor kPoint = RGB(200, 0, 0);
constexpr TColor kSelectedLine = RGB(0, 150, 0);
constexpr TColor kSelectedPoint = RGB(200, 0, 200);
// System colours, as the timeline's envelope colour set gives them.
constexpr TColor kDisabledLine = Platform::clBtnShadow;
constexpr TColor kDisabledPoint = Platform::cl3DDkShadow;

// Resolves a system colour to real channels before splitting it. The alpha of 255 that qRgb sets
// is also what QImage::pixel returns for a Format_RGB32 image, so the result compares equal to a
// drawn pixel.
QRgb Rgb(TColor color) {
    const TColor rgb = Platform::ColorToRGB(color);
    return qRgb(Platform::GetRValue(rgb), Platform::GetGValue(rgb), Platform::GetBValue(rgb));
}

// Looks at all rows, in the columns from fromX up to but not including toX; a negative toX means
// the image's right edge. With 0 and 30 it covers columns 0 to 29. A blended pixel, as
// antialiasing makes, does not count.
int CountOf(const QImage& image, QRgb colour, int fromX = 0, int toX = -1) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < (toX < 0 ? image.width() : toX); ++x) count += image.pixel(x, y) == colour;
    return count;
}

TORBEnvelope2 Coloured(TORBTLEnvelopeType type, const std::vector<TORBPoint>& points) {
    TORBEnvelope2 envelope = MakeEnvelope(type, points);
    envelope.SetColor(kLine);
    envelope.SetPointColor(kPoint);
    envelope.SetSelectedColor(kSelectedLine);
    envelope.SetSelectedPointColor(kSelectedPoint);
    envelope.SetDisabledColor(kDisabledLine);
    envelope.SetDisabledPointColor(kDisabledPoint);
    return envelope;
}

// Sets no antialiasing hint, because the callers count exact colours. The image is larger than the
// usual drawing rectangle on the right and at the bottom, so strokes at those edges are not cut
// off.
QImage Drawn(TORBEnvelope2& envelope) {
    QImage image(300, 130, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    envelope.Draw(painter, 0);
    return image;
}

// The flat piece alone is 60 positions or 120 pixels long, so the line passes the threshold of 100
// pixels used below.
const std::vector<TORBPoint> kBend = {{0, 20.0f}, {40, 60.0f}, {100, 60.0f}};

TEST(EnvelopeDrawing, TheStateChoosesTheColoursAndPointsShowOnlyWhenSelected) {
    const QRgb lines[] = {Rgb(kLine), Rgb(kSelectedLine), Rgb(kDisabledLine)};
    const QRgb points[] = {Rgb(kPoint), Rgb(kSelectedPoint), Rgb(kDisabledPoint)};
    const struct {
        bool enabled, selected;
        TColor line;
        TColor point;  // 0: no points drawn
    } cases[] = {
        {true, false, kLine, 0},
        {true, true, kSelectedLine, kSelectedPoint},
        {false, true, kDisabledLine, kDisabledPoint},
        {false, false, kDisabledLine, 0},
    };
    for (const auto& c : cases) {
        TORBEnvelope2 envelope = Coloured(etPolyline, kBend);
        envelope.SetEnabled(c.enabled);
        envelope.SetSelected(c.selected);
        const QImage image = Drawn(envelope);
        const std::string state =
            std::string(c.enabled ? "enabled" : "disabled") + (c.selected ? ", selected" : "");
        // Compares two truth values, so the expected colour must exceed 100 pixels and the other
        // two must not. A disabled and selected envelope, for example, has to show kDisabledLine
        // and neither kLine nor kSelectedLine.
        for (const QRgb line : lines) EXPECT_EQ(CountOf(image, line) > 100, line == Rgb(c.line)) << state;
        // A point colour of 0 makes the right side false for all three candidates, which is how an
        // unselected envelope is checked for having no points.
        for (const QRgb point : points)
            EXPECT_EQ(CountOf(image, point) > 10, c.point != 0 && point == Rgb(c.point)) << state;
        // 16 and 21 are the red values that come out when the two disabled colours are split into
        // channels without being resolved.
        EXPECT_EQ(CountOf(image, qRgb(16, 0, 0)) + CountOf(image, qRgb(21, 0, 0)), 0)
            << state << ": system colours are resolved, not read as bytes";
    }
}

TEST(EnvelopeDrawing, NothingIsDrawnLeftOfTheVisiblePartNorWhenThereIsNothingToDraw) {
    for (const TORBTLEnvelopeType type : {etPolyline, etBezier}) {
        TORBEnvelope2 envelope = Coloured(type, {{0, 50.0f}, {40, 50.0f}, {100, 50.0f}});
        envelope.SetSelected(true);
        envelope.SetHeaderWidth(30);
        // The view starts at the rectangle's position 10: the first point
        // would fall on the header.
        envelope.SetDrawRect({-20, 10, 180, 110});
        // The column checks below assume a visible part that starts at 0, so a different value
        // ends the test here.
        ASSERT_EQ(envelope.VisibleLeft(), 0);
        const QImage image = Drawn(envelope);
        EXPECT_EQ(CountOf(image, kPaper, 0, 30), 30 * image.height()) << int(type);
        // Looks at columns 30 and 31 only: the line has to be cut at the header's edge, not begun
        // at the first visible point.
        EXPECT_GT(CountOf(image, Rgb(kSelectedLine), 30, 32), 0) << int(type) << ": from the header's edge";
        EXPECT_GT(CountOf(image, Rgb(kSelectedPoint)), 10) << int(type) << ": the visible points";
    }
    TORBEnvelope2 hidden = Coloured(etPolyline, kBend);
    hidden.SetVisible(false);
    // One point gives no piece to draw, so the result must be as blank as for the hidden envelope.
    TORBEnvelope2 single = Coloured(etPolyline, {{0, 50.0f}});
    for (TORBEnvelope2* envelope : {&hidden, &single}) {
        const QImage image = Drawn(*envelope);
        EXPECT_EQ(CountOf(image, kPaper), image.width() * image.height());
    }
}

// The four types over one set of points, each in its own lane, written for
// a reviewer to look at.
TEST(EnvelopeDrawing, TheFourTypesAreWrittenToAPicture) {
    // The two points at position 45 make a vertical step from 80 down to 30, to show how the last
    // two types treat it.
    const std::vector<TORBPoint> points = {{0, 10.0f},  {20, 80.0f}, {45, 80.0f},
                                           {45, 30.0f}, {70, 60.0f}, {100, 20.0f}};
    // Each lane leaves 5 pixels free above and below, so its rectangle is 100 pixels high.
    constexpr int kLane = 110;
    QImage image(240, 4 * kLane, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A constant's two points share its value: the owner moves them together.
    const struct {
        TORBTLEnvelopeType type;
        std::vector<TORBPoint> points;
    } lanes[] = {
        {etConstant, {{0, 60.0f}, {100, 60.0f}}},
        {etLine, {{0, 30.0f}, {100, 80.0f}}},
        {etPolyline, points},
        {etBezier, points},
    };
    int top = 0;
    for (const auto& lane : lanes) {
        const Platform::RECT rect{20, top + 5, 220, top + kLane - 5};
        Platform::FillRect(painter, rect, RGB(235, 235, 235));
        TORBEnvelope2 envelope = Coloured(lane.type, lane.points);
        // Selected, so that the points appear along with the line.
        envelope.SetSelected(true);
        envelope.SetDrawRect(rect);
        envelope.Draw(painter, 0);
        top += kLane;
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    // Checks just that the file could be written; how the curves look is not tested.
    EXPECT_TRUE(image.save(TESSALY_ENVELOPE_SAMPLE)) << TESSALY_ENVELOPE_SAMPLE;
}

}  // namespace
