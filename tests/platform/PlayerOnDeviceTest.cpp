// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "SoundDevice.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/SystemAudioOutput.h"
#include "platform/av/VideoPlayer.h"
#include "platform/av/qt/QtAudioOutput.h"
#include "support/ClipDescription.h"

namespace {

using namespace std::chrono_literals;

constexpr int32_t kPlaying = 1;
constexpr int32_t kPaused = 2;
constexpr int32_t kEventPaused = 50;

// The system's sound output that the player writes to, open to the test
// under a lock, so that the test asks the sink itself what it played.
class WatchedSystemOutput : public std::enable_shared_from_this<WatchedSystemOutput> {
public:
    AV::AudioOutputFactory Factory() {
        return [watched = shared_from_this()]() -> std::unique_ptr<AV::AudioOutput> {
            const std::lock_guard lock(watched->fMutex);
            watched->fOutput = AV::MakeSystemAudioOutput();
            return std::make_unique<Output>(watched);
        };
    }

    // The sample frames the sink played; 0 before the player made it.
    int64_t Played() const {
        const std::lock_guard lock(fMutex);
        return fOutput ? fOutput->playedFrames() : 0;
    }
    bool OnDevice() const {
        const std::lock_guard lock(fMutex);
        return dynamic_cast<const AV::QtAudioOutput*>(fOutput.get()) != nullptr && !fOutput->failed();
    }

private:
    class Output final : public AV::AudioOutput {
    public:
        explicit Output(std::shared_ptr<WatchedSystemOutput> watched) : fWatched(std::move(watched)) {}

        bool open(const AV::AudioFormat& format) override {
            return Locked([&](AV::AudioOutput& output) { return output.open(format); });
        }
        size_t write(const uint8_t* data, size_t size) override {
            return Locked([&](AV::AudioOutput& output) { return output.write(data, size); });
        }
        int64_t playedFrames() const override { return fWatched->Played(); }
        void suspend() override {
            Locked([](AV::AudioOutput& output) { output.suspend(); });
        }
        void resume() override {
            Locked([](AV::AudioOutput& output) { output.resume(); });
        }
        void clear() override {
            Locked([](AV::AudioOutput& output) { output.clear(); });
        }
        void close() override {
            Locked([](AV::AudioOutput& output) { output.close(); });
        }
        bool failed() const override {
            const std::lock_guard lock(fWatched->fMutex);
            return fWatched->fOutput->failed();
        }

    private:
        template <typename Call>
        std::invoke_result_t<Call, AV::AudioOutput&> Locked(Call&& call) {
            const std::lock_guard lock(fWatched->fMutex);
            return call(*fWatched->fOutput);
        }

        std::shared_ptr<WatchedSystemOutput> fWatched;
    };

    mutable std::mutex fMutex;
    std::unique_ptr<AV::AudioOutput> fOutput;
};

// One look at the player while it plays: its time before and after the
// sink's played position.
struct Sample {
    std::chrono::steady_clock::time_point at;
    double before = 0;
    double played = 0;
    double after = 0;
};

// The first sample whose clock had not yet reached what the sink played
// `within` earlier; the sink's count comes in steps of up to a tenth of a
// second, which the clock can only follow on its next look.
std::vector<Sample>::const_iterator FirstBehind(const std::vector<Sample>& samples,
                                                std::chrono::milliseconds within) {
    size_t earlier = 0;
    for (size_t at = 0; at < samples.size(); ++at) {
        const auto due = samples[at].at - within;
        while (earlier + 1 < at && samples[earlier + 1].at <= due) ++earlier;
        if (samples[earlier].at <= due && samples[at].after < samples[earlier].played)
            return samples.begin() + static_cast<std::ptrdiff_t>(at);
    }
    return samples.end();
}

TEST(SourceVideoPlayerOnDevice, ItsClockFollowsWhatTheSinkPlayed) {
    if (const std::string why = SoundDevice::Use(); !why.empty()) GTEST_SKIP() << why;
    // Outlives the player, whose events may still come as unadvise returns.
    std::atomic<int32_t> pauses = 0;
    const auto sound = std::make_shared<WatchedSystemOutput>();
    const std::shared_ptr<AV::VideoPlayer> player =
        AV::MakeDefaultBackend(sound->Factory())->CreateVideoPlayer();
    ASSERT_TRUE(player);
    const std::shared_ptr<AV::XmlVideoSource> source =
        AV::MakeDefaultBackend()->CreateXmlVideoSource(nullptr);
    ASSERT_EQ(source->open(TestSupport::ClipDescription("h264_aac.mp4", 2000, true)), AV::S_OK);
    ASSERT_EQ(player->setSource(source), AV::S_OK);
    // A second of it, then paused on its last frame.
    ASSERT_EQ(player->putPlaybackEnd(1000), AV::S_OK);
    ASSERT_EQ(player->putParameter("EndSourceActions", 2), AV::S_OK);
    uint32_t cookie = 0;
    ASSERT_EQ(player->advise([&](int32_t event) { pauses += event == kEventPaused ? 1 : 0; }, cookie),
              AV::S_OK);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(player->play(false), AV::S_OK);
    std::vector<Sample> samples;
    bool sawDevice = false;
    while (pauses == 0 && std::chrono::steady_clock::now() - start < 20s) {
        Sample sample;
        sample.at = std::chrono::steady_clock::now();
        player->getCurrentTime(sample.before);
        sample.played = static_cast<double>(sound->Played()) * 1000 / 48000;
        player->getCurrentTime(sample.after);
        int32_t state = 0;
        player->getState(state);
        // Read last, so that the sound had not been stopped when the sink was asked.
        if (state == kPlaying) samples.push_back(sample);
        sawDevice = sawDevice || sound->OnDevice();
        std::this_thread::sleep_for(5ms);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    player->unadvise(cookie);

    ASSERT_EQ(pauses, 1) << "the player did not reach the end of the second";
    EXPECT_TRUE(sawDevice) << "the player did not play on the device";
    // The device plays in real time (the null sink may stall at first, which
    // the clock waits for too).
    EXPECT_GT(took, 900ms);
    // The clock never runs ahead of the sink, and keeps within a few frames of it.
    ASSERT_FALSE(samples.empty());
    const auto ahead = std::find_if(samples.begin(), samples.end(),
                                    [](const Sample& sample) { return sample.before > sample.played + 1; });
    EXPECT_TRUE(ahead == samples.end()) << "at sample " << ahead - samples.begin() << " the clock reads "
                                        << ahead->before << " ms, the sink played " << ahead->played << " ms";
    const auto behind = FirstBehind(samples, 150ms);
    EXPECT_TRUE(behind == samples.end())
        << "at sample " << behind - samples.begin() << " the clock reads " << behind->after
        << " ms, short of what the sink had played 150 ms before";
    EXPECT_GT(samples.back().played, 800);
    int32_t state = 0;
    double position = 0;
    player->getState(state);
    player->getCurrentTime(position);
    EXPECT_EQ(state, kPaused);
    EXPECT_EQ(position, 960);
}

}  // namespace
