// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <string>

// The media components' log: failed calls that no failure handler takes, and
// FFmpeg's own messages. The application sets where its lines go. Until it
// does they go to the "tessaly.av" logging category, which is silent unless
// turned on (QT_LOGGING_RULES="tessaly.av.*=true"): nothing reaches the
// console by default. Callable from any thread; the handler runs on the
// caller's thread.
namespace AV {

enum class LogLevel { Error, Warning, Info };

using LogHandler = std::function<void(LogLevel level, const std::string& text)>;

// An empty handler puts the logging category back in place.
void SetLogHandler(LogHandler handler);

void WriteLog(LogLevel level, const std::string& text);

}  // namespace AV
