// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The few folder operations that the tree walkers (count, size, copy, delete)
// need, behind a seam so that tests can make them fail.
namespace Platform {

// An entry as lstat sees it: a link is a link, never what it points to.
struct FolderEntry {
    enum class Kind { File, Folder, Link, Other };
    std::string name;
    Kind kind;
    int64_t size;  // bytes of a regular file, else 0
};

class FileOps {
public:
    virtual ~FileOps() = default;
    // The entries of a folder without "." and ".."; none when it cannot be listed.
    virtual std::optional<std::vector<FolderEntry>> List(const std::string& folder) = 0;
    // Removes a file, a link or any other entry that is not a folder.
    virtual bool RemoveFile(const std::string& path) = 0;
    // Removes an empty folder.
    virtual bool RemoveFolder(const std::string& path) = 0;
};

// The real file system. Stateless; any thread.
class SystemFileOps : public FileOps {
public:
    std::optional<std::vector<FolderEntry>> List(const std::string& folder) override;
    bool RemoveFile(const std::string& path) override;
    bool RemoveFolder(const std::string& path) override;

    static SystemFileOps& Instance();
};

}  // namespace Platform
