// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QEvent>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/av/Frame.h"
#include "platform/av/XmlVideoSource.h"
#include "player/PlayerEventsDispatcher.h"
#include "player/XMLSourcePlayer.h"
#include "utils/LanguageModule.h"

class QAction;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class ImageView;
class TNCTMultyTrim;
class TFramePlayerImageUpdater;
class TFramePlayerSceneDetect;
class VideoPanel;

namespace Platform {
class FileDialogPort;
}

namespace Skin {
class SkinPanel;
}

// The threshold each new scene search gets; a host may set it first.
extern double SceneSearchThreshold;

// The speed slider's positions -7..6 as speed factors (-16x..16x, no 0) and
// back; any other index gives 1, any other factor index 2.
double SpeedFactorOfIndex(int index);
int SpeedIndexOfFactor(double factor);
// The next rate numerator up or down the doubling ladder, which skips 0;
// the same numerator at the ends (64 up, below -63 down).
int32_t IncreasedSpeedNumerator(int32_t numerator);
int32_t DecreasedSpeedNumerator(int32_t numerator);
// "1x", "0.25x", "-2x": the shortest decimal that reads back, always ".".
std::string SpeedText(int32_t numerator, int32_t denominator);

// The preview player: video, single-frame view, position bar, status line
// and transport buttons around a playback engine it owns. Hosts embed it,
// give it sources and listen through its observer list. GUI thread only,
// except where a member says otherwise: the engine's callbacks and the
// worker threads reach it under fLock, and post or queue back to it.
class TFramePlayer : public QWidget {
    Q_OBJECT

public:
    // The posted player messages, consumed by the preview panel's filter.
    static const QEvent::Type WM_PLAYER_EVENT10;
    static const QEvent::Type WM_PLAYER_PAUSED;
    static const QEvent::Type WM_PLAYER_STOPPED;
    static const QEvent::Type WM_PLAYER_RATE_RESET;
    static const QEvent::Type WM_PLAYER_SOURCE_SET;

    // Null engine: the backend's real one. Tests pass a fake.
    explicit TFramePlayer(QWidget* parent = nullptr, std::unique_ptr<QM3::XMLSourcePlayer> engine = nullptr);
    ~TFramePlayer() override;
    TFramePlayer(const TFramePlayer&) = delete;
    TFramePlayer& operator=(const TFramePlayer&) = delete;

    // Commands. SetSource may run on a loader thread; the rest GUI thread.
    void SetSource(std::shared_ptr<AV::XmlVideoSource> source);
    void StartSource();
    // The frame's own buttons are dropped while a worker thread holds the
    // frame lock; a host goes on as if its command took effect, so it waits
    // for the worker's short hold.
    enum class LockWait { kTry, kWait };
    void Play(LockWait wait = LockWait::kTry);
    void Pause(LockWait wait = LockWait::kTry);
    // Pauses and rewinds to the playback begin; the state ends paused.
    void Stop();
    void Seek(double milliseconds);
    void NextFrame();
    void PrevFrame();
    void IncreaseSpeed();
    void DecreaseSpeed();
    bool IsMuted();
    void SetMute(bool muted);
    int32_t GetVolume();
    void SetVolume(int32_t volume);
    int32_t GetEndSourceActions();
    void SetEndSourceActions(int32_t actions);
    double GetCurrentTime();
    double GetPlaybackBegin();
    double GetPlaybackEnd();
    std::shared_ptr<AV::XmlVideoSource> GetSource();
    // Any thread, under fLock.
    bool LockSource();
    void UnlockSource();
    void StartSceneSearch();
    void StopSceneSearch();
    bool IsSceneSearching() const;
    // The end of the search of that generation; dropped for an older one.
    void SceneSearchDone(uint64_t generation, double resultTime);
    // A picture the search of that generation analysed; dropped for an older one.
    void ShowSceneSearchFrame(uint64_t generation, std::shared_ptr<const AV::Frame> picture);
    // The still frame of that request; null hides the view. Dropped when a
    // newer request or a hide came after it.
    void ShowStillFramePicture(uint64_t request, std::shared_ptr<const AV::Frame> picture);
    void TakeSnapshot();
    void ToggleFullScreen();
    PlayerEventsDispatcher* GetEventsDispatcher() { return &fEvents; }
    Platform::TColor GetBackgroundColor() const;

    // Refreshes.
    void UpdateControls();
    void UpdateLabels();
    // Negative duration: none given, the source's is taken.
    void UpdatePositionRange(double duration);
    void SyncPosition();
    void ShowStillFrame();
    void LayoutVideo();
    void LayoutControls();
    void ApplySpeedSlider();
    void SyncSpeedSlider();

    // Where the snapshot dialog runs; null: Qt's own dialog. Not owned.
    void SetFileDialog(Platform::FileDialogPort* files) { fFiles = files; }

    // Components.
    Skin::SkinPanel* pnlControls = nullptr;
    QToolButton* btnPlay = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnPrevFrame = nullptr;
    QToolButton* btnNextFrame = nullptr;
    QToolButton* btnNextScene = nullptr;
    QToolButton* btnMute = nullptr;
    QToolButton* btnSnapshot = nullptr;
    QToolButton* btnFullScreen = nullptr;
    QToolButton* btnVolume = nullptr;
    Skin::SkinPanel* pnlPosition = nullptr;
    TNCTMultyTrim* trPosition = nullptr;
    QWidget* pnlBackground = nullptr;
    ::ImageView* ImageView = nullptr;
    VideoPanel* pnlPreview = nullptr;
    Skin::SkinPanel* pnlStatus = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblCurrentTime = nullptr;
    QLabel* lblDelimiter = nullptr;
    QLabel* lblDuration = nullptr;
    QLabel* lblSpeed = nullptr;
    QSlider* ssSpeed = nullptr;
    QTimer* PositionTimer = nullptr;
    FormTexts siLang{"TFramePlayer"};
    QAction* aPlay = nullptr;
    QAction* aStop = nullptr;
    QAction* aPrevFrame = nullptr;
    QAction* aNextFrame = nullptr;
    QAction* aDecreaseSpeed = nullptr;
    QAction* aIncreaseSpeed = nullptr;
    QAction* aMute = nullptr;
    QAction* aSnapshot = nullptr;
    QAction* aNextScene = nullptr;
    QAction* aFullScreen = nullptr;

    // The snapshot dialog's name; the next dialog proposes it without extension.
    std::string dlgSaveImageFileName = "snapshot";

    // The values of fState.
    static constexpr int32_t kStopped = 0;
    static constexpr int32_t kPlaying = 1;
    static constexpr int32_t kPaused = 2;
    // The values of "EndSourceActions" that StartSource reads.
    static constexpr int32_t kStartPlaying = 1;
    static constexpr int32_t kStartPaused = 2;

    std::recursive_mutex fLock;
    // Any thread.
    std::atomic<int32_t> fState{kStopped};
    bool fUpdatingPosition = false;
    bool fStillFrameOnPause = false;
    bool fZoomToFit = true;
    uint8_t fFullScreenMode = 0;
    uint8_t fControlsLayout = 0;
    PlayerEventsDispatcher fEvents;
    std::unique_ptr<QM3::XMLSourcePlayer> fPlayer;
    std::unique_ptr<TFramePlayerImageUpdater> fImageUpdater;
    // Not null exactly while a search runs.
    std::unique_ptr<TFramePlayerSceneDetect> fSceneDetect;
    // Cancelled searches until their threads end.
    std::vector<std::unique_ptr<TFramePlayerSceneDetect>> fEndedSceneSearches;
    uint64_t fSceneSearchGeneration = 0;
    // Bumped by every still-frame request and hide.
    uint64_t fStillFrameRequest = 0;

public slots:
    void aPlayExecute();
    void aStopExecute();
    void aPrevFrameExecute();
    void aNextFrameExecute();
    void aDecreaseSpeedExecute();
    void aIncreaseSpeedExecute();
    void aMuteExecute();
    void aSnapshotExecute();
    void aNextSceneExecute();
    void aFullScreenExecute();
    void ssSpeedChange();
    void btnVolumeClick();
    void trPositionChange();
    void trPositionResize();
    void PositionTimerTimer();
    void pnlPreviewDblClick();
    void pnlBackgroundDblClick();
    void pnlBackgroundResize();
    void pnlControlsResize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The property holding a right-anchored button's distance to the right edge.
    static const char* const kRightDistance;

    void BuildForm();
    void BuildActions();
    void AnchorRightButtons();
    void ConnectEngine();
    void ConnectPositionBar();
    void ConnectImageView();
    bool PreviewEvent(QEvent* event);
    // A frame step while paused; while playing it only pauses.
    void StepFrame(int32_t (QM3::XMLSourcePlayer::*step)());
    // The rate numerator becomes next(numerator).
    void ChangeSpeed(int32_t (*next)(int32_t numerator));
    // Moves a running search to the ended list; false when none ran.
    bool DetachSceneSearch();
    void ReapSceneSearches();
    // Picture of the current frame, or null.
    std::shared_ptr<const AV::Frame> ReadCurrentPicture();
    void SaveSnapshot(const AV::Frame& picture);

    Platform::FileDialogPort* fFiles = nullptr;
    // The slider's tag: set while the frame moves it, so no rate is applied.
    bool fSyncingSpeedSlider = false;
};
