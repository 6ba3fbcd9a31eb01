// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QDialog>

#include "utils/LanguageModule.h"

class QPushButton;

// What the designer's small modal dialogs share: a fixed size, OK and Cancel
// with their captions from the form's section of the language file, Esc and
// the window's close giving Cancel, and FormShow at each showing. The modal
// result is mrOk or mrCancel. GUI thread only.
class TOkCancelDialog : public QDialog {
public:
    void BtnOkClick();
    void BtnCancelClick();
    void reject() override;

    QPushButton* BtnOk;
    QPushButton* BtnCancel;

protected:
    // section: the form's section of the language file.
    TOkCancelDialog(QWidget* owner, const char* section, QSize clientSize);

    // Puts the buttons side by side in parent, the right edge of Cancel at
    // right and their tops at top.
    void PlaceButtons(QWidget* parent, int right, int top);
    // Focuses the dialog's text and selects all of it.
    virtual void FormShow() = 0;
    void showEvent(QShowEvent* event) override;

    FormTexts fTexts;
};
