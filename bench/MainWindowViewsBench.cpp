// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How long the main window takes to bring its views up to date after a
// change, on a large project: 7 title sets of 20 pages with 10 buttons each.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/AppForms.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayers.h"
#include "evo/EvoText.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"

namespace {

constexpr int kTitleSets = 7;
constexpr int kPages = 20;
constexpr int kButtons = 10;

// A text button in a row of its page; nothing recorded.
void AddButton(TDVDPage& page, int index) {
    const auto text = Evo::MakeRef<Evo::TEvoText>();
    text->SetText("Chapter " + std::to_string(index + 1));
    Evo::TEvoBaseRect& rect = *text->GetRect();
    rect.x1 = 40.0f + static_cast<float>(index % 5) * 130.0f;
    rect.y1 = 100.0f + static_cast<float>(index / 5) * 200.0f;
    rect.x2 = rect.x1 + 110.0f;
    rect.y2 = rect.y1 + 60.0f;
    const auto button = Evo::MakeRef<TDVDButton>();
    button->SetContent(text.Get());
    const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
    layer->fName = "Button " + std::to_string(index + 1);
    layer->SetContent(button.Get());
    page.fButtons->fHistoryOn = false;
    page.fButtons->Add(layer.Get());
    page.fButtons->fHistoryOn = true;
}

void AddTitleSet(TDVDProject& project, int number) {
    const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
    titleSet->fName = "Title " + std::to_string(number);
    project.fTitleSets->Add(titleSet.Get());
    for (int i = 0; i < kPages; ++i) {
        const auto page = Evo::MakeRef<TDVDPage>();
        page->fName = "Page " + std::to_string(i + 1);
        page->SetSize(project.fPageWidth, project.fPageHeight);
        for (int j = 0; j < kButtons; ++j) AddButton(*page, j);
        titleSet->fPageList->Add(page.Get());
    }
}

// The program's windows over the large project, shown, with the first
// page of the first title set current.
class LargeProject {
public:
    LargeProject() {
        Formmain::Initialize();
        fForms = std::make_unique<TApplicationForms>(QCoreApplication::applicationFilePath().toStdString(),
                                                     &fFiles);
        TDVDEditor& editor = Editor();
        for (int i = 1; i <= kTitleSets; ++i) AddTitleSet(*editor.GetProject(), i);
        TDVDTitleSet* const first = editor.GetProject()->fTitleSets->GetTitleSet(0);
        editor.SetCurrentTitleSet(first);
        editor.SetCurrentPage(first->fPageList->GetPage(0));
        Main().show();
        editor.fRefresh.SetAll();
        Main().UpdateViews(false);
        QCoreApplication::processEvents();
    }

    TFrmMain& Main() { return fForms->Main(); }
    TDVDEditor& Editor() { return *Main().fEditor; }

private:
    TestSupport::ScratchSettings fSettings;
    TestSupport::FakeFileDialogs fFiles;
    std::unique_ptr<TApplicationForms> fForms;
};

// A drawing on the page changed: the page image is drawn anew.
void BM_UpdateViewsAfterAPageChange(benchmark::State& state) {
    LargeProject project;
    TDVDPage& page = *project.Editor().GetCurrentPage();
    for (auto _ : state) {
        page.fLayerSystem->Invalidate();
        project.Editor().fRefresh.fPageImageChanged = true;
        project.Main().UpdateViews(false);
    }
}
BENCHMARK(BM_UpdateViewsAfterAPageChange)->Unit(benchmark::kMillisecond);

// A new project, an opened one or an undo: every view is refreshed.
void BM_UpdateViewsAfterEverythingChanged(benchmark::State& state) {
    LargeProject project;
    TDVDPage& page = *project.Editor().GetCurrentPage();
    for (auto _ : state) {
        page.fLayerSystem->Invalidate();
        project.Editor().fRefresh.SetAll();
        project.Main().UpdateViews(false);
    }
}
BENCHMARK(BM_UpdateViewsAfterEverythingChanged)->Unit(benchmark::kMillisecond);

}  // namespace
