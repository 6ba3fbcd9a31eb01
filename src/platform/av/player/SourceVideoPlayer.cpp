// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/player/SourceVideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/av/Result.h"

namespace AV {
namespace {

constexpr int32_t kMaxVolume = 65535;
// How long stop waits for the reading thread to end its task.
constexpr double kStopWaitMilliseconds = 25;
const char* const kEndSourceActions = "EndSourceActions";

}  // namespace

SourceVideoPlayer::SourceVideoPlayer(std::shared_ptr<Clock> clock, PlayerSound::OutputFactory outputs)
    : fClock(std::move(clock)), fSound(std::move(outputs)) {
    // Started in the body, when every member is initialized, because Run uses them at once.
    fThread = std::thread([this] { Run(); });
}

SourceVideoPlayer::~SourceVideoPlayer() {
    {
        const std::lock_guard lock(fMutex);
        // Set under the lock together with a new task number, so that both an idle Run and a run
        // in the middle of playback wake and see it. The lock is let go before the join, as the
        // thread needs it to finish.
        fQuit = true;
        Restart();
    }
    fThread.join();
}

template <typename Value>
int32_t SourceVideoPlayer::Read(const Value& setting, Value& value) const {
    // The setting comes in by reference, so the member is read only once the lock is held.
    const std::lock_guard lock(fMutex);
    value = setting;
    return S_OK;
}

template <typename Value>
int32_t SourceVideoPlayer::Write(Value& setting, Value value) {
    const std::lock_guard lock(fMutex);
    // Starts no new task: a run in progress takes up volume, mute, range and end action at its
    // next call of Reached.
    setting = value;
    return S_OK;
}

void SourceVideoPlayer::Restart() {
    // Work that carries the old number is turned away by WithSource, Present, Reached and Ended,
    // so nothing has to be cancelled by hand.
    ++fTask;
    fChanged.notify_all();
}

void SourceVideoPlayer::Raise(int32_t event) {
    // Only queues the event. RaiseDue delivers it on the reading thread, so callbacks never run
    // inside the command that caused them.
    fEvents.push_back(event);
    fChanged.notify_all();
}

void SourceVideoPlayer::DropStateEvents() {
    // First-picture and normal-speed events stay queued, as they do not tell of a state.
    std::erase_if(fEvents, [](int32_t event) { return event == kEventPaused || event == kEventStopped; });
}

double SourceVideoPlayer::Speed() const {
    // The cast keeps fractions, so 1/2 is 0.5 and not 0. putRate refuses a zero denominator.
    return static_cast<double>(fRateNumerator) / fRateDenominator;
}

PlayRange SourceVideoPlayer::Range() const {
    return PlayRange{fBegin, fEnd, fDuration, fFrameRate};
}

bool SourceVideoPlayer::OnReadingThread() const {
    return std::this_thread::get_id() == fThread.get_id();
}

bool SourceVideoPlayer::WaitIdle(std::unique_lock<std::mutex>& lock, std::optional<double> milliseconds) {
    // The reading thread itself, raising an event, is between two steps.
    if (OnReadingThread()) return true;
    const auto idle = [this] { return !fBusy; };
    if (!milliseconds) {
        // Waiting lets go of fMutex, which the reading thread needs to clear fBusy.
        fChanged.wait(lock, idle);
        return true;
    }
    return fChanged.wait_for(lock, std::chrono::duration<double, std::milli>(*milliseconds), idle);
}

int32_t SourceVideoPlayer::play(bool paused) {
    const std::lock_guard lock(fMutex);
    if (!fSource) return E_FAIL;
    // Only a plain start is ignored while playing; with paused set, the call goes on and pauses
    // the run.
    if (!paused && fState == kPlaying) return S_OK;
    // Going on from a pause at the end would end again at once, so it starts over from the
    // beginning of the range.
    if (!paused && fState == kPaused && Range().NearEnd(fPosition)) fPosition = Range().First();
    // A run shows its first picture itself and seeks where it starts.
    fShowDue = paused;
    fSeekBackDue = false;
    DropStateEvents();
    fState = paused ? kPaused : kPlaying;
    // Makes the next Present of a current task raise the event, once for each start.
    fFirstPictureDue = true;
    Restart();
    return S_OK;
}

int32_t SourceVideoPlayer::stop() {
    std::unique_lock lock(fMutex);
    // A player already stopped raises no second event, but the call still waits for the reading
    // thread below.
    if (fState != kStopped) {
        fState = kStopped;
        fShowDue = false;
        DropStateEvents();
        Raise(kEventStopped);
        Restart();
    }
    // E_FAIL means only that a task was still running after 25 ms. The state is stopped all the
    // same, and the task ends when it finds its number replaced.
    return WaitIdle(lock, kStopWaitMilliseconds) ? S_OK : E_FAIL;
}

int32_t SourceVideoPlayer::pause(bool) {
    const std::lock_guard lock(fMutex);
    if (!fSource) return E_FAIL;
    // From playing, the surface already has the last picture presented; from stopped, the one at
    // the position must be read first.
    if (fState == kStopped) fShowDue = true;
    if (fState != kPaused) Restart();
    fState = kPaused;
    DropStateEvents();
    // Raised even when already paused. Dropping the waiting state events first leaves a single one
    // in the queue.
    Raise(kEventPaused);
    return S_OK;
}

int32_t SourceVideoPlayer::getState(int32_t& state) {
    return Read(fState, state);
}

int32_t SourceVideoPlayer::getMute(bool& muted) {
    return Read(fMuted, muted);
}

int32_t SourceVideoPlayer::putMute(bool muted) {
    return Write(fMuted, muted);
}

int32_t SourceVideoPlayer::getAudioVolume(int32_t& volume) {
    return Read(fVolume, volume);
}

int32_t SourceVideoPlayer::putAudioVolume(int32_t volume) {
    if (volume < 0 || volume > kMaxVolume) return E_INVALIDARG;
    return Write(fVolume, volume);
}

int32_t SourceVideoPlayer::getRate(int32_t& numerator, int32_t& denominator) {
    const std::lock_guard lock(fMutex);
    numerator = fRateNumerator;
    denominator = fRateDenominator;
    return S_OK;
}

int32_t SourceVideoPlayer::putRate(int32_t numerator, int32_t denominator) {
    // Either sign is allowed, and a negative quotient such as -1/1 plays backward.
    if (numerator == 0 || denominator == 0) return E_INVALIDARG;
    const std::lock_guard lock(fMutex);
    // Compares the two terms, not the quotient: going from 1/1 to 2/2 starts a new run at the same
    // speed.
    if (numerator == fRateNumerator && denominator == fRateDenominator) return S_OK;
    fRateNumerator = numerator;
    fRateDenominator = denominator;
    // A run keeps to one speed: the next one starts where this one got to.
    if (fState == kPlaying) Restart();
    return S_OK;
}

int32_t SourceVideoPlayer::getCurrentTime(double& milliseconds) {
    return Read(fPosition, milliseconds);
}

int32_t SourceVideoPlayer::putCurrentTime(double milliseconds) {
    // Clamping would let NaN through, as every comparison with it is false.
    if (std::isnan(milliseconds)) return E_INVALIDARG;
    const std::lock_guard lock(fMutex);
    if (!fSource) return E_FAIL;
    fPosition = std::clamp(milliseconds, 0.0, fDuration);
    // Stopped, nothing shows until a start or a pause.
    fShowDue = fState == kPaused;
    // Needed while playing too: the next run seeks to the new position.
    Restart();
    return S_OK;
}

int32_t SourceVideoPlayer::getPlaybackBegin(double& milliseconds) {
    return Read(fBegin, milliseconds);
}

int32_t SourceVideoPlayer::putPlaybackBegin(double milliseconds) {
    if (std::isnan(milliseconds)) return E_INVALIDARG;
    // Stored without a check against the other end or the duration; a run in progress meets the
    // new range at its next round.
    return Write(fBegin, milliseconds);
}

int32_t SourceVideoPlayer::getPlaybackEnd(double& milliseconds) {
    return Read(fEnd, milliseconds);
}

int32_t SourceVideoPlayer::putPlaybackEnd(double milliseconds) {
    if (std::isnan(milliseconds)) return E_INVALIDARG;
    return Write(fEnd, milliseconds);
}

int32_t SourceVideoPlayer::getParameter(const std::string& name, int32_t& value) {
    if (name != kEndSourceActions) return E_INVALIDARG;
    return Read(fEndActions, value);
}

int32_t SourceVideoPlayer::putParameter(const std::string& name, int32_t value) {
    if (name != kEndSourceActions) return E_INVALIDARG;
    return Write(fEndActions, value);
}

int32_t SourceVideoPlayer::setSource(std::shared_ptr<XmlVideoSource> source) {
    std::unique_lock lock(fMutex);
    fState = kStopped;
    fShowDue = false;
    fSeekBackDue = false;
    Restart();
    // Waits without a limit, so that no task still works with the old source. The state is already
    // stopped, so none begins to play meanwhile.
    WaitIdle(lock, std::nullopt);
    // The source's mutex must be taken first. Asking for it with fMutex held would deadlock with
    // WithSource, which takes them the other way round.
    lock.unlock();
    const std::lock_guard sourceLock(fSourceMutex);
    lock.lock();
    fSource = std::move(source);
    const std::shared_ptr<const VideoFormat> video = fSource ? fSource->videoFormat() : nullptr;
    const std::shared_ptr<const AudioFormat> sound = fSource ? fSource->audioFormat() : nullptr;
    fVideoDuration = fSource ? fSource->videoDuration() : 0;
    const double audioDuration = fSource ? fSource->audioDuration() : 0;
    // The pictures set the length when there are any; a source with sound only takes the length of
    // its sound.
    fDuration = fVideoDuration > 0 ? fVideoDuration : audioDuration;
    // A rate of 0 stands for a source without pictures, and PlayBackward then reads none.
    fFrameRate = video && fVideoDuration > 0 ? video->FrameRate : 0;
    fSourceSound.reset();
    if (sound && audioDuration > 0) fSourceSound = *sound;
    // The player takes up the source where it stands, kept within its length.
    fPosition = fSource ? std::clamp(fSource->videoCurrentTime(), 0.0, fDuration) : 0;
    if (fSurface) fSurface->clear();
    return S_OK;
}

int32_t SourceVideoPlayer::setAudioOutputFormat(int32_t sampleRate, int32_t channels, int32_t sampleSize,
                                                int32_t) {
    if (sampleRate <= 0 || channels <= 0 || sampleSize <= 0) return E_INVALIDARG;
    const std::lock_guard lock(fMutex);
    fOutputFormat.SampleRate = sampleRate;
    fOutputFormat.Channels = channels;
    fOutputFormat.SampleSize = sampleSize;
    return S_OK;
}

int32_t SourceVideoPlayer::getWindowHandle(VideoSurface*& surface) {
    return Read(fSurface, surface);
}

int32_t SourceVideoPlayer::putWindowHandle(VideoSurface* surface) {
    return Write(fSurface, surface);
}

int32_t SourceVideoPlayer::repaint() {
    // The lock keeps a repaint from overlapping a picture that Present hands to the surface.
    const std::lock_guard lock(fMutex);
    if (fSurface) fSurface->repaint();
    return S_OK;
}

int32_t SourceVideoPlayer::lockSource(bool& granted) {
    // Waits for a read in progress to end. From then on fLent makes WithSource refuse, so the
    // borrower has the source to itself after both mutexes are free.
    const std::lock_guard sourceLock(fSourceMutex);
    const std::lock_guard lock(fMutex);
    granted = fSource != nullptr;
    if (granted) fLent = true;
    return S_OK;
}

int32_t SourceVideoPlayer::unlockSource() {
    const std::lock_guard sourceLock(fSourceMutex);
    const std::lock_guard lock(fMutex);
    // Without a loan there is nothing to give back, and a restart would only break off a run.
    if (!fLent) return S_OK;
    fLent = false;
    // The borrower moved the source: playing starts again from the
    // position, anything else puts the source back there.
    if (fState != kPlaying) fSeekBackDue = true;
    // Also wakes a run that was refused the source and sits in WaitForNewTask.
    Restart();
    return S_OK;
}

int32_t SourceVideoPlayer::advise(EventCallback callback, uint32_t& cookie) {
    const std::lock_guard lock(fMutex);
    // Cookies count up from 1 and are not handed out again after unadvise, so an old one does not
    // match a newer receiver.
    cookie = fNextCookie++;
    fReceivers.emplace(cookie, std::move(callback));
    return S_OK;
}

int32_t SourceVideoPlayer::unadvise(uint32_t cookie) {
    const std::lock_guard lock(fMutex);
    return fReceivers.erase(cookie) == 1 ? S_OK : E_INVALIDARG;
}

}  // namespace AV
