// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "utils/FolderChooser.h"

namespace TestSupport {

// Answers each folder choice with the next scripted folder; an empty one,
// or none left, cancels. Remembers the folder each choice started at.
class FakeFolderChooser : public ZEZEVIVE::FolderChooser {
public:
    bool Choose(const std::string& caption, std::string& folder, QWidget* /*owner*/) override {
        captions.push_back(caption);
        startedAt.push_back(folder);
        if (answers.empty()) return false;
        const std::string answer = answers.front();
        answers.pop_front();
        if (answer.empty()) return false;
        folder = answer;
        return true;
    }

    std::deque<std::string> answers;
    std::vector<std::string> captions;
    std::vector<std::string> startedAt;
};

}  // namespace TestSupport
