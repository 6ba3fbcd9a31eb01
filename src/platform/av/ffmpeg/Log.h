// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

// FFmpeg writes its messages to the console unless told otherwise.
namespace AV::FFmpeg {

// Sends FFmpeg's messages to the media log (platform/av/MediaLog.h) from now
// on. Safe to call any number of times, from any thread.
void RouteLog();

}  // namespace AV::FFmpeg
