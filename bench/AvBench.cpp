// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The media file cache on a 1280 × 720 H.264 clip of 10 s: the first question
// about a file (open and probe), a repeated one (answered from the cache),
// and a frame grab at a random time from a file the cache keeps open.
#include <random>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/av/DefaultBackend.h"
#include "platform/av/FileCache.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

constexpr double kClipMs = 10000;

const std::string& Clip() {
    static const TestSupport::TempFolder folder;
    static const std::string path = [] {
        const std::string clip = (folder.Path() / "hd.mp4").string();
        const TestSupport::ProgramOutput made =
            TestSupport::RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-f",
                                     "lavfi", "-i", "testsrc2=s=1280x720:r=25:d=10", "-c:v", "libx264",
                                     "-preset", "veryfast", "-pix_fmt", "yuv420p", clip});
        if (made.exitCode != 0) throw std::runtime_error("ffmpeg could not make the clip");
        return clip;
    }();
    return path;
}

std::shared_ptr<AV::FileCache> MakeCache() {
    return AV::MakeDefaultBackend()->CreateVideoFilesCache();
}

void FirstFileSetting(benchmark::State& state) {
    const std::string& clip = Clip();
    for (auto _ : state) {
        const std::shared_ptr<AV::FileCache> cache = MakeCache();
        benchmark::DoNotOptimize(cache->getFileSetting(clip));
    }
}
BENCHMARK(FirstFileSetting)->Unit(benchmark::kMillisecond);

void RepeatedFileSetting(benchmark::State& state) {
    const std::string& clip = Clip();
    const std::shared_ptr<AV::FileCache> cache = MakeCache();
    cache->getFileSetting(clip);
    for (auto _ : state) benchmark::DoNotOptimize(cache->getFileSetting(clip));
}
BENCHMARK(RepeatedFileSetting)->Unit(benchmark::kMicrosecond);

void FrameGrabAtRandomTime(benchmark::State& state) {
    const std::string& clip = Clip();
    const std::shared_ptr<AV::FileCache> cache = MakeCache();
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> time(0, kClipMs - 40);
    for (auto _ : state) {
        int32_t result = 0;
        const std::shared_ptr<AV::MediaFile> file = cache->lockVideoFile(clip, result);
        file->selectVideoTrack(0);
        file->seek(time(generator));
        benchmark::DoNotOptimize(file->readVideoFrame());
        cache->unlockVideoFile(file);
    }
}
BENCHMARK(FrameGrabAtRandomTime)->Unit(benchmark::kMillisecond);

}  // namespace
