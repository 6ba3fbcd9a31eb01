// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The painter on the 720 × 576 sample page of the tests: painting the whole
// page through the Qt drawing components, and writing and reading the page's
// PNG as the project file stores it. Then the menu page of the tests as a
// layer tree, redrawn whole into its back buffer, and a chapter menu of 50
// objects redrawn the same way, in CPU time against the 16 ms a redraw may
// take.
#include <ctime>

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>

#include "evo/EvoLayerSystem.h"
#include "evo/PageFixture.h"
#include "evo/SamplePage.h"
#include "media/ChapterMenuPage.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;

struct Fixture {
    Fixture() {
        QImage texture;
        EvoTest::SamplePicture()->AssignToBitmap(&texture);
        texturePath = (folder.Path() / "texture.png").string();
        texture.save(QString::fromStdString(texturePath));
        EvoTest::PaintSamplePage(*painter, *page, texturePath);
    }

    TestSupport::TempFolder folder;
    std::string texturePath;
    Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    Ref<TEvoBitmap> page = MakeRef<TEvoBitmap>(EvoTest::SampleLayout::kWidth, EvoTest::SampleLayout::kHeight);
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void PaintPage(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) EvoTest::PaintSamplePage(*fixture.painter, *fixture.page, fixture.texturePath);
}
BENCHMARK(PaintPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void EncodePage(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(TEvoBitmap::Encode(fixture.page->fPixels.get()));
    state.counters["bytes"] = static_cast<double>(TEvoBitmap::Encode(fixture.page->fPixels.get()).size());
}
BENCHMARK(EncodePage)->Unit(benchmark::kMillisecond);

void DecodePage(benchmark::State& state) {
    const std::vector<uint8_t> png = TEvoBitmap::Encode(Shared().page->fPixels.get());
    for (auto _ : state) benchmark::DoNotOptimize(TEvoBitmap::Decode(&png));
}
BENCHMARK(DecodePage)->Unit(benchmark::kMillisecond);

void RedrawMenuPage(benchmark::State& state) {
    const TestSupport::TempFolder folder;
    EvoTest::WritePagePicture(folder.Path());
    const Ref<TEvoDCA> allocator = MakeRef<TEvoDCA>();
    GlobalCA = allocator.Get();
    const Ref<TEvoLayerSystem> system = MakeRef<TEvoLayerSystem>();
    {
        const EvoTest::BaseFolder base(folder.Path());
        if (!system->fLayerList->SetXML(EvoTest::PageXML())) state.SkipWithError("the page does not read");
    }
    GlobalCA = nullptr;
    system->SetSize(EvoTest::PageLayout::kWidth, EvoTest::PageLayout::kHeight);
    GlobalPainter = Shared().painter.Get();
    for (auto _ : state) {
        system->Invalidate();
        system->Redraw();
    }
    GlobalPainter = nullptr;
}
BENCHMARK(RedrawMenuPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// CPU time of the whole process, so that work Qt hands to other threads counts.
void RedrawChapterMenu(benchmark::State& state) {
    constexpr double kGoalMilliseconds = 16;
    const TestSupport::TempFolder folder;
    const Ref<TEvoLayerSystem> system = MediaTest::ChapterMenuPage(folder.Path());
    GlobalPainter = Shared().painter.Get();
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        system->Invalidate();
        system->Redraw();
    }
    const double milliseconds = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC /
                                static_cast<double>(state.iterations());
    GlobalPainter = nullptr;
    state.counters["objects"] = MediaTest::kChapterMenuObjects;
    state.counters["cpu_ms_per_redraw"] = milliseconds;
    state.SetLabel(milliseconds < kGoalMilliseconds ? "within the 16 ms goal" : "over the 16 ms goal");
}
BENCHMARK(RedrawChapterMenu)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
