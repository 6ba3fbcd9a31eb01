// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/Log.h"

#include <cstdarg>
#include <mutex>

#include <QLoggingCategory>

extern "C" {
#include <libavutil/log.h>
}

namespace AV::FFmpeg {
namespace {

Q_LOGGING_CATEGORY(ffmpegLog, "tessaly.ffmpeg", QtWarningMsg)

void ToProgramLog(void* object, int level, const char* format, va_list arguments) {
    if (level > av_log_get_level()) return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(object, level, format, arguments, line, sizeof line, &printPrefix);
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.isEmpty()) return;
    if (level <= AV_LOG_ERROR) {
        qCWarning(ffmpegLog).noquote() << text;
    } else if (level <= AV_LOG_WARNING) {
        qCInfo(ffmpegLog).noquote() << text;
    } else {
        qCDebug(ffmpegLog).noquote() << text;
    }
}

}  // namespace

void RouteLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(ToProgramLog); });
}

}  // namespace AV::FFmpeg
