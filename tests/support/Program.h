// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

namespace TestSupport {

struct ProgramOutput {
    int exitCode = -1;
    std::string standardOutput;
};

// Runs a program found on the PATH with an argument list (never through a
// shell) and waits for it. Its standard error goes to the test's.
ProgramOutput RunProgram(const std::vector<std::string>& arguments);

}  // namespace TestSupport
