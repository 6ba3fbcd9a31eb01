// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Drawing the time ruler as every cursor step of playback does: a 1920 × 48
// ruler of two bands with a selection, 200 numbered markers spread over the
// range (those inside the selection drawn in both bands), a timeline line and
// the moving cursor.
#include <benchmark/benchmark.h>

#include <QImage>

#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"

namespace {

constexpr int kMarkers = 200;
constexpr int64_t kRange = 90000;

void TwoBandsWithMarkers(benchmark::State& state) {
    TORBScaleSlider2 ruler;
    ruler.resize(1920, 48);
    ruler.SetMaxPos(kRange);
    ruler.SetViewRange(0, kRange);
    ruler.SetMultiLine(true);
    ruler.SelectionRange(20000, 50000);
    TORBMarker2 markers;
    for (int i = 0; i < kMarkers; ++i) markers.Add(i * (kRange / kMarkers));
    markers.SetActivedMarker(kMarkers / 2);
    ruler.SetMarkers(&markers);
    ruler.OnGetParentParametr = [](TORBTLIntParam code, int64_t) -> int64_t {
        return code == ipEditMarkCount ? 1 : 700;
    };
    ruler.BeginMoveCursor();
    ruler.DrawMoveCursor(30000);
    QImage picture(ruler.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        picture.fill(Qt::transparent);
        ruler.DrawControl(picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    ruler.EndMoveCursor();
    state.SetItemsProcessed(state.iterations() * kMarkers);
}

BENCHMARK(TwoBandsWithMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace
