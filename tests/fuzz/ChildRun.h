// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <chrono>
#include <functional>

// Runs a piece of work in a child process of its own, so that a test sees
// a crash, a hang or a runaway allocation as a measured outcome instead of
// suffering it.
namespace FuzzTest {

struct ChildOutcome {
    // The work returned (its value is exitCode); else it died of signal or ran out of time.
    bool returned = false;
    int exitCode = -1;
    int signal = 0;
    bool timedOut = false;
    double seconds = 0;
    // The child's largest resident set, in KiB (it starts as the parent's).
    long peakKilobytes = 0;
};

// Forks, runs work in the child and leaves with what it returns; the child
// is killed when it runs longer than limit.
ChildOutcome RunInChild(const std::function<int()>& work, std::chrono::seconds limit);

}  // namespace FuzzTest
