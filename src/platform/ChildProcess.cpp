// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

// Starts one program with posix_spawnp, its files and signal state arranged beforehand, and then
// polls for its end. The process number is the state that the threads share, under the mutex:
// Start sets it, Wait clears it on reaping, and signals are sent only while it is set. Wait holds
// the lock just for each check, so Kill, Pause and Resume from other threads get in between. Once
// Wait has returned, the same object can start another program.
extern char** environ;

namespace Platform {
namespace {

// Wait may notice the program's end this much late.
constexpr auto kTick = std::chrono::milliseconds(50);

// The child's file descriptors and signal state, freed in any case.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    // A copy would destroy the same actions and attributes twice.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

ChildProcess::~ChildProcess() {
    // Comes before the lock, because Signal takes the same non-recursive mutex. It also keeps the
    // blocking wait below from lasting as long as the program would.
    Kill();
    const std::lock_guard lock(fMutex);
    if (fChild > 0) {
        while (waitpid(fChild, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

bool ChildProcess::Start(const Setup& setup, std::string& error) {
    if (setup.arguments.empty() || setup.log.empty()) {
        error = "no program or no log file given";
        return false;
    }
    SpawnSetup spawn;
    // Opened in the child for the program, so they must stay open across exec.
    constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO,
                                     setup.input.empty() ? "/dev/null" : setup.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&spawn.actions, STDERR_FILENO, setup.log.c_str(), kWrite, 0600);
    if (setup.output.empty()) {
        // Shares the log's open file and its offset, so the two streams do not overwrite each
        // other as two separate opens would. Actions run in the order they were added, so this
        // must follow the opening of standard error.
        posix_spawn_file_actions_adddup2(&spawn.actions, STDERR_FILENO, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, setup.output.c_str(), kWrite, 0600);
    }
    // The child starts with no signal blocked or ignored, whatever this process does.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&spawn.attributes, &none);
    posix_spawnattr_setsigdefault(&spawn.attributes, &all);
    // Without these flags the mask and the default set above would be ignored.
    posix_spawnattr_setflags(&spawn.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    // The pointers lead into setup.arguments, which outlives the call; the strings are not
    // modified.
    for (const std::string& argument : setup.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::lock_guard lock(fMutex);
    // A program that has ended but has not been reaped still counts, so Wait must come before the
    // next Start.
    if (fChild > 0) {
        error = "a program runs already";
        return false;
    }
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, argv[0], &spawn.actions, &spawn.attributes, argv.data(), environ);
    if (spawned != 0) {
        // posix_spawnp returns the error number itself, so errno is not consulted.
        error = setup.arguments[0] + " could not be started: " + std::strerror(spawned);
        return false;
    }
    fChild = child;
    return true;
}

int ChildProcess::Wait(const std::function<void()>& tick) {
    for (;;) {
        {
            const std::lock_guard lock(fMutex);
            if (fChild <= 0) return -1;
            int status = 0;
            // WNOHANG returns 0 at once while the program runs. A paused program looks the same,
            // so Wait goes on through a pause.
            const pid_t ended = waitpid(fChild, &status, WNOHANG);
            if (ended == fChild || (ended < 0 && errno != EINTR)) {
                // Cleared under the same lock as the reaping, before the system can give the
                // number to another process that Signal would then hit.
                fChild = 0;
                // An exit with code 2 gives 2; an end by a signal, such as after Kill, gives -1.
                return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        // Called without the lock, so tick may itself call Kill, Pause or Resume.
        if (tick) tick();
        std::this_thread::sleep_for(kTick);
    }
}

void ChildProcess::Kill() {
    // A stopped child must run on to die.
    Signal(SIGKILL);
    Signal(SIGCONT);
}

void ChildProcess::Pause() {
    Signal(SIGSTOP);
}

void ChildProcess::Resume() {
    Signal(SIGCONT);
}

void ChildProcess::Signal(int signal) {
    // Under the lock the child cannot be reaped, so its number is not anyone else's.
    const std::lock_guard lock(fMutex);
    if (fChild > 0) kill(fChild, signal);
}

std::string FileTail(const std::string& path, size_t maxBytes) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return {};
    const std::streamoff size = file.tellg();
    // The file was opened at its end, so tellg gave its size: with 1000 bytes and a limit of 300,
    // reading starts at 700.
    const std::streamoff from = size > static_cast<std::streamoff>(maxBytes) ? size - maxBytes : 0;
    file.seekg(from);
    std::string text(static_cast<size_t>(size - from), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps only what was really read, should the file have become shorter meanwhile.
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

}  // namespace Platform
