// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/FileOps.h"
#include "platform/Types.h"

// Files, folders and disks. Paths are UTF-8 with "/". Every function reports
// failure through its result and shows nothing. The tree walkers look at the
// entries below the folder they are given with lstat and never go through a
// link: a link is one entry, deleted or copied as a link. They take the
// FileOps to use, the real file system unless a test gives another. Any thread.
namespace ZEZEVIVE {

// 0 when nothing has the name, 1 for a file, 2 for a folder. A name ending in
// "/" names a folder or nothing; no wildcards.
int FileExists(const std::string& path);
// Files (every entry that is not a folder) in the folder, with recurse also
// in its sub-folders. 0 for a missing or unreadable folder.
int FileCount(const std::string& folder, bool recurse,
              Platform::FileOps& ops = Platform::SystemFileOps::Instance());
// Bytes free to the user on the disk of path: 0 for "", a fixed 200 MiB for a
// network path ("\..."), -1 for a path that is not absolute; an absolute path
// that does not exist is asked about through its nearest existing folder.
int64_t DiskFree(const std::string& path);
// Deletes everything in the folder and, unless keepFolder, the folder itself.
// Every deletion is tried; false when any failed. True for a missing folder.
bool DeleteDirectory(const std::string& folder, bool keepFolder,
                     Platform::FileOps& ops = Platform::SystemFileOps::Instance());

// Makes the folder and the folders above it where missing, and tries that a
// file can be made in it: empty when it can, else the system's reason
// ("Permission denied").
std::string MakeWritableFolder(const std::string& folder);
// Empty when files can be made in the folder, or, where it is missing, in
// the nearest folder above it; else the system's reason ("Read-only file
// system"). Makes nothing.
std::string FolderWriteProblem(const std::string& folder);

bool DirectoryExists(const std::string& path);
// Bytes of a file; 0 for a folder or nothing.
int64_t FileSize(const std::string& path);
// Bytes of all files under the folder.
int64_t DirectorySize(const std::string& folder,
                      Platform::FileOps& ops = Platform::SystemFileOps::Instance());
// True for a missing folder or one without entries.
bool IsDirectoryEmpty(const std::string& folder,
                      Platform::FileOps& ops = Platform::SystemFileOps::Instance());
bool GetDiskFreeSpaceA(const std::string& path, int64_t& bytes);

// Copy progress: the bytes of the whole job and those done so far.
using CopyProgress = std::function<void(int64_t total, int64_t transferred)>;
// Fails a copy onto an existing destination; the only copy flag there is.
constexpr uint32_t COPY_FILE_FAIL_IF_EXISTS = 0x1;

// Copies one file in chunks, reporting after each, and reads the cancel flag
// between chunks. A failed or cancelled copy leaves the destination as it was.
bool CopyFileA(const std::string& source, const std::string& destination, const CopyProgress& progress,
               const std::atomic<bool>* cancel, uint32_t flags);
// Copies a folder tree into destination, made with all missing levels.
// Progress reports the bytes of the whole tree. Stops with false at the first
// file that fails.
bool CopyDirectory(const std::string& source, const std::string& destination, const CopyProgress& progress,
                   const std::atomic<bool>* cancel, uint32_t flags,
                   Platform::FileOps& ops = Platform::SystemFileOps::Instance());

// "1023 bytes", "1 kb", "1.05 Mb", "1.00 Gb".
std::string MinimizeFileSize(int64_t size);
// False when the name holds any of \ / : * ? " < > |.
bool CheckFileName(const std::string& name);
// The first of folder/base_001ext ... folder/base_099ext that does not exist;
// "" when all do.
std::string GenerateFileName(const std::string& folder, const std::string& baseName,
                             const std::string& extension);
bool ValidFileTime(const Platform::FILETIME& time);
// The user's temporary folder, with a trailing "/".
bool GetTempPathA(std::string& path);
// Makes a new empty file "ORB..." in the temporary folder.
bool GetTempFileNameA(std::string& path);

// Drive letters and parts of foreign (drive-letter or "\\server\share") paths.
// "A" for bit 0 of the mask up to "Z" for bit 25; "[" for none of them.
char FirstDriveFromMask(uint32_t mask);
// "C" for "C:\x", "\" for "\\server\share\x", "" for a path without a drive.
std::string ExtractDrive(const std::string& path);
// The path without its drive part.
std::string ExcludeDrive(const std::string& path);

}  // namespace ZEZEVIVE
