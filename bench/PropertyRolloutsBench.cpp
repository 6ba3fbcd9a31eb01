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

#include "app/AppForms.h"
#include "app/CanvasScene.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "evo/EvoLayers.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"

namespace {

constexpr int32_t kObjects = 100;
constexpr int kRuns = 100;

// The program's windows, shown, with the page of objects current.
class ObjectPage {
public:
    ObjectPage() {
        Formmain::Initialize();
        fForms = std::make_unique<TApplicationForms>(QCoreApplication::applicationFilePath().toStdString(),
                                                     &fFiles);
        fScene = std::make_unique<AppTest::CanvasScene>(*Editor().GetProject());
        fScene->FillGrid(kObjects);
        Main().fEditor->fSettings->fShowWizard = false;
        Main().show();
        Main().resize(1280, 1024);
        Editor().fRefresh.SetAll();
        Main().UpdateViews(false);
        QCoreApplication::processEvents();
    }

    TFrmMain& Main() { return fForms->Main(); }
    TDVDEditor& Editor() { return *Main().fEditor; }
    // The layers in the order the page's lists hold them.
    Evo::TEvoLayer* Object(int32_t index) const {
        Evo::TEvoLayerList& layers = *fScene->fPage->fLayers;
        const int32_t shapes = layers.GetCount();
        return index < shapes ? layers.GetItem(index) : fScene->fPage->fButtons->GetItem(index - shapes);
    }

private:
    TestSupport::ScratchSettings fSettings;
    TestSupport::FakeFileDialogs fFiles;
    std::unique_ptr<TApplicationForms> fForms;
    std::unique_ptr<AppTest::CanvasScene> fScene;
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
