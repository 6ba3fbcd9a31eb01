// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Painting the timeline's rows into the line container's back buffer at
// 1280 × 600: 12 lines of 40 clips each, under the ruler's full-height
// lines. A full redraw makes every row draw its picture anew; a repaint lets
// the rows copy the pictures they keep.
#include <benchmark/benchmark.h>

#include <memory>

#include "timeline/LineContainer.h"
#include "timeline/LineContainerPaintSupport.h"

namespace {

constexpr int kRows = 12;
constexpr int kClips = 40;
constexpr int64_t kClipStep = 15;
constexpr int64_t kClipLength = 12;

class Rows {
public:
    Rows() {
        fContainer.resize(1280, 600);
        fContainer.SetColors(&fColors);
        TestSupport::ConnectRuler(fContainer, fRuler);
        for (int row = 0; row < kRows; ++row) {
            TORBLine2* line = fContainer.AddLine(nullptr);
            for (int k = 0; k < kClips; ++k) {
                TORBSelection2* clip = line->AddSimpleSelection();
                clip->SetPos(k * kClipStep, k * kClipStep + kClipLength);
            }
        }
        fContainer.RedrawContainer();
    }

    TORBLineContainer2& Container() { return fContainer; }

private:
    TORBTLColors2 fColors;
    TestSupport::FakeRuler fRuler;
    TORBLineContainer2 fContainer;
};

void FullRedraw(benchmark::State& state) {
    Rows rows;
    for (auto _ : state) {
        rows.Container().InvalidateTL();
        rows.Container().RedrawContainer();
    }
}

void Repaint(benchmark::State& state) {
    Rows rows;
    for (auto _ : state) rows.Container().RedrawContainer();
}

BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint)->Unit(benchmark::kMicrosecond);

}  // namespace
