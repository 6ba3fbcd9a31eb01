// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Runs a child program with its output going into a pipe, gathers that output until the pipe ends,
// then reaps the child for its exit code, peak memory and processor time. When there is nothing to
// run, or the pipe or the spawn fails, the result keeps its defaults, with exit code -1.
extern char** environ;

namespace TestSupport {

ProgramOutput RunProgram(const std::vector<std::string>& arguments, ErrorOutput errors) {
    ProgramOutput output;
    if (arguments.empty()) return output;
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copies that dup2 makes
    // there stay open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return output;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (errors == ErrorOutput::Captured)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Must come before reading: while the parent holds a write end, read never reports the end.
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[4096];
        // Drained before the wait, since a child blocked on a full pipe would never exit.
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
            if (n > 0) {
                output.standardOutput.append(buffer, static_cast<size_t>(n));
            } else if (errno != EINTR) {
                break;
            }
        }
    }
    close(pipeEnds[0]);
    if (spawned != 0) return output;
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // A child ended by a signal also gives -1.
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    output.peakKilobytes = usage.ru_maxrss;
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
    };
    output.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return output;
}

}  // namespace TestSupport
