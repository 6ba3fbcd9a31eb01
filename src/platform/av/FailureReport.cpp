// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FailureReport.h"

#include <mutex>

#include "platform/av/MediaLog.h"
#include "platform/av/Result.h"

namespace AV {
namespace {

// Routes failed component calls to a single receiver. CheckResult passes a succeeded result
// straight through; for others it gathers the call, code and place into a Failure and gives it to
// the stored handler, or writes a line with ResultText to the log when none is set. The handler is
// shared between threads, so it is read and replaced only under gHandlerMutex.
std::mutex gHandlerMutex;
FailureHandler gHandler;

// Returns a copy so that the lock is released before the handler runs; a handler that calls
// SetFailureHandler would otherwise deadlock on this non-recursive mutex.
FailureHandler CurrentHandler() {
    const std::lock_guard guard(gHandlerMutex);
    return gHandler;
}

}  // namespace

void SetFailureHandler(FailureHandler handler) {
    const std::lock_guard guard(gHandlerMutex);
    gHandler = std::move(handler);
}

std::string ResultText(int32_t code) {
    switch (code) {
        case S_OK:
            return "The operation completed successfully.";
        case E_FAIL:
            return "Unspecified error";
        case E_POINTER:
            return "Invalid pointer";
        case E_NOINTERFACE:
            return "No such interface supported";
        case E_NO_VIDEO_TRACK:
            return "The file has no video track.";
        case E_NO_AUDIO_TRACK:
            return "The file has no audio track.";
        case E_CANCELLED:
            return "The operation was cancelled.";
        case E_COPY_PROTECTED:
            return "The disc is copy-protected.";
        default:
            break;
    }
    char text[32];
    // The unsigned cast shows a negative code as its eight hex digits: -1 gives "Error
    // 0xFFFFFFFF", 16 characters.
    std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<uint32_t>(code));
    return text;
}

bool CheckResult(int32_t result, std::string_view call, std::string_view file, int32_t line) {
    if (Succeeded(result)) return true;
    const Failure failure{std::string(call), result, std::string(file), line};
    if (const FailureHandler handler = CurrentHandler()) {
        handler(failure);
    } else {
        WriteLog(LogLevel::Error, failure.call + " failed: " + ResultText(result) + " (" + failure.file +
                                      ", line " + std::to_string(failure.line) + ")");
    }
    return false;
}

}  // namespace AV
