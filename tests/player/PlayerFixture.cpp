// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/PlayerFixture.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <gtest/gtest.h>

#include "media/MediaUtilsEx.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/player/SourceVideoPlayer.h"
#include "support/ForwardingBackend.h"
#include "support/Patience.h"

namespace PlayerTest {
namespace {

// Runs the real player at a pace the test sets: players get a manual clock and a null sound
// output, so playback goes on only as the test advances the clock. Pictures end in a recording
// surface, sound in one shared null output, engine events in two lists. The player's threads fill
// these while the test reads them, so each sits behind a mutex. A test starts the engine, waits
// for event 10, then steps the clock, held back until enough sound is written.
constexpr auto kPatience = std::chrono::milliseconds(TestSupport::kPatienceMs);
// Sound the output must hold before the clock moves a step: a step never
// plays more than was written.
constexpr double kStep = 20;

// The base backend, except that its players keep to the test's clock and
// write to its sound output.
class ClockedBackend final : public TestSupport::ForwardingBackend {
public:
    ClockedBackend(std::shared_ptr<AV::Backend> base, std::shared_ptr<AV::Clock> clock,
                   std::shared_ptr<WatchedSound> sound)
        : ForwardingBackend(std::move(base)), fClock(std::move(clock)), fSound(std::move(sound)) {}

    std::shared_ptr<AV::VideoPlayer> CreateVideoPlayer() override {
        // The player gets a maker of outputs, not an output; whatever it makes writes to the one
        // shared sound. The capture owns a share, so the sound lives as long as the maker.
        return std::make_shared<AV::SourceVideoPlayer>(fClock,
                                                       [sound = fSound] { return sound->MakeOutput(); });
    }

private:
    std::shared_ptr<AV::Clock> fClock;
    std::shared_ptr<WatchedSound> fSound;
};

}  // namespace

bool Eventually(const std::function<bool()>& condition) {
    // Real time, not the test's clock: that one stands still while the test waits here for other
    // threads.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void RecordingSurface::present(std::shared_ptr<const AV::Frame> frame) {
    const std::lock_guard lock(fMutex);
    fShown.push_back(std::move(frame));
    fCleared = false;
}

void RecordingSurface::clear() {
    const std::lock_guard lock(fMutex);
    // The pictures stay in the list. The flag alone makes Newest null, until the next present
    // lowers it.
    fCleared = true;
    ++fClears;
}

std::vector<std::shared_ptr<const AV::Frame>> RecordingSurface::Shown() const {
    const std::lock_guard lock(fMutex);
    return fShown;
}

std::shared_ptr<const AV::Frame> RecordingSurface::Newest() const {
    const std::lock_guard lock(fMutex);
    return fCleared || fShown.empty() ? nullptr : fShown.back();
}

int32_t RecordingSurface::Clears() const {
    const std::lock_guard lock(fMutex);
    return fClears;
}

// A handle without state of its own: everything goes to the WatchedSound under its lock, so the
// totals can still be read once the player has dropped its output. The WatchedSound must outlive
// it.
class WatchedSound::Output final : public AV::AudioOutput {
public:
    explicit Output(WatchedSound& sound) : fSound(sound) {}

    bool open(const AV::AudioFormat& format) override {
        const std::lock_guard lock(fSound.fMutex);
        return fSound.fOutput.open(format);
    }
    size_t write(const uint8_t* data, size_t size) override {
        const std::lock_guard lock(fSound.fMutex);
        return fSound.fOutput.write(data, size);
    }
    // Takes no lock here because Played does; locking the same std::mutex twice on one thread is
    // undefined.
    int64_t playedFrames() const override { return fSound.Played(); }
    void suspend() override {
        const std::lock_guard lock(fSound.fMutex);
        fSound.fOutput.suspend();
    }
    void resume() override {
        const std::lock_guard lock(fSound.fMutex);
        fSound.fOutput.resume();
    }
    void clear() override {
        const std::lock_guard lock(fSound.fMutex);
        fSound.fOutput.clear();
    }
    void close() override {
        const std::lock_guard lock(fSound.fMutex);
        fSound.fOutput.close();
    }
    bool failed() const override { return false; }

private:
    WatchedSound& fSound;
};

std::unique_ptr<AV::AudioOutput> WatchedSound::MakeOutput() {
    return std::make_unique<Output>(*this);
}

int64_t WatchedSound::Taken() const {
    const std::lock_guard lock(fMutex);
    return fOutput.takenFrames();
}

int64_t WatchedSound::Played() const {
    const std::lock_guard lock(fMutex);
    return fOutput.playedFrames();
}

double WatchedSound::Peak() const {
    const std::lock_guard lock(fMutex);
    return fOutput.peak();
}

PlayerFixture::PlayerFixture(std::shared_ptr<AV::Backend> base)
    : scoped(std::make_shared<ClockedBackend>(std::move(base), clock, sound)),
      engine(std::make_unique<QM3::XMLSourcePlayer>()) {
    // Number and thread are added under one lock, so the same index in both lists means the same
    // event.
    const auto record = [this](int32_t event) {
        return [this, event](QM3::XMLSourcePlayer*) {
            const std::lock_guard lock(fMutex);
            fEvents.push_back(event);
            fThreads.push_back(std::this_thread::get_id());
        };
    };
    engine->OnEvent10 = record(10);
    engine->OnEvent20 = record(20);
    engine->OnEvent30 = record(30);
    engine->OnEvent40 = record(40);
    engine->OnEvent50 = record(50);
    engine->SetWindow(&surface);
}

PlayerFixture::~PlayerFixture() {
    // The event lists and their mutex are declared after the engine and would be destroyed before
    // it. Ending it here keeps a late event from reaching dead members.
    engine.reset();
}

void PlayerFixture::Play(double milliseconds) {
    // Sound runs the clock only while the output has some to play: a step
    // waits until the player has written it, when it writes any.
    for (double done = 0; done < milliseconds; done += kStep) {
        // With nothing taken the step goes ahead at once, so silent playback is not held up.
        // Otherwise 20 ms need 20 * 48 = 960 frames written but not yet played.
        const bool written = Eventually([&] {
            const int64_t ahead = sound->Taken() - sound->Played();
            return sound->Taken() == 0 || ahead >= static_cast<int64_t>(kStep * 48);
        });
        if (!written) ADD_FAILURE() << "the player stopped writing sound at " << done << " ms";
        // The last step is cut to what is left: 50 ms go as 20, 20 and 10.
        clock->Advance(std::min(kStep, milliseconds - done));
    }
}

void PlayerFixture::StartAndPlay(double milliseconds) {
    // The run takes its clock's start when it begins, after Start returned.
    const int32_t started = Count(10);
    engine->Start(false);
    // Events pile up over the fixture's life, so a later start has to wait for one more than
    // before, not for the first.
    if (!Eventually([&] { return Count(10) > started; })) ADD_FAILURE() << "the start showed no picture";
    Play(milliseconds);
}

int32_t PlayerFixture::Count(int32_t event) const {
    const std::lock_guard lock(fMutex);
    return static_cast<int32_t>(std::count(fEvents.begin(), fEvents.end(), event));
}

std::vector<int32_t> PlayerFixture::Events() const {
    const std::lock_guard lock(fMutex);
    return fEvents;
}

std::vector<std::thread::id> PlayerFixture::EventThreads() const {
    const std::lock_guard lock(fMutex);
    return fThreads;
}

std::shared_ptr<AV::XmlVideoSource> OpenSource(const std::string& description) {
    std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    if (source->open(description) != AV::S_OK) return nullptr;
    return source;
}

int32_t SeekClipFrame(const std::shared_ptr<const AV::Frame>& frame) {
    if (!frame || frame->ColorSpace() != AV::ColorSpaceI420) return -1;
    // Reads the top left luma sample: 50 gives frame 25.
    return frame->PlaneData(0)[0] / 2;
}

}  // namespace PlayerTest
