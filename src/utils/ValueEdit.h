// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>

#include <QWidget>

class QSlider;
class QSpinBox;

// A whole number edited with a slider and a number field to its right, as the
// property frames and the project settings embed it. The slider holds the
// value; the field follows it and sets it when left or on Enter. The
// embedding window connects to TbTrack's valueChanged after construction, so
// that the field already shows the new value when its handler runs. GUI
// thread only.
class TValueEdit : public QWidget {
public:
    explicit TValueEdit(QWidget* parent);

    // The range of the slider and of the field; 0 to 100 unless set.
    void SetRange(int minimum, int maximum);

    // Copies the slider's value into the field.
    void TbTrackChange();
    // Sets the slider to the field's value; the slider keeps to its range and
    // reports a change only when its value changes; the field then shows the
    // slider's value. Runs when the field is left and on Enter, once the
    // field has read its text.
    void EdEditExit();
    // A key in the field: Escape puts the slider's value back into the field
    // and goes on to the window, which may close on it; Up and Down are eaten.
    // True when the key goes no further.
    bool EdEditKeyPress(int key);

    // Up and Down do not step it.
    QSpinBox* EdEdit;
    // Never takes the focus; a click beside the handle does not move the
    // handle to it.
    QSlider* TbTrack;

    // A left press anywhere on the slider, groove or handle, and its end. The
    // end comes once per press: on the release, or when the slider loses the
    // mouse or hides before it, so a gesture that opened something on the
    // press can always close it. Either may be empty.
    std::function<void()> OnTrackMouseDown;
    std::function<void()> OnTrackMouseUp;
    // Between a press and its end.
    bool IsTrackPressed() const { return fTrackPressed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TrackPressed();
    void TrackReleased();

    bool fTrackPressed = false;
};
