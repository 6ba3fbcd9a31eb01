// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MediaLog.h"

#include <mutex>

#include <QLoggingCategory>

namespace AV {
namespace {

// Off up to critical: only someone who turns the category on sees its lines.
Q_LOGGING_CATEGORY(avLog, "tessaly.av", QtCriticalMsg)

std::mutex gHandlerMutex;
LogHandler gHandler;

LogHandler CurrentHandler() {
    const std::lock_guard guard(gHandlerMutex);
    return gHandler;
}

void ToLoggingCategory(LogLevel level, const std::string& text) {
    const char* line = text.c_str();
    switch (level) {
        case LogLevel::Error:
            qCWarning(avLog, "%s", line);
            break;
        case LogLevel::Warning:
            qCInfo(avLog, "%s", line);
            break;
        case LogLevel::Info:
            qCDebug(avLog, "%s", line);
            break;
    }
}

}  // namespace

void SetLogHandler(LogHandler handler) {
    const std::lock_guard guard(gHandlerMutex);
    gHandler = std::move(handler);
}

void WriteLog(LogLevel level, const std::string& text) {
    if (const LogHandler handler = CurrentHandler())
        handler(level, text);
    else
        ToLoggingCategory(level, text);
}

}  // namespace AV
