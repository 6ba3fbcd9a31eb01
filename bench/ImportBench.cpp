// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How long the Import Video command takes for 20 clips of 3 s each, on the
// real media components, with the progress box and the views refreshed
// after each file as the command does.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/AppForms.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"
#include "support/FakeFileDialogs.h"
#include "support/Program.h"
#include "support/ScratchSettings.h"
#include "support/TempFolder.h"

namespace {

// Encodes one short clip with ffmpeg, then in each round links it under twenty new names and times
// one import of those paths into an emptied title set. Clearing and linking happen while the clock
// is paused, so the figure covers the history step and ImportFiles. The forms, project and title
// set are shared by the rounds of a run.
constexpr int kClips = 20;

// 160×120 H.264 at 25 fps with AAC sound, 3 s.
std::filesystem::path MakeClip(const std::filesystem::path& folder) {
    const std::filesystem::path clip = folder / "clip.mp4";
    const TestSupport::ProgramOutput made =
        TestSupport::RunProgram({"ffmpeg",       "-nostdin",
                                 "-hide_banner", "-loglevel",
                                 "error",        "-y",
                                 "-f",           "lavfi",
                                 "-i",           "testsrc2=s=160x120:r=25:d=3",
                                 "-f",           "lavfi",
                                 "-i",           "sine=f=440:r=48000:d=3",
                                 "-c:v",         "libx264",
                                 "-preset",      "ultrafast",
                                 "-pix_fmt",     "yuv420p",
                                 "-c:a",         "aac",
                                 clip.string()});
    // Throwing here stops the run before the loop, where linking to a missing clip would fail
    // anyway.
    if (made.exitCode != 0) throw std::runtime_error("ffmpeg could not make the clip");
    return clip;
}

void BM_ImportTwentyClips(benchmark::State& state) {
    TestSupport::ScratchSettings settings;
    TestSupport::FakeFileDialogs files;
    TestSupport::TempFolder folder;
    Formmain::Initialize();
    // Declared after files, whose address it takes, and so destroyed before it.
    TApplicationForms forms(QCoreApplication::applicationFilePath().toStdString(), &files);
    TFrmMain& main = forms.Main();
    TDVDProject& project = *main.fEditor->GetProject();
    const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
    project.fTitleSets->Add(titleSet.Get());
    // The final count reads this title set's media list, so it has to be the current one when the
    // import runs.
    main.fEditor->SetCurrentTitleSet(titleSet.Get());
    main.fEditor->fSettings->fShowWizard = false;
    main.show();
    const std::filesystem::path clip = MakeClip(folder.Path());
    int round = 0;
    for (auto _ : state) {
        // Paths the media cache has not seen, so every round opens the files afresh.
        state.PauseTiming();
        // Without this the list would grow from round to round, to 40 files after the second, and
        // the final count would not match kClips.
        titleSet->fMediaFiles->Clear();
        std::vector<std::string> paths;
        for (int i = 0; i < kClips; ++i) {
            const std::filesystem::path path =
                folder.Path() / ("clip-" + std::to_string(round) + "-" + std::to_string(i) + ".mp4");
            // A hard link gives a new path without copying the data. It throws if the name exists,
            // which the round number prevents: the second round starts at clip-1-0.mp4.
            std::filesystem::create_hard_link(clip, path);
            paths.push_back(path.string());
        }
        ++round;
        state.ResumeTiming();
        main.BeginHistoryStep();
        benchmark::DoNotOptimize(main.ImportFiles(
            paths, TFrmMain::kImportCancellable | TFrmMain::kImportRefreshEach | TFrmMain::kImportChapters));
        main.EndHistoryStep();
    }
    // Checks the last round only, as each round clears the list first.
    if (titleSet->fMediaFiles->GetCount() != kClips) state.SkipWithError("not every clip was imported");
}
BENCHMARK(BM_ImportTwentyClips)->Unit(benchmark::kMillisecond);

}  // namespace
