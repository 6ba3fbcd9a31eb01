// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The program's own message box, through which every message to the user
// goes: an icon, the text with clickable web addresses, an optional "don't
// show again" check box, an optional countdown that closes it, and buttons.
// The show functions go through one presenter, the box itself unless a test
// put a scripted one in place. GUI thread only.

// Message types; any other value shows no icon.
enum TMsgDlgType : int32_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons, by their bit in a button set. ShowMessageDlg knows mbYes to mbHelp;
// ShowMessageDlgEx knows all.
enum TMsgDlgBtn : uint32_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbSave,
    mbSaveAll,
    mbSaveAs,
    mbNotSave,
    mbOpen,
    mbOpenFolder,
};
using TMsgDlgButtons = uint16_t;
using TORBMsgDlgButtons = uint32_t;

constexpr uint32_t MsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    uint32_t set = 0;
    for (const TMsgDlgBtn button : buttons) set |= 1u << button;
    return set;
}

// Modal results. Extra buttons give mrExtraButton + their place in the list.
constexpr int32_t mrNone = 0;
constexpr int32_t mrOk = 1;
constexpr int32_t mrCancel = 2;
constexpr int32_t mrAbort = 3;
constexpr int32_t mrRetry = 4;
constexpr int32_t mrIgnore = 5;
constexpr int32_t mrYes = 6;
constexpr int32_t mrNo = 7;
constexpr int32_t mrAll = 8;
constexpr int32_t mrNoToAll = 9;
constexpr int32_t mrYesToAll = 10;
constexpr int32_t mrHelp = 11;
constexpr int32_t mrSave = 12;
constexpr int32_t mrSaveAll = 13;
constexpr int32_t mrSaveAs = 14;
constexpr int32_t mrNotSave = 15;
constexpr int32_t mrOpen = 16;
constexpr int32_t mrOpenFolder = 17;
constexpr int32_t mrExtraButton = 20;

// Options of ShowMessageDlgEx; the caller owns them.
struct tagTORBMsgDlgParams {
    bool fShowCheck = false;
    // In: the check box's state; out: its state when the box closed.
    bool fChecked = false;
    // Empty: "Don't show this message again".
    std::string fCheckCaption;
    bool fAutoClose = false;
    int32_t fAutoCloseSeconds = 10;
    // Captions of buttons placed after the others.
    std::vector<std::string> fButtonCaptions;
    // Which of all the buttons gets the focus; outside them, the first.
    int32_t fDefaultButton = 0;
};
using TORBMsgDlgParams = tagTORBMsgDlgParams;

// One message to show.
struct MessageRequest {
    std::string text;
    int32_t type = mtWarning;
    uint32_t buttons = 0;
    // The button set of ShowMessageDlgEx.
    bool extended = false;
    tagTORBMsgDlgParams* params = nullptr;
};

// Shows a message and gives the modal result.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual int32_t Present(const MessageRequest& request) = 0;
};

// Puts a presenter in place and returns the one before; null: the box. The
// caller keeps ownership.
MessagePresenter* SetMessagePresenter(MessagePresenter* presenter);

// The clicked button's result; 2 for Esc, the window's close or the end of
// the countdown.
int32_t ShowMessageDlg(const std::string& text, int32_t type, TMsgDlgButtons buttons);
int32_t ShowMessageDlgEx(const std::string& text, int32_t type, TORBMsgDlgButtons buttons,
                         tagTORBMsgDlgParams* params);
