// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Runs an external program (dvdauthor, spumux) from an argument list, never
// through a shell: its standard input is read from a file, its standard
// output and error go to files, so that nothing it writes can block it and
// its messages stay for an error text. The thread that starts it waits for
// it; Kill, Pause and Resume may come from any thread.
namespace Platform {

class ChildProcess {
public:
    struct Setup {
        // The program, found on the PATH, and its arguments.
        std::vector<std::string> arguments;
        // Its standard input; empty: /dev/null.
        std::string input;
        // Its standard output; empty: the log.
        std::string output;
        // Its standard error (and output unless that has a file); must be given.
        std::string log;
    };

    ChildProcess() = default;
    // Kills and reaps a child that still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False, with the reason in error, when a file cannot be opened or the
    // program cannot be started.
    bool Start(const Setup& setup, std::string& error);
    // Waits until the program ends, calling tick about every 50 ms while it
    // runs. Its exit code, or -1 when it did not exit by itself.
    int Wait(const std::function<void()>& tick);
    void Kill();
    // Stops and continues the program (SIGSTOP, SIGCONT).
    void Pause();
    void Resume();

private:
    void Signal(int signal);

    std::mutex fMutex;
    // 0 when there is no child, or it has been reaped.
    pid_t fChild = 0;
};

// The end of a text file, at most maxBytes, for an error text.
std::string FileTail(const std::string& path, size_t maxBytes);

}  // namespace Platform
