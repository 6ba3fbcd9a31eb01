// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Drawing a crowded timeline line as a repaint after a change does: 200
// clips of 100 pixels, one every 20 pixels so that each crosses the next
// four, on a line that lets them cross, so every clip draws in two passes;
// the line's row picture is rebuilt each time.
#include <benchmark/benchmark.h>

#include <QImage>

#include "timeline/LineDrawingSupport.h"

namespace {

constexpr int kClips = 200;
constexpr int64_t kStep = 20;
constexpr int64_t kLength = 100;
constexpr int32_t kHeight = 64;

void CrossingClips(benchmark::State& state) {
    constexpr auto width = static_cast<int32_t>(81 + kClips * kStep + kLength);
    TestSupport::LineOnTimeline line(width, kHeight);
    TORBLine2& l = line.Line;
    l.OnGetParentParametr = TestSupport::OnePixelPerPosition;
    l.Superposition = spInsertIn;
    for (int i = 0; i < kClips; ++i) {
        TORBSelection2* clip = line.AddClip(i * kStep, i * kStep + kLength);
        clip->SetFadeIn(10);
        clip->SetFadeOut(10);
    }
    l.SetSelected(true);
    l.SetSelectedSelection(l.GetSelection(kClips / 2));
    QImage canvas(width, TestSupport::kLineTop + kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        l.NeedRedraw = true;
        l.Draw(&canvas, 0);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kClips);
}

BENCHMARK(CrossingClips)->Unit(benchmark::kMillisecond);

}  // namespace
