// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

namespace TestSupport {

// The first audio stream of a file as ffprobe sees it; codec empty when
// ffprobe finds none.
struct ProbedAudio {
    std::string codec;
    long bitRate = 0;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
};

ProbedAudio ProbeAudio(const std::string& path);

// Expects an MP3 at 128 kbit/s of the rate and channels, lasting the seconds ± 0.1.
void ExpectMp3(const std::string& path, int sampleRate, int channels, double seconds);

}  // namespace TestSupport
