// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The video player on 720 × 576 clips made at run time, one DVD MPEG-2 with a
// group of pictures of 15 and one H.264 with a key frame every 2 s: the time
// from a seek, a step forward and a step back to the exact frame on the
// surface (median and worst), and the frames dropped in 10 s of play at
// speed 1 and -1.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TitleDescription.h"
#include "platform/av/Clock.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/NullAudioOutput.h"
#include "platform/av/Result.h"
#include "platform/av/player/SourceVideoPlayer.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

// Encodes one clip at a time, opens it in a Player and times the moves first, then play in both
// directions. The player hands pictures to a TimingSurface, which logs their time stamps; the
// measuring code waits there for a stamp or compares counts. These constants and the literals in
// the ffmpeg arguments describe the same clip, so length and rate have to change together.
constexpr double kClipSeconds = 12;
constexpr double kFrameRate = 25;
constexpr int kSeeks = 50;
constexpr int kSteps = 25;
constexpr double kPlayMilliseconds = 10000;

struct Clip {
    const char* name;
    std::vector<std::string> encoding;
};

const Clip kClips[] = {
    {"dvd.mpg", {"-target", "pal-dvd", "-g", "15", "-an"}},
    {"h264.mp4", {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "50", "-an"}},
};

std::string Make(const std::filesystem::path& folder, const Clip& clip) {
    const std::string path = (folder / clip.name).string();
    std::vector<std::string> arguments = {"ffmpeg",    "-nostdin", "-hide_banner",
                                          "-loglevel", "error",    "-f",
                                          "lavfi",     "-i",       "testsrc2=s=720x576:r=25:d=12"};
    // The clip's own options go after the input and before the path, because ffmpeg applies
    // options to the file that follows them.
    arguments.insert(arguments.end(), clip.encoding.begin(), clip.encoding.end());
    arguments.push_back(path);
    if (TestSupport::RunProgram(arguments).exitCode != 0)
        throw std::runtime_error("ffmpeg could not make the clip");
    return path;
}

using Steady = std::chrono::steady_clock;

// Notes when each picture arrives.
class TimingSurface final : public AV::VideoSurface {
public:
    void present(std::shared_ptr<const AV::Frame> frame) override {
        const std::lock_guard lock(fMutex);
        fShown.push_back(frame->TimeStamp());
        fChanged.notify_all();
    }
    void clear() override {}
    void repaint() override {}

    // Milliseconds until the picture that starts at the time shows.
    double WaitFor(double start, Steady::time_point since) {
        std::unique_lock lock(fMutex);
        // Looks at the newest picture alone, and its stamp has to equal start exactly. If that
        // picture is already the newest, the wait ends at once.
        fChanged.wait(lock, [&] { return !fShown.empty() && fShown.back() == start; });
        return std::chrono::duration<double, std::milli>(Steady::now() - since).count();
    }
    size_t Count() {
        const std::lock_guard lock(fMutex);
        return fShown.size();
    }

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    // Guarded by fMutex and never cleared: it grows over all measurements of one Player, so a
    // measurement has to compare two counts.
    std::vector<double> fShown;
};

struct Player {
    explicit Player(const std::string& clip) {
        source = AV::MakeDefaultBackend()->CreateXmlVideoSource(nullptr);
        if (source->open(TitleDescription(clip, 12000)) != AV::S_OK)
            throw std::runtime_error("the source does not open");
        const std::shared_ptr<AV::Clock> clock = AV::SteadyClock();
        player = std::make_unique<AV::SourceVideoPlayer>(
            clock, [clock] { return std::make_unique<AV::NullAudioOutput>(clock); });
        // The surface is attached before the source, so that the picture at 0 can be logged.
        // Waiting for it below keeps the start-up out of the first seek's time.
        player->putWindowHandle(&surface);
        player->setSource(source);
        player->play(true);
        surface.WaitFor(0, Steady::now());
    }
    // Detaches source and surface while the members still exist. As surface is declared first, it
    // is destroyed last, after the player that was given its address.
    ~Player() {
        player->setSource(nullptr);
        player->putWindowHandle(nullptr);
    }

    // Milliseconds from the put to the picture of the time on the surface.
    double ShowAt(double milliseconds) {
        const auto since = Steady::now();
        player->putCurrentTime(milliseconds);
        // Goes to a frame number and back, so that a time inside a frame waits for that frame's
        // own stamp.
        return surface.WaitFor(AV::FrameTime(AV::FrameAtTime(milliseconds, kFrameRate), kFrameRate), since);
    }

    TimingSurface surface;
    std::shared_ptr<AV::XmlVideoSource> source;
    std::unique_ptr<AV::SourceVideoPlayer> player;
};

// Sorts its own copy and needs at least one time. An even count gives the upper of the two middle
// values: for 50 seeks, index 25.
void Report(const char* clip, const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-9s %-12s median %7.1f ms   worst %7.1f ms\n", clip, what, times[times.size() / 2],
                times.back());
}

void MeasureMoves(const char* name, Player& player) {
    // The fixed seed gives both clips the same seek times.
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> time(0, kClipSeconds * 1000 - 100);
    std::vector<double> seeks;
    for (int seek = 0; seek < kSeeks; ++seek) seeks.push_back(player.ShowAt(time(generator)));
    Report(name, "seek", seeks);
    const double step = 1000 / kFrameRate;
    for (const double direction : {1.0, -1.0}) {
        std::vector<double> steps;
        double at = 6000;
        // Untimed, so that the first timed step also moves by one frame. At 40 ms a step, 25 steps
        // run from 6000 to 7000 ms, or back to 5000 ms.
        player.ShowAt(at);
        for (int count = 0; count < kSteps; ++count) steps.push_back(player.ShowAt(at += direction * step));
        Report(name, direction > 0 ? "next frame" : "prev frame", steps);
    }
}

void MeasurePlay(const char* name, Player& player, int32_t speed) {
    // Leaves room for 10 s of play: forward from 0 to 10000 ms, backward from 11900 to 1900 ms.
    // The count is read afterwards, so this picture is left out.
    player.ShowAt(speed > 0 ? 0 : kClipSeconds * 1000 - 100);
    player.player->putRate(speed, 1);
    const size_t before = player.surface.Count();
    player.player->play(false);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kPlayMilliseconds));
    player.player->pause(false);
    const auto shown = static_cast<int64_t>(player.surface.Count() - before);
    const auto due = static_cast<int64_t>(kPlayMilliseconds / 1000 * kFrameRate);
    // 250 frames are due. The sleep can overrun, so more may be shown; the dropped figure then
    // stays at 0.
    std::printf("%-9s speed %2d     %lld of %lld frames shown, %lld dropped\n", name, speed,
                static_cast<long long>(shown), static_cast<long long>(due),
                static_cast<long long>(std::max<int64_t>(due - shown, 0)));
    player.player->putRate(1, 1);
}

}  // namespace

int main() {
    const TestSupport::TempFolder folder;
    for (const Clip& clip : kClips) {
        Player player(Make(folder.Path(), clip));
        MeasureMoves(clip.name, player);
        MeasurePlay(clip.name, player, 1);
        MeasurePlay(clip.name, player, -1);
    }
    return 0;
}
