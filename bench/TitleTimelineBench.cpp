// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// What the title timeline costs after the media list changed, on a title set
// of 200 videos: the strip, the videos' tree nodes and the ruler rebuilt,
// then one repaint of the timeline into a picture.
#include <string>

#include <benchmark/benchmark.h>

#include <QPixmap>

#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"
#include "timeline/TimeLine.h"

namespace {

constexpr int kFiles = 200;
constexpr double kFileDuration = 30000;

// The title set made current in the window's project, nothing recorded.
void AddTitleSet(TDVDProject& project) {
    const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
    titleSet->fName = "Title 1";
    const auto page = Evo::MakeRef<TDVDPage>();
    titleSet->fPageList->Add(page.Get());
    titleSet->fPageList->fCurrent = page.Get();
    for (int i = 0; i < kFiles; ++i) {
        const auto file = Evo::MakeRef<TMediaFile>();
        file->fDuration = kFileDuration;
        file->fVideoSource = TimeLineEditing::VideoSource::Create(
            "/videos/clip " + std::to_string(i + 1) + ".mkv", 0, kFileDuration);
        titleSet->fMediaFiles->Add(file.Get());
    }
    project.fTitleSets->Add(titleSet.Get());
    project.fTitleSets->fCurrent = titleSet.Get();
}

void BM_RefreshTimelineAndRepaint(benchmark::State& state) {
    Formmain::Initialize();
    const TestSupport::ScratchSettings settings;
    TestSupport::FakeFileDialogs files;
    TFrmMain form(nullptr, &files);
    form.show();
    TDVDEditor& editor = *form.fEditor;
    AddTitleSet(*editor.GetProject());
    editor.SetProject(editor.GetProject());
    editor.fRefresh.SetAll();
    form.UpdateViews(false);
    for (auto _ : state) {
        editor.fRefresh.fMediaListChanged = true;
        form.RefreshTimeline();
        const QPixmap picture = form.TlMain->grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_RefreshTimelineAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
