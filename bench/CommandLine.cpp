// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "CommandLine.h"

#include <cstdio>

namespace Bench {

std::optional<int> AnswerUsage(const std::vector<std::string>& arguments, const char* usage) {
    if (arguments.size() == 1 && arguments[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    // Searching back from position 0 tests only the first character: `-x` is refused, `my-clips`
    // passes. `--help` with a second argument also lands here.
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].rfind('-', 0) == 0)) {
        std::fputs(usage, stderr);
        return 2;
    }
    return std::nullopt;
}

ClipFolder::ClipFolder(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        // Held in a member because a local one would be removed on return.
        fPath = fTemporary.emplace().Path();
        return;
    }
    fPath = arguments[0];
    // Makes missing parents too; throws on failure.
    std::filesystem::create_directories(fPath);
}

}  // namespace Bench
