// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>

class QSlider;
class QWidget;
class TFramePlayer;

namespace Skin {
class SkinPanel;
}

// The volume in percent of the popup's maximum, rounded.
int VolumePercent(int32_t volume);

// A small popup with a vertical volume slider that opens above the volume
// button of the frame that asked, for one frame at a time; any click outside
// it, on that button too, closes it. One popup serves every frame of the
// process (gVolumePopup), made with the first frame and destroyed with the
// application. GUI thread only.
class TFramePlayerVolume : public QObject {
public:
    TFramePlayerVolume();
    ~TFramePlayerVolume() override;
    TFramePlayerVolume(const TFramePlayerVolume&) = delete;
    TFramePlayerVolume& operator=(const TFramePlayerVolume&) = delete;

    // Makes gVolumePopup when there is none.
    static void Create();

    // Opens the popup for the frame; closes it when open (and opens it for
    // the frame when it was open for another). Null only closes it.
    void Toggle(TFramePlayer* frame);
    // The slider follows the frame's volume and mute state.
    void Update(TFramePlayer* frame);
    static constexpr int GetMaxVolume() { return 65535; }
    static constexpr int GetMinVolume() { return 655; }

    // The frame the popup is open for; null when closed.
    TFramePlayer* Frame() const { return fFrame; }
    QWidget* Window() const { return fWindow.get(); }
    QSlider* Slider() const { return fSlider; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SliderChanged();
    void Wheel(int delta);
    // The popup was hidden: by a click outside, Escape or a toggle.
    void Deactivated();
    void PlaceAbove(const TFramePlayer& frame);

    QPointer<TFramePlayer> fFrame;
    std::unique_ptr<QWidget> fWindow;
    Skin::SkinPanel* fPanel = nullptr;
    QSlider* fSlider = nullptr;
};

// The volume popup of the process; null before the first frame and after
// the application.
extern TFramePlayerVolume* gVolumePopup;
