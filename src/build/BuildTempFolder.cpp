// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/BuildTempFolder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utils/FileHelpers.h"

// Keeps one private temporary folder and hands out file names in it. The first call of Path makes
// the folder and notes its device and inode; NextFileName builds on Path, and Remove deletes only
// if the same folder is still there. Remove also forgets the path, so a later Path makes a new
// folder.
std::string TBuildTempFolder::Path() {
    if (!fPath.empty()) return fPath;
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error || base.empty()) return {};
    if (base.back() != '/') base += '/';
    std::string name = base + "Tessaly-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    struct stat made {};
    if (lstat(buffer.data(), &made) != 0) return {};
    fDevice = made.st_dev;
    fInode = made.st_ino;
    fPath = std::string(buffer.data()) + "/";
    return fPath;
}

std::string TBuildTempFolder::NextFileName() {
    const std::string folder = Path();
    if (folder.empty()) return {};
    // The name is not reserved: until the caller creates the file, the next call gives the same
    // one.
    for (int n = 0;; ++n) {
        std::string name = folder + "tmp" + std::to_string(n);
        if (ZEZEVIVE::FileExists(name) != 1) return name;
    }
}

void TBuildTempFolder::Remove() {
    if (fPath.empty()) return;
    // Without the trailing slash, lstat sees a link itself, not the folder it points to.
    const std::string folder = fPath.substr(0, fPath.size() - 1);
    struct stat now {};
    // Something else in its place (a link planted after it was moved away) stays.
    if (lstat(folder.c_str(), &now) == 0 && S_ISDIR(now.st_mode) && now.st_dev == fDevice &&
        now.st_ino == fInode && now.st_uid == geteuid())
        ZEZEVIVE::DeleteDirectory(folder, false);
    fPath.clear();
}
