// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "utils/MessageDlg.h"

namespace TestSupport {

// Answers the program's messages for the life of the object, in place of the
// message box: each message takes the next answer (a failure when none is
// left, and 2, as Esc would give). Remembers every message. Header only, so
// that only the test programs that use it link the utility library.
class ScriptedMessages : public MessagePresenter {
public:
    struct Message {
        std::string text;
        int32_t type;
        uint32_t buttons;
        bool extended;
        // The extra buttons' captions.
        std::vector<std::string> captions;
    };

    explicit ScriptedMessages(std::deque<int32_t> answers = {})
        : answers(std::move(answers)), fPrevious(SetMessagePresenter(this)) {}
    ~ScriptedMessages() override { SetMessagePresenter(fPrevious); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    int32_t Present(const MessageRequest& request) override {
        shown.push_back(
            {request.text, request.type, request.buttons, request.extended,
             request.params != nullptr ? request.params->fButtonCaptions : std::vector<std::string>{}});
        if (request.params != nullptr) request.params->fChecked = checkAnswer;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message: " << request.text;
            return mrCancel;
        }
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<int32_t> answers;
    // The check box's state that every message with options gives back.
    bool checkAnswer = false;
    std::vector<Message> shown;

private:
    MessagePresenter* fPrevious;
};

}  // namespace TestSupport
