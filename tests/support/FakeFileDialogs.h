// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ShellPorts.h"

namespace TestSupport {

// Answers open and save dialogs from a script: each dialog takes the next
// answer (a failure when none is left, and cancelled at the
// filter asked for). Remembers every
// request with its kind ("open", "save").
class FakeFileDialogs : public Platform::FileDialogPort {
public:
    struct Asked {
        std::string kind;
        Platform::FileDialogRequest request;
    };

    explicit FakeFileDialogs(std::deque<Platform::FileDialogResult> answers = {})
        : answers(std::move(answers)) {}

    Platform::FileDialogResult Open(const Platform::FileDialogRequest& request) override {
        return Answer("open", request);
    }
    Platform::FileDialogResult Save(const Platform::FileDialogRequest& request) override {
        return Answer("save", request);
    }

    // The answer of a user who chose these paths with that filter.
    static Platform::FileDialogResult Chosen(std::vector<std::string> paths, int filterIndex = 1) {
        return {true, std::move(paths), filterIndex};
    }
    static Platform::FileDialogResult Cancelled() { return {}; }

    std::deque<Platform::FileDialogResult> answers;
    std::vector<Asked> asked;

private:
    Platform::FileDialogResult Answer(const std::string& kind, const Platform::FileDialogRequest& request) {
        asked.push_back({kind, request});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << kind << " dialog: " << request.title;
            return {false, {}, request.filterIndex};
        }
        Platform::FileDialogResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace TestSupport
