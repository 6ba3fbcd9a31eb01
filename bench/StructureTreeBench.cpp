// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// What one rename of a layer costs the structure tree: the page tabs with
// every page node and the layer nodes of the current page, on a title set
// of 20 pages of 50 layers each (25 drawings and 25 buttons).
#include <string>

#include <benchmark/benchmark.h>

#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"

namespace {

constexpr int kPages = 20;
constexpr int kLayersPerGroup = 25;

void AddLayer(Evo::TEvoLayerList& group, const std::string& name, Evo::TEvoContent* content) {
    const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
    layer->fName = name;
    if (content != nullptr) layer->SetContent(content);
    group.Add(layer.Get());
}

// The title set made current in the window's project, nothing recorded.
TDVDTitleSet* AddTitleSet(TDVDProject& project) {
    const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
    titleSet->fName = "Title 1";
    for (int p = 0; p < kPages; ++p) {
        const auto page = Evo::MakeRef<TDVDPage>();
        page->fName = "Page " + std::to_string(p + 1);
        for (int l = 0; l < kLayersPerGroup; ++l) {
            AddLayer(*page->fLayers, "Drawing " + std::to_string(l + 1), nullptr);
            AddLayer(*page->fButtons, "Button " + std::to_string(l + 1), Evo::MakeRef<TDVDButton>().Get());
        }
        titleSet->fPageList->Add(page.Get());
    }
    titleSet->fPageList->fCurrent = titleSet->fPageList->GetPage(0);
    project.fTitleSets->Add(titleSet.Get());
    project.fTitleSets->fCurrent = titleSet.Get();
    return titleSet.Get();
}

void BM_RenameLayerRefreshesPageTabsAndLayerNodes(benchmark::State& state) {
    Formmain::Initialize();
    const TestSupport::ScratchSettings settings;
    TestSupport::FakeFileDialogs files;
    TFrmMain form(nullptr, &files);
    TDVDEditor& editor = *form.fEditor;
    Evo::TEvoLayer* const renamed =
        AddTitleSet(*editor.GetProject())->fPageList->GetPage(0)->fLayers->GetItem(0);
    editor.fRefresh.SetAll();
    form.UpdateViews(false);
    int round = 0;
    for (auto _ : state) {
        renamed->fName = "Renamed " + std::to_string(++round);
        editor.fRefresh.Set({TEditorRefreshFlags::PageList, TEditorRefreshFlags::PageObjects});
        form.RefreshPageTabs();
        form.RefreshLayerNodes(nullptr);
    }
}
BENCHMARK(BM_RenameLayerRefreshesPageTabsAndLayerNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
