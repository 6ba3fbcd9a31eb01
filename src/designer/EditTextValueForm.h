// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "designer/OkCancelDialog.h"

class QLabel;
class QPlainTextEdit;
class QScrollBar;

// The modal dialog that asks for a text of several lines: a prompt, the text
// with both scroll bars, OK and Cancel. Made once at start by the application
// and kept to the end; no command opens it yet, so its caller fills and shows
// it directly. GUI thread only.
class TFrmEditTextValue : public TOkCancelDialog {
public:
    explicit TFrmEditTextValue(QWidget* owner);

    // Focuses the text and selects all of it.
    void FormShow() override;
    // Escape closes with Cancel and is taken (true); every other key, Enter
    // included, goes on to the text.
    bool MmTextKeyPress(int key);

    QLabel* LblCaption;
    QWidget* PnMemo;
    QPlainTextEdit* MmText;
    // The text's own scroll bars, always shown.
    QScrollBar* SbMemoH;
    QScrollBar* SbMemoV;
    QWidget* PnDialogButtons;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
