// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayer.h"

#include <QAction>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

#include "platform/skin/SkinPanel.h"
#include "player/FramePlayerImageUpdater.h"
#include "player/FramePlayerSceneDetect.h"
#include "player/FramePlayerVolume.h"
#include "player/ImageView.h"
#include "player/VideoPanel.h"
#include "skinned/MultyTrim.h"

// Wires the player frame together: it takes or creates the playback engine, has the form built,
// and routes engine reports, position bar changes and mouse input to commands or, through fEvents,
// to observers. Engine callbacks touch no widget; they set the atomic fState where needed and post
// a message to pnlPreview. The event filter receives that message on the GUI thread and refreshes
// the frame from there. Widgets must exist before they are connected or watched, and teardown ends
// the searches and the image updater before the engine.
double SceneSearchThreshold = 0.5;

namespace {

// Each call reserves a fresh number from Qt, so the five messages differ from one another and from
// event types registered elsewhere.
QEvent::Type NewEventType() {
    return static_cast<QEvent::Type>(QEvent::registerEventType());
}

}  // namespace

const QEvent::Type TFramePlayer::WM_PLAYER_EVENT10 = NewEventType();
const QEvent::Type TFramePlayer::WM_PLAYER_PAUSED = NewEventType();
const QEvent::Type TFramePlayer::WM_PLAYER_STOPPED = NewEventType();
const QEvent::Type TFramePlayer::WM_PLAYER_RATE_RESET = NewEventType();
const QEvent::Type TFramePlayer::WM_PLAYER_SOURCE_SET = NewEventType();

TFramePlayer::TFramePlayer(QWidget* parent, std::unique_ptr<QM3::XMLSourcePlayer> engine)
    : QWidget(parent), fPlayer(std::move(engine)) {
    if (fPlayer == nullptr) fPlayer = std::make_unique<QM3::XMLSourcePlayer>();
    TFramePlayerVolume::Create();
    // Comes before the Connect calls and the filter loop, which use trPosition, ImageView and the
    // panels; these pointers start out null.
    BuildForm();
    fPlayer->SetRateNumerator(4);
    // A denominator of 4 lets a whole numerator express quarters: 4/4 is normal speed, 1/4 is
    // 0.25x and 64/4 is 16x.
    fPlayer->SetRateDenominator(4);
    // Until a host chooses otherwise, StartSource therefore opens a source paused.
    fPlayer->SetEndSourceActions(kStartPaused);
    ConnectEngine();
    ConnectPositionBar();
    ConnectImageView();
    for (QObject* watched :
         std::initializer_list<QObject*>{pnlPreview, ImageView, pnlBackground, pnlControls, trPosition}) {
        watched->installEventFilter(this);
    }
    fImageUpdater = std::make_unique<TFramePlayerImageUpdater>(this);
    fPlayer->SetWindow(pnlPreview->Surface());
}

TFramePlayer::~TFramePlayer() {
    // The popup is global and may still be attached to this frame. One attached to another player
    // is left alone.
    if (gVolumePopup != nullptr && gVolumePopup->Frame() == this) gVolumePopup->Toggle(nullptr);
    // Moves a running search to the ended list, so the clear below covers it too. StopSceneSearch
    // would also seek and refresh widgets, which has no use during teardown.
    DetachSceneSearch();
    // Each ended search joins its thread; none waits for this thread.
    fEndedSceneSearches.clear();
    fImageUpdater.reset();
    // The engine draws into pnlPreview and posts to it: it goes first.
    fPlayer.reset();
}

// The inner lambda post builds a callback for one message type. postEvent may be called from any
// thread and takes ownership of the new event, so the engine's thread never waits for the GUI.
void TFramePlayer::ConnectEngine() {
    const auto post = [this](QEvent::Type type) {
        return [this, type](QM3::XMLSourcePlayer*) {
            QCoreApplication::postEvent(pnlPreview, new QEvent(type));
        };
    };
    fPlayer->OnEvent10 = post(WM_PLAYER_EVENT10);
    fPlayer->OnEvent20 = [this, posted = post(WM_PLAYER_STOPPED)](QM3::XMLSourcePlayer* sender) {
        // Set at once, so other threads see the stop before the GUI thread gets to the message.
        // PreviewEvent later replaces it with the engine's own state.
        fState.exchange(kStopped);
        posted(sender);
    };
    fPlayer->OnEvent50 = [this, posted = post(WM_PLAYER_PAUSED)](QM3::XMLSourcePlayer* sender) {
        fState.exchange(kPaused);
        posted(sender);
    };
    fPlayer->OnEvent40 = post(WM_PLAYER_RATE_RESET);
    fPlayer->OnEvent30 = [](QM3::XMLSourcePlayer*) {};
}

// Only OnChange does work in the frame itself, through trPositionChange. The other reports go on
// to the observers with this frame as sender in place of the bar.
void TFramePlayer::ConnectPositionBar() {
    trPosition->OnChange = [this](QObject*) { trPositionChange(); };
    trPosition->OnInsertSelection = [this](QObject*, int index) { fEvents.OnInsertSelection(this, index); };
    trPosition->OnDeleteSelection = [this](QObject*, int index) { fEvents.OnDeleteSelection(this, index); };
    trPosition->OnChangeSelection = [this](QObject*, int index) { fEvents.OnChangeSelection(this, index); };
    trPosition->OnChangingSelection = [this](QObject*, int index, TORBTLSelChanging changeType, int32_t sPos,
                                             int32_t ePos, int32_t fIn, int32_t fOut, bool& accept) {
        fEvents.OnChangingSelection(this, index, changeType, sPos, ePos, fIn, fOut, accept);
    };
    trPosition->OnEndChangingValue = [this](QObject*) { fEvents.OnEndChangingValue(this); };
    trPosition->OnLastChange = [this](QObject*) { fEvents.OnLastChange(this); };
}

void TFramePlayer::ConnectImageView() {
    ImageView->OnMouseDown = [this](int32_t button, int32_t shift, double x, double y) {
        fEvents.OnViewMouseDown(this, button, shift, x, y);
    };
    ImageView->OnMouseMove = [this](int32_t button, int32_t shift, double x, double y) {
        fEvents.OnViewMouseMove(this, button, shift, x, y);
    };
    ImageView->OnMouseUp = [this](int32_t button, int32_t shift, double x, double y) {
        fEvents.OnViewMouseUp(this, button, shift, x, y);
    };
    ImageView->OnMouseDblClick = [this](int32_t button, int32_t shift, double x, double y) {
        fEvents.OnViewMouseDblClick(this, button, shift, x, y);
        // Comes after the observers are told, because a host may destroy the frame during a full
        // screen switch.
        if (button == 1) ToggleFullScreen();
    };
}

Platform::TColor TFramePlayer::GetBackgroundColor() const {
    const QColor color = pnlBackground->palette().color(QPalette::Window);
    return Platform::RGB(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                         static_cast<uint8_t>(color.blue()));
}

bool TFramePlayer::eventFilter(QObject* watched, QEvent* event) {
    // PreviewEvent alone decides whether the panel still gets the event. For the other watched
    // widgets the filter only listens and lets the event through.
    if (watched == pnlPreview) return PreviewEvent(event);
    if (watched == ImageView && event->type() == QEvent::FocusOut) fEvents.OnViewFocusLost(this);
    const QEvent::Type type = event->type();
    if (watched == pnlBackground && type == QEvent::Resize) pnlBackgroundResize();
    if (watched == pnlBackground && type == QEvent::MouseButtonDblClick) pnlBackgroundDblClick();
    if (watched == pnlControls && type == QEvent::Resize) pnlControlsResize();
    if (watched == trPosition && type == QEvent::Resize) trPositionResize();
    return QWidget::eventFilter(watched, event);
}

// Returns true for the player's own messages, which end here, and false for moves, resizes and
// double clicks, so that the panel handles those as well.
bool TFramePlayer::PreviewEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    // The panel paints its newest picture itself; asking the player to
    // repaint on every paint would repaint without end.
    if (type == QEvent::Move || type == QEvent::Resize) {
        fPlayer->Repaint();
    } else if (type == QEvent::MouseButtonDblClick) {
        pnlPreviewDblClick();
    } else if (type == WM_PLAYER_EVENT10) {
        fEvents.OnPlayerEvent10(this);
        return true;
    } else if (type == WM_PLAYER_PAUSED || type == WM_PLAYER_STOPPED) {
        // Reports arrive late: the stop of a replaced source can come after
        // the next one started, so the engine's present state holds.
        fState = fPlayer->GetState();
        UpdateControls();
        UpdateLabels();
        ShowStillFrame();
        if (type == WM_PLAYER_PAUSED) {
            // The message type picks the notification, not fState: a late stop that finds the next
            // source playing sets fState to playing and still calls OnPlayerStopped. Observers are
            // told last, so they find the controls and labels refreshed.
            fEvents.OnPlayerPaused(this);
        } else {
            fEvents.OnPlayerStopped(this);
        }
        return true;
    } else if (type == WM_PLAYER_RATE_RESET) {
        // The label and the slider follow at the next timer tick.
        fPlayer->SetRateNumerator(4);
        fPlayer->SetRateDenominator(4);
        return true;
    } else if (type == WM_PLAYER_SOURCE_SET) {
        // SetSource may have run on a loader thread; the layout waits for this message because it
        // touches widgets.
        LayoutVideo();
        fEvents.OnSourceChanged(this);
        return true;
    }
    return false;
}

void TFramePlayer::aPlayExecute() {
    // Stopped and paused both lead to Play. Either command uses the default kTry, so the click is
    // dropped while a worker holds fLock.
    if (fState == kPlaying) {
        Pause();
    } else {
        Play();
    }
}

void TFramePlayer::aStopExecute() {
    Stop();
}
void TFramePlayer::aPrevFrameExecute() {
    PrevFrame();
}
void TFramePlayer::aNextFrameExecute() {
    NextFrame();
}
void TFramePlayer::aDecreaseSpeedExecute() {
    DecreaseSpeed();
}
void TFramePlayer::aIncreaseSpeedExecute() {
    IncreaseSpeed();
}
void TFramePlayer::aMuteExecute() {
    SetMute(!IsMuted());
}
void TFramePlayer::aSnapshotExecute() {
    TakeSnapshot();
}

void TFramePlayer::aNextSceneExecute() {
    if (IsSceneSearching()) {
        StopSceneSearch();
    } else {
        StartSceneSearch();
    }
}

void TFramePlayer::aFullScreenExecute() {
    ToggleFullScreen();
}
void TFramePlayer::ssSpeedChange() {
    ApplySpeedSlider();
}

void TFramePlayer::btnVolumeClick() {
    gVolumePopup->Toggle(this);
}

void TFramePlayer::trPositionChange() {
    if (!fUpdatingPosition) {
        // Seek ends in SyncPosition, which may move the bar and so bring the next OnChange. The
        // flag keeps that one from seeking again, while OnPositionChanged goes out in both cases.
        fUpdatingPosition = true;
        Seek(trPosition->Value());
        fUpdatingPosition = false;
    }
    fEvents.OnPositionChanged(this);
}

void TFramePlayer::trPositionResize() {
    // The panel follows the bar's height, so a bar that grows is not cut off.
    pnlPosition->setFixedHeight(trPosition->height());
}

void TFramePlayer::PositionTimerTimer() {
    // The tick picks up what the engine changed by itself, such as the playing position or a rate
    // that PreviewEvent has reset.
    SyncPosition();
    UpdateLabels();
    SyncSpeedSlider();
}

void TFramePlayer::pnlPreviewDblClick() {
    ToggleFullScreen();
}
void TFramePlayer::pnlBackgroundDblClick() {
    ToggleFullScreen();
}
void TFramePlayer::pnlBackgroundResize() {
    LayoutVideo();
}

void TFramePlayer::pnlControlsResize() {
    AnchorRightButtons();
    LayoutControls();
}
