// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/MaskSpin.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/QtColor.h"
#include "platform/skin/UpDown.h"
#include "skinned/ControlSkinRecords.h"

namespace {

// Joins a masked text edit and an up-down into one time field whose number lives in fTime. A
// stored value comes back through fTime.OnValueSet to ShowValue, which moves the up-down and
// rewrites the text; SetPart does the same two things for a changed part. Typed text stays unread
// while the correction timer runs, so the getters flush it before they look at fTime. A skin
// change passes through ChangeSkinData, which restyles the edit and then lays out both children.
constexpr int kCorrectionInterval = 200;

int64_t SteadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// A record's font height counts in pixels whatever its sign; 0 keeps the
// size the edit has.
QFont RecordFont(const TNCTMaskSpinSkinData& record) {
    QFont font;
    if (!record.FontName.empty()) font.setFamily(QString::fromStdString(record.FontName));
    if (record.FontHeight != 0) {
        // Widening to 64 bits first keeps the negation defined even for the smallest 32-bit
        // height; the clamp keeps the size positive, as setPixelSize requires.
        const int64_t pixels = std::llabs(int64_t{record.FontHeight});
        font.setPixelSize(static_cast<int>(std::clamp<int64_t>(pixels, 1, 4096)));
    }
    return font;
}

}  // namespace

TNCTMaskSpin::TNCTMaskSpin(QWidget* parent)
    : SkinCustomControl(parent), fEdit(new QLineEdit(this)), fUpDown(new Skin::UpDown(this)) {
    Beep = [] { QApplication::beep(); };
    // A steady clock, so that setting the system time cannot stretch or cut the pause after a key.
    Clock = SteadyMilliseconds;
    fTime.OnValueSet = [this] { ShowValue(); };
    fCorrectionTimer.setInterval(kCorrectionInterval);
    connect(&fCorrectionTimer, &QTimer::timeout, this, &TNCTMaskSpin::OnCorrectionTime);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(fEdit);
    setContextMenuPolicy(Qt::NoContextMenu);

    fEdit->setContextMenuPolicy(Qt::NoContextMenu);
    // Parts are picked with a click, so the pointer stays an arrow.
    fEdit->setCursor(Qt::ArrowCursor);
    fEdit->installEventFilter(this);
    // The mask and the first text go in before textChanged is connected, so filling the field does
    // not reach edChange.
    SetEditMask(false);
    ChangeTime();
    connect(fEdit, &QLineEdit::textChanged, this, &TNCTMaskSpin::edChange);

    fUpDown->SetMin(fTime.MinValue());
    fUpDown->SetMax(fTime.MaxValue());
    fUpDown->SetPosition(fTime.Value());
    fUpDown->OnChange = [this] {
        if (fUDChangeHooked) UDChange();
    };
    fUpDown->OnUpClick = [this] { UDClick(); };
    fUpDown->OnDownClick = [this] { UDClick(); };
    SetSkinDataName("VUZMaskSpin");
}

TNCTMaskSpin::~TNCTMaskSpin() = default;

int32_t TNCTMaskSpin::GetValue() {
    FlushCorrection();
    // Recomputed rather than read, because PutBackParts changes the parts and leaves the stored
    // value behind.
    return fTime.Recompute();
}

void TNCTMaskSpin::SetValue(int32_t v) {
    fTime.SetValue(v);
}

void TNCTMaskSpin::SetMinValue(int32_t v) {
    // fTime moves the value first, and through ShowValue the up-down's position, so the up-down's
    // own bound follows last. The bound is read back from fTime because the other bound may have
    // limited v.
    if (fTime.SetMinValue(v)) fUpDown->SetMin(fTime.MinValue());
}

void TNCTMaskSpin::SetMaxValue(int32_t v) {
    if (fTime.SetMaxValue(v)) fUpDown->SetMax(fTime.MaxValue());
}

void TNCTMaskSpin::SetPart(TNCTMaskSpinSelection part, int32_t v) {
    if (!fTime.SetPart(part, v)) return;
    ChangeTime();
    fUpDown->SetPosition(fTime.Value());
}

int32_t TNCTMaskSpin::FlushedPart(TNCTMaskSpinSelection part) {
    FlushCorrection();
    return fTime.Part(part);
}

void TNCTMaskSpin::SetFormat(timeFormat format) {
    if (format == fTime.Format()) return;
    // A copy, because the new format's maximum may clamp the value and split it anew. Going from
    // 02:03:04.005 to mmsszzz, the value 7384005 drops to 3599999 and the parts to 59:59.999; the
    // saved parts then bring back 03:04.005.
    const auto saved = fTime.Parts();
    fTime.SetFormat(format);
    SetEditMask(true);
    fTime.PutBackParts(saved);
    ChangeTime();
    // GetValue reads the edit when typing is pending, so the text has to be written before it. It
    // also brings the value level with the parts before the up-down moves.
    fUpDown->SetPosition(GetValue());
}

void TNCTMaskSpin::SetUseSkinFont(bool value) {
    fUseSkinFont = value;
    ApplySkinToEdit();
}

void TNCTMaskSpin::SetUseSkinSize(bool value) {
    fUseSkinSize = value;
    ResizeComponent();
}

void TNCTMaskSpin::SetEditMask(bool applyMax) {
    const TimeFormatEntry& entry = TimeFormatOf(fTime.Format());
    fEdit->setInputMask(QString::fromStdString(QtInputMask(entry.EditMask)));
    if (applyMax) SetMaxValue(entry.MaxValue);
    SetSelection(entry.Selected);
}

void TNCTMaskSpin::SetSelection(TNCTMaskSpinSelection part) {
    if (!fTime.Present(part)) return;
    const TimePartPlace& place = fTime.Place(part);
    // Places count from 1 and QLineEdit from 0: milliseconds placed at 10 are selected from 9.
    Select(place.Start - 1, place.Length);
    fSelected = part;
}

void TNCTMaskSpin::ChangeTime() {
    // setText drops the selection and moves the cursor, so both are noted here and put back
    // afterwards.
    const int start = SelStart();
    const int length = SelLength();
    fEdit->setText(QString::fromStdString(fTime.GetTimeString()));
    Select(start, length);
}

void TNCTMaskSpin::ShowValue() {
    fUpDown->SetPosition(fTime.Value());
    ChangeTime();
}

void TNCTMaskSpin::RaiseChange() {
    if (OnChange) OnChange(this);
}

int TNCTMaskSpin::SelStart() const {
    // selectionStart is -1 without a selection, hence the cursor.
    return fEdit->hasSelectedText() ? fEdit->selectionStart() : fEdit->cursorPosition();
}

int TNCTMaskSpin::SelLength() const {
    return fEdit->selectionLength();
}

void TNCTMaskSpin::Select(int start, int length) {
    // Kept within the text: after a change of format it may be shorter.
    const int end = static_cast<int>(fEdit->displayText().size());
    start = std::clamp(start, 0, end);
    // Asking for start 9 and length 3 in the five characters of hh:mm gives start 5 and length 0,
    // so only the cursor moves, to the end.
    length = std::min(length, end - start);
    if (length > 0) {
        fEdit->setSelection(start, length);
    } else {
        fEdit->setCursorPosition(start);
    }
}

int32_t TNCTMaskSpin::GetSkinData() {
    return GetSkinDataOf<TNCTMaskSpinSkinData>();
}

const TNCTMaskSpinSkinData* TNCTMaskSpin::Record() const {
    return SkinRecordAs<TNCTMaskSpinSkinData>();
}

void TNCTMaskSpin::ChangeSkinData() {
    SkinCustomControl::ChangeSkinData();
    ApplySkinToEdit();
    if (const TNCTMaskSpinSkinData* record = Record()) {
        fUpDown->SetSkinDataName(record->SkinUpDownName);
        fUpDown->SetButtonSkinDataName(record->SkinButtonName);
    }
    ResizeComponent();
}

void TNCTMaskSpin::ApplySkinToEdit() {
    const TNCTMaskSpinSkinData* record = Record();
    // With a record the control's own image is the edit's frame and ground.
    fEdit->setFrame(record == nullptr);
    // Palette and font start fresh, so that nothing of an earlier record stays when there is none
    // now or its font is not wanted.
    QPalette palette;
    if (record != nullptr) palette.setColor(QPalette::Base, Qt::transparent);
    QFont font;
    if (record != nullptr && fUseSkinFont) {
        font = RecordFont(*record);
        palette.setColor(QPalette::Text, Platform::OpaqueQtColor(record->FontColor));
    }
    fEdit->setFont(font);
    fEdit->setPalette(palette);
}

void TNCTMaskSpin::ResizeComponent() {
    const int upDownWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const TNCTMaskSpinSkinData* record = Record();
    if (record != nullptr && fUseSkinSize) {
        const int skinHeight = record->SkinRect.bottom - record->SkinRect.top;
        // resize can come back here through resizeEvent; the height matches by then, so it goes
        // one level deep.
        if (height() != skinHeight) resize(width(), skinHeight);
    }
    fEdit->setGeometry(0, 0, width(), height());
    if (record == nullptr) {
        fUpDown->setGeometry(width() - upDownWidth - 2, 1, upDownWidth, height() - 2);
        return;
    }
    const Platform::RECT& skin = record->SkinRect;
    const Platform::RECT& client = record->ClRect;
    // Keeps the margins the client rectangle has in the skin image at any size. With a skin of 100
    // by 21, a client right of 97, top 3 and bottom 18, and an up-down 16 wide, a field of 200 by
    // 21 puts it at x 181, 15 high.
    fUpDown->setGeometry(width() + client.right - (skin.right - skin.left) - upDownWidth, client.top,
                         upDownWidth, height() + (client.bottom - client.top) - (skin.bottom - skin.top));
}

void TNCTMaskSpin::resizeEvent(QResizeEvent* event) {
    SkinCustomControl::resizeEvent(event);
    ResizeComponent();
    update();
}
