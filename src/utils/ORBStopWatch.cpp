// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ORBStopWatch.h"

#include <chrono>

// Turns differences between steady clock readings into seconds: Start stores a reading, and Stop
// divides the nanoseconds since then by fFrequency. The constructor ends with Start, so a Stop
// without a Start of the caller's own measures from construction.
ORBStopWatch::ORBStopWatch() {
    Start();
    fCalibration = Stop();
    Start();
}

void ORBStopWatch::Start() {
    fStart = static_cast<int64_t>(GetPerfomanceCounter());
}

double ORBStopWatch::Stop() {
    const uint64_t elapsed = GetPerfomanceCounter() - static_cast<uint64_t>(fStart);
    return (static_cast<double>(elapsed) - fCalibration) / static_cast<double>(fFrequency);
}

uint64_t ORBStopWatch::GetPerfomanceCounter() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
