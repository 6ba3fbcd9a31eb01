// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include "utils/MessageDlg.h"

namespace TestSupport {

// Answers every message of the program yes for the life of the object, in
// place of the message box. Header only.
class AnswerYes : public MessagePresenter {
public:
    AnswerYes() : fPrevious(SetMessagePresenter(this)) {}
    ~AnswerYes() override { SetMessagePresenter(fPrevious); }
    AnswerYes(const AnswerYes&) = delete;
    AnswerYes& operator=(const AnswerYes&) = delete;
    int32_t Present(const MessageRequest&) override { return mrYes; }

private:
    MessagePresenter* fPrevious;
};

}  // namespace TestSupport
