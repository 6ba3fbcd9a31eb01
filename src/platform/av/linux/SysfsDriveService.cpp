// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/linux/SysfsDriveService.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/av/Result.h"

namespace AV::Linux {
namespace {

// The number of a name "srN"; none for any other name.
std::optional<int> DriveNumber(const std::string& name) {
    // Requires at least one character after the prefix, so a bare "sr" is refused.
    if (name.size() < 3 || !name.starts_with("sr")) return std::nullopt;
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + 2, end, number);
    // Stopping before the end refuses names such as "sr0a"; a number too large for an int comes
    // back as an error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// The first line of a sysfs attribute without the blanks the kernel pads it with.
std::string Attribute(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    const size_t first = line.find_first_not_of(" \t");
    // A file that does not open leaves the line empty, so a drive without a vendor or model is
    // still listed, with an empty text.
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

}  // namespace

SysfsDriveService::SysfsDriveService(std::string sysfsRoot, std::string deviceRoot)
    : fSysfs(std::move(sysfsRoot)), fDevices(std::move(deviceRoot)) {}

// Clears the list first, so a failed scan leaves no drives rather than old ones. The selected
// position is kept.
int32_t SysfsDriveService::DetectDrives() {
    fDrives.clear();
    const std::filesystem::path block = std::filesystem::path(fSysfs) / "class" / "block";
    std::error_code error;
    std::filesystem::directory_iterator entries(block, error);
    if (error) return E_FAIL;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::optional<int> number = DriveNumber(name);
        if (!number) continue;
        fDrives.push_back({*number, fDevices + "/" + name, Attribute(entry.path() / "device" / "vendor"),
                           Attribute(entry.path() / "device" / "model")});
    }
    // Directory entries come in no set order, and sorting by number puts sr2 before sr10, which
    // sorting by name would not.
    std::sort(fDrives.begin(), fDrives.end(),
              [](const Drive& a, const Drive& b) { return a.number < b.number; });
    return S_OK;
}

// Nothing is held open between calls, so there is nothing to give back; the list stays as it is.
int32_t SysfsDriveService::ReleaseDrives() {
    return S_OK;
}

// The selection is a position in the sorted list, not the number in the name: with only sr0 and
// sr2, position 1 is sr2. setDriveNum takes any value, so the range is checked here. The pointer
// holds only until the next DetectDrives.
const SysfsDriveService::Drive* SysfsDriveService::Current() const {
    if (fDriveNum < 0 || fDriveNum >= static_cast<int32_t>(fDrives.size())) return nullptr;
    return &fDrives[static_cast<size_t>(fDriveNum)];
}

// The member pointer lets the three text getters share one check; without a current drive they
// give an empty string.
std::string SysfsDriveService::Field(std::string Drive::*field) const {
    const Drive* drive = Current();
    return drive == nullptr ? std::string() : drive->*field;
}

// Non-blocking, so that a drive without a disc opens too.
int32_t SysfsDriveService::Eject() {
    const Drive* drive = Current();
    if (drive == nullptr) return E_FAIL;
    const int fd = open(drive->device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return E_FAIL;
    // The result is kept until after the close, so the descriptor is released on failure too.
    const bool ejected = ioctl(fd, CDROMEJECT, 0) == 0;
    close(fd);
    return ejected ? S_OK : E_FAIL;
}

}  // namespace AV::Linux
