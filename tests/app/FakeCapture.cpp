// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers

// A stand-in for the capture program in the capture command's tests. Its
// environment tells it what to do:
//   FAKE_CAPTURE_ARGS      a file it writes its arguments into, one a line;
//   FAKE_CAPTURE_WAIT_FOR  a file it waits for (at most 20 s) before it goes on;
//   FAKE_CAPTURE_LIST      the bytes it writes at the start of the block named
//                          by its "-sharememory:" argument;
//   FAKE_CAPTURE_SHRINK    the size it then cuts the block to;
//   FAKE_CAPTURE_EXIT      its exit code (0 when unset).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr std::string_view kBlockSwitch = "-sharememory:";

const char* Setting(const char* name) {
    return std::getenv(name);
}

void RecordArguments(int argc, char** argv) {
    const char* file = Setting("FAKE_CAPTURE_ARGS");
    if (file == nullptr) return;
    std::ofstream out(file);
    for (int index = 1; index < argc; ++index) out << argv[index] << '\n';
}

void WaitForFile() {
    const char* file = Setting("FAKE_CAPTURE_WAIT_FOR");
    if (file == nullptr) return;
    // As long as a test waits for anything: the test makes the file when it is ready.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::string BlockName(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with(kBlockSwitch)) return std::string(argument.substr(kBlockSwitch.size()));
    }
    return {};
}

// False when the block cannot be opened or written.
bool WriteBlock(const std::string& name) {
    const char* list = Setting("FAKE_CAPTURE_LIST");
    const char* shrink = Setting("FAKE_CAPTURE_SHRINK");
    if (list == nullptr && shrink == nullptr) return true;
    const int descriptor = shm_open(("/" + name).c_str(), O_RDWR, 0);
    if (descriptor < 0) return false;
    bool written = true;
    if (list != nullptr) {
        const std::string_view bytes = list;
        written = pwrite(descriptor, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    }
    if (shrink != nullptr) written = written && ftruncate(descriptor, std::atoi(shrink)) == 0;
    close(descriptor);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    RecordArguments(argc, argv);
    WaitForFile();
    if (!WriteBlock(BlockName(argc, argv))) return 3;
    const char* exitCode = Setting("FAKE_CAPTURE_EXIT");
    return exitCode != nullptr ? std::atoi(exitCode) : 0;
}
