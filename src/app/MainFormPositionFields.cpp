// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <string>
#include <utility>

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>

#include "app/EventHook.h"
#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "platform/NumberText.h"

using Flag = TEditorRefreshFlags::TFlag;

namespace {

// Edits the selection's position and size in place. A click on a value label lays a spin box over
// it, and finishing the entry moves or resizes the selection by the difference from the label.
// NePos serves the four edges and NeSize the width and height, so OpenPositionField stores the
// method to run in fNePosExit or fNeSizeExit each time. The limit gives positions a range of -1000
// to 1000 and sizes 0 to 1000.
constexpr int kFieldLimit = 1000;

// Hands the watched object's key presses to a call that may take them.
class KeyPressFilter : public QObject {
public:
    // The watched object is also the parent, so the filter is destroyed along with it.
    KeyPressFilter(QObject* watched, std::function<bool(int key)> call)
        : QObject(watched), fCall(std::move(call)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning true keeps the key from the watched object. The type is tested first, as the
        // cast holds only for key events.
        return event->type() == QEvent::KeyPress && fCall(static_cast<QKeyEvent*>(event)->key());
    }

private:
    std::function<bool(int key)> fCall;
};

// The number a value label shows; none for "-||-".
bool ShownValue(const QLabel* label, int32_t& value) {
    return Platform::ParseNumber(label->text().toStdString(), value);
}

}  // namespace

void TFrmMain::CreatePositionFields() {
    const auto field = [this](const char* name, int minimum, std::function<void()>& exit) {
        auto* box = new QSpinBox(PnBoundRect);
        box->setObjectName(name);
        box->setLocale(QLocale::c());
        box->setRange(minimum, kFieldLimit);
        box->setSingleStep(1);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setVisible(false);
        // Refers to the member passed in, not to a copy, so the box runs whatever
        // OpenPositionField stored last; before the first click the function is empty and is
        // skipped.
        connect(box, &QAbstractSpinBox::editingFinished, this, [&exit] {
            if (exit) exit();
        });
        new KeyPressFilter(box, [this, box](int key) { return NeKeyPress(box, key); });
        return box;
    };
    NePos = field("NePos", -kFieldLimit, fNePosExit);
    NeSize = field("NeSize", 0, fNeSizeExit);
    const std::pair<QLabel*, void (TFrmMain::*)()> clicks[] = {
        {LblBRLeft, &TFrmMain::LblBRLeftClick},   {LblBRTop, &TFrmMain::LblBRTopClick},
        {LblBRRight, &TFrmMain::LblBRRightClick}, {LblBRBottom, &TFrmMain::LblBRBottomClick},
        {LblBRWidth, &TFrmMain::LblBRWidthClick}, {LblBRHeight, &TFrmMain::LblBRHeightClick},
    };
    // The member pointer is copied into the hook, since the table is gone by the time a label is
    // clicked.
    for (const auto& [label, click] : clicks)
        new EventHook(label, QEvent::MouseButtonPress, [this, click = click](QEvent*) { (this->*click)(); });
}

void TFrmMain::LblBRLeftClick() {
    OpenPositionField(LblBRLeft, false, &TFrmMain::NePosChangeLeft);
}

void TFrmMain::LblBRTopClick() {
    OpenPositionField(LblBRTop, false, &TFrmMain::NePosChangeTop);
}

void TFrmMain::LblBRRightClick() {
    OpenPositionField(LblBRRight, false, &TFrmMain::NePosChangeRight);
}

void TFrmMain::LblBRBottomClick() {
    OpenPositionField(LblBRBottom, false, &TFrmMain::NePosChangeBottom);
}

void TFrmMain::LblBRWidthClick() {
    OpenPositionField(LblBRWidth, true, &TFrmMain::NeSizeChangeWidth);
}

void TFrmMain::LblBRHeightClick() {
    OpenPositionField(LblBRHeight, true, &TFrmMain::NeSizeChangeHeight);
}

// Empty bounds show no number, so there is nothing to edit.
void TFrmMain::OpenPositionField(const QLabel* label, bool size, void (TFrmMain::*apply)()) {
    int32_t shown = 0;
    if (!(size ? CanResizeSelection() : HasSelection()) || !ShownValue(label, shown)) return;
    QSpinBox* const field = size ? NeSize : NePos;
    (size ? fNeSizeExit : fNePosExit) = [this, apply] { (this->*apply)(); };
    // Geometry is relative to the parent, so the box covers the label only while the label, like
    // the box, sits directly in PnBoundRect.
    field->setGeometry(label->x(), label->y(), label->width(), label->height());
    {
        const TSuppressEvents suppress(fSuppressEvents);
        field->setValue(shown);
    }
    field->setVisible(true);
    field->setFocus();
    field->selectAll();
}

void TFrmMain::NePosChangeLeft() {
    ApplyPositionField(LblBRLeft, NePos, false, 1, 0);
}

void TFrmMain::NePosChangeTop() {
    ApplyPositionField(LblBRTop, NePos, false, 0, 1);
}

// Right and bottom move the whole selection just as left and top do. A right edge shown as 300 and
// changed to 320 gives a move of (20, 0), with the size unchanged.
void TFrmMain::NePosChangeRight() {
    ApplyPositionField(LblBRRight, NePos, false, 1, 0);
}

void TFrmMain::NePosChangeBottom() {
    ApplyPositionField(LblBRBottom, NePos, false, 0, 1);
}

void TFrmMain::NeSizeChangeWidth() {
    ApplyPositionField(LblBRWidth, NeSize, true, 1, 0);
}

void TFrmMain::NeSizeChangeHeight() {
    ApplyPositionField(LblBRHeight, NeSize, true, 0, 1);
}

// The difference is taken against the label, which the refresh rewrites, so
// a second exit of the same entry (Enter, then the focus leaving) applies
// nothing. Hiding the focused field makes it leave: that exit is held back.
void TFrmMain::ApplyPositionField(const QLabel* label, QSpinBox* field, bool size, int32_t dx, int32_t dy) {
    if (fSuppressEvents) return;
    {
        const TSuppressEvents suppress(fSuppressEvents);
        field->setVisible(false);
    }
    int32_t shown = 0;
    // Checked again because the selection may have changed since the field was opened.
    if (!(size ? CanResizeSelection() : HasSelection()) || !ShownValue(label, shown)) return;
    // A width of 120 changed to 150 gives 30. The caller's dx and dy, one of them 0, then put it
    // on a single axis: ResizeSelectionBy(30, 0).
    const int32_t delta = field->value() - shown;
    if (delta == 0) return;
    // Opened only after the checks above, so an unchanged entry leaves no history step.
    BeginHistoryStep();
    if (size)
        ResizeSelectionBy(delta * dx, delta * dy);
    else
        MoveSelectionBy(delta * dx, delta * dy);
    fEditor->GetCurrentPage()->Invalidate();
    fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
    EndHistoryStep();
    UpdateViews(false);
}

// Returns true for the keys it takes. Enter applies the entry through the stored exit call, Escape
// drops it, and any other key goes on to the spin box.
bool TFrmMain::NeKeyPress(QSpinBox* field, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Turns the typed text into the value first, because ApplyPositionField reads value().
        field->interpretText();
        const std::function<void()>& exit = field == NePos ? fNePosExit : fNeSizeExit;
        if (exit) exit();
        return true;
    }
    if (key != Qt::Key_Escape) return false;
    // Hiding the focused box finishes its editing; with events suppressed ApplyPositionField
    // returns at once, so the entry is dropped.
    const TSuppressEvents suppress(fSuppressEvents);
    field->setVisible(false);
    return true;
}
