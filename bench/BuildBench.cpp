// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A whole disc: the end-to-end project with generated 1024 × 576 (16:9)
// clips of 60 and 60 s (title set A) and 90 s (title set B), menus
// included, built by TDVDBuilder with the "DVD PAL High Quality" profile,
// twice: once of clips with a key frame every second, once of clips whose
// key frames x264 put where it likes by default (at scene cuts and at most
// 250 frames apart),
// against the reference run by hand on the same clips: per title set
// ffmpeg (concat filter, -target pal-dvd asked for the profile's rates and
// our encoder's settings), then dvdauthor -x with the same titles and
// chapters and no menus.
//
// Both sides are timed as whole processes, alike: ours is this program run
// again as `build_bench --ours OUT CLIP_A1 CLIP_A2 CLIP_B`, which loads the
// profile, makes the project (probing the clips) and builds the disc into
// OUT/VIDEO_TS; the reference is its three programs, one after another.
// Prints, for each disc, the median wall time, processor time (user and
// system) and peak memory (the largest resident set of any of a side's
// processes, as wait4 reports it) of three runs of each, the ratio of the
// wall times beside its goal (see RatioGoal.h) and the builder's time per
// step; the average video rate of
// each disc's title VOBs (from ffprobe's packet sizes) and the PSNR of each
// disc's title set B against its clip scaled to 720 × 576 (ffmpeg's psnr
// filter), how often a player's buffer runs dry in each disc's titles and
// their most video in one second (the test support's own measure), and the
// runs and pictures of ours encoded again; and the size of our titles beside
// what the profile's rates give for their length, and of our disc beside
// the disc-usage gauge's estimate.
// Exits with 1 when a ratio misses its goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>

#include "CommandLine.h"
#include "DvdReference.h"
#include "ProcessMeasure.h"
#include "ProfileTarget.h"
#include "RatioGoal.h"
#include "StreamMeasures.h"
#include "build/DVDBuilder.h"
#include "evo/EvoPainter.h"
#include "media/TimeLineEditing.h"
#include "platform/NumberText.h"
#include "platform/av/DvdFormat.h"
#include "support/DiscProject.h"
#include "support/TempFolder.h"
#include "support/VideoRate.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: build_bench [FOLDER]   FOLDER keeps the clips between runs (default: a temporary one)\n"
    "       build_bench --help     shows this\n";
constexpr const char* kProfile = "DVD PAL High Quality";
constexpr const char* kClipSize = "1024x576";
constexpr int kRuns = 3;
// The longest clip, which the goal for the wall times is set by.
constexpr double kLongestClip = 90;

struct Clips {
    std::vector<std::string> a;
    std::string b;
};

// What our build process reports besides its time.
struct OurReport {
    // Seconds each step took, by step code.
    std::map<uint32_t, double> steps;
    // The titles' length and the disc-usage gauge's estimate of the disc, in bytes.
    double titleSeconds = 0;
    double estimateBytes = 0;
    // Runs and pictures encoded again, over all title sets.
    int64_t runsEncodedAgain = 0;
    int64_t picturesEncodedAgain = 0;
};

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Builds the project of the clips with the profile into out/VIDEO_TS and
// reports, on the standard output, one "key value..." a line: each step's
// seconds, the runs and pictures each title set had encoded again (as the
// builder keeps them), the titles' length and the disc-usage gauge's
// estimate. The build's outcome.
std::string BuildDisc(const QM3::AVProfile& profile, const fs::path& out, const Clips& clips) {
    fs::create_directories(out / "VIDEO_TS");
    const TestSupport::DiscProject disc = TestSupport::MakeDiscProject(clips.a, clips.b, "");
    TDVDBuilder builder;
    uint32_t step = 0;
    Clock::time_point stepStart = Clock::now();
    const auto stepEnds = [&] {
        if (step != 0)
            std::printf("step %s %s\n", Platform::NumberText(step).c_str(),
                        Platform::NumberText(Seconds(stepStart)).c_str());
    };
    builder.OnBuildProgress = [&](TDVDBuilder* b) {
        if (b->GetCurrentStepCode() == step) return;
        stepEnds();
        step = b->GetCurrentStepCode();
        stepStart = Clock::now();
    };
    const std::string outcome =
        TestSupport::RunDiscBuild(builder, (out / "VIDEO_TS").string(), *disc.project, profile);
    stepEnds();
    for (const TDVDBuilder::TitleSetEncoding& titleSet : builder.GetEncodedAgain())
        std::printf("again %s %s\n", Platform::NumberText(titleSet.fEncoding.runsEncodedAgain).c_str(),
                    Platform::NumberText(titleSet.fEncoding.picturesEncodedAgain).c_str());
    double titleSeconds = 0;
    double menuSeconds = 0;
    disc.project->GetDurations(titleSeconds, menuSeconds);
    std::printf("titles %s\nestimate %s\n", Platform::NumberText(titleSeconds).c_str(),
                Platform::NumberText(disc.project->EstimateDiscSize(profile)).c_str());
    return outcome;
}

// Our side of one run, the whole of the `--ours` process: the model's
// globals, the profile, the project and the build.
bool BuildOurs(int argc, char** argv, const fs::path& out, const Clips& clips) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TimeLineEditing::Init media;
    const Evo::Ref<Evo::TEvoDCA> allocator = Evo::MakeRef<Evo::TEvoDCA>();
    allocator->SetDefaultAllocator([](uint32_t id) { return TDVDProject::CreateContent(id); });
    Evo::GlobalCA = allocator.Get();
    const Evo::Ref<Evo::TEvoPainter> painter = Evo::MakeRef<Evo::TEvoPainter>();
    Evo::GlobalPainter = painter.Get();
    const std::unique_ptr<QM3::AVProfile> profile = TestSupport::LoadProfile(TESSALY_PROFILES_XML, kProfile);
    const std::string outcome = profile ? BuildDisc(*profile, out, clips) : "no profile";
    Evo::GlobalPainter = nullptr;
    Evo::GlobalCA = nullptr;
    CurrentProject = nullptr;
    Evo::History = nullptr;
    Evo::LinkManager = nullptr;
    if (outcome != "finished") std::fprintf(stderr, "our build: %s\n", outcome.c_str());
    return outcome == "finished";
}

OurReport ReadReport(const std::string& text) {
    OurReport report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key, first, second;
        words >> key >> first >> second;
        uint32_t code = 0;
        double seconds = 0;
        if (key == "step" && Platform::ParseNumber(first, code) && Platform::ParseNumber(second, seconds))
            report.steps[code] = seconds;
        int64_t runs = 0;
        int64_t pictures = 0;
        if (key == "again" && Platform::ParseNumber(first, runs) && Platform::ParseNumber(second, pictures)) {
            report.runsEncodedAgain += runs;
            report.picturesEncodedAgain += pictures;
        }
        if (key == "titles") Platform::ParseNumber(first, report.titleSeconds);
        if (key == "estimate") Platform::ParseNumber(first, report.estimateBytes);
    }
    return report;
}

// The reference's title set: the files joined by ffmpeg's concat filter
// (its concat demuxer would add a picture at the start) and encoded to mpg.
bool ReferenceEncode(const std::vector<std::string>& files, const AV::DvdFormat& format,
                     const std::string& mpg, Bench::Measure& measure) {
    std::vector<std::string> ffmpeg = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    std::string graph;
    for (size_t at = 0; at < files.size(); ++at) {
        ffmpeg.insert(ffmpeg.end(), {"-i", files[at]});
        const std::string input = std::to_string(at);
        graph.append("[").append(input).append(":v][").append(input).append(":a]");
    }
    graph += "concat=n=" + std::to_string(files.size()) + ":v=1:a=1[v][a]";
    ffmpeg.insert(ffmpeg.end(), {"-filter_complex", graph, "-map", "[v]", "-map", "[a]"});
    for (const std::string& option : Bench::DvdReferenceOptions(format)) ffmpeg.push_back(option);
    ffmpeg.push_back(mpg);
    return Bench::RunMeasured(ffmpeg, measure);
}

// One reference build into out/disc/VIDEO_TS, its programs measured into measure.
bool ReferenceBuild(const Clips& clips, const AV::DvdFormat& format, const fs::path& out,
                    Bench::Measure& measure) {
    const std::string a = (out / "a.mpg").string();
    const std::string b = (out / "b.mpg").string();
    if (!ReferenceEncode(clips.a, format, a, measure) || !ReferenceEncode({clips.b}, format, b, measure))
        return false;
    const fs::path xml = out / "dvd.xml";
    std::ofstream(xml) << "<dvdauthor dest=\"" << (out / "disc").string()
                       << "\"><vmgm><menus><video format=\"pal\"/></menus></vmgm><titleset><titles><video "
                          "aspect=\"16:9\"/><pgc><vob file=\""
                       << a
                       << "\" chapters=\"0,1:01.900\"/></pgc></titles></titleset><titleset><titles><video "
                          "aspect=\"16:9\"/><pgc><vob file=\""
                       << b << "\"/></pgc></titles></titleset></dvdauthor>\n";
    return Bench::RunMeasured({"dvdauthor", "-x", xml.string()}, measure);
}

// The title VOBs of the title set (all title sets for 0) in the VIDEO_TS
// folder, in order; the menus' VTS_nn_0.VOB is not among them.
std::vector<std::string> TitleVobs(const fs::path& videoTs, int titleSet) {
    std::vector<std::string> vobs;
    for (const fs::directory_entry& entry : fs::directory_iterator(videoTs)) {
        const std::string name = entry.path().filename().string();
        const bool vob = name.size() == 12 && name.rfind("VTS_", 0) == 0 && name.substr(8) == ".VOB";
        if (vob && name[7] != '0' && (titleSet == 0 || std::stoi(name.substr(4, 2)) == titleSet))
            vobs.push_back(entry.path().string());
    }
    std::sort(vobs.begin(), vobs.end());
    return vobs;
}

double Megabytes(double bytes) {
    return bytes / 1e6;
}

double TotalBytes(const std::vector<std::string>& files) {
    double bytes = 0;
    for (const std::string& file : files) bytes += static_cast<double>(fs::file_size(file));
    return bytes;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().string());
    return files;
}

void PrintTimes(const std::string& name, const Bench::Measure& median) {
    std::printf("%-20s %8.2f s  CPU %8.2f s  VmHWM %7.1f MiB  (median of %d)\n", name.c_str(), median.seconds,
                median.cpuSeconds, median.peakKilobytes / 1024.0, kRuns);
}

// The video rate of the disc's titles against the profile's, how often a
// player's buffer runs dry in them and their most video in one second, and
// the PSNR of title set B against its clip.
void PrintQuality(const std::string& name, const fs::path& videoTs, const std::string& clipB,
                  const AV::DvdFormat& format) {
    const Bench::VideoStream titles = Bench::ReadVideoStream(Bench::JoinedInput(TitleVobs(videoTs, 0)));
    const double rate = Bench::AverageBitrate(titles, format.FrameRate());
    int32_t underflows = 0;
    int64_t worstSecond = 0;
    for (int titleSet = 1; titleSet <= 2; ++titleSet) {
        const TestSupport::VideoRate measured =
            TestSupport::MeasureVideoRate(Bench::JoinedInput(TitleVobs(videoTs, titleSet)));
        underflows += measured.underflows;
        worstSecond = std::max(worstSecond, measured.peakBitsInOneSecond);
    }
    const std::string setB = Bench::JoinedInput(TitleVobs(videoTs, 2));
    const std::optional<double> psnr = Bench::AveragePsnr(setB, clipB, format.width, format.height);
    std::printf(
        "%-20s video %7.1f kbit/s (%.3f of the profile's) over %lld frames, %d underflows, worst second "
        "%.3f Mbit;  title set B: PSNR %s dB, %lld frames of %lld\n",
        name.c_str(), rate / 1000.0, rate / format.videoBitrate, static_cast<long long>(titles.frames),
        underflows, static_cast<double>(worstSecond) / 1e6, Bench::DecibelText(psnr).c_str(),
        static_cast<long long>(Bench::ReadVideoStream(setB).frames),
        static_cast<long long>(Bench::ReadVideoStream(clipB).frames));
}

// Our disc's sizes beside the profile's rates and the disc-usage gauge.
void PrintSizes(const fs::path& videoTs, const OurReport& report, const Bench::ProfileTarget& target) {
    const double rate = static_cast<double>(target.video->Bitrate) + target.audio->Bitrate;
    std::printf("our titles (title VOBs) %8.1f MB;  at the profile's %.0f kbit/s for %.1f s: %8.1f MB\n",
                Megabytes(TotalBytes(TitleVobs(videoTs, 0))), rate / 1000.0, report.titleSeconds,
                Megabytes(rate / 8 * report.titleSeconds));
    std::printf("our disc (VIDEO_TS)     %8.1f MB;  the disc-usage gauge's estimate: %8.1f MB\n",
                Megabytes(TotalBytes(FilesIn(videoTs))), Megabytes(report.estimateBytes));
}

// A folder made anew for a run.
fs::path Fresh(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

struct Runs {
    std::vector<Bench::Measure> ours;
    std::vector<Bench::Measure> reference;
    std::map<uint32_t, std::vector<Bench::Measure>> steps;
    // The last of our runs.
    OurReport report;
};

// kRuns runs of each side, in turns, so that a change in the machine's load
// falls on both; the last run's discs stay in work/ours/VIDEO_TS and
// work/reference/disc/VIDEO_TS. False when a run failed.
bool RunBoth(const Clips& clips, const AV::DvdFormat& format, const fs::path& work, Runs& runs) {
    const std::string self = fs::canonical("/proc/self/exe").string();
    runs.ours.resize(kRuns);
    runs.reference.resize(kRuns);
    for (int run = 0; run < kRuns; ++run) {
        std::string output;
        const fs::path ourFolder = Fresh(work / "ours");
        if (!Bench::RunMeasured({self, "--ours", ourFolder.string(), clips.a[0], clips.a[1], clips.b},
                                runs.ours[run], &output) ||
            !ReferenceBuild(clips, format, Fresh(work / "reference"), runs.reference[run])) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return false;
        }
        runs.report = ReadReport(output);
        for (const auto& [code, seconds] : runs.report.steps) runs.steps[code].push_back({seconds, 0});
    }
    return true;
}

// Whether our wall time keeps its goal.
bool PrintResults(const char* disc, const Runs& runs, const fs::path& work, const Clips& clips,
                  const Bench::ProfileTarget& target) {
    const Bench::Measure ours = Bench::Median(runs.ours);
    const Bench::Measure reference = Bench::Median(runs.reference);
    std::printf("disc of clips with %s:\n", disc);
    PrintTimes("TDVDBuilder", ours);
    PrintTimes("ffmpeg + dvdauthor", reference);
    const bool kept =
        Bench::KeepsGoal("disc", ours.seconds / reference.seconds, Bench::WallRatioGoal(kLongestClip));
    for (const auto& [code, times] : runs.steps)
        std::printf("step 0x%08X: %.2f s\n", code, Bench::Median(times).seconds);
    PrintQuality("TDVDBuilder", work / "ours" / "VIDEO_TS", clips.b, target.dvd);
    PrintQuality("ffmpeg + dvdauthor", work / "reference" / "disc" / "VIDEO_TS", clips.b, target.dvd);
    std::printf("TDVDBuilder encoded again: %lld runs, %lld pictures (the last run)\n",
                static_cast<long long>(runs.report.runsEncodedAgain),
                static_cast<long long>(runs.report.picturesEncodedAgain));
    PrintSizes(work / "ours" / "VIDEO_TS", runs.report, target);
    return kept;
}

// The disc's clips, made with the key frames into the folder unless there;
// none when ffmpeg fails.
std::optional<Clips> MakeClips(const fs::path& folder, TestSupport::DiscKeyFrames keyFrames) {
    const std::string suffix = keyFrames == TestSupport::DiscKeyFrames::EverySecond ? "" : "-scenes";
    const auto clip = [&](const std::string& name, double seconds) {
        return TestSupport::MakeDiscClip(folder, name + suffix + ".mp4", seconds, kClipSize, keyFrames);
    };
    Clips clips = {{clip("a1-60-wide", 60), clip("a2-60-wide", 60)}, clip("b-90-wide", 90)};
    if (clips.a[0].empty() || clips.a[1].empty() || clips.b.empty()) return std::nullopt;
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 5 && arguments[0] == "--ours")
        return BuildOurs(argc, argv, arguments[1], {{arguments[2], arguments[3]}, arguments[4]}) ? 0 : 1;
    if (const std::optional<int> answered = Bench::AnswerUsage(arguments, kUsage)) return *answered;
    const std::optional<Bench::ProfileTarget> target =
        Bench::WideProfileTarget(TESSALY_PROFILES_XML, kProfile);
    if (!target) return 1;
    const Bench::ClipFolder folder(arguments);
    bool kept = true;
    for (const auto& [keyFrames, disc] :
         {std::pair{TestSupport::DiscKeyFrames::EverySecond, "a key frame every second"},
          std::pair{TestSupport::DiscKeyFrames::AtSceneCuts, "key frames at scene cuts"}}) {
        const std::optional<Clips> clips = MakeClips(folder.Path(), keyFrames);
        if (!clips) {
            std::fprintf(stderr, "ffmpeg could not make the clips\n");
            return 1;
        }
        const TestSupport::TempFolder work;
        Runs runs;
        if (!RunBoth(*clips, target->dvd, work.Path(), runs)) return 1;
        kept = PrintResults(disc, runs, work.Path(), *clips, *target) && kept;
    }
    return kept ? 0 : 1;
}
