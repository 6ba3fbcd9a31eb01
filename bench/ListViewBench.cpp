// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// One full repaint of the main window's file list, all of its cells in
// view: 100 videos with thumbnails, and 50 menu pages whose pictures are out
// of date, so that each repaint draws every page anew.
#include <string>

#include <benchmark/benchmark.h>

#include <QPixmap>

#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "app/MediaListModel.h"
#include "app/MediaListView.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoPainter.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"

namespace {

constexpr int kVideos = 100;
constexpr int kPages = 50;
constexpr double kVideoDuration = 30000;
// Room for every cell of either list.
constexpr QSize kWindowSize(2400, 2200);

// The window shown large over the new project's title set, with the painter
// the pages are drawn with.
class ListWindow {
public:
    ListWindow() {
        Formmain::Initialize();
        Evo::GlobalPainter = fPainter.Get();
        fForm.show();
        fForm.setWindowState(Qt::WindowNoState);
        fForm.resize(kWindowSize);
    }
    ~ListWindow() { Evo::GlobalPainter = nullptr; }

    TDVDEditor& Editor() { return *fForm.fEditor; }

    void AddVideos() {
        for (int i = 0; i < kVideos; ++i) {
            const auto file = Evo::MakeRef<TMediaFile>();
            file->fDuration = kVideoDuration;
            file->fVideoSource = TimeLineEditing::VideoSource::Create(
                "/videos/clip " + std::to_string(i + 1) + ".mkv", 0, kVideoDuration);
            file->fThumbnail = Evo::MakeRef<Evo::TEvoBitmap>();
            file->fThumbnail->SetSize(160, 120);
            file->fThumbnail->Fill(static_cast<int32_t>(0xFF406080u + static_cast<uint32_t>(i)));
            Editor().GetCurrentMediaList()->Add(file.Get());
        }
    }

    void AddPages() {
        TDVDPageList& pages = *Editor().GetCurrentPageList();
        while (pages.GetCount() < kPages) {
            const Evo::Ref<TDVDPage> page = fForm.CreateTitleSetPage();
            page->fName = "Page " + std::to_string(pages.GetCount() + 1);
            pages.Add(page.Get());
        }
    }

    // What the list shows after the object became current.
    void Show(Evo::IEvoShareObject* current) {
        Editor().SelectObject(current, false);
        Editor().fRefresh.SetAll();
        fForm.UpdateViews(false);
    }

    QPixmap Repaint() { return fForm.LvListView->viewport()->grab(); }
    int VisibleCells() {
        const QRect shown = fForm.LvListView->viewport()->rect();
        TMediaListModel& model = *fForm.LvListView->Model();
        int visible = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            if (shown.contains(fForm.LvListView->visualRect(model.index(row)))) ++visible;
        return visible;
    }

private:
    const TestSupport::ScratchSettings fSettings;
    TestSupport::FakeFileDialogs fFiles;
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
    TFrmMain fForm{nullptr, &fFiles};
};

void BM_RepaintVideoCells(benchmark::State& state) {
    ListWindow window;
    window.AddVideos();
    window.Show(window.Editor().GetCurrentMediaList()->GetFile(0));
    state.counters["cells"] = window.VisibleCells();
    for (auto _ : state) {
        const QPixmap picture = window.Repaint();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_RepaintVideoCells)->Unit(benchmark::kMillisecond);

void BM_RepaintOutdatedPageCells(benchmark::State& state) {
    ListWindow window;
    window.AddPages();
    TDVDPageList& pages = *window.Editor().GetCurrentPageList();
    window.Show(&pages);
    state.counters["cells"] = window.VisibleCells();
    for (auto _ : state) {
        for (int32_t i = 0; i < pages.GetCount(); ++i) pages.GetPage(i)->fLayerSystem->Invalidate();
        const QPixmap picture = window.Repaint();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_RepaintOutdatedPageCells)->Unit(benchmark::kMillisecond);

}  // namespace
