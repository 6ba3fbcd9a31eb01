// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the program does when a media component call fails: the failing call,
// the text for its code and where it was made go to one handler, which the
// application sets to ask the user whether to go on. Without a handler the
// failure goes to the media log (MediaLog.h). Callable from any thread; the
// handler runs on the caller's thread.
namespace AV {

struct Failure {
    std::string call;
    int32_t code = 0;
    std::string file;
    int32_t line = 0;
};

using FailureHandler = std::function<void(const Failure&)>;

// An empty handler puts the media log back in place.
void SetFailureHandler(FailureHandler handler);

// The readable text of a result code.
std::string ResultText(int32_t code);

// True for a succeeded result; otherwise reports the failure and gives false.
bool CheckResult(int32_t result, std::string_view call, std::string_view file, int32_t line);

}  // namespace AV

// Checks a component call's result, reporting the call text and this place.
#define AVCheck(result, callText) ::AV::CheckResult(result, callText, __FILE__, __LINE__)
