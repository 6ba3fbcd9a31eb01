// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "timeline/LineTestSupport.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

using namespace TestSupport;

namespace {

constexpr int64_t kLineEnd = 1'000'000;

// A timeline whose ruler runs from 0 to kLineEnd and shows positionsPerPixel
// positions a pixel from 0 on, with two top-level lines; the first holds the
// clip.
struct ZoomedLines {
    ZoomedLines(double positionsPerPixel, int64_t start, int64_t end) : form(std::make_unique<QWidget>()) {
        form->resize(600, 300);
        timeline = new TORBTimeLine2(form.get());
        timeline->setGeometry(0, 0, 600, 300);
        ruler = new TORBScaleSlider2(form.get());
        ruler->SetMinPos(0);
        ruler->SetMaxPos(kLineEnd);
        timeline->SetScale(ruler);
        container = timeline->Container();
        container->AddLine(nullptr);
        container->AddLine(nullptr);
        const auto span = static_cast<int64_t>(std::llround(positionsPerPixel * ruler->width()));
        ruler->SetViewRange(0, span);
        clip = AddClip(*container->GetLine(0), start, end);
    }

    // Presses the clip at its middle, starts the drag there, moves the
    // pointer dx to the right and onto the line, and releases it.
    void Drag(int dx, int toLine) {
        const Platform::RECT& own = clip->DrawRect();
        const int x = container->HeadWidth + (own.left + own.right) / 2;
        const int y = Middle(clip->OwnerItem);
        container->MouseMove(Qt::NoModifier, x, y);
        container->MouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
        container->MouseMove(Qt::NoModifier, x, y + 1);
        const int to = Middle(container->GetLine(toLine));
        container->MouseMove(Qt::NoModifier, x + dx, to);
        container->MouseUp(Qt::LeftButton, Qt::NoModifier, x + dx, to);
    }

    static int Middle(const TORBDrawItem2* line) {
        return (line->DrawRect().top + line->DrawRect().bottom) / 2;
    }

    std::string Range() const {
        return std::to_string(clip->StartPos()) + "-" + std::to_string(clip->EndPos());
    }

    std::unique_ptr<QWidget> form;
    TORBTimeLine2* timeline = nullptr;
    TORBScaleSlider2* ruler = nullptr;
    TORBLineContainer2* container = nullptr;
    TORBSelection2* clip = nullptr;
};

}  // namespace

TEST(LineContainerClipMove, APlainDragKeepsTheClipsLengthAtEveryZoom) {
    struct Case {
        double positionsPerPixel;
        int64_t start;
        int64_t length;
    };
    const Case cases[] = {
        {0.97, 150, 100},
        {1.9, 301, 100},
        {7.3, 1'003, 733},
        {154, 39'990, 10'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positionsPerPixel);
        ZoomedLines lines(c.positionsPerPixel, c.start, c.start + c.length);
        // Straight onto the other line it keeps its range to the position.
        lines.Drag(0, 1);
        ASSERT_EQ(lines.clip->OwnerItem, lines.container->GetLine(1));
        EXPECT_EQ(lines.Range(), std::to_string(c.start) + "-" + std::to_string(c.start + c.length));
        // Away and back by each distance, as a user nudges a clip.
        for (int distance = 1; distance <= 19; ++distance)
            for (const int dx : {distance, -distance}) {
                SCOPED_TRACE(dx);
                const int64_t before = lines.clip->StartPos();
                lines.Drag(dx, 1);
                EXPECT_EQ(lines.clip->EndPos() - lines.clip->StartPos(), c.length);
                // It follows the pointer to within a pixel.
                const double moved = static_cast<double>(lines.clip->StartPos() - before);
                EXPECT_LE(std::abs(moved - dx * c.positionsPerPixel), std::ceil(c.positionsPerPixel));
            }
    }
}

TEST(LineContainerClipMove, AMoveHandlersRangeIsAppliedAsGivenKeptOnTheLine) {
    struct Case {
        const char* what;
        double positionsPerPixel;
        int64_t start, end;
        int dx;
        int64_t answerStart, answerEnd;
        const char* range;
    };
    const Case cases[] = {
        {"snapped to a marker", 1.9, 300, 400, 77, 450, 550, "450-550"},
        {"snapped at a coarse zoom", 154, 28'000, 38'000, 80, 40'000, 50'000, "40000-50000"},
        {"snapped within the clip's own pixels", 154, 39'990, 49'990, 1, 40'000, 50'000, "40000-50000"},
        {"made shorter", 1.9, 300, 400, 30, 450, 520, "450-520"},
        {"out of the view", 7.3, 2'000, 2'733, 20, 900'000, 900'733, "900000-900733"},
        {"before the line's start", 1.9, 300, 400, -30, -60, 40, "0-100"},
        {"past the line's end", 7.3, 2'000, 2'733, 20, 999'900, 1'000'633, "999267-1000000"},
        {"longer than the line", 154, 28'000, 38'000, 20, -10, 1'000'100, "0-1000110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoomedLines lines(c.positionsPerPixel, c.start, c.end);
        lines.timeline->SetOnMoveSelDrag(
            [&c](QObject*, TORBSelection2*, TORBLine2*, int64_t& start, int64_t& end, bool&) {
                start = c.answerStart;
                end = c.answerEnd;
            });
        lines.Drag(c.dx, 0);
        EXPECT_EQ(lines.Range(), c.range);
    }
}

TEST(LineContainerClipMove, AClipShiftedClearOfAnotherKeepsItsLength) {
    for (const double positionsPerPixel : {0.97, 1.9, 7.3, 154.0}) {
        SCOPED_TRACE(positionsPerPixel);
        // About 100 pixels long; the other clip lies one length after it.
        const int64_t length = std::llround(100 * positionsPerPixel) + 3;
        const int64_t start = std::llround(20 * positionsPerPixel) + 1;
        ZoomedLines lines(positionsPerPixel, start, start + length);
        const int64_t other = start + 2 * length;
        AddClip(*lines.container->GetLine(0), other, other + length);
        // Half over the other clip's start: it lands right before it.
        lines.Drag(150, 0);
        EXPECT_EQ(lines.clip->EndPos() - lines.clip->StartPos(), length);
        EXPECT_LE(std::abs(lines.clip->EndPos() - other), static_cast<int64_t>(std::ceil(positionsPerPixel)));
    }
}
