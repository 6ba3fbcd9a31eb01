// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/skin/SkinCustomControl.h"
#include "skinned/MaskSpinTime.h"

class QKeyEvent;
class QLineEdit;
class TNCTMaskSpinSkinData;
namespace Skin {
class UpDown;
}

// A time entry field: a masked edit showing a duration in milliseconds as
// hours, minutes, seconds and fractions, with an up-down at its right. The
// up-down, the Up and Down keys and the wheel step the part that holds the
// caret, with carry; typed digits are read back once typing has paused. With
// its "maskspin" record the field takes the record's look, font and height.
// Owns its edit, up-down and correction timer; GUI thread only.
class TNCTMaskSpin : public Skin::SkinCustomControl {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TKeyEvent = std::function<void(QObject* sender, int key, Qt::KeyboardModifiers shift)>;

    explicit TNCTMaskSpin(QWidget* parent = nullptr);
    ~TNCTMaskSpin() override;

    // The getters read pending typing first.
    int32_t GetValue();
    void SetValue(int32_t v);
    int32_t MinValue() const { return fTime.MinValue(); }
    void SetMinValue(int32_t v);
    int32_t MaxValue() const { return fTime.MaxValue(); }
    void SetMaxValue(int32_t v);
    int32_t GetHour() { return FlushedPart(mssHour); }
    int32_t GetMin() { return FlushedPart(mssMin); }
    int32_t GetSec() { return FlushedPart(mssSec); }
    int32_t GetMSec() { return FlushedPart(mssMSec); }
    // The value and the up-down follow the part.
    void SetHour(int32_t h) { SetPart(mssHour, h); }
    void SetMin(int32_t m) { SetPart(mssMin, m); }
    void SetSec(int32_t s) { SetPart(mssSec, s); }
    void SetMSec(int32_t ms) { SetPart(mssMSec, ms); }
    timeFormat Format() const { return fTime.Format(); }
    // Keeps the parts the new format shows; the others become 0.
    void SetFormat(timeFormat format);
    bool UseSkinFont() const { return fUseSkinFont; }
    void SetUseSkinFont(bool value);
    bool UseSkinSize() const { return fUseSkinSize; }
    void SetUseSkinSize(bool value);

    // Sets the format's mask on the edit and selects its part; with
    // applyMax the format's largest value becomes MaxValue.
    void SetEditMask(bool applyMax);
    // Selects the part's characters when the format has it.
    void SetSelection(TNCTMaskSpinSelection part);
    TNCTMaskSpinSelection SelectedPart() const { return fSelected; }
    // Takes the part at the caret as the selected one; with select also
    // selects its characters.
    void CorrectSelection(bool select);
    // Writes the parts into the edit, keeping its selection.
    void ChangeTime();

    std::string GetTimeString() const { return fTime.GetTimeString(); }
    std::string GetTimeString(int64_t v) const { return fTime.GetTimeString(v); }
    // True when the step stayed within the bounds.
    bool IncrementMSec(int32_t d) { return fTime.IncrementMSec(d); }
    bool IncrementSec(int32_t d) { return fTime.IncrementSec(d); }
    bool IncrementMin(int32_t d) { return fTime.IncrementMin(d); }
    bool IncrementHour(int32_t d) { return fTime.IncrementHour(d); }
    std::string GetNextTime(int32_t d) { return GetTimeString(int64_t{GetValue()} + d); }
    std::string GetDuration(int32_t t) { return ValueToTime(int64_t{t} - GetValue()); }
    std::string ValueToTime(int64_t v) const { return GetTimeString(v); }
    // Reads typed text now rather than on the timer.
    void RefreshValue() { OnCorrectionTime(); }

    // Digits, ".", "+", "-" and control codes other than a carriage return;
    // codes from 128 up pass too, and the mask drops them.
    static bool edIsValidChar(char16_t c);

    int32_t GetSkinData() override;
    void ChangeSkinData() override;
    // Places the edit over the whole control and the up-down at its right;
    // with a record and skin sizing the height is the record's.
    void ResizeComponent();

    QLineEdit* Edit() const { return fEdit; }
    Skin::UpDown* UpDownControl() const { return fUpDown; }
    bool CorrectionPending() const { return fCorrectionTimer.isActive(); }

    // After a change of the value, from typing once it has been read.
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyUp;
    // Sounds for a key the field refuses.
    std::function<void()> Beep;
    // Milliseconds; when a key was typed last.
    std::function<int64_t()> Clock;

public slots:
    // The correction timer's tick: reads the parts from the edit's text
    // once a millisecond has passed since the last typed key.
    void OnCorrectionTime();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void SetPart(TNCTMaskSpinSelection part, int32_t v);
    int32_t FlushedPart(TNCTMaskSpinSelection part);
    void FlushCorrection();
    // The value just stored: the up-down and the text follow.
    void ShowValue();
    void RaiseChange();

    // The edit's key press, in the order the field handles it; true when it
    // swallowed the key.
    bool EditKeyPress(const QKeyEvent& event);
    bool edKeyDown(int key, Qt::KeyboardModifiers shift);
    bool edKeyPress(char16_t c);
    void edKeyUp(const QKeyEvent& event);
    void edChange();
    void UDChange();
    void UDClick();
    void MouseWheel(int delta);

    int SelStart() const;
    int SelLength() const;
    void Select(int start, int length);

    const TNCTMaskSpinSkinData* Record() const;
    void ApplySkinToEdit();

    MaskSpinTime fTime;
    QLineEdit* fEdit;
    Skin::UpDown* fUpDown;
    QTimer fCorrectionTimer;
    int64_t fLastKeyTime = 0;
    TNCTMaskSpinSelection fSelected = mssHour;
    bool fUseSkinFont = true;
    bool fUseSkinSize = true;
    // UDChange is unhooked while it sets the up-down itself.
    bool fUDChangeHooked = true;
    // The correction reports the change once, not its rewrite of the text.
    bool fCorrecting = false;
};
