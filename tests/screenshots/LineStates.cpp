// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Timeline lines with their clips: plain clips with fades, captions and
// envelopes; crossing clips; a picture clip; a line in each state; a skinned
// line.
#include <gtest/gtest.h>

#include <QImage>

#include "Screenshot.h"
#include "timeline/ImageSelection.h"
#include "timeline/LineDrawingSupport.h"

namespace {

using Platform::RGB;
using TestSupport::LineOnTimeline;

// Pictures single timeline lines, each built as a WideLine, given its clips and settings and then
// painted into an image. Most tests save what Drawn returns; the one for the line states paints
// four lines onto one shared canvas instead. No window or container takes part, so the line gets
// its scale from the callback that WideLine installs.
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 64;

// With one pixel per position a clip's numbers can be read as pixels, so clips have to end before
// 600 to show whole. The parent stays null except in the skinned test, which passes the skin's
// control.
struct WideLine : LineOnTimeline {
    explicit WideLine(Skin::SkinCustomControl* parent = nullptr)
        : LineOnTimeline(kWidth, kHeight, 0, parent) {
        Line.OnGetParentParametr = TestSupport::OnePixelPerPosition;
    }
};

// A picture of width × height: red across, green down, a blue frame.
std::unique_ptr<Platform::SafeArray> Picture(int width, int height) {
    auto array = Platform::CreateImageSafeArray(width, height);
    uint8_t* bytes = array->Data();
    for (int stored = 0; stored < height; ++stored)
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom-up: in a picture 90 high, stored row 0 is y = 89, the lowest
            // one.
            const int y = height - 1 - stored;
            const bool frame = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
            uint8_t* pixel = bytes + 4 * (stored * width + x);
            // The bytes run blue, green, red. The frame raises only the blue, so the red and green
            // ramps carry on beneath it.
            pixel[0] = frame ? 255 : 40;
            // Multiplied before dividing to keep the integer ramp smooth: y = 45 of 90 gives 127,
            // and the last row 252.
            pixel[1] = static_cast<uint8_t>(255 * y / height);
            pixel[2] = static_cast<uint8_t>(255 * x / width);
        }
    return array;
}

TEST(LineStates, PlainClipsWithFadesCaptionsAndEnvelopes) {
    WideLine line;
    line.Line.SetCaption("Track caption");
    line.Line.SetTLTextAlign(alsRightCenter);
    TORBSelection2* intro = line.AddClip(10, 220);
    intro->SetCaption("Intro");
    intro->SetTLTextAlign(alsLeftTop);
    // Of the clip's 210 positions the fades take 30 and 50, which leaves 130 between them.
    intro->SetFadeIn(30);
    intro->SetFadeOut(50);
    intro->AddEnvelope(etPolyline, 0.2f, 0.9f)->AddPoint(100, 0.6f);
    TORBSelection2* interview = line.AddClip(240, 440);
    interview->SetCaption("Interview (selected)");
    interview->SetTLTextAlign(alsCenterBottom);
    interview->SetFadeIn(20);
    interview->SetFadeOut(20);
    TORBEnvelope2* curve = interview->AddEnvelope(etBezier, 0.5f, 0.5f);
    curve->AddPoint(60, 0.9f);
    curve->AddPoint(140, 0.1f);
    line.Line.SetSelected(true);
    line.Line.SetSelectedSelection(interview);
    Screenshots::Save(line.Drawn(), "line-plain-clips");
}

TEST(LineStates, CrossingClipsWithTheMiddleOneSelected) {
    WideLine line;
    line.Line.Superposition = spInsertIn;
    const struct {
        int64_t start, end;
        Platform::TColor back;
        const char* caption;
    } clips[] = {
        {10, 200, RGB(230, 80, 80), "red"},
        {150, 330, RGB(80, 200, 80), "green, selected"},
        {290, 480, RGB(80, 80, 230), "blue"},
    };
    for (const auto& c : clips) {
        TORBSelection2* clip = line.AddClip(c.start, c.end);
        clip->SetBackColor(c.back);
        // The selected colour equals the normal one, so the selected clip stays green and the
        // overlaps, 150 to 200 and 290 to 330, keep their colours.
        clip->SetSelectedColor(c.back);
        clip->SetCaption(c.caption);
    }
    line.Line.SetSelected(true);
    // Index 1 is the green clip, as the clips are added in order of their start.
    line.Line.SetSelectedSelection(line.Line.GetSelection(1));
    Screenshots::Save(line.Drawn(), "line-crossing-clips");
}

TEST(LineStates, APictureClip) {
    WideLine line;
    TORBImageSelection2* clip = line.Line.AddImageSelection();
    clip->SetPos(20, 320);
    clip->SetCaption("Picture clip");
    auto picture = Picture(160, 90);
    ASSERT_EQ(clip->SetImageArray(picture.get()), 0);
    Screenshots::Save(line.Drawn(), "line-image-clip");
}

TEST(LineStates, EachStateOfALine) {
    // Normal, selected, disabled and with a gradient, one above the other.
    QImage canvas(kWidth, 4 * kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    canvas.fill(Qt::white);
    for (int state = 0; state < 4; ++state) {
        WideLine line;
        TORBLine2& l = line.Line;
        // Each line gets its own band of the canvas: state 2 covers y 128 to 192.
        l.SetDrawRect({0, state * kHeight, kWidth, (state + 1) * kHeight}, false);
        line.AddClip(40, 300)->SetCaption("clip");
        l.SetHeaderColor(RGB(180, 200, 230));
        l.SetSelectedHeadColor(RGB(240, 220, 150));
        l.SetEndHeaderColor(RGB(60, 90, 160));
        // All rows share the same three header colours, and each flag is on for one state, so a
        // row differs from the first by a single setting.
        l.SetSelected(state == 1);
        l.SetEnabled(state != 2);
        l.SetGradient(state == 3);
        l.Draw(&canvas, 0);
    }
    Screenshots::Save(canvas, "line-states");
}

TEST(LineStates, ASkinnedLine) {
    TestSupport::LineSkin skin;
    ASSERT_TRUE(skin.Loaded());
    for (const bool selected : {false, true}) {
        WideLine line(skin.Control());
        line.AddClip(40, 300)->SetCaption("clip on a skinned line");
        line.Line.SetSelected(selected);
        const QImage& row = line.Drawn();
        // An index of -1 would mean that the line found no skin, and the picture would show plain
        // painting under a skinned name.
        ASSERT_NE(line.Line.SkinIndex(), -1);
        Screenshots::Save(row, selected ? "line-skinned-selected" : "line-skinned");
    }
}

}  // namespace
