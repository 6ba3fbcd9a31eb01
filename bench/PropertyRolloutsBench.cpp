// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How long a selection change takes to reach the views that follow it: the
// tree, the lists, the timeline and the property panel, on a page of 100
// objects. Each run selects the next object of the page, so that shapes,
// turned texts and text buttons follow each other; the median of 100 runs
// is reported.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "ShownGridPage.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "evo/EvoLayers.h"

namespace {

constexpr int32_t kObjects = 100;
constexpr int kRuns = 100;

// The page of objects; its layers in the order the page's lists hold them.
class ObjectPage : public Bench::ShownGridPage {
public:
    ObjectPage() : ShownGridPage(kObjects) {}

    Evo::TEvoLayer* Object(int32_t index) const {
        Evo::TEvoLayerList& layers = *Scene().fPage->fLayers;
        const int32_t shapes = layers.GetCount();
        return index < shapes ? layers.GetItem(index) : Scene().fPage->fButtons->GetItem(index - shapes);
    }
};

// One window for all runs, closed after the last while the application still exists.
void BM_SelectionChange(benchmark::State& state) {
    static std::unique_ptr<ObjectPage> page;
    static int runs = 0;
    static int32_t next = 0;
    if (!page) page = std::make_unique<ObjectPage>();
    for (auto _ : state) {
        page->Editor().SelectObject(page->Object(next), false);
        next = (next + 1) % kObjects;
        page->Main().RefreshSelection();
    }
    if (++runs == kRuns) page.reset();
}
BENCHMARK(BM_SelectionChange)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
