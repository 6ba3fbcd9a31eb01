// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

// Whole programs timed from their start to their end, with the peak memory
// the kernel reports for them when they are reaped. Both sides of a
// benchmark go through here, so they are measured alike. Main thread.
namespace Bench {

struct Measure {
    double seconds = 0;
    // The largest resident set of any of the programs, in KiB.
    long peakKilobytes = 0;
    // Processor time, user and system, of the programs.
    double cpuSeconds = 0;
};

// Runs the program with an argument list, adds its wall and processor
// times to measure and raises the peak to its own; its standard output goes into output when
// given. False when it does not end with 0.
bool RunMeasured(const std::vector<std::string>& arguments, Measure& measure, std::string* output = nullptr);

// The median wall time and, each on its own, the median processor time and peak.
Measure Median(const std::vector<Measure>& runs);

}  // namespace Bench
