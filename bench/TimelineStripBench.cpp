// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How long one paint of the title timeline's film strip takes for a title
// set of 200 videos, each with a thumbnail: the whole title in view (clips of
// 5 pixels) and zoomed in (clips of 120 pixels, most of them off the line).
#include <vector>

#include <benchmark/benchmark.h>

#include <QImage>

#include "app/TimelineStrip.h"

namespace {

constexpr int kClips = 200;
constexpr int kLineWidth = 1100;
constexpr int kHeadWidth = 74;
constexpr int kLineHeight = 50;

QImage Picture(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Pictures of the sizes the program ships.
TimelineStrip::TFilm Film() {
    return {Picture(12, kLineHeight, Qt::darkGray),
            Picture(kHeadWidth, kLineHeight, Qt::gray),
            Picture(48, kLineHeight, Qt::lightGray),
            Picture(48, kLineHeight, Qt::yellow),
            Picture(6, kLineHeight, Qt::white),
            Picture(6, kLineHeight, Qt::white),
            Picture(11, 44, Qt::red)};
}

void BM_PaintStripOfTwoHundredClips(benchmark::State& state) {
    const int clipWidth = static_cast<int>(state.range(0));
    const TimelineStrip::TLine line{QRect(0, 0, kLineWidth, kLineHeight), kHeadWidth, "Title 1", QFont()};
    const QImage thumbnail = Picture(96, 72, Qt::blue);
    std::vector<TimelineStrip::TClip> clips(kClips);
    for (int i = 0; i < kClips; ++i) {
        TimelineStrip::TClip& clip = clips[static_cast<size_t>(i)];
        clip.rect = QRect(kHeadWidth + i * clipWidth, 0, clipWidth, kLineHeight);
        clip.lineRect = line.rect;
        clip.body = QRect(kHeadWidth, 0, kLineWidth - kHeadWidth, kLineHeight);
        clip.selected = i == 1;
        clip.thumbnail = thumbnail;
        clip.caption = QString("video %1 of the holiday.mpg").arg(i);
        clip.rulerFirstX = kHeadWidth;
        clip.dragX = kHeadWidth + clipWidth + 1;
    }
    const TimelineStrip::TFilm film = Film();
    for (auto _ : state) benchmark::DoNotOptimize(TimelineStrip::Render(line, clips, film));
}
BENCHMARK(BM_PaintStripOfTwoHundredClips)->Arg(5)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
