// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayerVolume.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "platform/skin/SkinPanel.h"
#include "player/FramePlayer.h"
#include "player/JumpSlider.h"
#include "utils/SkinModule.h"

namespace {

// Shows one shared popup with a vertical volume slider above the volume button of whichever player
// frame opened it. Toggle binds the popup to a frame through fFrame, and a null fFrame means it is
// closed. Slider moves go to the frame through SliderChanged, and Update brings the frame's volume
// and mute state back to the slider. The event filter turns wheel, Escape and hide events into the
// same few calls, so Create must have run before the popup is used.
constexpr int kWidth = 42;
constexpr int kHeight = 80;
constexpr int kSliderWidth = 17;
// One notch of the wheel (120) moves the slider by 1200.
constexpr int kWheelFactor = 10;

}  // namespace

TFramePlayerVolume* gVolumePopup = nullptr;

int VolumePercent(int32_t volume) {
    // Adding 0.5 before truncating rounds to the nearest percent: 12.5 becomes 13, 12.4 becomes
    // 12.
    return static_cast<int>(std::trunc(volume * 100.0 / TFramePlayerVolume::GetMaxVolume() + 0.5));
}

TFramePlayerVolume::TFramePlayerVolume()
    : fWindow(std::make_unique<QWidget>(nullptr, Qt::Popup | Qt::FramelessWindowHint)) {
    fWindow->setObjectName(QStringLiteral("VolumePopup"));
    fWindow->setFixedSize(kWidth, kHeight);
    // The click that closes the popup is not passed on: a click on the volume
    // button only closes it, and the next one opens it again.
    fWindow->setAttribute(Qt::WA_NoMouseReplay);
    fPanel = new Skin::SkinPanel(fWindow.get());
    fPanel->SetCaptionMode(false);
    fPanel->SetSkinDataName("flatpanel");
    fPanel->setGeometry(0, 0, kWidth, kHeight);
    fSlider = new JumpSlider(Qt::Vertical, fPanel);
    fSlider->setProperty("skinName", QStringLiteral("trackbar"));
    fSlider->setGeometry((fPanel->width() - kSliderWidth) / 2, 1, kSliderWidth, fPanel->height() - 2);
    fSlider->setRange(GetMinVolume(), GetMaxVolume());
    // A key step equals one wheel notch, 10 * 120 = 1200.
    fSlider->setSingleStep(kWheelFactor * 120);
    fSlider->setPageStep(GetMaxVolume() / 10);
    connect(fSlider, &QSlider::valueChanged, this, &TFramePlayerVolume::SliderChanged);
    fWindow->installEventFilter(this);
    // The slider is filtered as well, because a wheel event over it would otherwise be handled by
    // QSlider with its own step.
    fSlider->installEventFilter(this);
}

TFramePlayerVolume::~TFramePlayerVolume() {
    // The widgets are destroyed after this body, when a Hide event must no longer reach this
    // object.
    fWindow->removeEventFilter(this);
    fSlider->removeEventFilter(this);
}

void TFramePlayerVolume::Create() {
    if (gVolumePopup != nullptr) return;
    gVolumePopup = new TFramePlayerVolume();
    // Widgets must go before the application does.
    qAddPostRoutine([] {
        delete gVolumePopup;
        gVolumePopup = nullptr;
    });
}

void TFramePlayerVolume::Toggle(TFramePlayer* frame) {
    if (fFrame != nullptr) {
        // Hiding the window sends a Hide event, and Deactivated then clears fFrame, so the old
        // frame is kept here for the button and the comparison below. The same frame only closes
        // the popup; another one goes on to open it for itself.
        const TFramePlayer* open = fFrame;
        fWindow->hide();
        open->btnVolume->setChecked(false);
        fFrame = nullptr;
        if (frame == open) return;
    }
    if (frame == nullptr) return;
    fFrame = frame;
    PlaceAbove(*frame);
    // Skin data is fetched when opening, and again on later openings until it exists, since the
    // popup can be created before the skin is loaded.
    if (fPanel->SkinData() == nullptr && ::SkinData != nullptr)
        fPanel->SetSkinData(&::SkinData->GlobalSkinData);
    Update(frame);
    fWindow->raise();
    fWindow->show();
    frame->btnVolume->setChecked(true);
}

void TFramePlayerVolume::PlaceAbove(const TFramePlayer& frame) {
    // Right edge 1 pixel left of the button's, bottom edge on its top edge.
    const QToolButton* button = frame.btnVolume;
    const QPoint topRight =
        frame.pnlControls->mapToGlobal(QPoint(button->x() + button->width(), button->y()));
    // With the button's top right corner at (500, 900), the 42 by 80 window goes to (457, 820).
    fWindow->move(topRight.x() - 1 - fWindow->width(), topRight.y() - fWindow->height());
}

void TFramePlayerVolume::Update(TFramePlayer* frame) {
    const bool muted = frame->IsMuted();
    // A muted frame shows the slider at its minimum and disabled, while its stored volume stays
    // untouched.
    fSlider->setValue(muted ? fSlider->minimum() : frame->GetVolume());
    fSlider->setEnabled(!muted);
    fSlider->setToolTip(QString::number(VolumePercent(fSlider->value())) + QLatin1Char('%'));
}

void TFramePlayerVolume::SliderChanged() {
    // Equal values end the chain here: setValue in Update emits valueChanged again, which would
    // otherwise set the volume it has just read.
    if (fFrame == nullptr || fFrame->GetVolume() == fSlider->value()) return;
    // While muted the slider's minimum is only a display, and writing it would lose the volume to
    // return to after unmuting.
    if (!fFrame->IsMuted()) fFrame->SetVolume(fSlider->value());
    fFrame->UpdateControls();
    Update(fFrame);
}

void TFramePlayerVolume::Wheel(int delta) {
    if (fFrame == nullptr || !fSlider->isEnabled()) return;
    // QSlider clamps to its range, so turning on at either end is harmless.
    fSlider->setValue(fSlider->value() + delta * kWheelFactor);
}

void TFramePlayerVolume::Deactivated() {
    if (fFrame == nullptr) return;
    fFrame->btnVolume->setChecked(false);
    fFrame = nullptr;
}

bool TFramePlayerVolume::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Wheel:
            Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
            // Consumed, so the slider does not move a second time by its own handling.
            return true;
        case QEvent::Hide:
            // The slider gets a Hide event too when its window closes; only the window's own
            // counts.
            if (watched == fWindow.get()) Deactivated();
            break;
        case QEvent::KeyPress:
            if (watched == fWindow.get() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                fWindow->hide();
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
