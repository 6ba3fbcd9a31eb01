// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Title conversion against the ffmpeg program: generated 1280 × 720, 25 fps
// H.264 clips with stereo sound, 60 s and 240 s long, converted to PAL
// 720 × 576 16:9 at 6 Mbit/s with 448 kbit/s AC-3 by AV::Converter and by
// `ffmpeg -target pal-dvd -aspect 16:9`. Each run happens in a process of
// its own, which reports its wall time and peak memory (VmHWM); the medians
// of three runs, taken in turns, are printed. Run it under `taskset` to give it fewer cores.
//
//   converter_bench [FOLDER]   FOLDER keeps the clips between runs (default: a temporary one)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/av/Converter.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/FFmpegBackend.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRuns = 3;
const std::vector<int> kSeconds = {60, 240};

struct Measure {
    double seconds = 0;
    long peakKilobytes = 0;
};

std::string Clip(const std::filesystem::path& folder, int seconds) {
    const std::filesystem::path clip = folder / ("hd" + std::to_string(seconds) + ".mp4");
    if (std::filesystem::exists(clip)) return clip.string();
    const std::string length = std::to_string(seconds);
    const TestSupport::ProgramOutput made = TestSupport::RunProgram({"ffmpeg",
                                                                     "-nostdin",
                                                                     "-hide_banner",
                                                                     "-loglevel",
                                                                     "error",
                                                                     "-y",
                                                                     "-f",
                                                                     "lavfi",
                                                                     "-i",
                                                                     "testsrc2=s=1280x720:r=25:d=" + length,
                                                                     "-f",
                                                                     "lavfi",
                                                                     "-i",
                                                                     "sine=f=440:r=48000:d=" + length,
                                                                     "-c:v",
                                                                     "libx264",
                                                                     "-preset",
                                                                     "veryfast",
                                                                     "-pix_fmt",
                                                                     "yuv420p",
                                                                     "-c:a",
                                                                     "aac",
                                                                     "-ac",
                                                                     "2",
                                                                     (folder / "partial.mp4").string()});
    if (made.exitCode != 0) return {};
    std::filesystem::rename(folder / "partial.mp4", clip);
    return clip.string();
}

// The task for the whole clip, as the DVD builder writes it.
std::string Task(const std::string& clip, const std::string& output) {
    const std::shared_ptr<AV::FileSetting> setting =
        AV::FFmpeg::MakeBackend()->CreateVideoFilesCache()->getFileSetting(clip);
    char end[32];
    std::snprintf(end, sizeof end, "%.17g", setting ? setting->videoDuration(0) : 0.0);
    const std::string destination =
        R"(<VideoFormat type="video" codec="" width="720" height="576" aspectX="16" aspectY="9" frameRate="25" )"
        R"(colorSpace="64" bitrate="0" maxBitrate="0"/><AudioFormat type="audio" codec="" sampleRate="48000" )"
        R"(sampleSize="16" channels="2" channelsMask="3" bitrate="0"/>)";
    return R"(<VideoConverter ThreadType="-1" ThreadPriority="0"><MultiSource><SingleSource><VideoSources>)"
           R"(<VideoSource FilePath =")" +
           clip + R"(" AudioTrack ="0" StartTime ="0" EndTime = ")" + end +
           R"(" VideoTrack = "0" SPTrack = "-1" >)"
           R"(<VideoTransforms /><AudioTransforms /></VideoSource></VideoSources><DestinationFormat>)" +
           destination +
           R"(</DestinationFormat><VideoTransforms /><AudioTransforms /></SingleSource></MultiSource>)"
           R"(<Destination FilePath=")" +
           output +
           R"(" FileType = "11" ><AdditionalParam><DVDParam><Titleset TitlesetNumber = "1" /><Chapters>)"
           R"(</Chapters></DVDParam></AdditionalParam><VideoFormat type="video" codec="mpeg2video" width="720" )"
           R"(height="576" aspectX="16" aspectY="9" frameRate="25" colorSpace="64" bitrate="6000000" )"
           R"(maxBitrate="0"/><AudioFormat type="audio" codec="ac3" sampleRate="48000" sampleSize="16" )"
           R"(channels="2" channelsMask="3" bitrate="448000"/></Destination></VideoConverter>)";
}

long OwnPeakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// One conversion by AV::Converter in this process; false when it failed.
bool ConvertHere(const std::string& clip, const std::filesystem::path& folder, Measure& measure) {
    std::filesystem::create_directories(folder / "disc");
    const std::shared_ptr<AV::Converter> converter = AV::FFmpeg::MakeBackend()->CreateConverter();
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    bool failed = false;
    converter->onError = [&](int32_t) { failed = true; };
    converter->onStop = [&] {
        const std::lock_guard lock(mutex);
        done = true;
        stopped.notify_all();
    };
    const auto start = std::chrono::steady_clock::now();
    if (converter->start(Task(clip, (folder / "disc" / "VIDEO_TS").string())) != AV::S_OK) return false;
    std::unique_lock lock(mutex);
    stopped.wait(lock, [&] { return done; });
    measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measure.peakKilobytes = OwnPeakKilobytes();
    if (failed) std::fprintf(stderr, "%s\n", converter->lastErrorText().c_str());
    return !failed;
}

// One conversion by the ffmpeg program, a child of this process.
bool ConvertWithFfmpeg(const std::string& clip, const std::filesystem::path& folder, Measure& measure) {
    const auto start = std::chrono::steady_clock::now();
    const TestSupport::ProgramOutput run = TestSupport::RunProgram(
        {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", clip, "-target", "pal-dvd",
         "-aspect", "16:9", (folder / "reference.mpg").string()});
    measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    measure.peakKilobytes = usage.ru_maxrss;
    return run.exitCode == 0;
}

// Runs this program again to measure one conversion in a fresh process.
bool MeasureApart(const std::string& self, const std::string& who, const std::string& clip,
                  Measure& measure) {
    const TestSupport::ProgramOutput run = TestSupport::RunProgram({self, "--one", who, clip});
    std::istringstream reply(run.standardOutput);
    return run.exitCode == 0 && static_cast<bool>(reply >> measure.seconds >> measure.peakKilobytes);
}

Measure Median(std::vector<Measure> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const Measure& a, const Measure& b) { return a.seconds < b.seconds; });
    Measure median = runs[runs.size() / 2];
    std::vector<long> peaks;
    for (const Measure& run : runs) peaks.push_back(run.peakKilobytes);
    std::sort(peaks.begin(), peaks.end());
    median.peakKilobytes = peaks[peaks.size() / 2];
    return median;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--one") {
        const TestSupport::TempFolder folder;
        Measure measure;
        const bool ok = std::string(argv[2]) == "converter"
                            ? ConvertHere(argv[3], folder.Path(), measure)
                            : ConvertWithFfmpeg(argv[3], folder.Path(), measure);
        std::printf("%.3f %ld\n", measure.seconds, measure.peakKilobytes);
        return ok ? 0 : 1;
    }
    const TestSupport::TempFolder temporary;
    const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : temporary.Path();
    std::filesystem::create_directories(folder);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::printf("%-8s %-10s %10s %12s\n", "clip", "converter", "wall (s)", "VmHWM (MiB)");
    for (const int seconds : kSeconds) {
        const std::string clip = Clip(folder, seconds);
        if (clip.empty()) {
            std::fprintf(stderr, "ffmpeg could not make the %d s clip\n", seconds);
            return 1;
        }
        // Turn about, so that a change in the machine's load falls on both.
        const std::vector<std::string> who = {"converter", "ffmpeg"};
        std::vector<std::vector<Measure>> runs(who.size(), std::vector<Measure>(kRuns));
        for (int run = 0; run < kRuns; ++run) {
            for (size_t w = 0; w < who.size(); ++w) {
                if (!MeasureApart(self, who[w], clip, runs[w][run])) {
                    std::fprintf(stderr, "the %s run on the %d s clip failed\n", who[w].c_str(), seconds);
                    return 1;
                }
            }
        }
        for (size_t w = 0; w < who.size(); ++w) {
            const Measure median = Median(runs[w]);
            std::printf("%-8s %-10s %10.2f %12.1f\n", (std::to_string(seconds) + " s").c_str(),
                        who[w].c_str(), median.seconds, median.peakKilobytes / 1024.0);
        }
    }
    return 0;
}
