// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/Staging.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace AV {

// Derives the staging folder's path from the output folder, and makes and deletes that folder.
// Nothing is remembered between calls, so each caller must pass the same output folder to reach
// the same staging folder.
std::string StagingFolder(const std::string& outputFolder) {
    return (std::filesystem::path(OutputParent(outputFolder)) / ".tessaly-staging").string();
}

std::string OutputParent(const std::string& outputFolder) {
    std::filesystem::path output(outputFolder);
    // "<chosen>/VIDEO_TS/" names the same folder as "<chosen>/VIDEO_TS".
    while (!output.has_filename() && output.has_relative_path()) output = output.parent_path();
    const std::filesystem::path parent = output.parent_path();
    return parent.empty() ? "." : parent.string();
}

bool MakeStagingFolder(const std::string& outputFolder, std::string& why) {
    const std::string staging = StagingFolder(outputFolder);
    if (mkdir(staging.c_str(), 0700) == 0) return true;
    // Kept at once, because lstat may overwrite errno and the message below needs the error of
    // mkdir.
    const int error = errno;
    struct stat info {};
    // lstat looks at a link itself, so a link to a folder is not taken for a folder.
    if (error == EEXIST && lstat(staging.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        why = "the staging folder " + staging + " is in the way: something that is not a folder has its name";
        return false;
    }
    why = "the staging folder " + staging + " cannot be made: " + std::strerror(error);
    return false;
}

bool removeStaging(const std::string& outputFolder) {
    // remove_all takes a link for the link itself and never goes through it.
    std::error_code error;
    // With an error code the call reports failure without throwing a filesystem error; a folder
    // that does not exist is no error and gives true.
    std::filesystem::remove_all(StagingFolder(outputFolder), error);
    return !error;
}

}  // namespace AV
