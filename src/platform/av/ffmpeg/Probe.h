// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/av/MediaInfo.h"
#include "platform/av/ffmpeg/Handles.h"

// Opening media files and reading their tracks and durations with FFmpeg.
namespace AV::FFmpeg {

// Told the percent done of a duration scan; returns false to stop it.
using ScanProgress = std::function<bool(int32_t percent)>;

// The file opened, its streams looked at; null with E_FAIL when FFmpeg cannot read it.
FormatContextPtr OpenInput(const std::string& path, int32_t& result);

// The tracks of an opened file. Durations are the container's where it
// knows them exactly; otherwise every packet is read to measure them, which
// reports its progress and leaves the file at its end. Null with
// E_CANCELLED when the progress receiver stopped the scan.
std::shared_ptr<const MediaInfo> Probe(AVFormatContext& context, const ScanProgress& progress,
                                       int32_t& result);

// The display aspect of a picture, reduced: the sample aspect times the
// size, or the size alone when the sample aspect is unknown.
void DisplayAspect(int width, int height, AVRational sampleAspect, int32_t& x, int32_t& y);

// A time in the time base as milliseconds.
double Milliseconds(int64_t value, AVRational timeBase);

// The time of a stream's first frame in its time base; 0 when unknown.
int64_t StartTime(const AVStream& stream);

}  // namespace AV::FFmpeg
