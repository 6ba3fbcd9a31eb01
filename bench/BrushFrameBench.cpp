// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Building the brush frame of the property panel, which the main window does
// at start: its controls and the 105 pictures of the hatches and gradients
// that the global painter draws for it. Then the pictures alone.
#include <benchmark/benchmark.h>

#include "designer/BrushPreviews.h"
#include "designer/EditBrushFrame.h"
#include "evo/EvoPainter.h"

namespace {

// The program's painter, as at start.
class GlobalPainterScope {
public:
    GlobalPainterScope() { Evo::GlobalPainter = fPainter.Get(); }
    ~GlobalPainterScope() { Evo::GlobalPainter = nullptr; }
    GlobalPainterScope(const GlobalPainterScope&) = delete;
    GlobalPainterScope& operator=(const GlobalPainterScope&) = delete;

private:
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
};

void BuildBrushFrame(benchmark::State& state) {
    const GlobalPainterScope painter;
    for (auto _ : state) {
        TFrmEditBrush frame(nullptr);
        benchmark::DoNotOptimize(frame.IlHatchesBig.size());
    }
}
BENCHMARK(BuildBrushFrame)->Unit(benchmark::kMillisecond);

void DrawBrushPreviews(benchmark::State& state) {
    const GlobalPainterScope painter;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            BrushPreviews::Draw(Evo::btHatch, BrushPreviews::kHatchCount, BrushPreviews::kHatchBigSize));
        benchmark::DoNotOptimize(
            BrushPreviews::Draw(Evo::btHatch, BrushPreviews::kHatchCount, BrushPreviews::kHatchSmallSize));
        benchmark::DoNotOptimize(BrushPreviews::Draw(Evo::btGradient, BrushPreviews::kGradientCount,
                                                     BrushPreviews::kGradientSize));
    }
}
BENCHMARK(DrawBrushPreviews)->Unit(benchmark::kMillisecond);

}  // namespace
