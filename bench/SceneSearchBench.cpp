// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Next Scene on a 60 s 720 × 576 DVD MPEG-2 title made at run time, moving
// test pattern with one cut to plain blue at 58 s: the search runs in the
// player frame from the start, over the real player and scene detector, and
// is timed from the press to the stop. Reports the time, where it stopped and
// the frames analysed per second, for each of three runs, then the same for
// the ffmpeg program's scene score over the whole title at the same
// threshold as the reference, and the peak memory of this program.
#include <sys/resource.h>

#include <QApplication>
#include <QCoreApplication>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProcessMeasure.h"
#include "TitleDescription.h"
#include "media/MediaUtilsEx.h"
#include "media/TimeLineEditing.h"
#include "platform/av/Result.h"
#include "player/FramePlayer.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRuns = 3;
constexpr double kFrameMilliseconds = 40;
constexpr double kTitleFrames = 60000 / kFrameMilliseconds;

std::string MakeTitle(const std::filesystem::path& folder) {
    const std::string path = (folder / "title.mpg").string();
    const std::vector<std::string> arguments = {"ffmpeg",
                                                "-nostdin",
                                                "-hide_banner",
                                                "-loglevel",
                                                "error",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "testsrc2=s=720x576:r=25:d=58",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "color=c=blue:s=720x576:r=25:d=2",
                                                "-filter_complex",
                                                "[0:v][1:v]concat=n=2:v=1:a=0",
                                                "-target",
                                                "pal-dvd",
                                                "-an",
                                                path};
    if (TestSupport::RunProgram(arguments).exitCode != 0)
        throw std::runtime_error("ffmpeg could not make the title");
    return path;
}

void Run(const std::string& description) {
    TFramePlayer frame;
    frame.resize(480, 393);
    frame.show();
    const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    if (source->open(description) != AV::S_OK) throw std::runtime_error("the title does not open");
    frame.SetSource(source);
    QCoreApplication::sendPostedEvents();
    frame.StartSource();

    const auto start = std::chrono::steady_clock::now();
    frame.StartSceneSearch();
    while (frame.IsSceneSearching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double stop = frame.GetCurrentTime();
    const double frames = stop / kFrameMilliseconds + 1;
    std::printf("stopped at %8.0f ms after %6.2f s: %5.0f frames analysed, %6.1f frames/s\n", stop, seconds,
                frames, frames / seconds);
}

// The ffmpeg program's scene score over the title: every frame decoded and
// scored, the first frame at or above the player's threshold printed.
void RunReference(const std::string& title) {
    const std::vector<std::string> arguments = {
        "ffmpeg",
        "-nostdin",
        "-hide_banner",
        "-loglevel",
        "error",
        "-i",
        title,
        "-an",
        "-vf",
        "select='gte(scene," + std::to_string(SceneSearchThreshold) + ")',metadata=print:file=-",
        "-f",
        "null",
        "-"};
    Bench::Measure measure;
    std::string output;
    if (!Bench::RunMeasured(arguments, measure, &output))
        throw std::runtime_error("ffmpeg could not score the title");
    const std::string key = "pts_time:";
    const size_t at = output.find(key);
    double cut = -1;
    if (at != std::string::npos)
        std::from_chars(output.data() + at + key.size(), output.data() + output.size(), cut);
    std::printf(
        "ffmpeg scene score: first cut at %8.0f ms after %6.2f s: %5.0f frames scored, %6.1f frames/s\n",
        cut * 1000, measure.seconds, kTitleFrames, kTitleFrames / measure.seconds);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const TimeLineEditing::Init init;
    const TestSupport::TempFolder folder;
    const std::string title = MakeTitle(folder.Path());
    const std::string description = TitleDescription(title, 60000);
    for (int run = 0; run < kRuns; ++run) Run(description);
    for (int run = 0; run < kRuns; ++run) RunReference(title);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory of the searches: %ld MiB\n", usage.ru_maxrss / 1024);
    return 0;
}
