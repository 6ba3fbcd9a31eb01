// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ProgressBox.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Builds the progress box and moves it through its states. ShowProgress resets the state, picks
// one of two stacked panels, fits the height to the Cancel button and shows the window;
// AdvanceProgress and SetProgress then change fProgress and update the gauge through
// ShowMessageAndPosition. These calls process pending events, which is how a click reaches
// BtnProgressCancelClick while the caller's work holds the GUI thread. HideProgress clears
// fCancelled, so the caller must read it before hiding the box.
constexpr QSize kDesignSize(360, 82);
constexpr QRect kCancelRect(133, 51, 89, 23);

}  // namespace

TFrmProgress::TFrmProgress(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      PnProgressBar(new QWidget(this)),
      LblOperationProgress(new QLabel(PnProgressBar)),
      PbOperationProgress(new QProgressBar(PnProgressBar)),
      PnProgressMessage(new QWidget(this)),
      LblProgressMessage(new QLabel(PnProgressMessage)),
      BtnProgressCancel(new QPushButton(this)),
      fTexts("TFrmProgress") {
    setWindowTitle(QGuiApplication::applicationDisplayName());
    const int labelHeight = std::max(13, fontMetrics().height());
    // Both panels cover the whole box and paint their own background, so the raised one hides the
    // other completely.
    for (QWidget* panel : {PnProgressBar, PnProgressMessage}) {
        panel->setAutoFillBackground(true);
        panel->setGeometry(QRect(QPoint(0, 0), kDesignSize));
    }
    LblOperationProgress->setGeometry(8, 5, 347, labelHeight);
    LblOperationProgress->setAlignment(Qt::AlignCenter);
    LblOperationProgress->setText(QString::fromStdString(fTexts.Text("LblOperationProgress")));
    PbOperationProgress->setGeometry(8, 27, 345, 15);
    PbOperationProgress->setTextVisible(false);
    // Centres the line in the space above Cancel: with a label height of 13, (51 - 13) / 2 puts it
    // at y = 19.
    LblProgressMessage->setGeometry(8, (kCancelRect.y() - labelHeight) / 2, 344, labelHeight);
    LblProgressMessage->setAlignment(Qt::AlignCenter);
    LblProgressMessage->setText(QString::fromStdString(fTexts.Text("LblProgressMessage")));
    BtnProgressCancel->setGeometry(kCancelRect);
    BtnProgressCancel->setText(QString::fromStdString(fTexts.Text("BtnProgressCancel")));
    connect(BtnProgressCancel, &QPushButton::clicked, this, &TFrmProgress::BtnProgressCancelClick);
    // Taken after the translated text is set, so a later empty message brings back the caption in
    // that language.
    fDefaultMessage = LblOperationProgress->text();
    setFixedSize(kDesignSize);
}

void TFrmProgress::ShowProgress(int32_t steps, bool cancellable, const std::string& message) {
    fCancelled = false;
    fProgress = 0;
    LblOperationProgress->setText(message.empty() ? fDefaultMessage : QString::fromStdString(message));
    if (steps > 0) {
        PnProgressBar->raise();
        PbOperationProgress->setRange(0, steps * 100);
        PbOperationProgress->setValue(0);
    } else {
        PnProgressMessage->raise();
    }
    const int cancelHeight = BtnProgressCancel->height();
    // isHidden tells the button's own state; isVisible would also be false while the box itself is
    // hidden, and the height would be added again. The box starts 82 high with the button counted,
    // shrinks to 82 - 23 = 59 without Cancel, and returns to 82 for a later cancellable run.
    if (cancellable && BtnProgressCancel->isHidden()) {
        BtnProgressCancel->show();
        setFixedSize(width(), height() + cancelHeight);
    } else if (!cancellable && !BtnProgressCancel->isHidden()) {
        BtnProgressCancel->hide();
        setFixedSize(width(), height() - cancelHeight);
    }
    for (QWidget* panel : {PnProgressBar, PnProgressMessage}) panel->resize(size());
    // Must follow the raising of a panel, which would otherwise cover the button.
    BtnProgressCancel->raise();
    show();
    QCoreApplication::processEvents();
}

void TFrmProgress::AdvanceProgress(float delta, const std::string& message) {
    fProgress += delta;
    ShowMessageAndPosition(message);
}

void TFrmProgress::SetProgress(float progress, const std::string& message) {
    fProgress = progress;
    ShowMessageAndPosition(message);
}

void TFrmProgress::HideProgress() {
    fCancelled = false;
    fProgress = 0;
    hide();
}

void TFrmProgress::BtnProgressCancelClick() {
    fCancelled = true;
}

// The gauge counts hundredths of a step of the whole work done, never a sum of
// rounded steps. It ignores values outside its range, so they are held to it.
void TFrmProgress::ShowMessageAndPosition(const std::string& message) {
    LblOperationProgress->setText(message.empty() ? fDefaultMessage : QString::fromStdString(message));
    const float hundredths = fProgress * 100.0f;
    const int low = PbOperationProgress->minimum();
    const int high = PbOperationProgress->maximum();
    int position = low;
    // Compared as float before the cast, since converting a float outside the range of int is
    // undefined. For 10 steps the gauge runs from 0 to 1000: 2.5 steps give 250, 12 give 1000 and
    // -1 gives 0.
    if (hundredths >= static_cast<float>(high))
        position = high;
    else if (hundredths > static_cast<float>(low))
        position = static_cast<int>(hundredths);
    PbOperationProgress->setValue(position);
    QCoreApplication::processEvents();
}
