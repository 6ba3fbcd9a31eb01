// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace Platform {

// Lists folders and removes entries with direct POSIX calls, telling failure only by an empty
// optional or false. A listing is whole or absent: an error part way drops the entries gathered so
// far, so a tree walker does not take a partial list for a complete one.
std::optional<std::vector<FolderEntry>> SystemFileOps::List(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
    if (!dir) {
        // Only a failed fdopendir leaves the descriptor to this code; otherwise closedir closes
        // it.
        close(fd);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it must be 0 before each call.
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr) break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;  // gone since the folder was read
            return std::nullopt;
        }
        FolderEntry::Kind kind = FolderEntry::Kind::Other;
        if (S_ISREG(info.st_mode)) kind = FolderEntry::Kind::File;
        if (S_ISDIR(info.st_mode)) kind = FolderEntry::Kind::Folder;
        if (S_ISLNK(info.st_mode)) kind = FolderEntry::Kind::Link;
        entries.push_back({name, kind, kind == FolderEntry::Kind::File ? info.st_size : 0});
    }
    if (errno != 0) return std::nullopt;
    return entries;
}

bool SystemFileOps::RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool SystemFileOps::RemoveFolder(const std::string& path) {
    return rmdir(path.c_str()) == 0;
}

SystemFileOps& SystemFileOps::Instance() {
    // Built on the first call; the language makes that safe from several threads at once.
    static SystemFileOps instance;
    return instance;
}

}  // namespace Platform
