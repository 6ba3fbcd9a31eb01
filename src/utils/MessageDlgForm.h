// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QString>

#include "platform/ShellPorts.h"
#include "utils/LanguageModule.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;

// The message as HTML: escaped, line breaks kept, and http://, https:// and
// "www." addresses as links. No other kind of address becomes a link, since
// messages carry names from outside and a link is opened when clicked.
QString LinkifyMessage(const std::string& text);

// The message box's window, made for one message by the show functions of
// MessageDlg.h in this order: check box and countdown, text, type, buttons.
// Its geometry is placed by hand and follows the text. GUI thread only.
class TFormMessageDlg : public QDialog {
public:
    // Centred on owner, or on the screen without one. Clicked addresses go
    // to opener; null: the desktop's browser.
    explicit TFormMessageDlg(QWidget* owner, Platform::UrlOpener* opener = nullptr);

    void ShowCheck(const std::string& caption, bool checked);
    bool Checked() const;
    // Closes the box with 2 after this many seconds from its showing.
    void StartCountdown(int32_t seconds);
    // Plain text; a single line narrows or widens the box to fit it.
    void SetMessage(const std::string& text);
    // mtWarning to mtConfirmation show their icon; others none.
    void SetType(int32_t type);
    // The buttons of the set, then one per caption; the focus goes to the
    // first, or with the extended set to defaultButton when it is one of them.
    void CreateButtons(uint32_t buttons, bool extended, const std::vector<std::string>& captions,
                       int32_t defaultButton);
    // One second of the countdown.
    void TimerTick();

    // The result of each button, in their order.
    const std::vector<std::pair<QPushButton*, int32_t>>& Buttons() const { return fButtons; }

    // Esc and the window's close give 2.
    void reject() override;

    QWidget* pnlMain;
    std::array<QLabel*, 4> imgIcons;
    QTextBrowser* edMsg;
    QCheckBox* chbCheck;
    QFrame* bvlButtons;
    QWidget* pnlBtns;
    QTimer* tmrClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Resizes the window within its limits and places the controls.
    void SetClientSize(int width, int height);
    void Arrange();
    // Grows the window until the text fits, and centres the text.
    void FitText();
    void UpdateCaption();
    void LinkClicked(const QUrl& link);

    FormTexts fTexts;
    Platform::UrlOpener* fOpener;
    std::vector<std::pair<QPushButton*, int32_t>> fButtons;
    int fButtonWidth = 0;
    int fIconKind = 4;
    int32_t fSecondsLeft = 0;
    int fMsgRightMargin;
};
