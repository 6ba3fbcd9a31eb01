// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How long the main window takes to bring its views up to date after a
// change, on a large project: 7 title sets of 20 pages with 10 buttons each.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "LargeProject.h"
#include "app/AppForms.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"

namespace {

// The program's windows over the large project, shown, with the first
// page of the first title set current.
class LargeProject {
public:
    LargeProject() {
        Formmain::Initialize();
        fForms = std::make_unique<TApplicationForms>(QCoreApplication::applicationFilePath().toStdString(),
                                                     &fFiles);
        TDVDEditor& editor = Editor();
        Bench::AddLargeStructure(*editor.GetProject());
        TDVDTitleSet* const first = editor.GetProject()->fTitleSets->GetTitleSet(0);
        editor.SetCurrentTitleSet(first);
        editor.SetCurrentPage(first->fPageList->GetPage(0));
        Main().fEditor->fSettings->fShowWizard = false;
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
