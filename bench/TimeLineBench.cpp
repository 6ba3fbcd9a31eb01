// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The timeline control at 1600 × 900 with its ruler over 100 lines of 50
// clips each: one step of a clip drag (the drop place found on the target
// line, then the rows repainted from their kept pictures) and a full redraw
// of the rows.
#include <benchmark/benchmark.h>

#include <QWidget>

#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

namespace {

// Builds one filled timeline per benchmark and times two ways of repainting it. ClipDragStep
// starts a real drag through mouse events and then times single moves, while FullRedraw
// invalidates the rows before each repaint.
constexpr int kLines = 100;
constexpr int kClips = 50;
constexpr int64_t kClipStep = 40;
// Shorter than the step, so clips never overlap: clip 25 runs from 1000 to 1030 and the next
// starts at 1040.
constexpr int64_t kClipLength = 30;

class Timeline {
public:
    Timeline() {
        fForm.resize(1600, 900);
        // The form is the parent of both controls and deletes them, so the plain pointers need no
        // cleanup.
        fTimeline = new TORBTimeLine2(&fForm);
        fTimeline->setGeometry(0, 0, 1600, 900);
        fRuler = new TORBScaleSlider2(&fForm);
        fRuler->SetMaxPos(kClips * kClipStep);
        fRuler->SetViewRange(0, kClips * kClipStep);
        fTimeline->SetScale(fRuler);
        fTimeline->SetSuperposition(spInsertIn);
        fTimeline->SetLineHeight(40);
        fTimeline->BeginUpdate();
        for (int row = 0; row < kLines; ++row) {
            TORBLine2* line = fTimeline->AddLine(nullptr);
            for (int k = 0; k < kClips; ++k)
                line->AddSimpleSelection()->SetPos(k * kClipStep, k * kClipStep + kClipLength);
        }
        fTimeline->EndUpdate();
        // Draws once outside the timed loops, so that the first pass does not pay for the initial
        // drawing.
        Container().RedrawContainer();
    }

    TORBLineContainer2& Container() { return *fTimeline->Container(); }

private:
    QWidget fForm;
    TORBTimeLine2* fTimeline;
    TORBScaleSlider2* fRuler;
};

void ClipDragStep(benchmark::State& state) {
    Timeline timeline;
    TORBLineContainer2& container = timeline.Container();
    TORBLine2* line = container.GetLine(1);
    const Platform::RECT clip = line->GetSelection(kClips / 2)->DrawRect();
    // The clip's rectangle does not include the line's head, so its width is added to reach the
    // clip's middle.
    const int x = container.HeadWidth + (clip.left + clip.right) / 2;
    const int y = (line->DrawRect().top + line->DrawRect().bottom) / 2;
    container.MouseMove(Qt::NoModifier, x, y);
    container.MouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    container.MouseMove(Qt::NoModifier, x + 1, y);
    // Without a running drag the moves below would time something else; after SkipWithError the
    // loop does not run.
    if (container.MouseState != msSelectionDrag) state.SkipWithError("the clip drag did not start");
    int step = 0;
    for (auto _ : state) {
        // Step runs 1 to 39 and then 0, so the pointer stays between x + 2 and x + 41 and each
        // move changes its place.
        step = (step + 1) % 40;
        container.MouseMove(Qt::NoModifier, x + 2 + step, y);
        container.RedrawContainer();
    }
    container.MouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
}

void FullRedraw(benchmark::State& state) {
    Timeline timeline;
    for (auto _ : state) {
        // Without this the rows could be repainted from their kept pictures, as in the drag.
        timeline.Container().InvalidateTL();
        timeline.Container().RedrawContainer();
    }
}

BENCHMARK(ClipDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
