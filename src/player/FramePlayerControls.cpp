// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <array>
#include <charconv>

#include "platform/skin/SkinPanel.h"
#include "player/FramePlayer.h"
#include "player/FramePlayerFullScreen.h"
#include "player/FramePlayerImageUpdater.h"
#include "player/FramePlayerVolume.h"
#include "player/ImageView.h"
#include "player/PlayerImages.h"
#include "player/VideoPanel.h"
#include "skinned/MultyTrim.h"
#include "utils/TimeText.h"

namespace {

// Carries the player's state over to its widgets: which actions are enabled and how they look, the
// labels, the position slider, the still picture, and the places of the video and the buttons. The
// flow runs from player to widgets, except in ApplySpeedSlider, which writes the slider's speed to
// the player. The flags fUpdatingPosition and fSyncingSpeedSlider mark slider changes made by this
// code. LayoutControls ends in UpdateControls, since the button skins depend on the layout and on
// which buttons are hidden.
constexpr int kFirstSpeedIndex = -7;
// The slider index is the position here plus kFirstSpeedIndex, so the indexes run from -7 to 6.
// There is no factor 0: index -1 is -0.25 and index 0 is 0.25.
constexpr std::array<double, 14> kSpeedFactors{-16, -8, -4, -2, -1, -0.5, -0.25, 0.25, 0.5, 1, 2, 4, 8, 16};

// isHidden() tells whether the button itself was hidden, not whether a parent is. Hiding the whole
// controls panel therefore leaves the actions, and their shortcuts, enabled.
void SetEnabled(QAction* action, const QToolButton* button, bool condition) {
    action->setEnabled(!button->isHidden() && condition);
}

// The action's caption, hint and picture; the picture's index is kept as its data.
void ShowAction(QAction* action, const std::string& caption, const std::string& hint, int image) {
    action->setText(QString::fromStdString(caption));
    action->setToolTip(QString::fromStdString(hint));
    // An action without data reads as image 0, so the icon test is needed for picture 0 to be
    // loaded the first time.
    if (action->data().toInt() != image || action->icon().isNull()) {
        action->setData(image);
        action->setIcon(PlayerImage(image));
    }
}

// A button reloads its look only when its skin name changes.
void SetSkinName(QToolButton* button, const char* name) {
    if (button->property("skinName").toString() == QLatin1String(name)) return;
    button->setProperty("skinName", QString::fromLatin1(name));
    button->update();
}

// The limits are 10 and 50 percent: 9 gives the empty speaker, 10 to 49 the low one, 50 and above
// the full one.
int SpeakerImage(int32_t volume) {
    const int percent = VolumePercent(volume);
    if (percent < 10) return kImageSoundNone;
    return percent < 50 ? kImageSoundMin : kImageSoundMax;
}

std::string TimeText(int32_t milliseconds) {
    return ZEZEVIVE::TimeToStr(milliseconds, 3);
}

}  // namespace

// Index 2 is position 2 + 7 = 9, which holds 1. An index outside the table also gives normal
// speed.
double SpeedFactorOfIndex(int index) {
    const int position = index - kFirstSpeedIndex;
    if (position < 0 || position >= static_cast<int>(kSpeedFactors.size())) return 1;
    return kSpeedFactors[static_cast<size_t>(position)];
}

// The exact comparison works because the factors are powers of two, which a double holds without
// rounding. 0.5 is at position 8 and gives index 1; a speed outside the table, such as 3, gives 2,
// the index of normal speed.
int SpeedIndexOfFactor(double factor) {
    for (size_t position = 0; position < kSpeedFactors.size(); ++position) {
        if (kSpeedFactors[position] == factor) return static_cast<int>(position) + kFirstSpeedIndex;
    }
    return 2;
}

// One step faster on a scale that runs from reverse to forward: -4, -2, -1, 1, 2, 4. The step from
// -1 goes straight to 1, because -1 / 2 is 0 in integers and 0 would stay 0 in both functions.
// From 64 on the value is left alone, so repeated steps cannot overflow.
int32_t IncreasedSpeedNumerator(int32_t numerator) {
    if (numerator >= 64) return numerator;
    if (numerator == -1) return 1;
    return numerator < 1 ? numerator / 2 : numerator * 2;
}

// The mirror of IncreasedSpeedNumerator: 4, 2, 1, -1, -2, and no further once -64 is reached.
int32_t DecreasedSpeedNumerator(int32_t numerator) {
    if (numerator < -63) return numerator;
    if (numerator == 1) return -1;
    return numerator < 1 ? numerator * 2 : numerator / 2;
}

std::string SpeedText(int32_t numerator, int32_t denominator) {
    std::array<char, 32> text{};
    const double speed = static_cast<double>(numerator) / denominator;
    // Without a precision, to_chars writes the shortest text that reads back as the same number,
    // with a point in any locale: 8 over 4 gives "2x", 1 over 4 gives "0.25x".
    const auto written = std::to_chars(text.data(), text.data() + text.size(), speed);
    return std::string(text.data(), written.ptr) + "x";
}

// The lock ends with the inner block, so OnControlsUpdated runs without this method's hold on
// fLock.
void TFramePlayer::UpdateControls() {
    {
        std::lock_guard lock(fLock);
        const auto source = GetSource();
        const bool s = source != nullptr;
        const bool v = s && source->videoDuration() > 0;
        const bool q = IsSceneSearching();
        SetEnabled(aPlay, btnPlay, s && !q);
        SetEnabled(aStop, btnStop, s && !q);
        SetEnabled(aPrevFrame, btnPrevFrame, s && v && !q);
        SetEnabled(aNextFrame, btnNextFrame, s && v && !q);
        // Not tied to !q, unlike its neighbours: during a search this action turns into the stop
        // button and must stay usable.
        SetEnabled(aNextScene, btnNextScene, s && v);
        aDecreaseSpeed->setEnabled(!ssSpeed->isHidden());
        aIncreaseSpeed->setEnabled(!ssSpeed->isHidden());
        aFullScreen->setEnabled(fFullScreenMode != 0);
        aFullScreen->setVisible(fFullScreenMode != 0);
        btnFullScreen->setVisible(fFullScreenMode != 0);
        SetEnabled(aSnapshot, btnSnapshot, s && v && !q);
        SetEnabled(aMute, btnMute, true);
        // The volume button has no action of its own, so it follows the mute action, which is
        // disabled when btnMute is hidden.
        btnVolume->setEnabled(aMute->isEnabled());
        pnlPreview->setEnabled(s && !q);
        trPosition->setEnabled(s && !q);
        trPosition->SetShowThumb(s);

        if (fState == kPlaying) {
            ShowAction(aPlay, siLang.Text("IDS_3"), siLang.Text("IDS_3"), kImagePause);
        } else {
            ShowAction(aPlay, siLang.Text("IDS_5"), siLang.Text("IDS_5"), kImagePlay);
        }
        if (q) {
            ShowAction(aNextScene, siLang.Text("IDS_7"), siLang.Text("IDS_8"), kImageStop);
        } else {
            ShowAction(aNextScene, siLang.Text("IDS_9"), siLang.Text("IDS_10"), kImageNextScene);
        }
        if (IsMuted()) {
            ShowAction(aMute, siLang.Text("IDS_11"), siLang.Text("IDS_11"), kImageMute);
        } else {
            ShowAction(aMute, siLang.Text("IDS_13"), siLang.Text("IDS_13"), SpeakerImage(GetVolume()));
        }
        if (gFullScreen->IsActive()) {
            ShowAction(aFullScreen, siLang.Text("IDS_4"), siLang.Text("IDS_4"), kImageExitFullScreen);
        } else {
            ShowAction(aFullScreen, siLang.Text("IDS_12"), siLang.Text("IDS_12"), kImageFullScreen);
        }

        // The skins mark the ends of a button group. With full screen on offer the snapshot button
        // is the last of a pair; when it is hidden, the full-screen button stands alone and takes
        // the plain look.
        SetSkinName(btnSnapshot, fFullScreenMode != 0 ? "DavoLastButton" : "button");
        SetSkinName(btnFullScreen, btnSnapshot->isHidden() ? "button" : "DavoFirstButton");
        if (fControlsLayout == 1) {
            SetSkinName(btnPrevFrame, "DavoFirstButton");
            SetSkinName(btnNextFrame, "DavoLastButton");
        } else if (fControlsLayout == 2) {
            SetSkinName(btnPrevFrame, "button");
            SetSkinName(btnNextFrame, "button");
        }
    }
    fEvents.OnControlsUpdated(this);
}

// Times count from the start of the slider's range: with a minimum of 2000 and a value of 3500,
// the label shows 1500 ms. A scene search takes precedence over the play state, and any other
// state leaves the status empty.
void TFramePlayer::UpdateLabels() {
    lblCurrentTime->setText(QString::fromStdString(TimeText(trPosition->Value() - trPosition->MinValue())));
    lblDuration->setText(QString::fromStdString(TimeText(trPosition->MaxValue() - trPosition->MinValue())));
    lblSpeed->setText(
        QString::fromStdString(SpeedText(fPlayer->GetRateNumerator(), fPlayer->GetRateDenominator())));
    // Paints at once instead of waiting for the event loop.
    lblCurrentTime->repaint();
    std::string status;
    if (IsSceneSearching()) {
        status = siLang.Text("IDS_15");
    } else if (fState == kPlaying) {
        status = siLang.Text("IDS_0");
    } else if (fState == kPaused) {
        status = siLang.Text("IDS_1");
    }
    lblStatus->setText(QString::fromStdString(status));
}

// A negative duration means it is read from the source, under fLock. With a duration given, no
// lock is taken here and the source may be null, since it is then not read.
void TFramePlayer::UpdatePositionRange(double duration) {
    std::unique_lock lock(fLock, std::defer_lock);
    if (duration < 0) lock.lock();
    fUpdatingPosition = true;
    const auto source = GetSource();
    if (duration >= 0 || source != nullptr) {
        const double begin = std::max(GetPlaybackBegin(), 0.0);
        double end = GetPlaybackEnd();
        // A negative end stands for the end of the media, the longer of video and audio. With
        // begin and end at -1, 5000.7 of video and 4800 of audio, the range is 0 to 5000.
        if (end < 0) {
            end = duration >= 0 ? duration : std::max(source->videoDuration(), source->audioDuration());
        }
        trPosition->SetRange(static_cast<int32_t>(begin), static_cast<int32_t>(end));
        trPosition->SetValue(static_cast<int32_t>(GetCurrentTime()));
    } else {
        trPosition->SetRange(0, 0);
        trPosition->SetValue(0);
    }
    fUpdatingPosition = false;
}

void TFramePlayer::SyncPosition() {
    // The flag stops a nested call, which could otherwise arrive while the slider is being
    // changed.
    if (fUpdatingPosition || GetSource() == nullptr) return;
    fUpdatingPosition = true;
    trPosition->SetValue(static_cast<int32_t>(GetCurrentTime()));
    fUpdatingPosition = false;
}

void TFramePlayer::ShowStillFrame() {
    if (IsSceneSearching()) return;
    // Counted even when the picture is only hidden below, so that the number of an earlier request
    // is no longer the current one.
    ++fStillFrameRequest;
    if (fStillFrameOnPause && fState == kPaused) {
        fImageUpdater->RequestUpdate(fStillFrameRequest);
        return;
    }
    if (ImageView->isHidden()) return;
    std::lock_guard lock(fLock);
    ImageView->lower();
    ImageView->hide();
}

// Fits the video into the background, centred, with its aspect kept. For 4:3 in 480 x 313, the
// area is the wider shape, so the width becomes 417, the height stays 313 and the left edge is 31.
// ImageView gets the whole area instead.
void TFramePlayer::LayoutVideo() {
    std::lock_guard lock(fLock);
    const auto source = GetSource();
    if (source == nullptr) {
        pnlPreview->hide();
        ImageView->hide();
        return;
    }
    double aspect = 4.0 / 3.0;
    if (const auto format = source->videoFormat()) {
        // The product is 0 when either part is missing; the frame size is used then, and 4:3 stays
        // if the height is 0 too.
        if (format->AspectRatioX * format->AspectRatioY != 0) {
            aspect = static_cast<double>(format->AspectRatioX) / format->AspectRatioY;
        } else if (format->Height != 0) {
            aspect = static_cast<double>(format->Width) / format->Height;
        }
    }
    const int width = pnlBackground->width();
    const int height = pnlBackground->height();
    int w = width;
    int h = height;
    // The height test also keeps the division from running on a zero height.
    if (height > 0 && static_cast<double>(width) / height > aspect) {
        w = static_cast<int>(height * aspect);
    } else {
        h = static_cast<int>(width / aspect);
    }
    pnlPreview->setGeometry((width - w) / 2, (height - h) / 2, w, h);
    ImageView->setGeometry(0, 0, width, height);
    pnlPreview->show();
    pnlPreview->update();
    if (!ImageView->isHidden() && fZoomToFit) ImageView->ZoomToFit();
}

void TFramePlayer::LayoutControls() {
    if (fControlsLayout != 1 && fControlsLayout != 2) return;
    const auto place = [](QToolButton* button, int left) { button->move(left, button->y()); };
    const auto after = [](const QToolButton* button, int gap) { return button->x() + button->width() + gap; };
    if (fControlsLayout == 1) {
        place(btnPlay, 6);
        place(btnStop, after(btnPlay, 0));
        place(btnPrevFrame, after(btnStop, 2));
        place(btnNextFrame, after(btnPrevFrame, 0));
    } else {
        // The 6 is the sum of the three gaps of 2 between the five buttons. With a width of 480
        // and the form's button widths, 323 is free and the group starts at 161.
        const int free = pnlControls->width() - btnPrevFrame->width() - btnPlay->width() - btnStop->width() -
                         btnNextFrame->width() - btnNextScene->width() - 6;
        place(btnPrevFrame, free / 2);
        place(btnPlay, after(btnPrevFrame, 2));
        place(btnStop, after(btnPlay, 0));
        place(btnNextFrame, after(btnStop, 2));
    }
    place(btnNextScene, after(btnNextFrame, 2));
    // The right group is placed from the edge inwards, each button from the new place of the one
    // before, so the order matters.
    place(btnVolume, pnlControls->width() - btnVolume->width() - 7);
    place(btnMute, btnVolume->x() - btnMute->width());
    place(btnSnapshot, btnMute->x() - btnSnapshot->width() - 2);
    place(btnFullScreen,
          btnSnapshot->isHidden() ? btnSnapshot->x() : btnSnapshot->x() - btnFullScreen->width());
    UpdateControls();
}

void TFramePlayer::ApplySpeedSlider() {
    if (fSyncingSpeedSlider) return;
    // When the lock is held elsewhere, the slider change is dropped rather than making the window
    // wait.
    std::unique_lock lock(fLock, std::try_to_lock);
    if (!lock) return;
    // The cast cuts the fraction off: a denominator of 4 with factor 0.25 gives 1, a denominator
    // of 10 gives 2.
    const auto numerator =
        static_cast<int32_t>(fPlayer->GetRateDenominator() * SpeedFactorOfIndex(ssSpeed->value()));
    if (numerator == fPlayer->GetRateNumerator()) return;
    fPlayer->SetRateNumerator(numerator);
    UpdateLabels();
}

void TFramePlayer::SyncSpeedSlider() {
    // setValue emits valueChanged at once. A rate of 3 shows as index 2, and without the flag
    // ApplySpeedSlider could write normal speed back to the player.
    fSyncingSpeedSlider = true;
    const int32_t denominator = fPlayer->GetRateDenominator();
    const double factor =
        denominator != 0 ? static_cast<double>(fPlayer->GetRateNumerator()) / denominator : 0.0;
    ssSpeed->setValue(SpeedIndexOfFactor(factor));
    fSyncingSpeedSlider = false;
}
