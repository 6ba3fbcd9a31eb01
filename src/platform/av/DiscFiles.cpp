// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/DiscFiles.h"

#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>

namespace AV {

bool IsDiscFileName(const std::string& name) {
    static const std::regex kName("VIDEO_TS\\..*|VTS_[0-9]{2}_.*");
    return std::regex_match(name, kName);
}

void RemoveEarlierDiscFiles(const std::string& outputFolder, const std::set<std::string>& kept) {
    std::error_code error;
    std::vector<std::filesystem::path> earlier;
    for (const auto& entry : std::filesystem::directory_iterator(outputFolder, error)) {
        const std::string name = entry.path().filename().string();
        // symlink_status: a link counts as itself, never as what it leads to.
        if (IsDiscFileName(name) && kept.count(name) == 0 &&
            !std::filesystem::is_directory(entry.symlink_status(error)))
            earlier.push_back(entry.path());
    }
    for (const std::filesystem::path& file : earlier) std::filesystem::remove(file, error);
}

}  // namespace AV
