// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How long the main window takes to save and to open a large project:
// 7 title sets of 20 pages with 10 buttons each and three media files per
// title set, whose files are present but never opened.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "LargeProject.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoContent.h"
#include "evo/EvoPainter.h"
#include "evo/EvoUtils.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"
#include "support/TempFolder.h"

namespace {

constexpr int kMediaFiles = 3;

// The window over the large project, which has a file name in a temporary folder.
class SavedLargeProject {
public:
    SavedLargeProject() {
        Evo::GlobalCA = fAllocator.Get();
        Evo::GlobalPainter = fPainter.Get();
        Formmain::Initialize();
        fForm = std::make_unique<TFrmMain>(nullptr, &fFiles);
        TDVDProject& project = *fForm->fEditor->GetProject();
        Bench::AddLargeStructure(project);
        for (int i = 0; i < project.fTitleSets->GetCount(); ++i) {
            TDVDTitleSet& titleSet = *project.fTitleSets->GetTitleSet(i);
            titleSet.fPageList->GetPage(0)->fType = 2;
            for (int j = 0; j < kMediaFiles; ++j) AddMedia(titleSet, i * kMediaFiles + j);
        }
        fForm->fProjectPath = fFolder.WriteFile("large.dvdprj", "");
        fForm->fHasName = true;
        fForm->SaveProject(false);
    }

    ~SavedLargeProject() {
        fForm.reset();
        Evo::GlobalPainter = nullptr;
        Evo::GlobalCA = nullptr;
    }
    SavedLargeProject(const SavedLargeProject&) = delete;
    SavedLargeProject& operator=(const SavedLargeProject&) = delete;

    TFrmMain& Main() { return *fForm; }

private:
    void AddMedia(TDVDTitleSet& titleSet, int number) const {
        const std::string path = fFolder.WriteFile("clip" + std::to_string(number) + ".mpg", "");
        const auto file = Evo::MakeRef<TMediaFile>();
        file->SetXML(
            "<media_file><media_container><link_id>0</link_id></media_container>"
            "<path type=\"1\" encoded=\"1\">" +
            Evo::EncodeBase64(path) +
            "</path><duration>60000</duration><video_track>0</video_track>"
            "<audio_track>0</audio_track><sp_track>-1</sp_track><thumbnail/></media_file>");
        titleSet.fMediaFiles->Add(file.Get());
    }

    // Reading a project makes its contents through the allocator.
    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    // Opening draws every page, as the program does, through the painter.
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
    TestSupport::ScratchSettings fSettings;
    TestSupport::TempFolder fFolder;
    TestSupport::FakeFileDialogs fFiles;
    std::unique_ptr<TFrmMain> fForm;
};

void BM_SaveProject(benchmark::State& state) {
    SavedLargeProject project;
    for (auto _ : state) project.Main().SaveProject(false);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

// Read, checked, every page drawn, attached.
void BM_OpenProject(benchmark::State& state) {
    SavedLargeProject project;
    const std::string path = project.Main().fProjectPath;
    for (auto _ : state) {
        const TDVDProject* before = project.Main().fEditor->GetProject();
        if (!project.Main().OpenProject(path) || project.Main().fEditor->GetProject() == before) {
            state.SkipWithError("the project read was not attached");
            break;
        }
    }
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

}  // namespace
