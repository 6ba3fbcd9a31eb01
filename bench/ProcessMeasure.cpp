// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "ProcessMeasure.h"

#include <algorithm>
#include <chrono>

#include "support/Program.h"

namespace Bench {

// Runs a program and folds its cost into a Measure, then reduces the Measures of several runs to
// one. Repeated calls on one Measure add up the times but keep the larger peak, and a failed run
// is counted too.
bool RunMeasured(const std::vector<std::string>& arguments, Measure& measure, std::string* output) {
    const auto start = std::chrono::steady_clock::now();
    const TestSupport::ProgramOutput run = TestSupport::RunProgram(arguments);
    measure.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measure.peakKilobytes = std::max(measure.peakKilobytes, run.peakKilobytes);
    measure.cpuSeconds += run.cpuSeconds;
    if (output != nullptr) *output = run.standardOutput;
    return run.exitCode == 0;
}

// Needs at least one run. With an even count it takes the upper middle value, the third smallest
// of four, and the three figures may come from different runs.
Measure Median(const std::vector<Measure>& runs) {
    std::vector<double> seconds;
    std::vector<long> peaks;
    std::vector<double> cpu;
    for (const Measure& run : runs) {
        seconds.push_back(run.seconds);
        peaks.push_back(run.peakKilobytes);
        cpu.push_back(run.cpuSeconds);
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(peaks.begin(), peaks.end());
    std::sort(cpu.begin(), cpu.end());
    return {seconds[seconds.size() / 2], peaks[peaks.size() / 2], cpu[cpu.size() / 2]};
}

}  // namespace Bench
