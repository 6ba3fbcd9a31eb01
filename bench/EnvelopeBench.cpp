// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Reading an envelope once per position, as an audio selection does while
// it scales its samples: one read run over 1,000,000 rising positions,
// through a polyline and through a smooth curve of 100 points each, on a
// timeline zoomed out to show the whole selection in 1000 pixels.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "timeline/Envelope.h"

namespace {

constexpr int64_t kPositions = 1'000'000;
constexpr int kPoints = 100;
constexpr int64_t kPositionsPerPixel = 1000;

int64_t ZoomedOut(TORBTLIntParam code, int64_t value) {
    switch (code) {
        case ipScalePoint:
            return value == 0 ? 0 : kPositions;
        case ipPosToPixel:
        case ipLenToPixel:
            return value / kPositionsPerPixel;
        case ipPixelToPos:
        case ipPixelToLen:
            return value * kPositionsPerPixel;
        default:
            return -1;
    }
}

void ReadRun(benchmark::State& state, TORBTLEnvelopeType type) {
    TORBEnvelope2 envelope(type);
    envelope.OnParentParam = ZoomedOut;
    envelope.SetDrawRect({0, 0, 1000, 100});
    for (int i = 0; i < kPoints; ++i)
        envelope.AddPoint(i * ((kPositions - 1) / (kPoints - 1)), i % 2 == 0 ? 0.2f : 0.8f);
    // Drawing is what samples the smooth curve.
    QImage image(1000, 100, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        envelope.Draw(painter, 0);
    }
    for (auto _ : state) {
        envelope.StartReadEnv();
        float sum = 0;
        for (int64_t position = 0; position < kPositions; ++position)
            sum += envelope.GetEnvelopeValue(double(position));
        envelope.EndReadEnv();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}

BENCHMARK_CAPTURE(ReadRun, polyline, etPolyline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadRun, bezier, etBezier)->Unit(benchmark::kMillisecond);

}  // namespace
