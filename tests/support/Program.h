// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

namespace TestSupport {

struct ProgramOutput {
    int exitCode = -1;
    std::string standardOutput;
    // The largest resident set of the program and of the children it waited
    // for, in KiB, as wait4 reports it.
    long peakKilobytes = 0;
    // The processor time, user and system, of the program and of the
    // children it waited for, in seconds.
    double cpuSeconds = 0;
};

// Where the program's standard error goes: to the caller's, or into
// standardOutput, interleaved with what the program writes there.
enum class ErrorOutput { Passed, Captured };

// Runs a program found on the PATH with an argument list (never through a
// shell) and waits for it.
ProgramOutput RunProgram(const std::vector<std::string>& arguments, ErrorOutput errors = ErrorOutput::Passed);

}  // namespace TestSupport
