// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/Log.h"

#include <cstdarg>
#include <mutex>
#include <string>

#include "platform/av/MediaLog.h"

extern "C" {
#include <libavutil/log.h>
}

namespace AV::FFmpeg {
namespace {

// Passes FFmpeg's log messages on to the media log. RouteLog installs ToMediaLog as FFmpeg's
// callback, once per process; the callback then filters each message by level, formats and trims
// it, and writes it under one of three levels.
LogLevel LevelOf(int level) {
    if (level <= AV_LOG_ERROR) return LogLevel::Error;
    if (level <= AV_LOG_WARNING) return LogLevel::Warning;
    return LogLevel::Info;
}

// FFmpeg's own level (information and above unless changed) decides what is kept.
void ToMediaLog(void* object, int level, const char* format, va_list arguments) {
    // FFmpeg's numbers grow as messages matter less.
    if (level > av_log_get_level()) return;
    char line[1024];
    int printPrefix = 1;
    // A message too long for the buffer is cut short.
    av_log_format_line2(object, level, format, arguments, line, sizeof line, &printPrefix);
    const std::string text(line);
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Messages of nothing but white space are dropped.
    if (first == std::string::npos) return;
    WriteLog(LevelOf(level), text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first));
}

}  // namespace

void RouteLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(ToMediaLog); });
}

}  // namespace AV::FFmpeg
