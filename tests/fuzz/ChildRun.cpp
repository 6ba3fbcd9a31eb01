// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "ChildRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace FuzzTest {
namespace {

// Runs a function in a forked child and reports its exit code or signal, its time and its peak
// memory, so a crash or endless loop there leaves the caller alive. The parent polls at this
// interval instead of blocking, which lets it kill a child that passes the limit and then go on
// polling until that child is reaped.
constexpr auto kLookInterval = std::chrono::milliseconds(10);

}  // namespace

ChildOutcome RunInChild(const std::function<int()>& work, std::chrono::seconds limit) {
    ChildOutcome outcome;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return outcome;
    // _exit skips the exit handlers and stream flushing that the child inherited from the parent.
    if (child == 0) _exit(work());
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child) break;
        if (ended < 0) return outcome;
        if (std::chrono::steady_clock::now() - start > limit && !outcome.timedOut) {
            outcome.timedOut = true;
            kill(child, SIGKILL);
        }
        std::this_thread::sleep_for(kLookInterval);
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.peakKilobytes = usage.ru_maxrss;
    outcome.returned = WIFEXITED(status);
    if (outcome.returned) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

}  // namespace FuzzTest
