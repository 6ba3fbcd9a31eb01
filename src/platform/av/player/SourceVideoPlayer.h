// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/av/Clock.h"
#include "platform/av/VideoPlayer.h"
#include "platform/av/player/PlayerPresenting.h"
#include "platform/av/player/PlayerSound.h"

// The video player: reads its source on a thread of its own, shows the
// pictures on the surface as the clock reaches them and writes the sound to
// an output whose played position is then the clock. Owned by its user; any
// thread may call it. The destructor waits for the reading thread.
//
// One mutex guards the settings and the surface, another every call on the
// source; a thread holding both takes the source's first.
namespace AV {

class SourceVideoPlayer final : public VideoPlayer {
public:
    SourceVideoPlayer(std::shared_ptr<Clock> clock, PlayerSound::OutputFactory outputs);
    ~SourceVideoPlayer() override;
    SourceVideoPlayer(const SourceVideoPlayer&) = delete;
    SourceVideoPlayer& operator=(const SourceVideoPlayer&) = delete;

    int32_t play(bool paused) override;
    int32_t stop() override;
    int32_t pause(bool flag) override;
    int32_t getState(int32_t& state) override;
    int32_t getMute(bool& muted) override;
    int32_t putMute(bool muted) override;
    int32_t getAudioVolume(int32_t& volume) override;
    int32_t putAudioVolume(int32_t volume) override;
    int32_t getRate(int32_t& numerator, int32_t& denominator) override;
    int32_t putRate(int32_t numerator, int32_t denominator) override;
    int32_t getCurrentTime(double& milliseconds) override;
    int32_t putCurrentTime(double milliseconds) override;
    int32_t getPlaybackBegin(double& milliseconds) override;
    int32_t putPlaybackBegin(double milliseconds) override;
    int32_t getPlaybackEnd(double& milliseconds) override;
    int32_t putPlaybackEnd(double milliseconds) override;
    int32_t getParameter(const std::string& name, int32_t& value) override;
    int32_t putParameter(const std::string& name, int32_t value) override;
    int32_t setSource(std::shared_ptr<XmlVideoSource> source) override;
    int32_t setAudioOutputFormat(int32_t sampleRate, int32_t channels, int32_t sampleSize,
                                 int32_t reserved) override;
    int32_t getWindowHandle(VideoSurface*& surface) override;
    int32_t putWindowHandle(VideoSurface* surface) override;
    int32_t repaint() override;
    int32_t lockSource(bool& granted) override;
    int32_t unlockSource() override;
    int32_t advise(EventCallback callback, uint32_t& cookie) override;
    int32_t unadvise(uint32_t cookie) override;

private:
    static constexpr int32_t kStopped = 0;
    static constexpr int32_t kPlaying = 1;
    static constexpr int32_t kPaused = 2;
    static constexpr int32_t kEventFirstPicture = 10;
    static constexpr int32_t kEventStopped = 20;
    static constexpr int32_t kEventNormalSpeed = 40;
    static constexpr int32_t kEventPaused = 50;

    // What a run of playback reads each time round, taken under fMutex.
    struct Settings {
        bool current = false;
        int32_t volume = 0;
        bool muted = false;
        PlayRange range;
        int32_t endActions = 0;
    };

    // A setting read or written under fMutex.
    template <typename Value>
    int32_t Read(const Value& setting, Value& value) const;
    template <typename Value>
    int32_t Write(Value& setting, Value value);

    // Called with fMutex held.
    // Gives the reading thread a new task; the one it runs ends at its next step.
    void Restart();
    void Raise(int32_t event);
    // A paused or stopped event still waiting when the state changes again:
    // delivered late, it would tell the receivers of a state already left.
    void DropStateEvents();
    double Speed() const;
    PlayRange Range() const;
    bool OnReadingThread() const;
    // Waits until the reading thread runs no task, at most for the time
    // given (forever without one); false when it still runs one.
    bool WaitIdle(std::unique_lock<std::mutex>& lock, std::optional<double> milliseconds);

    // The reading thread (PlayerReading.cpp).
    void Run();
    // Calls the receivers with the events raised so far, with the lock let go.
    void RaiseDue(std::unique_lock<std::mutex>& lock);
    void Show(uint64_t task, double milliseconds);
    void SeekBack(uint64_t task, double milliseconds);
    // sound: the source's form at normal speed, else none.
    void PlayForward(uint64_t task, double from, double speed, const std::optional<AudioFormat>& sound);
    void PlayBackward(uint64_t task, double from, double speed);
    // Runs the call on the source unless the task was replaced, the source
    // is lent or there is none; false then.
    template <typename Call>
    bool WithSource(uint64_t task, Call&& call);
    // The next frame; nullopt when it could not be read now.
    std::optional<std::shared_ptr<Frame>> ReadVideo(uint64_t task);
    std::optional<std::shared_ptr<Frame>> ReadVideoAt(uint64_t task, double milliseconds);
    // Shows the frame unless the task was replaced and raises a start's
    // first-picture event; null shows nothing.
    void Present(uint64_t task, const std::shared_ptr<const Frame>& frame);
    // Takes the time reached as the position; current is false once the task was replaced.
    Settings Reached(uint64_t task, double milliseconds);
    // Waits for a change of task or an event, at most the time given.
    void Wait(uint64_t task, double milliseconds);
    void WaitForNewTask(uint64_t task);
    // Ends a run that reached an end of its range: at the end of a run at
    // normal speed as endActions says, else paused there with the speed back to 1.
    void Ended(uint64_t task, double position, bool normalSpeed, int32_t endActions);

    std::shared_ptr<Clock> fClock;
    PlayerSound fSound;

    std::mutex fSourceMutex;

    mutable std::mutex fMutex;
    std::condition_variable fChanged;
    std::shared_ptr<XmlVideoSource> fSource;
    // The source's lengths and forms, taken when it is attached (they hold
    // until it closes), so that no call on it waits for a read or a lender.
    double fVideoDuration = 0;
    double fDuration = 0;
    double fFrameRate = 0;
    std::optional<AudioFormat> fSourceSound;
    VideoSurface* fSurface = nullptr;
    int32_t fState = 0;
    double fPosition = 0;
    int32_t fRateNumerator = 1;
    int32_t fRateDenominator = 1;
    int32_t fVolume = 65535;
    bool fMuted = false;
    double fBegin = -1;
    double fEnd = -1;
    int32_t fEndActions = 0;
    AudioFormat fOutputFormat;
    std::map<uint32_t, EventCallback> fReceivers;
    uint32_t fNextCookie = 1;
    // The reading thread's work: the task number changes with every command
    // that replaces the task; show and seek-back are one-off tasks.
    uint64_t fTask = 0;
    bool fShowDue = false;
    bool fSeekBackDue = false;
    bool fFirstPictureDue = false;
    bool fBusy = false;
    // Written under both mutexes, so either one guards a read.
    bool fLent = false;
    bool fQuit = false;
    std::vector<int32_t> fEvents;
    std::thread fThread;
};

}  // namespace AV
