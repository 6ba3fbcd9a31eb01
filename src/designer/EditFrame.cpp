// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditFrame.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QLabel>
#include <QSlider>

#include "designer/ColorButton.h"
#include "designer/ImageFilter.h"
#include "evo/EvoPainter.h"
#include "platform/ShellPorts.h"
#include "utils/MessageDlg.h"
#include "utils/ValueEdit.h"

TEditFrame::TEditFrame(QWidget* parent, std::string textSection)
    : QWidget(parent), fTexts(std::move(textSection)) {}

TEditFrame::~TEditFrame() = default;

QLabel* TEditFrame::Label(const char* name, QWidget* parent) const {
    auto* const label = new QLabel(QString::fromStdString(Text(name)), parent);
    label->setObjectName(name);
    return label;
}

void TEditFrame::BeginBracket() {
    if (fEditCount == 0 && OnBeginEdit) OnBeginEdit(this);
    ++fEditCount;
}

// The count is back at 0 before the window hears of the end, so a refresh
// that rebinds the frame finds no bracket open.
void TEditFrame::EndBracket() {
    if (fEditCount != 1) {
        fEditCount = std::max(0, fEditCount - 1);
        return;
    }
    fEditCount = 0;
    if (OnEndEdit) OnEndEdit(this);
}

void TEditFrame::Edit(const std::function<void()>& change) {
    BeginBracket();
    change();
    EndBracket();
}

void TEditFrame::Rebind(const std::function<void()>& bind) {
    if (fDragging != nullptr) SliderMouseUp(*fDragProperty, false);
    bind();
    if (!HasObject()) return;
    ++fUpdating;
    ShowValues();
    fUpdating = std::max(0, fUpdating - 1);
}

void TEditFrame::WireSlider(TValueEdit* edit, TSliderProperty property) {
    // The wiring lives as long as the slider, which the frame owns.
    auto held = std::make_shared<const TSliderProperty>(std::move(property));
    edit->OnTrackMouseDown = [this, edit, held] {
        fDragging = edit;
        fDragProperty = held.get();
        SliderMouseDown(*held);
    };
    edit->OnTrackMouseUp = [this, edit, held] {
        if (fDragging == edit) SliderMouseUp(*held, true);
    };
    connect(edit->TbTrack, &QSlider::valueChanged, this, [this, edit, held] { SliderChange(edit, *held); });
}

void TEditFrame::SliderMouseDown(const TSliderProperty& property) {
    BeginBracket();
    if (fEditCount == 1 && HasObject()) fPendingValue = property.read();
}

// During a drag the model and the page keep the old value; a change from the
// number field is applied at once.
void TEditFrame::SliderChange(TValueEdit* edit, const TSliderProperty& property) {
    edit->TbTrackChange();
    if (fUpdating > 0) return;
    const TEditValue value = property.fromBar(edit->TbTrack->value());
    if (fEditCount > 0) {
        fPendingValue = value;
        return;
    }
    if (HasObject()) Edit([&property, &value] { property.write(value); });
}

// A value is applied only to the object the press saw; a rebind ends the
// gesture with apply false.
void TEditFrame::SliderMouseUp(const TSliderProperty& property, bool apply) {
    fDragging = nullptr;
    fDragProperty = nullptr;
    const TEditValue pending = std::exchange(fPendingValue, TEditValue());
    if (apply && fEditCount == 1 && HasObject() && !std::holds_alternative<std::monostate>(pending))
        property.write(pending);
    EndBracket();
}

void TEditFrame::WireColor(TColorButton* button, std::function<void(int32_t)> write) {
    button->OnChangeColor = [this, button, write] {
        if (fUpdating > 0 || !HasObject()) return;
        Edit([button, &write] { write(button->Color()); });
    };
    button->OnColorChosen = [this, button, write] {
        if (!HasObject()) return;
        Edit([button, &write] { write(button->Color()); });
    };
}

std::optional<std::string> TEditFrame::ChoosePicture(const std::string& invalidMessage) {
    Platform::QtFileDialogPort desktop;
    Platform::FileDialogPort& dialogs = fFileDialogs != nullptr ? *fFileDialogs : desktop;
    Platform::FileDialogRequest request;
    request.filter = kImageFilter;
    const Platform::FileDialogResult chosen = dialogs.Open(request);
    if (!chosen.chosen || chosen.paths.empty()) return std::nullopt;
    const std::string& path = chosen.paths.front();
    bool loaded = false;
    if (Evo::GlobalPainter != nullptr) {
        const Evo::TEvoPainterLock lock(Evo::GlobalPainter);
        const Evo::TEvoBitmap* const picture = Evo::GlobalPainter->LoadImage(path, true, false);
        loaded = picture != nullptr && !picture->IsEmpty();
    }
    if (!loaded) {
        ShowMessageDlg(invalidMessage, mtError, MsgDlgButtons({mbOK}));
        return std::nullopt;
    }
    return path;
}
