// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Title conversion against the ffmpeg program: generated 1280 × 720 (16:9),
// 25 fps H.264 clips with stereo sound, converted to PAL 720 × 576 16:9 by
// AV::Converter and by `ffmpeg -target pal-dvd` asked for the same rates and
// our encoder's settings:
//   - 60 s and 240 s under enough noise that both encoders spend the whole
//     rate they are given, with the "DVD PAL High Quality" profile (6 Mbit/s
//     video, 192 kbit/s AC-3), in as many runs as the cores allow;
//   - 60 s under heavy noise switched on and off (3.1 s of every 7.3 s),
//     with the "DVD PAL Best Quality" profile (8 Mbit/s), in 8 runs, so
//     that runs join in hard footage;
//   - 60 s and 240 s of an ordinary clip: lighter noise, the pictures
//     turned negative for 2.8 s of every 17.3 s, made with x264's defaults
//     (veryfast), so that its key frames lie at scene cuts and at most 250
//     frames apart rather than at even spacing; High Quality, runs as the
//     cores allow;
//   - 60 s of the same clip under heavier noise, whose decoding is most of
//     the work of converting it (about 70 %);
//   - 60 s of a clip whose only scene cut comes at 3.6 s, made with x264's
//     defaults, so that its key frames lie 250 frames apart and 6.4 s
//     before each even cut, where a run that starts there decodes from;
//     High Quality, runs as the cores allow;
//   - 60 s and 240 s of soft, slowly moving gradients cut every 3 to 8 s to
//     the game of life or a cellular automaton in two-pixel cells, which
//     change every frame, under bursts of heavy noise of irregular length,
//     made with x264's defaults: pictures the encoder's rate control alone
//     lets run a player's buffer dry, so that groups are encoded again;
//     Best Quality, runs as the cores allow.
// The first clips are made with x264's ultrafast preset, whose key frames
// come every 250 frames, 10 s, where runs are cut.
//
// Both sides are timed as whole processes, alike: ours is this program run
// again as `converter_bench --ours PROFILE RUNS CLIP OUT`, which reads the
// profile, probes the clip, converts it in RUNS runs (0: as the cores allow)
// and leaves the stream at OUT. Each process's wall time, processor time
// (user and system) and peak memory (its largest resident set, as wait4
// reports it) are taken; the medians of three runs, taken in turns, are
// printed with the runs and pictures of ours encoded again (of the last
// run), each side's average video
// rate (from ffprobe's packet sizes) and its share of the profile's, its
// PSNR against the clip scaled to 720 × 576 (ffmpeg's psnr filter), the
// peak rate it declares, how often a DVD player's video buffer runs dry
// (filled at that rate up to the size it declares) and its most bits in
// one second; then the ratio of the wall times beside its goal (see
// RatioGoal.h), which the busy clips have none of: there ffmpeg's stream
// runs a player's buffer dry. A second table sets runs side by side against
// one run: the noisy, grainy and scenes clips and 60 s of a calm pattern
// under bursts of heavy noise (3 s of every 15) are converted by ours
// alone, once in one run and once in runs as the cores allow, with the
// "DVD PAL Long Play", "Best Quality" and "High Quality" profiles; a row
// each gives the runs, the average video rate over the profile's, the PSNR
// and how far it lies from the one run's, and the pictures encoded again,
// the pictures softened and the encoders opened again. Exits with 1 when a
// ratio misses its goal or a conversion fails.
// Run it under `taskset` to give it fewer cores.
#include <algorithm>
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
#include "RatioGoal.h"
#include "StreamMeasures.h"
#include "media/MediaUtilsEx.h"
#include "platform/NumberText.h"
#include "platform/av/Converter.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "platform/av/ffmpeg/FFmpegConverter.h"
#include "support/FramePsnr.h"
#include "support/Program.h"
#include "support/TempFolder.h"
#include "support/VideoRate.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: converter_bench [FOLDER]   FOLDER keeps the clips between runs (default: a temporary one)\n"
    "       converter_bench --help     shows this\n";
constexpr int kRuns = 3;

// One clip converted with one profile in a number of runs (0: as many as the cores allow).
struct Case {
    std::string name;
    // The filter graph of the clip's pictures (lavfi) and its length.
    std::string pictures;
    int seconds;
    // How x264 encodes the clip's pictures.
    std::vector<std::string> encoding;
    std::string profile;
    int runs;
    // Whether the ratio against ffmpeg has a goal: not where ffmpeg's
    // stream runs a player's buffer dry, which ours must not.
    bool goal = true;
};

// Soft gradients cut to sharp patterns that change every frame, in
// stretches of irregular length, under bursts of heavy noise.
std::string Busy(int seconds) {
    // Whole pictures at 25 fps.
    constexpr int kStretches[] = {6120, 3720, 4320, 2920, 7920, 5120, 3320, 4720};
    std::string graph;
    std::string inputs;
    int count = 0;
    for (int at = 0; at < seconds * 1000; ++count) {
        const int length = std::min(kStretches[count % 8], seconds * 1000 - at);
        const std::string duration = Platform::NumberText(length / 1000.0);
        const std::string seed = std::to_string(count);
        switch (count % 4) {
            case 1:
                graph +=
                    "life=s=640x360:r=25:mold=10:ratio=0.5:death_color=black:life_color=white:seed=" + seed;
                break;
            case 3:
                graph += "cellauto=s=640x360:r=25:rule=30:seed=" + seed;
                break;
            default:
                graph += "gradients=s=1280x720:r=25:speed=0.01:seed=" + seed;
        }
        graph += ",scale=1280:720:flags=neighbor,trim=duration=" + duration + ",format=yuv420p,setsar=1[s" +
                 seed + "];";
        inputs += "[s" + seed + "]";
        at += length;
    }
    return graph + inputs + "concat=n=" + std::to_string(count) +
           ":v=1:a=0,noise=alls=100:allf=t+u:enable='lt(mod(t,9.7),1.3)+between(mod(t,13.1),4,4.4)+"
           "between(mod(t,5.9),2,2.9)'";
}

std::vector<Case> Cases() {
    const auto noisy = [](int seconds) {
        return "testsrc2=s=1280x720:r=25:d=" + std::to_string(seconds) + ",noise=alls=16:allf=t";
    };
    const auto ordinary = [](int seconds, int noise) {
        return "testsrc2=s=1280x720:r=25:d=" + std::to_string(seconds) +
               ",noise=alls=" + std::to_string(noise) +
               ":allf=t,negate=enable='between(mod(t,17.3),6.1,8.9)'";
    };
    const std::vector<std::string> evenKeys = {"-preset", "ultrafast", "-crf", "30"};
    const std::vector<std::string> sceneKeys = {"-preset", "veryfast"};
    return {{"noisy60", noisy(60), 60, evenKeys, "DVD PAL High Quality", 0},
            {"noisy240", noisy(240), 240, evenKeys, "DVD PAL High Quality", 0},
            {"hard60", "testsrc2=s=1280x720:r=25:d=60,noise=alls=70:allf=t+u:enable='lt(mod(t,7.3),3.1)'", 60,
             evenKeys, "DVD PAL Best Quality", 8},
            {"scenes60", ordinary(60, 8), 60, sceneKeys, "DVD PAL High Quality", 0},
            {"scenes240", ordinary(240, 8), 240, sceneKeys, "DVD PAL High Quality", 0},
            {"grainy60", ordinary(60, 20), 60, sceneKeys, "DVD PAL High Quality", 0},
            {"sparse60", "testsrc2=s=1280x720:r=25:d=60,negate=enable='lt(t,3.6)'", 60, sceneKeys,
             "DVD PAL High Quality", 0},
            {"busy60", Busy(60), 60, sceneKeys, "DVD PAL Best Quality", 0, false},
            {"busy240", Busy(240), 240, sceneKeys, "DVD PAL Best Quality", 0, false}};
}

// Clips converted both in one run and in runs as the cores allow, at each
// profile of kSideBySideProfiles: ordinary footage, and a calm pattern
// under bursts of heavy noise (3 s of every 15).
std::vector<Case> SideBySideClips() {
    std::vector<Case> clips;
    for (const Case& c : Cases())
        if (c.name == "noisy60" || c.name == "grainy60" || c.name == "scenes60") clips.push_back(c);
    clips.push_back({"bursts60",
                     "testsrc2=s=1280x720:r=25:d=60,noise=alls=100:allf=t+u:enable='between(mod(t,15),5,8)'",
                     60,
                     {"-preset", "veryfast"},
                     "",
                     0});
    return clips;
}

constexpr const char* kSideBySideProfiles[] = {"DVD PAL Long Play", "DVD PAL Best Quality",
                                               "DVD PAL High Quality"};

std::string Clip(const fs::path& folder, const Case& c) {
    const fs::path clip = folder / (c.name + ".mp4");
    if (fs::exists(clip)) return clip.string();
    const std::string length = std::to_string(c.seconds);
    std::vector<std::string> arguments = {
        "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f",
        "lavfi",  "-i",       c.pictures,     "-f",        "lavfi", "-i", "sine=f=440:r=48000:d=" + length,
        "-c:v",   "libx264"};
    arguments.insert(arguments.end(), c.encoding.begin(), c.encoding.end());
    for (const char* option : {"-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2"}) arguments.push_back(option);
    arguments.push_back((folder / "partial.mp4").string());
    const TestSupport::ProgramOutput made = TestSupport::RunProgram(arguments);
    if (made.exitCode != 0) return {};
    fs::rename(folder / "partial.mp4", clip);
    return clip.string();
}

double ClipSeconds(AV::FileCache& files, const std::string& clip) {
    const std::shared_ptr<AV::FileSetting> setting = files.getFileSetting(clip);
    return setting ? setting->videoDuration(0) / 1000.0 : 0.0;
}

// The task for the whole clip, as the DVD builder writes it.
std::string Task(const std::string& clip, double seconds, const std::string& videoTs,
                 const Bench::ProfileTarget& target) {
    const std::string end = Platform::NumberText(seconds * 1000.0);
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
// profile, probe the clip, convert it with the title converter in the runs
// asked for, move the stream to out.
bool ConvertOurs(const std::string& profile, int runs, const std::string& clip, const fs::path& out) {
    const std::optional<Bench::ProfileTarget> target =
        Bench::WideProfileTarget(TESSALY_PROFILES_XML, profile);
    if (!target) return false;
    const fs::path videoTs = out.parent_path() / "VIDEO_TS";
    // The clip is probed once, as the program does when it is added to a
    // title; the builder hands the same files to the converter.
    const std::shared_ptr<AV::FileCache> files = AV::MakeDefaultBackend()->CreateVideoFilesCache();
    const double seconds = ClipSeconds(*files, clip);
    AV::FFmpeg::RunPlan plan;
    if (runs > 0) {
        plan.workers = runs;
        // A little under the clip's share, so that the last run is not left over.
        plan.shortestRun = 0.99 * seconds / runs;
    }
    AV::FFmpeg::FFmpegConverter converter({}, plan);
    converter.setVideoFilesCache(files);
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    bool failed = false;
    converter.onError = [&](int32_t) { failed = true; };
    converter.onStop = [&] {
        const std::lock_guard lock(mutex);
        done = true;
        stopped.notify_all();
    };
    if (converter.start(Task(clip, seconds, videoTs.string(), *target)) != AV::S_OK) {
        std::fprintf(stderr, "%s\n", converter.lastErrorText().c_str());
        return false;
    }
    std::unique_lock lock(mutex);
    stopped.wait(lock, [&] { return done; });
    if (failed) {
        std::fprintf(stderr, "%s\n", converter.lastErrorText().c_str());
        return false;
    }
    const AV::EncodedAgain again = converter.lastEncodedAgain();
    std::printf("again %lld %lld %lld %lld %lld\n", static_cast<long long>(again.runs),
                static_cast<long long>(again.runsEncodedAgain),
                static_cast<long long>(again.picturesEncodedAgain),
                static_cast<long long>(again.picturesSoftened), static_cast<long long>(again.reopenings));
    const fs::path stream = StagedStream(videoTs);
    if (stream.empty()) return false;
    fs::rename(stream, out);
    return true;
}

struct Side {
    std::string name;
    std::vector<std::string> arguments;
    std::string output;
    // What the side's last run printed.
    std::string printed;
};

// What ours printed of its encoding: "again RUNS RUNS_AGAIN PICTURES_AGAIN SOFTENED REOPENINGS".
struct OursEncoding {
    long long runs = 0;
    long long runsAgain = 0;
    long long picturesAgain = 0;
    long long softened = 0;
    long long reopenings = 0;
};

std::optional<OursEncoding> ReadOursEncoding(const std::string& printed) {
    const size_t line = printed.find("again ");
    OursEncoding encoding;
    if (line == std::string::npos || std::sscanf(printed.c_str() + line, "again %lld %lld %lld %lld %lld",
                                                 &encoding.runs, &encoding.runsAgain, &encoding.picturesAgain,
                                                 &encoding.softened, &encoding.reopenings) != 5)
        return std::nullopt;
    return encoding;
}

// "runs/pictures" of ours encoded again; "-" for the reference, which prints none.
std::string EncodedAgain(const std::string& printed) {
    const std::optional<OursEncoding> encoding = ReadOursEncoding(printed);
    if (!encoding) return "-";
    return std::to_string(encoding->runsAgain) + "/" + std::to_string(encoding->picturesAgain);
}

std::vector<Side> Sides(const std::string& self, const Case& c, const std::string& clip,
                        const AV::DvdFormat& format, const fs::path& work) {
    fs::create_directories(work / "converter");
    const std::string ours = (work / "converter" / "title.mpg").string();
    const std::string reference = (work / "reference.mpg").string();
    std::vector<std::string> ffmpeg = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel",
                                       "error",  "-y",       "-i",           clip};
    for (const std::string& option : Bench::DvdReferenceOptions(format)) ffmpeg.push_back(option);
    ffmpeg.push_back(reference);
    return {{"converter", {self, "--ours", c.profile, std::to_string(c.runs), clip, ours}, ours},
            {"ffmpeg", ffmpeg, reference}};
}

void PrintSide(const Case& c, const Side& side, const Bench::Measure& median, const std::string& clip,
               const AV::DvdFormat& format) {
    const Bench::VideoStream stream = Bench::ReadVideoStream(side.output);
    const int64_t sourceFrames = Bench::ReadVideoStream(clip).frames;
    const std::optional<double> psnr = Bench::AveragePsnr(side.output, clip, format.width, format.height);
    const double rate = Bench::AverageBitrate(stream, format.FrameRate());
    const TestSupport::VideoRate declared = TestSupport::MeasureVideoRate(side.output);
    std::printf("%-9s %-10s %8.2f %8.2f %12.1f %10s %15.1f %8.3f %10s %10.4f %10d %10.3f %6lld/%lld\n",
                c.name.c_str(), side.name.c_str(), median.seconds, median.cpuSeconds,
                median.peakKilobytes / 1024.0, EncodedAgain(side.printed).c_str(), rate / 1000.0,
                rate / format.videoBitrate, Bench::DecibelText(psnr).c_str(),
                static_cast<double>(declared.declaredMaxBitsPerSecond) / 1e6, declared.underflows,
                static_cast<double>(declared.peakBitsInOneSecond) / 1e6,
                static_cast<long long>(stream.frames), static_cast<long long>(sourceFrames));
}

// The median of kRuns runs of each side, in turns, so that a change in the
// machine's load falls on both, and the ratio of their wall times; none when
// a run failed.
std::optional<double> CompareOn(const std::string& self, const Case& c, const std::string& clip,
                                const AV::DvdFormat& format) {
    const TestSupport::TempFolder work;
    std::vector<Side> sides = Sides(self, c, clip, format, work.Path());
    std::vector<std::vector<Bench::Measure>> runs(sides.size(), std::vector<Bench::Measure>(kRuns));
    for (int run = 0; run < kRuns; ++run) {
        for (size_t s = 0; s < sides.size(); ++s) {
            if (!Bench::RunMeasured(sides[s].arguments, runs[s][run], &sides[s].printed)) {
                std::fprintf(stderr, "the %s run on %s failed\n", sides[s].name.c_str(), c.name.c_str());
                return std::nullopt;
            }
        }
    }
    for (size_t s = 0; s < sides.size(); ++s) PrintSide(c, sides[s], Bench::Median(runs[s]), clip, format);
    const std::string plan = c.runs > 0 ? std::to_string(c.runs) + " runs" : "runs as the cores allow";
    std::printf("%-9s %s in %s\n", c.name.c_str(), c.profile.c_str(), plan.c_str());
    return Bench::Median(runs[0]).seconds / Bench::Median(runs[1]).seconds;
}

// One conversion of ours, measured.
struct OursStream {
    OursEncoding encoding;
    double rate = 0;
    std::vector<double> meanSquares;
};

std::optional<OursStream> ConvertMeasured(const std::string& self, const std::string& profile, int runs,
                                          const std::string& clip, const AV::DvdFormat& format) {
    const TestSupport::TempFolder work;
    fs::create_directories(work.Path() / "converter");
    const std::string out = (work.Path() / "converter" / "title.mpg").string();
    Bench::Measure measure;
    std::string printed;
    if (!Bench::RunMeasured({self, "--ours", profile, std::to_string(runs), clip, out}, measure, &printed))
        return std::nullopt;
    const std::optional<OursEncoding> encoding = ReadOursEncoding(printed);
    if (!encoding) return std::nullopt;
    OursStream stream{*encoding, Bench::AverageBitrate(Bench::ReadVideoStream(out), format.FrameRate()),
                      TestSupport::FrameMeanSquares(out, clip, format.width, format.height)};
    if (stream.meanSquares.empty()) return std::nullopt;
    return stream;
}

void PrintPlan(const std::string& clip, const std::string& profile, const char* plan,
               const OursStream& stream, double videoBitrate, double oneRunPsnr) {
    const double psnr = TestSupport::PsnrOf(stream.meanSquares, 0, stream.meanSquares.size());
    std::printf("%-9s %-22s %-6s %5lld %9.3f %10.2f %+8.2f %8lld %9lld %11lld\n", clip.c_str(),
                profile.c_str(), plan, stream.encoding.runs, stream.rate / videoBitrate, psnr,
                psnr - oneRunPsnr, stream.encoding.picturesAgain, stream.encoding.softened,
                stream.encoding.reopenings);
}

// The clip in one run and in runs as the cores allow; false when a conversion failed.
bool CompareRuns(const std::string& self, const std::string& clip, const std::string& name,
                 const std::string& profile, const AV::DvdFormat& format) {
    const std::optional<OursStream> one = ConvertMeasured(self, profile, 1, clip, format);
    const std::optional<OursStream> sideBySide = ConvertMeasured(self, profile, 0, clip, format);
    if (!one || !sideBySide) {
        std::fprintf(stderr, "a conversion of %s at %s failed\n", name.c_str(), profile.c_str());
        return false;
    }
    const double onePsnr = TestSupport::PsnrOf(one->meanSquares, 0, one->meanSquares.size());
    PrintPlan(name, profile, "one", *one, format.videoBitrate, onePsnr);
    PrintPlan(name, profile, "cores", *sideBySide, format.videoBitrate, onePsnr);
    return true;
}

// The second table: runs side by side against one run.
bool CompareRunPlans(const std::string& self, const fs::path& folder) {
    std::printf("\n%-9s %-22s %-6s %5s %9s %10s %8s %8s %9s %11s\n", "clip", "profile", "plan", "runs",
                "/profile", "PSNR (dB)", "vs one", "again", "softened", "reopenings");
    for (const Case& c : SideBySideClips()) {
        const std::string clip = Clip(folder, c);
        if (clip.empty()) return false;
        for (const char* profile : kSideBySideProfiles) {
            const std::optional<Bench::ProfileTarget> target =
                Bench::WideProfileTarget(TESSALY_PROFILES_XML, profile);
            if (!target || !CompareRuns(self, clip, c.name, profile, target->dvd)) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int runs = 0;
    if (arguments.size() == 5 && arguments[0] == "--ours" && Platform::ParseNumber(arguments[2], runs))
        return ConvertOurs(arguments[1], runs, arguments[3], arguments[4]) ? 0 : 1;
    if (const std::optional<int> answered = Bench::AnswerUsage(arguments, kUsage)) return *answered;
    const Bench::ClipFolder folder(arguments);
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::printf("%-9s %-10s %8s %8s %12s %10s %15s %8s %10s %10s %10s %10s %13s\n", "clip", "side",
                "wall (s)", "CPU (s)", "VmHWM (MiB)", "again", "video (kbit/s)", "/profile", "PSNR (dB)",
                "peak rate", "underflows", "1 s (Mbit)", "frames/source");
    bool kept = true;
    for (const Case& c : Cases()) {
        const std::optional<Bench::ProfileTarget> target =
            Bench::WideProfileTarget(TESSALY_PROFILES_XML, c.profile);
        if (!target) return 1;
        const std::string clip = Clip(folder.Path(), c);
        if (clip.empty()) {
            std::fprintf(stderr, "ffmpeg could not make the clip %s\n", c.name.c_str());
            return 1;
        }
        const std::optional<double> ratio = CompareOn(self, c, clip, target->dvd);
        if (!ratio) return 1;
        if (c.goal)
            kept = Bench::KeepsGoal(c.name.c_str(), *ratio, Bench::WallRatioGoal(c.seconds)) && kept;
        else
            std::printf("%-9s ratio %.3f, no goal: ffmpeg's stream runs a player's buffer dry\n",
                        c.name.c_str(), *ratio);
    }
    if (!CompareRunPlans(self, folder.Path())) return 1;
    return kept ? 0 : 1;
}
