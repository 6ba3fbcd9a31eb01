// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Filling a preset collection from a folder of 500 menu presets, each with
// an 80 x 60 thumbnail of a colour gradient, as the collection strip does on
// first show. The folder is written once; each round loads it into a fresh
// collection, so the figure is the listing, the parse and the PNG decoding.
// Then one full repaint of a collection view showing them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <cstdint>
#include <string>

#include "designer/CollectionView.h"
#include "designer/PresetCollection.h"
#include "support/TempFolder.h"

namespace {

constexpr int32_t kPresets = 500;
constexpr int32_t kWidth = 80;
constexpr int32_t kHeight = 60;

Evo::Ref<Evo::TEvoBitmap> Thumbnail(int32_t seed) {
    Evo::Ref<Evo::TEvoBitmap> bitmap = Evo::MakeRef<Evo::TEvoBitmap>(kWidth, kHeight);
    uint8_t* pixel = bitmap->fPixels->Data();
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x, pixel += 4) {
            pixel[0] = static_cast<uint8_t>(x * 3 + seed);
            pixel[1] = static_cast<uint8_t>(y * 4 + seed * 7);
            pixel[2] = static_cast<uint8_t>((x + y) * 2);
            pixel[3] = 255;
        }
    return bitmap;
}

// False, with the state told, when a preset cannot be written.
bool WritePresets(const TestSupport::TempFolder& folder, benchmark::State& state) {
    const std::string data = "<menu_style><page_layout>4</page_layout></menu_style>\r\n";
    for (int32_t i = 0; i < kPresets; ++i) {
        const auto thumbnail = Thumbnail(i);
        if (!TPreset::Create("Menu style " + std::to_string(i), ptMenu, -1, thumbnail.Get(), data,
                             (folder.Path() / "Menu.xml").string(), true, false)) {
            state.SkipWithError("the presets cannot be written");
            return false;
        }
    }
    return true;
}

void LoadFolder(benchmark::State& state) {
    TestSupport::TempFolder folder;
    if (!WritePresets(folder, state)) return;
    for (auto _ : state) {
        TPresetCollection collection;
        collection.LoadFolder(folder.Path().string(), ptMenu);
        if (collection.GetAllCount() != kPresets) state.SkipWithError("not every preset loaded");
        benchmark::DoNotOptimize(collection.GetAllCount());
    }
    state.SetItemsProcessed(state.iterations() * kPresets);
}

BENCHMARK(LoadFolder)->Unit(benchmark::kMillisecond);

// A 1280 x 960 view, which shows the first 100 or so tiles, painted whole.
void RepaintView(benchmark::State& state) {
    TestSupport::TempFolder folder;
    if (!WritePresets(folder, state)) return;
    TPresetCollection collection;
    collection.LoadFolder(folder.Path().string(), ptMenu);
    TCollectionView view;
    view.resize(1280, 960);
    view.SetCollection(&collection);
    view.SetItemIndex(7);
    view.show();
    QCoreApplication::processEvents();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(RepaintView)->Unit(benchmark::kMillisecond);

}  // namespace
