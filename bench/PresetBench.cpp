// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Filling a preset collection from a folder of 500 menu presets, each with
// an 80 x 60 thumbnail of a colour gradient, as the collection strip does on
// first show. The folder is written once; each round loads it into a fresh
// collection, so the figure is the listing, the parse and the PNG decoding.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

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

void LoadFolder(benchmark::State& state) {
    TestSupport::TempFolder folder;
    const std::string data = "<menu_style><page_layout>4</page_layout></menu_style>\r\n";
    for (int32_t i = 0; i < kPresets; ++i) {
        const auto thumbnail = Thumbnail(i);
        if (!TPreset::Create("Menu style " + std::to_string(i), ptMenu, -1, thumbnail.Get(), data,
                             (folder.Path() / "Menu.xml").string(), true, false)) {
            state.SkipWithError("the presets cannot be written");
            return;
        }
    }
    for (auto _ : state) {
        TPresetCollection collection;
        collection.LoadFolder(folder.Path().string(), ptMenu);
        if (collection.GetAllCount() != kPresets) state.SkipWithError("not every preset loaded");
        benchmark::DoNotOptimize(collection.GetAllCount());
    }
    state.SetItemsProcessed(state.iterations() * kPresets);
}

BENCHMARK(LoadFolder)->Unit(benchmark::kMillisecond);

}  // namespace
