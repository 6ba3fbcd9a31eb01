// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Title conversion against the ffmpeg program: generated 1280 × 720 (16:9),
// 25 fps H.264 clips with stereo sound, 60 s and 240 s long, under enough
// noise that both encoders spend the whole rate they are given, converted to
// PAL 720 × 576 16:9 with the "DVD PAL High Quality" profile (6 Mbit/s
// video, 192 kbit/s AC-3) by AV::Converter and by `ffmpeg -target pal-dvd`
// asked for the same rates and our encoder's settings.
//
// Both sides are timed as whole processes, alike: ours is this program run
// again as `converter_bench --ours CLIP OUT`, which reads the profile,
// probes the clip, converts it and leaves the stream at OUT. Each process's wall time and
// peak memory (its largest resident set, as wait4 reports it) are taken;
// the medians of three runs, taken in turns, are printed with each side's
// average video rate (from ffprobe's packet sizes) and its PSNR against the
// clip scaled to 720 × 576 (ffmpeg's psnr filter). Run it under `taskset`
// to give it fewer cores.
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DvdReference.h"
#include "ProcessMeasure.h"
#include "ProfileTarget.h"
#include "StreamMeasures.h"
#include "media/MediaUtilsEx.h"
#include "platform/NumberText.h"
#include "platform/av/Converter.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: converter_bench [FOLDER]   FOLDER keeps the clips between runs (default: a temporary one)\n"
    "       converter_bench --help     shows this\n";
constexpr int kRuns = 3;
const std::vector<int> kSeconds = {60, 240};
constexpr const char* kProfile = "DVD PAL High Quality";

std::string Clip(const fs::path& folder, int seconds) {
    const fs::path clip = folder / ("noisy" + std::to_string(seconds) + ".mp4");
    if (fs::exists(clip)) return clip.string();
    const std::string length = std::to_string(seconds);
    const TestSupport::ProgramOutput made =
        TestSupport::RunProgram({"ffmpeg",
                                 "-nostdin",
                                 "-hide_banner",
                                 "-loglevel",
                                 "error",
                                 "-y",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "testsrc2=s=1280x720:r=25:d=" + length + ",noise=alls=16:allf=t",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "sine=f=440:r=48000:d=" + length,
                                 "-c:v",
                                 "libx264",
                                 "-preset",
                                 "ultrafast",
                                 "-crf",
                                 "30",
                                 "-pix_fmt",
                                 "yuv420p",
                                 "-c:a",
                                 "aac",
                                 "-ac",
                                 "2",
                                 (folder / "partial.mp4").string()});
    if (made.exitCode != 0) return {};
    fs::rename(folder / "partial.mp4", clip);
    return clip.string();
}

// The task for the whole clip, as the DVD builder writes it.
std::string Task(const std::string& clip, const std::string& videoTs, const Bench::ProfileTarget& target) {
    const std::shared_ptr<AV::FileSetting> setting =
        AV::MakeDefaultBackend()->CreateVideoFilesCache()->getFileSetting(clip);
    const std::string end = Platform::NumberText(setting ? setting->videoDuration(0) : 0.0);
    const std::string source = R"(<VideoSource FilePath =")" + clip +
                               R"(" AudioTrack ="0" StartTime ="0" EndTime = ")" + end +
                               R"(" VideoTrack = "0" SPTrack = "-1" ><VideoTransforms /><AudioTransforms />)"
                               R"(</VideoSource>)";
    return R"(<VideoConverter ThreadType="-1" ThreadPriority="0">)" +
           MultiSourceXML(source, *CopyVideoFormat(target.video.get()),
                          *CopyAudioFormat(target.audio.get())) +
           R"(<Destination FilePath=")" + videoTs +
           R"(" FileType = "11" ><AdditionalParam><DVDParam><Titleset TitlesetNumber = "1" /><Chapters>)"
           R"(</Chapters></DVDParam></AdditionalParam>)" +
           MediaFormatToXML(*target.video, "VideoFormat") + MediaFormatToXML(*target.audio, "AudioFormat") +
           R"(</Destination></VideoConverter>)";
}

// The stream the converter left in the staging folder beside the output folder; empty when none.
fs::path StagedStream(const fs::path& videoTs) {
    for (const fs::directory_entry& entry : fs::directory_iterator(AV::StagingFolder(videoTs.string())))
        if (entry.path().extension() == ".mpg") return entry.path();
    return {};
}

// Our side of one run, the whole of the `--ours` process: read the
// profile, probe the clip, convert it with AV::Converter, move the stream to out.
bool ConvertOurs(const std::string& clip, const fs::path& out) {
    const std::optional<Bench::ProfileTarget> target =
        Bench::WideProfileTarget(TESSALY_PROFILES_XML, kProfile);
    if (!target) return false;
    const fs::path videoTs = out.parent_path() / "VIDEO_TS";
    const std::shared_ptr<AV::Converter> converter = AV::MakeDefaultBackend()->CreateConverter();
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
    if (converter->start(Task(clip, videoTs.string(), *target)) != AV::S_OK) {
        std::fprintf(stderr, "%s\n", converter->lastErrorText().c_str());
        return false;
    }
    std::unique_lock lock(mutex);
    stopped.wait(lock, [&] { return done; });
    if (failed) {
        std::fprintf(stderr, "%s\n", converter->lastErrorText().c_str());
        return false;
    }
    const fs::path stream = StagedStream(videoTs);
    if (stream.empty()) return false;
    fs::rename(stream, out);
    return true;
}

struct Side {
    std::string name;
    std::vector<std::string> arguments;
    std::string output;
};

std::vector<Side> Sides(const std::string& self, const std::string& clip, const AV::DvdFormat& format,
                        const fs::path& work) {
    fs::create_directories(work / "converter");
    const std::string ours = (work / "converter" / "title.mpg").string();
    const std::string reference = (work / "reference.mpg").string();
    std::vector<std::string> ffmpeg = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel",
                                       "error",  "-y",       "-i",           clip};
    for (const std::string& option : Bench::DvdReferenceOptions(format)) ffmpeg.push_back(option);
    ffmpeg.push_back(reference);
    return {{"converter", {self, "--ours", clip, ours}, ours}, {"ffmpeg", ffmpeg, reference}};
}

void PrintSide(int seconds, const Side& side, const Bench::Measure& median, const std::string& clip,
               const AV::DvdFormat& format) {
    const Bench::VideoStream stream = Bench::ReadVideoStream(side.output);
    const int64_t sourceFrames = Bench::ReadVideoStream(clip).frames;
    const std::optional<double> psnr = Bench::AveragePsnr(side.output, clip, format.width, format.height);
    std::printf("%-8s %-10s %10.2f %12.1f %15.1f %10s %6lld/%lld\n", (std::to_string(seconds) + " s").c_str(),
                side.name.c_str(), median.seconds, median.peakKilobytes / 1024.0,
                Bench::AverageBitrate(stream, format.FrameRate()) / 1000.0, Bench::DecibelText(psnr).c_str(),
                static_cast<long long>(stream.frames), static_cast<long long>(sourceFrames));
}

// The median of kRuns runs of each side, in turns, so that a change in the
// machine's load falls on both; false when a run failed.
bool CompareOn(const std::string& self, const std::string& clip, int seconds, const AV::DvdFormat& format) {
    const TestSupport::TempFolder work;
    const std::vector<Side> sides = Sides(self, clip, format, work.Path());
    std::vector<std::vector<Bench::Measure>> runs(sides.size(), std::vector<Bench::Measure>(kRuns));
    for (int run = 0; run < kRuns; ++run) {
        for (size_t s = 0; s < sides.size(); ++s) {
            if (!Bench::RunMeasured(sides[s].arguments, runs[s][run])) {
                std::fprintf(stderr, "the %s run on the %d s clip failed\n", sides[s].name.c_str(), seconds);
                return false;
            }
        }
    }
    for (size_t s = 0; s < sides.size(); ++s)
        PrintSide(seconds, sides[s], Bench::Median(runs[s]), clip, format);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 3 && arguments[0] == "--ours")
        return ConvertOurs(arguments[1], arguments[2]) ? 0 : 1;
    if (const std::optional<int> answered = Bench::AnswerUsage(arguments, kUsage)) return *answered;
    const std::optional<Bench::ProfileTarget> target =
        Bench::WideProfileTarget(TESSALY_PROFILES_XML, kProfile);
    if (!target) return 1;
    const Bench::ClipFolder folder(arguments);
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::printf("%-8s %-10s %10s %12s %15s %10s %13s\n", "clip", "side", "wall (s)", "VmHWM (MiB)",
                "video (kbit/s)", "PSNR (dB)", "frames/source");
    for (const int seconds : kSeconds) {
        const std::string clip = Clip(folder.Path(), seconds);
        if (clip.empty()) {
            std::fprintf(stderr, "ffmpeg could not make the %d s clip\n", seconds);
            return 1;
        }
        if (!CompareOn(self, clip, seconds, target->dvd)) return 1;
    }
    return 0;
}
