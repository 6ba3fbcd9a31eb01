// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/player/SourceVideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <utility>

// The reading thread: one task at a time, replaced whenever a call changes
// what the player does.
namespace AV {
namespace {

// Sound read from the source at a time.
constexpr double kSoundReadMilliseconds = 40;
// The longest wait between two looks at the clock while playing: the test
// clock and the sound output move without telling.
constexpr double kLongestWait = 10;
// Keeps a picture that is already due, for which the computed wait is zero or negative, from
// turning the loop into a busy spin.
constexpr double kShortestWait = 1;

// The end of a frame's slot.
double SlotEnd(const Frame& frame, double frameLength) {
    // A frame that carries no duration fills one frame length: at 80 with a length of 40 its slot
    // ends at 120.
    return frame.TimeStamp() + (frame.Duration() > 0 ? frame.Duration() : frameLength);
}

}  // namespace

void SourceVideoPlayer::Run() {
    std::unique_lock lock(fMutex);
    // The task last played, so that one task number starts at most one run. The flag beside it is
    // needed because fTask itself starts at 0.
    uint64_t played = 0;
    bool playedAny = false;
    while (!fQuit) {
        if (!fEvents.empty()) {
            RaiseDue(lock);
            continue;
        }
        const uint64_t task = fTask;
        const double position = fPosition;
        // While the source is lent, due work is not taken but stays marked, and unlockSource wakes
        // the loop to look again.
        const bool show = fShowDue && !fLent;
        const bool seekBack = fSeekBackDue && !fLent;
        const bool play = fState == kPlaying && !fLent && (!playedAny || played != task);
        if (!show && !seekBack && !play) {
            // Needs no predicate: a wake for nothing only goes round the loop, which tests
            // everything again under the lock.
            fChanged.wait(lock);
            continue;
        }
        // Clears only what this round takes. A show also settles a seek-back that is due, since it
        // seeks to the same position itself.
        fShowDue = fShowDue && !show;
        fSeekBackDue = fSeekBackDue && !seekBack && !show;
        if (play) {
            played = task;
            playedAny = true;
        }
        const double speed = Speed();
        // Sound is played at normal speed only; at any other speed the run goes by the media
        // clock. The form is copied here because the task runs without fMutex.
        const std::optional<AudioFormat> sound = speed == 1 ? fSourceSound : std::nullopt;
        // Set before the lock is let go, so that WaitIdle never sees the thread idle with a task
        // already chosen.
        fBusy = true;
        lock.unlock();
        if (show) {
            Show(task, position);
        } else if (seekBack) {
            SeekBack(task, position);
        } else if (speed < 0) {
            PlayBackward(task, position, speed);
        } else {
            PlayForward(task, position, speed, sound);
        }
        lock.lock();
        fBusy = false;
        fChanged.notify_all();
    }
}

void SourceVideoPlayer::RaiseDue(std::unique_lock<std::mutex>& lock) {
    while (!fEvents.empty()) {
        // The queue and the receivers are copied first, so a callback may call the player, advise
        // or unadvise without a deadlock or a disturbed loop. Events raised meanwhile are taken by
        // the next round.
        const std::vector<int32_t> events = std::exchange(fEvents, {});
        std::vector<EventCallback> receivers;
        for (const auto& [cookie, receiver] : fReceivers) receivers.push_back(receiver);
        lock.unlock();
        for (const int32_t event : events)
            for (const EventCallback& receiver : receivers)
                if (receiver) receiver(event);
        lock.lock();
    }
}

template <typename Call>
bool SourceVideoPlayer::WithSource(uint64_t task, Call&& call) {
    // Held through the whole call, so the source cannot be lent or replaced during it. fMutex is
    // held for the checks only, which leaves the settings reachable while a slow read goes on.
    const std::lock_guard sourceLock(fSourceMutex);
    std::shared_ptr<XmlVideoSource> source;
    {
        const std::lock_guard lock(fMutex);
        if (task != fTask || fLent || !fSource) return false;
        source = fSource;
    }
    call(*source);
    return true;
}

// Two kinds of nothing: nullopt means the source could not be used for this task, a null frame
// inside means it had no further picture.
std::optional<std::shared_ptr<Frame>> SourceVideoPlayer::ReadVideo(uint64_t task) {
    std::shared_ptr<Frame> frame;
    if (!WithSource(task, [&](XmlVideoSource& source) { frame = source.readVideo(); })) return std::nullopt;
    return frame;
}

std::optional<std::shared_ptr<Frame>> SourceVideoPlayer::ReadVideoAt(uint64_t task, double milliseconds) {
    std::shared_ptr<Frame> frame;
    const bool read = WithSource(task, [&](XmlVideoSource& source) {
        source.seek(milliseconds);
        frame = source.readVideo();
        // Past the last frame (at the very end) the last one shows.
        if (!frame && fVideoDuration > 0) {
            // The range is built with -1 for begin and end, the values a new player has, so it
            // rests on the video's length alone. The fields are read without fMutex because
            // setSource writes them under the source's mutex, which is held here.
            source.seek(PlayRange{-1, -1, fVideoDuration, fFrameRate}.LastFrameStart());
            frame = source.readVideo();
        }
    });
    if (!read) return std::nullopt;
    return frame;
}

void SourceVideoPlayer::Present(uint64_t task, const std::shared_ptr<const Frame>& frame) {
    const std::lock_guard lock(fMutex);
    // Tested under the same lock that guards the surface, so a picture decoded for a replaced task
    // never covers a newer one.
    if (task != fTask) return;
    if (frame && fSurface) fSurface->present(frame);
    if (fFirstPictureDue) {
        fFirstPictureDue = false;
        Raise(kEventFirstPicture);
    }
}

SourceVideoPlayer::Settings SourceVideoPlayer::Reached(uint64_t task, double milliseconds) {
    const std::lock_guard lock(fMutex);
    // A replaced run must not write its time over a position that putCurrentTime has just set. The
    // default Settings has current false, which ends the run.
    if (task != fTask) return Settings{};
    fPosition = milliseconds;
    return Settings{true, fVolume, fMuted, Range(), fEndActions};
}

void SourceVideoPlayer::Wait(uint64_t task, double milliseconds) {
    std::unique_lock lock(fMutex);
    // Events go out from here because Run cannot deliver them while a run lasts. The callbacks run
    // unlocked, but the predicate is tested before sleeping, so a task replaced meanwhile is
    // noticed.
    RaiseDue(lock);
    // A picture 33 ms away gives a wait of 10, one 4 ms away a wait of 4, an overdue one a wait of
    // 1.
    const double wait = std::clamp(milliseconds, kShortestWait, kLongestWait);
    fChanged.wait_for(lock, std::chrono::duration<double, std::milli>(wait),
                      [&] { return task != fTask || !fEvents.empty(); });
}

// Where a run goes after a refused read: trying again would only fail while the source is lent.
// Restart, which unlockSource calls too, ends the wait.
void SourceVideoPlayer::WaitForNewTask(uint64_t task) {
    std::unique_lock lock(fMutex);
    fChanged.wait(lock, [&] { return task != fTask; });
}

void SourceVideoPlayer::Show(uint64_t task, double milliseconds) {
    // A null frame inside still goes to Present, which raises a first-picture event that is due
    // even without a picture.
    const std::optional<std::shared_ptr<Frame>> frame = ReadVideoAt(task, milliseconds);
    if (frame) {
        Present(task, *frame);
        return;
    }
    // Lent meanwhile: show it once the source is back.
    const std::lock_guard lock(fMutex);
    if (task == fTask && fLent) fShowDue = true;
}

void SourceVideoPlayer::SeekBack(uint64_t task, double milliseconds) {
    // Reads nothing, so the surface keeps its picture. A refusal needs no handling here: another
    // unlockSource marks the seek as due again unless the player plays by then.
    WithSource(task, [&](XmlVideoSource& source) { source.seek(milliseconds); });
}

void SourceVideoPlayer::Ended(uint64_t task, double position, bool normalSpeed, int32_t endActions) {
    const std::lock_guard lock(fMutex);
    if (task != fTask) return;
    // Only a run at normal speed heeds endActions. A run at speed 2 with endActions 1 still
    // pauses, goes back to rate 1/1 and raises the paused event, then the normal-speed one.
    if (normalSpeed && endActions == 1) {
        fState = kStopped;
        fPosition = Range().First();
        Raise(kEventStopped);
    } else {
        fState = kPaused;
        fPosition = position;
        fShowDue = true;
        Raise(kEventPaused);
        if (!normalSpeed) {
            fRateNumerator = 1;
            fRateDenominator = 1;
            Raise(kEventNormalSpeed);
        }
    }
    // Gives Run a new task number, under which it shows the picture marked above.
    Restart();
}

void SourceVideoPlayer::PlayForward(uint64_t task, double from, double speed,
                                    const std::optional<AudioFormat>& sound) {
    Settings settings = Reached(task, from);
    if (!settings.current) return;
    // The range may have changed since the position was set, so the run starts at its nearest
    // point inside.
    from = std::clamp(from, settings.range.First(), settings.range.Last());
    const double frameLength = settings.range.FrameLength();
    if (!WithSource(task, [&](XmlVideoSource& source) { source.seek(from); })) return WaitForNewTask(task);

    // Keeps a refused read (nullopt) apart from the end of the sound (null), as PlayerSound asks
    // for more after the first but not after the second.
    const auto readSound = [&]() -> std::optional<std::shared_ptr<AudioBuffer>> {
        std::shared_ptr<AudioBuffer> sound;
        if (!WithSource(task,
                        [&](XmlVideoSource& source) { sound = source.readAudio(kSoundReadMilliseconds); }))
            return std::nullopt;
        return sound;
    };
    bool soundClock = sound && fSound.Start(*sound);
    MediaClock clock(fClock, speed);
    clock.Anchor(from);
    // Holds a null frame, not nullopt: the loop runs on without pictures for a source that has
    // sound only, and ends only when a read is refused.
    std::optional<std::shared_ptr<Frame>> next = std::shared_ptr<Frame>();
    if (frameLength > 0)
        next = ReadVideo(task);
    else
        Present(task, nullptr);
    double time = from;
    while (next) {
        // Comes before Playing is asked, so the output is topped up each round. The volume is the
        // one taken in the round before.
        if (soundClock) fSound.Fill(readSound, settings.volume, settings.muted);
        if (soundClock && fSound.Playing()) {
            // The output counts from its start, which was at from: a run from 5000 with 480 ms
            // played is at 5480.
            time = from + fSound.PlayedMilliseconds();
        } else {
            // The sound ended or failed: the clock runs on from there.
            if (soundClock) clock.Anchor(time);
            soundClock = false;
            time = clock.Now();
        }
        settings = Reached(task, std::min(time, settings.range.Last()));
        if (!settings.current) break;
        const double last = settings.range.Last();
        // Early pictures wait; late ones are dropped unread.
        while (*next && (*next)->TimeStamp() <= time && (*next)->TimeStamp() < last) {
            // With slots of 40 and the time at 130, the pictures at 40 and 80 are over and never
            // reach Present; the one at 120 is shown, and the loop stops with the next one in
            // hand.
            const bool late = SlotEnd(**next, frameLength) <= time;
            if (!late) Present(task, *next);
            next = ReadVideo(task);
            if (!next || !late) break;
        }
        if (!next) break;
        if (time >= last) {
            // The position given is the start of the last picture, so that a pause at the end
            // shows that picture.
            Ended(task, settings.range.LastFrameStart(), speed == 1, settings.endActions);
            break;
        }
        // Turns source time into real time: a picture 16 ms ahead at speed 2 is due in 8 ms.
        Wait(task, *next ? ((*next)->TimeStamp() - time) / speed : kLongestWait);
    }
    // Closes the output before any wait for a new task, so no sound plays on while the source is
    // lent.
    fSound.Stop();
    if (!next) WaitForNewTask(task);
}

void SourceVideoPlayer::PlayBackward(uint64_t task, double from, double speed) {
    MediaClock clock(fClock, speed);
    clock.Anchor(from);
    Settings settings = Reached(task, from);
    const double frameRate = settings.range.frameRate;
    // No picture yet, so the first round shows one. Without a frame rate the frame number stays
    // equal to this, and only the position moves.
    int64_t shown = -1;
    while (settings.current) {
        const double time = clock.Now();
        const double first = settings.range.First();
        settings = Reached(task, std::max(time, first));
        if (!settings.current) return;
        // Passing false makes Ended pause at the start of the range with the speed back to 1,
        // whatever endActions says.
        if (time <= first) return Ended(task, first, false, settings.endActions);
        const int64_t frame = frameRate > 0 ? FrameAtTime(time, frameRate) : shown;
        if (frame != shown) {
            // Each picture comes by a seek; those passed while it decoded are skipped.
            const std::optional<std::shared_ptr<Frame>> picture =
                ReadVideoAt(task, FrameTime(frame, frameRate));
            if (!picture) return WaitForNewTask(task);
            Present(task, *picture);
            shown = frame;
        }
        // The time until the clock falls past the start of the picture shown: at 130, with a
        // picture that starts at 120 and speed -2, it is 5 ms.
        Wait(task, frameRate > 0 ? (time - FrameTime(frame, frameRate)) / -speed : kLongestWait);
    }
}

}  // namespace AV
