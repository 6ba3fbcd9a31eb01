// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// Measures elapsed time with the monotonic clock. Stop reads the time since
// the last Start and leaves the watch running. One watch belongs to one thread.
class ORBStopWatch {
public:
    ORBStopWatch();

    void Start();
    // Seconds since the last Start.
    double Stop();
    // The monotonic clock in nanoseconds.
    static uint64_t GetPerfomanceCounter();

private:
    int64_t fStart = 0;
    int64_t fFrequency = 1000000000;  // counts per second of GetPerfomanceCounter
    double fCalibration = 0;          // what Stop gave right after a Start, at construction
};
