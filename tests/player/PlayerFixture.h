// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/TimeLineEditing.h"
#include "platform/av/AudioOutput.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/NullAudioOutput.h"
#include "platform/av/VideoSurface.h"
#include "player/XMLSourcePlayer.h"
#include "support/FakeFileCache.h"
#include "support/ManualClock.h"

namespace PlayerTest {

// True once the condition holds; false when it still does not after a long
// while (a stuck player, never a slow machine).
bool Eventually(const std::function<bool()>& condition);

// Keeps every picture the player shows. Any thread.
class RecordingSurface final : public AV::VideoSurface {
public:
    void present(std::shared_ptr<const AV::Frame> frame) override;
    void clear() override;
    void repaint() override {}

    std::vector<std::shared_ptr<const AV::Frame>> Shown() const;
    // The newest picture since the last clear; null when none.
    std::shared_ptr<const AV::Frame> Newest() const;
    int32_t Clears() const;

private:
    mutable std::mutex fMutex;
    std::vector<std::shared_ptr<const AV::Frame>> fShown;
    bool fCleared = false;
    int32_t fClears = 0;
};

// The null output, shared with the test under a lock.
class WatchedSound {
public:
    explicit WatchedSound(std::shared_ptr<AV::Clock> clock) : fOutput(std::move(clock)) {}
    // An output the player owns that writes here.
    std::unique_ptr<AV::AudioOutput> MakeOutput();

    int64_t Taken() const;
    int64_t Played() const;
    double Peak() const;

private:
    class Output;
    mutable std::mutex fMutex;
    AV::NullAudioOutput fOutput;
};

// The engine over the real player, on a clock and a null sound output the
// test holds, showing on a recording surface; the base backend otherwise.
struct PlayerFixture {
    explicit PlayerFixture(std::shared_ptr<AV::Backend> base = AV::MakeDefaultBackend());
    ~PlayerFixture();
    PlayerFixture(const PlayerFixture&) = delete;
    PlayerFixture& operator=(const PlayerFixture&) = delete;

    // Moves the clock in steps, each once the sound output holds enough to play it.
    void Play(double milliseconds);
    // Starts playing, waits for the first picture, then plays on for the time.
    void StartAndPlay(double milliseconds);
    int32_t Count(int32_t event) const;
    // The events the engine passed on so far.
    std::vector<int32_t> Events() const;
    // The thread each event came on.
    std::vector<std::thread::id> EventThreads() const;

    TimeLineEditing::Init init;
    std::shared_ptr<TestSupport::ManualClock> clock = std::make_shared<TestSupport::ManualClock>();
    std::shared_ptr<WatchedSound> sound = std::make_shared<WatchedSound>(clock);
    RecordingSurface surface;
    TestSupport::ScopedBackend scoped;
    std::unique_ptr<QM3::XMLSourcePlayer> engine;

private:
    mutable std::mutex fMutex;
    std::vector<int32_t> fEvents;
    std::vector<std::thread::id> fThreads;
};

// A real source opened on the description.
std::shared_ptr<AV::XmlVideoSource> OpenSource(const std::string& description);
// The frame of seek.mkv a picture is (its luma is twice the number); -1 for none.
int32_t SeekClipFrame(const std::shared_ptr<const AV::Frame>& frame);

}  // namespace PlayerTest
