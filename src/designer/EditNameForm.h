// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "designer/OkCancelDialog.h"

class QLabel;
class QLineEdit;

// The small modal dialog that asks for a one-line name: renaming layers,
// pages, title sets and preset categories, and naming new objects. Made once
// at start by the application and reused; each Execute overwrites its prompt
// and text. GUI thread only.
class TFrmEditName : public TOkCancelDialog {
public:
    explicit TFrmEditName(QWidget* owner);

    // Shows the dialog modally with its top-left corner at (left, top) on the
    // screen, caption as the prompt and initialName as the proposal. OK stores
    // the text as typed (empty or not, untrimmed) in *result and gives true;
    // any other way of closing leaves *result alone and gives false.
    bool Execute(std::string* result, int32_t left, int32_t top, const std::string& initialName,
                 const std::string& caption);

    // Focuses the name and selects all of it, so typing replaces the proposal.
    void FormShow() override;
    // Enter closes with OK; the edit still gets every key.
    void EdNameKeyPress(int key);

    QLabel* LblCaption;
    QLineEdit* EdName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
