// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How long the main window takes to spread 99 chapters evenly over a title
// set of ten 6-minute videos, with the re-sort and the page clean-up that a
// chapter command ends with, as one undoable step. The videos are fake: no
// file is opened.
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/AppForms.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoContent.h"
#include "evo/EvoHistory.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"
#include "timeline/Marker.h"

namespace {

constexpr int kFiles = 10;
constexpr double kFileLength = 6 * 60000;
constexpr int kChapters = 99;

void BM_CreateNinetyNineChapters(benchmark::State& state) {
    TestSupport::ScratchSettings settings;
    TestSupport::FakeFileDialogs files;
    Formmain::Initialize();
    const auto allocator = Evo::MakeRef<Evo::TEvoDCA>();
    Evo::GlobalCA = allocator.Get();
    {
        TApplicationForms forms(QCoreApplication::applicationFilePath().toStdString(), &files);
        TFrmMain& main = forms.Main();
        TDVDProject& project = *main.fEditor->GetProject();
        const Evo::Ref<TDVDTitleSet> titleSet = main.CreateTitleSet();
        project.fTitleSets->Clear();
        project.fTitleSets->Add(titleSet.Get());
        project.fTitleSets->fCurrent = titleSet.Get();
        for (int i = 0; i < kFiles; ++i) {
            const auto file = Evo::MakeRef<TMediaFile>();
            file->fDuration = kFileLength;
            file->fVideoSource =
                TimeLineEditing::VideoSource::Create("/clips/" + std::to_string(i) + ".mkv", 0, kFileLength);
            titleSet->fMediaFiles->Add(file.Get());
            file->RegisterLinkTarget();
        }
        main.fEditor->SetProject(&project);
        main.fEditor->fSettings->fShowWizard = false;
        main.show();
        main.RefreshChapterList();
        for (auto _ : state) {
            main.BeginHistoryStep();
            main.CreateChapters(2, kChapters);
            main.SortChapterButtons(true, 4);
            main.EndHistoryStep();
            state.PauseTiming();
            if (main.MkMarkers->GetCount() != kChapters) state.SkipWithError("not every chapter was made");
            Evo::History->Undo();
            state.ResumeTiming();
        }
    }
    Evo::GlobalCA = nullptr;
}
BENCHMARK(BM_CreateNinetyNineChapters)->Unit(benchmark::kMillisecond);

}  // namespace
