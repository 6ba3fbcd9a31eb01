// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Audio on the timeline: decoding a 10-minute 48 kHz stereo MP3 into memory
// (with the process's peak resident memory afterwards), drawing an audio
// clip over a 1000-pixel view from the per-channel cache (the file fits the
// view four times) and straight through the editor (zoomed in, no cache),
// and extracting the sound of a 1-minute video to MP3.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/av/Backend.h"
#include "platform/av/DefaultBackend.h"
#include "support/Program.h"
#include "support/TempFolder.h"
#include "timeline/AudioSelection.h"
#include "timeline/ConvertVideo.h"

namespace {

// Each benchmark prepares its input and installs the media backend before its timed loop, so
// neither ffmpeg nor that setup counts. The input files come from function-local statics and are
// made on first use, then shared by later calls. Work that finishes through events is waited for
// by pumping the Qt event loop. The two drawing benchmarks share one body and differ only in
// pixels per frame, which sets how much time the 1000-pixel view covers.
constexpr int32_t kRate = 48000;
constexpr int64_t kFramesPerSecond = 25;
constexpr int32_t kViewWidth = 1000;
constexpr int32_t kClipHeight = 60;

const TestSupport::TempFolder& Folder() {
    static const TestSupport::TempFolder folder;
    return folder;
}

// Made once with the ffmpeg program.
std::string Made(const std::string& name, const std::vector<std::string>& options) {
    // The output path goes last because ffmpeg applies options to the file named after them.
    // -nostdin keeps it from reading the terminal, and -y from asking before it overwrites.
    const std::string path = (Folder().Path() / name).string();
    std::vector<std::string> arguments{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(path);
    // Throwing here leaves the caller's static path uninitialised, so a later call tries to make
    // the file again.
    if (TestSupport::RunProgram(arguments).exitCode != 0)
        throw std::runtime_error("ffmpeg could not make " + name);
    return path;
}

// Joins two mono sines of different pitch, 440 Hz and 660 Hz, so the two channels carry different
// waves.
std::string StereoTones(const std::string& name, int seconds) {
    const std::string duration = std::to_string(seconds);
    return Made(
        name, {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration, "-f",
               "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=" + duration, "-filter_complex",
               "[0:a][1:a]join=inputs=2:channel_layout=stereo", "-c:a", "libmp3lame", "-b:a", "192k"});
}

const std::string& TenMinutes() {
    static const std::string path = StereoTones("ten_minutes.mp3", 600);
    return path;
}

const std::string& FiveSeconds() {
    static const std::string path = StereoTones("five_seconds.mp3", 5);
    return path;
}

const std::string& OneMinuteVideo() {
    static const std::string path =
        Made("one_minute.mp4", {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=60", "-f", "lavfi", "-i",
                                "sine=frequency=440:sample_rate=48000:duration=60", "-ac", "2", "-c:v",
                                "libx264", "-preset", "ultrafast", "-c:a", "aac", "-shortest"});
    return path;
}

// The static's initialiser runs once per process, so every benchmark that calls this shares one
// backend.
void UseRealBackend() {
    static const bool done = [] {
        AV::SetBackend(AV::MakeDefaultBackend());
        return true;
    }();
    (void)done;
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark for the whole process and never
// falls, so it also includes whatever ran before the call.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs the event loop until done says so.
template <class Done>
void WaitUntil(const Done& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void OpenTenMinuteFile(benchmark::State& state) {
    UseRealBackend();
    const std::string& path = TenMinutes();
    int64_t samples = 0;
    for (auto _ : state) {
        // A new editor for each iteration, so no iteration finds the file already open in its
        // editor.
        const std::shared_ptr<AV::AudioEditor> editor = AV::CurrentBackend()->CreateAudioEditor();
        editor->open(path, kRate, 16, 2, 3);
        WaitUntil([&] { return editor->samplesCount() > 0; });
        samples = editor->samplesCount();
    }
    state.counters["samples"] = static_cast<double>(samples);
    state.counters["peak_MiB"] = static_cast<double>(PeakKilobytes()) / 1024.0;
}
// The fixed count replaces the library's own choice, which repeats until enough time has passed.
BENCHMARK(OpenTenMinuteFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// A timeline of pixelsPerFrame pixels per frame whose view starts at frame 0.
struct Timeline {
    // Must be from 1 to kViewWidth: zero would divide by zero, and more would give a view of no
    // frames.
    int64_t pixelsPerFrame;

    // Integer answers drop the remainder: at 40 pixels per frame, pixel 99 is frame 2.
    int64_t Ask(TORBTLIntParam code, int64_t value) const {
        switch (code) {
            case ipScalePoint:
                // Any value but StartView gets the view's end in frames: 1000 / 40 = 25.
                return value == RulerPoint::StartView ? 0 : kViewWidth / pixelsPerFrame;
            case ipPosToPixel:
            case ipLenToPixel:
                return value * pixelsPerFrame;
            case ipPixelToPos:
            case ipPixelToLen:
                return value / pixelsPerFrame;
            case ipDivFramerate:
                return value / kFramesPerSecond;
            case ipMulFramerate:
                return value * kFramesPerSecond;
            default:
                return -1;
        }
    }

    // Keeps the fraction that Ask drops: 30 frames are 1.2 s here but 1 s there.
    double AskFloat(TORBTLIntParam code, double value) const {
        switch (code) {
            case ipPixelToLen:
                return value / static_cast<double>(pixelsPerFrame);
            case ipDivFramerate:
                return value / kFramesPerSecond;
            case ipMulFramerate:
                return value * kFramesPerSecond;
            default:
                return -1;
        }
    }
};

// An opened clip over the whole view on that timeline, chamfer 10.
std::unique_ptr<TORBAudioSelection2> OpenedClip(const Timeline& timeline) {
    auto clip = std::make_unique<TORBAudioSelection2>();
    // The timeline is captured by value because DrawClip passes a temporary, which is gone by the
    // time the clip is drawn.
    clip->OnGetParentParametr = [timeline](TORBTLIntParam code, int64_t value) {
        return timeline.Ask(code, value);
    };
    clip->OnGetFloatParentParametr = [timeline](TORBTLIntParam code, double value) {
        return timeline.AskFloat(code, value);
    };
    clip->AudioRate = kRate;
    clip->AudioSampleSize = 16;
    clip->AudioChannelCount = 2;
    clip->SetChamfer(10);
    clip->SetDrawRect({0, 0, 0, kClipHeight}, false);
    // The clip ends where the view does: frame 500 at 2 pixels per frame, frame 25 at 40.
    clip->SetPos(0, kViewWidth / timeline.pixelsPerFrame);
    clip->OpenFile(FiveSeconds());
    // Zoom has to wait until the clip is no longer busy with the file.
    WaitUntil([&] { return !clip->Busy(); });
    clip->Zoom();
    return clip;
}

void DrawClip(benchmark::State& state, int64_t pixelsPerFrame) {
    UseRealBackend();
    const auto clip = OpenedClip(Timeline{pixelsPerFrame});
    QImage image(kViewWidth, kClipHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clears the previous iteration's drawing; the fill is part of the measured time.
        image.fill(Qt::white);
        clip->Draw(&image, 0);
    }
    // Shows in the results which path was drawn: 1 when the clip holds wave bitmaps, 0 when it has
    // none.
    state.counters["cached"] = clip->WaveBitmaps().empty() ? 0 : 1;
}

// 20 s in view, the 5 s file four times: drawn from the cache.
void DrawFromCache(benchmark::State& state) {
    DrawClip(state, 2);
}
BENCHMARK(DrawFromCache)->Unit(benchmark::kMicrosecond);

// 1 s in view, less than the file: drawn by the editor.
void DrawThroughEditor(benchmark::State& state) {
    DrawClip(state, 40);
}
BENCHMARK(DrawThroughEditor)->Unit(benchmark::kMicrosecond);

void ExtractOneMinute(benchmark::State& state) {
    UseRealBackend();
    const std::string& video = OneMinuteVideo();
    const TestSupport::TempFolder output;
    for (auto _ : state) {
        TORBTLConvertVideo2 thread;
        thread.SourceFile = video;
        thread.OutputFolder = output.Path().string();
        thread.SampleRate = kRate;
        thread.ChannelCount = 2;
        bool ended = false;
        // Set before Resume, so that the end cannot come before there is a handler. The flag is
        // captured by reference and outlives the wait below.
        thread.OnTerminate = [&] { ended = true; };
        thread.Resume();
        WaitUntil([&] { return ended; });
        // Success shows in SourceFile, which then no longer names the video; an unchanged name
        // counts as failure.
        if (thread.SourceFile == video) state.SkipWithError("the extraction failed");
    }
}
BENCHMARK(ExtractOneMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
