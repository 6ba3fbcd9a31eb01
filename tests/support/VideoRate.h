// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "platform/av/VideoRate.h"

// The rate of the video of a file as a DVD player meets it, measured by the
// program's own meter from the file's packets (libavformat's), never from
// the settings that made it.
namespace TestSupport {

using AV::VideoRate;

// The first video stream of a program stream, an elementary stream or a
// VOB, against the buffer its first sequence header declares; pictures is
// 0 when the file cannot be read.
VideoRate MeasureVideoRate(const std::string& path);
// The same against a buffer of bufferBits filled at bitsPerSecond.
VideoRate MeasureVideoRateAt(const std::string& path, int64_t bitsPerSecond, int64_t bufferBits);

// Fails the running test unless the stream keeps a DVD player's limits: no
// second above 9.8 Mbit/s, a declared maximum rate and buffer within them
// (224 KiB), and a buffer that never runs dry.
void ExpectWithinDvdLimits(const VideoRate& rate, const std::string& what);

}  // namespace TestSupport
