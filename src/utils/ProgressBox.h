// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include <QDialog>

#include "utils/LanguageModule.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The small modeless box shown while long work runs on the GUI thread: a
// gauge with a caption, or a message asking the user to wait, and Cancel
// when the work can stop. The caller drives it step by step; every call lets
// the window repaint and Cancel be clicked, and the caller reads fCancelled
// between its steps. Centred on its owner. One box for the program; GUI
// thread only.
class TFrmProgress : public QDialog {
public:
    explicit TFrmProgress(QWidget* owner);

    // A gauge of steps × 100 (the wait message for 0 steps), Cancel when
    // cancellable, and the message (the default caption when empty).
    void ShowProgress(int32_t steps, bool cancellable, const std::string& message);
    // Moves the work done on by delta steps.
    void AdvanceProgress(float delta, const std::string& message);
    // Sets the work done, in steps.
    void SetProgress(float progress, const std::string& message);
    void HideProgress();
    void BtnProgressCancelClick();

    // Only Cancel ends the work: Esc and the window's close do nothing.
    void reject() override {}

    // The caption of the gauge when a call gives no message.
    QString fDefaultMessage;
    // Set by Cancel, until the next ShowProgress or HideProgress.
    bool fCancelled = false;
    // The work done, in steps.
    float fProgress = 0;

    QWidget* PnProgressBar;
    QLabel* LblOperationProgress;
    QProgressBar* PbOperationProgress;
    QWidget* PnProgressMessage;
    QLabel* LblProgressMessage;
    QPushButton* BtnProgressCancel;

private:
    void ShowMessageAndPosition(const std::string& message);

    FormTexts fTexts;
};
