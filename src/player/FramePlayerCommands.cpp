// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/av/Result.h"
#include "player/FramePlayer.h"
#include "player/FramePlayerFullScreen.h"
#include "player/FramePlayerSceneDetect.h"
#include "player/FramePlayerVolume.h"
#include "player/ImageView.h"
#include "player/VideoPanel.h"

namespace {

using UserLock = std::unique_lock<std::recursive_mutex>;

// Commands of the user do nothing while a worker holds the lock.
UserLock TryLock(std::recursive_mutex& lock) {
    // Carries out the player's commands: source changes, playback, seeking, frame steps, speed,
    // volume, scene searches, still frames and full screen. Play, Pause and Stop take fLock, end a
    // running scene search, call the engine, and only on success set fState and refresh the
    // controls. The lock is recursive because commands call one another while holding it, as
    // StepFrame does with Pause. Scene and still pictures come back later with a generation or
    // request number and are dropped once that counter has moved on.
    return UserLock(lock, std::try_to_lock);
}

// With kTry the result may own nothing, so callers test it before going on. A thread that already
// holds the lock gets it again, so nested commands are not dropped.
UserLock LockFor(std::recursive_mutex& lock, TFramePlayer::LockWait wait) {
    return wait == TFramePlayer::LockWait::kWait ? UserLock(lock) : TryLock(lock);
}

// 100 polls of 25 ms let Stop wait 2.5 seconds at most.
constexpr int kStopPolls = 100;
constexpr auto kStopPollInterval = std::chrono::milliseconds(25);

}  // namespace

void TFramePlayer::SetSource(std::shared_ptr<AV::XmlVideoSource> source) {
    {
        // Waits for the lock instead of trying it, since a new source must not be dropped like a
        // button click.
        std::lock_guard lock(fLock);
        StopSceneSearch();
        fPlayer->Seek(0);
        fPlayer->Stop();
        fState = kStopped;
        fPlayer->SetSource(std::move(source));
    }
    // Only queued, even on the GUI thread, so observers hear of the new source after the exchange
    // is complete.
    QCoreApplication::postEvent(pnlPreview, new QEvent(WM_PLAYER_SOURCE_SET));
}

void TFramePlayer::StartSource() {
    std::lock_guard lock(fLock);
    StopSceneSearch();
    pnlPreview->update();
    // Stopped first, so that it runs afterwards only if one of the starts below succeeds.
    PositionTimer->stop();
    if (GetSource() != nullptr) {
        // If a playing start fails, the paused start is tried next; the source is detached only
        // when that fails too.
        if (GetEndSourceActions() == kStartPlaying && fPlayer->Start(false) == AV::S_OK) {
            fState = kPlaying;
            PositionTimer->start();
        } else if (fPlayer->Start(true) == AV::S_OK) {
            fState = kPaused;
            PositionTimer->start();
        } else {
            // The refresh below then shows the detached state.
            SetSource(nullptr);
        }
    }
    UpdatePositionRange(-1);
    UpdateControls();
    UpdateLabels();
}

void TFramePlayer::Play(LockWait wait) {
    const auto lock = LockFor(fLock, wait);
    if (!lock) return;
    StopSceneSearch();
    // A failed start leaves fState and the controls as they were, though a running search has
    // ended by then.
    if (GetSource() == nullptr || fPlayer->Start(false) != AV::S_OK) return;
    fState = kPlaying;
    UpdateControls();
    ShowStillFrame();
}

void TFramePlayer::Pause(LockWait wait) {
    const auto lock = LockFor(fLock, wait);
    if (!lock) return;
    StopSceneSearch();
    if (GetSource() == nullptr || fPlayer->Pause(false) != AV::S_OK) return;
    // No still frame is requested here; PreviewEvent does that when the engine reports the pause.
    fState = kPaused;
    UpdateControls();
}

void TFramePlayer::Stop() {
    const auto lock = TryLock(fLock);
    if (!lock) return;
    StopSceneSearch();
    if (GetSource() == nullptr || fPlayer->Pause(false) != AV::S_OK) return;
    // The engine may reach the paused state some time after Pause returns, and the rewind should
    // follow it. When the polls run out, the rewind goes ahead anyway.
    for (int poll = 0; poll < kStopPolls && fPlayer->GetState() != 2; ++poll) {
        std::this_thread::sleep_for(kStopPollInterval);
    }
    fState = kPaused;
    // A negative playback begin counts as 0: -1 seeks to 0, 250 to 250.
    fPlayer->Seek(std::max(GetPlaybackBegin(), 0.0));
    UpdateControls();
    ShowStillFrame();
    SyncPosition();
    UpdateLabels();
}

void TFramePlayer::Seek(double milliseconds) {
    // A seek is not dropped while a worker holds fLock: the lock is taken inside
    // DetachSceneSearch, which waits for it.
    StopSceneSearch();
    fPlayer->Seek(milliseconds);
    ShowStillFrame();
    SyncPosition();
    UpdateLabels();
}

void TFramePlayer::NextFrame() {
    StepFrame(&QM3::XMLSourcePlayer::NextFrame);
}
void TFramePlayer::PrevFrame() {
    StepFrame(&QM3::XMLSourcePlayer::PrevFrame);
}

// When stopped, neither branch applies: a running search is ended, but no frame is stepped.
void TFramePlayer::StepFrame(int32_t (QM3::XMLSourcePlayer::*step)()) {
    const auto lock = TryLock(fLock);
    if (!lock) return;
    StopSceneSearch();
    if (fState == kPlaying) {
        Pause();
    } else if (fState == kPaused) {
        ((*fPlayer).*step)();
        ShowStillFrame();
    }
}

void TFramePlayer::IncreaseSpeed() {
    ChangeSpeed(IncreasedSpeedNumerator);
}
void TFramePlayer::DecreaseSpeed() {
    ChangeSpeed(DecreasedSpeedNumerator);
}

void TFramePlayer::ChangeSpeed(int32_t (*next)(int32_t numerator)) {
    const auto lock = TryLock(fLock);
    if (!lock) return;
    // Only the numerator moves: over a denominator of 4, a step up from 4 to 8 turns 1x into 2x.
    fPlayer->SetRateNumerator(next(fPlayer->GetRateNumerator()));
    UpdateLabels();
    SyncSpeedSlider();
}

bool TFramePlayer::IsMuted() {
    return fPlayer->IsMuted();
}

void TFramePlayer::SetMute(bool muted) {
    const auto lock = TryLock(fLock);
    if (!lock) return;
    fPlayer->SetMute(muted);
    UpdateControls();
}

int32_t TFramePlayer::GetVolume() {
    return fPlayer->GetVolume();
}

void TFramePlayer::SetVolume(int32_t volume) {
    const auto lock = TryLock(fLock);
    if (!lock) return;
    fPlayer->SetVolume(volume);
    UpdateControls();
    // The popup shows one frame's volume at a time, so it is updated only while attached to this
    // one.
    if (gVolumePopup != nullptr && gVolumePopup->Frame() == this) gVolumePopup->Update(this);
}

int32_t TFramePlayer::GetEndSourceActions() {
    return fPlayer->GetEndSourceActions();
}

void TFramePlayer::SetEndSourceActions(int32_t actions) {
    const auto lock = TryLock(fLock);
    if (!lock) return;
    fPlayer->SetEndSourceActions(actions);
}

double TFramePlayer::GetCurrentTime() {
    return fPlayer->GetCurrentTime();
}
double TFramePlayer::GetPlaybackBegin() {
    return fPlayer->GetPlaybackBegin();
}
double TFramePlayer::GetPlaybackEnd() {
    return fPlayer->GetPlaybackEnd();
}
std::shared_ptr<AV::XmlVideoSource> TFramePlayer::GetSource() {
    return fPlayer->GetSource();
}
bool TFramePlayer::LockSource() {
    return fPlayer->LockSource() == AV::S_OK;
}
void TFramePlayer::UnlockSource() {
    fPlayer->UnlockSource();
}

void TFramePlayer::StartSceneSearch() {
    const auto lock = TryLock(fLock);
    if (!lock) return;
    if (fState == kPlaying) Pause();
    // A search already under way is kept, not restarted.
    if (fSceneDetect != nullptr) return;
    ReapSceneSearches();
    fSceneDetect =
        std::make_unique<TFramePlayerSceneDetect>(this, SceneSearchThreshold, ++fSceneSearchGeneration);
    // Resumed only once fSceneDetect is set, because results are dropped while that pointer is
    // null.
    fSceneDetect->Resume();
    UpdateControls();
    UpdateLabels();
}

void TFramePlayer::StopSceneSearch() {
    // With no search running this does nothing more, so commands can call it without causing a
    // refresh.
    if (!DetachSceneSearch()) return;
    // Off the GUI thread (a loader's SetSource) no widget may be touched; the
    // source is replaced anyway and its start refreshes everything.
    if (QThread::currentThread() != thread()) return;
    fPlayer->Seek(fPlayer->GetCurrentTime());
    // The view may still show the last picture the search analysed; this asks for the current
    // frame instead.
    ShowStillFrame();
    SyncPosition();
    UpdateControls();
    UpdateLabels();
}

bool TFramePlayer::IsSceneSearching() const {
    return fSceneDetect != nullptr;
}

bool TFramePlayer::DetachSceneSearch() {
    std::lock_guard lock(fLock);
    if (fSceneDetect == nullptr) return false;
    fSceneDetect->Terminate();
    // Kept rather than destroyed, since destroying a search joins its thread and would hold up the
    // caller.
    fEndedSceneSearches.push_back(std::move(fSceneDetect));
    // Makes late results stale: a search started as 5 leaves the counter at 6, so its reports no
    // longer match, and the next search gets 7.
    ++fSceneSearchGeneration;
    return true;
}

void TFramePlayer::ReapSceneSearches() {
    std::lock_guard lock(fLock);
    // Only finished searches are removed, so joining their threads does not block for long.
    std::erase_if(fEndedSceneSearches, [](const auto& search) { return search->Finished(); });
}

void TFramePlayer::SceneSearchDone(uint64_t generation, double resultTime) {
    {
        std::lock_guard lock(fLock);
        if (generation != fSceneSearchGeneration || fSceneDetect == nullptr) return;
        // A result of -1 makes no seek, and the position stays where it is.
        if (resultTime != -1) fPlayer->Seek(resultTime);
        // The thread may still be ending after its report. The call below removes the search if it
        // has finished, otherwise a later one does.
        fEndedSceneSearches.push_back(std::move(fSceneDetect));
        ++fSceneSearchGeneration;
    }
    ReapSceneSearches();
    SyncPosition();
    UpdateControls();
    UpdateLabels();
}

void TFramePlayer::ShowSceneSearchFrame(uint64_t generation, std::shared_ptr<const AV::Frame> picture) {
    {
        std::lock_guard lock(fLock);
        if (generation != fSceneSearchGeneration || fSceneDetect == nullptr) return;
    }
    if (picture == nullptr) return;
    ImageView->SetMediaData(std::move(picture));
    if (fZoomToFit) ImageView->ZoomToFit();
    if (ImageView->isHidden()) {
        ImageView->raise();
        ImageView->show();
    }
}

void TFramePlayer::ShowStillFramePicture(uint64_t request, std::shared_ptr<const AV::Frame> picture) {
    // If request 3 is answered after request 4 was made, its picture is dropped, so an older frame
    // cannot replace a newer one.
    if (request != fStillFrameRequest) return;
    if (picture == nullptr) {
        ImageView->lower();
        ImageView->hide();
        return;
    }
    ImageView->SetMediaData(std::move(picture));
    ImageView->show();
    if (fZoomToFit) ImageView->ZoomToFit();
    ImageView->raise();
    fEvents.OnStillFrameShown(this);
}

void TFramePlayer::ToggleFullScreen() {
    if (fFullScreenMode == 0) return;
    bool handled = false;
    // Observers get 1 when full screen is about to be left and 2 when it is about to be entered.
    // One that sets handled replaces the built-in switch.
    fEvents.OnFullScreenRequest(this, gFullScreen->IsActive() ? 1 : 2, &handled);
    if (!handled) {
        // A host may destroy the frame while it is shown full screen.
        const QPointer<TFramePlayer> self(this);
        gFullScreen->Toggle(this);
        if (self == nullptr) return;
    }
    // Value 0 goes out only if full screen is off by now, whether the observer or the built-in
    // switch turned it off. The handled flag is not read after that call.
    if (gFullScreen->IsActive()) return;
    handled = true;
    fEvents.OnFullScreenRequest(this, 0, &handled);
}
