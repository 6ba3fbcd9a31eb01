// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/FileHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "utils/TextHelpers.h"

namespace ZEZEVIVE {
namespace {

using Platform::FileOps;
using Platform::FolderEntry;
using Kind = Platform::FolderEntry::Kind;

// The folder with a trailing "/". An empty name stays empty: it names no
// folder, and above all not the root.
std::string WithSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

// Uses lstat, so a link whose target is gone still counts as present. An error other than ENOENT,
// such as a denied parent folder, also gives false: the path is then not known to be missing.
bool Missing(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// value(entry) summed over the folder's entries and, with recurse, those of
// its sub-folders.
int64_t SumTree(const std::string& folder, bool recurse, FileOps& ops, int64_t (*value)(const FolderEntry&)) {
    // A folder that cannot be listed adds 0 and the walk goes on, so the sum may be too low
    // without any sign of it.
    const auto entries = ops.List(folder);
    if (!entries) return 0;
    int64_t sum = 0;
    for (const FolderEntry& entry : *entries) {
        // value also sees folder entries, so it has to decide itself what a folder adds.
        sum += value(entry);
        // Links have a kind of their own and are not entered, so a link back to a folder above
        // cannot make the walk endless.
        if (recurse && entry.kind == Kind::Folder)
            sum += SumTree(WithSlash(folder) + entry.name, true, ops, value);
    }
    return sum;
}

// Works depth first: the entries go before the folder that holds them, because a folder has to be
// empty to be removed. keepFolder applies to the outermost folder; the recursion passes false for
// the sub-folders.
bool DeleteTree(const std::string& folder, bool keepFolder, FileOps& ops) {
    const auto entries = ops.List(folder);
    // A folder that is already gone counts as deleted, while one that exists but cannot be listed
    // is a failure.
    if (!entries) return Missing(folder);
    bool ok = true;
    for (const FolderEntry& entry : *entries) {
        const std::string path = WithSlash(folder) + entry.name;
        const bool deleted = entry.kind == Kind::Folder ? DeleteTree(path, false, ops) : ops.RemoveFile(path);
        // deleted is worked out before this line, so an earlier failure does not short-circuit the
        // remaining deletions.
        ok = ok && deleted;
    }
    if (!keepFolder && !ops.RemoveFolder(folder)) ok = false;
    return ok;
}

// Owns one file descriptor and closes it at the end of the scope, so early returns cannot leak it.
// It cannot be copied, since two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fFd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        // The value is negative after a failed open and after Close(). Close() stores -1 before
        // closing, so the number is not closed again here, when it may already belong to another
        // open file.
        if (fFd >= 0) close(fFd);
    }
    int Get() const { return fFd; }
    // Closes now, reporting whether the close went well.
    bool Close() { return close(std::exchange(fFd, -1)) == 0; }

private:
    int fFd;
};

bool Cancelled(const std::atomic<bool>* cancel) {
    // A null flag means that the copy cannot be cancelled.
    return cancel != nullptr && cancel->load();
}

// Copies from the current position of in until end of file. False means an error or a cancel, and
// out then holds a partial copy that the caller has to discard.
bool CopyBytes(int in, int out, int64_t total, const CopyProgress& progress,
               const std::atomic<bool>* cancel) {
    // 1 MiB, which is also how much may still be copied after the cancel flag is set.
    constexpr size_t kChunk = 1 << 20;
    std::vector<char> buffer(kChunk);
    int64_t transferred = 0;
    // A first report of 0 gives the receiver the total before any data moves, and is the sole
    // report for an empty file.
    if (progress) progress(total, 0);
    for (;;) {
        if (Cancelled(cancel)) return false;
        const ssize_t count = read(in, buffer.data(), buffer.size());
        // A signal interrupted the read before any data came: try again, checking the cancel flag
        // on the way.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        // End of file ends the copy, not total. If the source grows meanwhile, transferred can
        // pass total.
        if (count == 0) return true;
        // write may take fewer bytes than offered. With count 1000 and a first step of 600, the
        // second round offers the 400 bytes from offset 600.
        for (ssize_t written = 0; written < count;) {
            const ssize_t step = write(out, buffer.data() + written, static_cast<size_t>(count - written));
            if (step < 0 && errno == EINTR) continue;
            // A step of 0 counts as a failure too, as retrying it could loop forever.
            if (step <= 0) return false;
            written += step;
        }
        transferred += count;
        if (progress) progress(total, transferred);
    }
}

// Recreates the link with the same target text and does not touch what it points to. A relative
// target stays relative, so it is resolved from the new place.
bool CopyLink(const std::string& source, const std::string& destination, uint32_t flags) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(source, error);
    if (error) return false;
    struct stat info {};
    // lstat looks at the destination name itself, so an existing link is found even when its
    // target is missing.
    if (lstat(destination.c_str(), &info) == 0) {
        // An existing folder is refused even without the flag, as a link must not take the place
        // of a whole tree.
        if ((flags & COPY_FILE_FAIL_IF_EXISTS) != 0 || S_ISDIR(info.st_mode)) return false;
        // symlink does not replace an existing name, so the old entry has to go first.
        unlink(destination.c_str());
    }
    return symlink(target.c_str(), destination.c_str()) == 0;
}

// One directory copy: the bytes of the whole tree and those of the files done.
struct CopyJob {
    int64_t total;
    int64_t copied;
    // This reference and the one to ops belong to the caller of CopyDirectory, so a job must not
    // outlive that call.
    const CopyProgress& progress;
    const std::atomic<bool>* cancel;
    uint32_t flags;
    FileOps& ops;
};

bool CopyTree(const std::string& source, const std::string& destination, CopyJob& job) {
    std::error_code error;
    // The error is not looked at: the check that follows decides, and it also accepts a folder
    // that was there before.
    std::filesystem::create_directories(destination, error);
    if (!DirectoryExists(destination)) return false;
    const auto entries = job.ops.List(source);
    if (!entries) return false;
    // Turns the progress of one file into that of the whole job and drops the file's own total.
    // With a job of 300 bytes and 100 copied, a file reporting 50 is passed on as 150 of 300.
    const CopyProgress fileProgress = [&job](int64_t, int64_t transferred) {
        if (job.progress) job.progress(job.total, job.copied + transferred);
    };
    for (const FolderEntry& entry : *entries) {
        const std::string from = WithSlash(source) + entry.name;
        const std::string to = WithSlash(destination) + entry.name;
        bool ok = false;
        if (entry.kind == Kind::Folder)
            ok = CopyTree(from, to, job);
        else if (entry.kind == Kind::Link)
            ok = CopyLink(from, to, job.flags);
        else
            ok = CopyFileA(from, to, fileProgress, job.cancel, job.flags);
        // Entries copied before the failure stay in the destination.
        if (!ok) return false;
        // Adds the same entry.size that DirectorySize summed for this entry, so copied ends at
        // total when the tree did not change in between.
        job.copied += entry.size;
    }
    return true;
}

// Length of the drive part: "C:" or "\\server\share".
size_t DriveLength(const std::string& path) {
    // Whatever stands before the colon is accepted as the drive; it is not checked to be a letter.
    if (path.size() >= 2 && path[1] == ':') return 2;
    if (path.rfind("\\\\", 0) != 0) return 0;
    // For "\\server\share\x" the search from 2 finds the backslash at 8 and the one from 9 finds
    // the backslash at 14, so the drive part is 14 long. When either is missing, the whole path is
    // the drive part.
    const size_t server = path.find('\\', 2);
    if (server == std::string::npos) return path.size();
    const size_t share = path.find('\\', server + 1);
    return share == std::string::npos ? path.size() : share;
}

}  // namespace

int FileExists(const std::string& path) {
    // The name as given: "name/" names a folder or nothing, never a file.
    struct stat info {};
    // stat follows links: a link to a folder gives 2 and a link without a target gives 0.
    if (path.empty() || stat(path.c_str(), &info) != 0) return 0;
    // Whatever is not a folder gives 1, pipes and devices included.
    return S_ISDIR(info.st_mode) ? 2 : 1;
}

int FileCount(const std::string& folder, bool recurse, FileOps& ops) {
    // The lambda gives 1 for files and links and 0 for folders. It captures nothing, so that it
    // converts to the plain function pointer SumTree takes.
    return static_cast<int>(SumTree(folder, recurse, ops, [](const FolderEntry& entry) -> int64_t {
        return entry.kind != Kind::Folder;
    }));
}

std::string MakeWritableFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    // Creating a real file tests more than permission bits can tell, such as a full disk. mkstemp
    // writes the unique name over the X characters in probe, which is the name unlinked below.
    std::string probe = (std::filesystem::path(folder) / ".tessaly-write-XXXXXX").string();
    const int file = mkstemp(probe.data());
    if (file < 0) return std::strerror(errno);
    close(file);
    unlink(probe.c_str());
    return {};
}

std::string FolderWriteProblem(const std::string& folder) {
    std::filesystem::path place = folder;
    std::error_code error;
    // Climbs to the nearest existing level: with only "/a" present, "/a/b/c" is tried, then
    // "/a/b", then "/a".
    while (!std::filesystem::exists(place, error)) {
        const std::filesystem::path parent = place.parent_path();
        // The root is its own parent, and a relative path such as "x/y" runs out of parents; both
        // end the climb.
        if (parent == place || parent.empty()) return std::strerror(ENOENT);
        place = parent;
    }
    if (!std::filesystem::is_directory(place, error)) return std::strerror(ENOTDIR);
    // Making an entry in a folder takes both write and search permission on it.
    if (access(place.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

int64_t DiskFree(const std::string& path) {
    if (path.empty()) return 0;
    // Answered before any system call, so a network path cannot cause a wait here.
    if (path.front() == '\\') return 209715200;
    if (path.front() != '/') return -1;
    std::filesystem::path place = path;
    // The query fails for a path that does not exist, so each failure moves one level up. The root
    // is its own parent, and a failure there ends the loop with -1.
    for (int64_t bytes = 0;;) {
        if (GetDiskFreeSpaceA(place.string(), bytes)) return bytes;
        const std::filesystem::path parent = place.parent_path();
        if (parent == place) return -1;
        place = parent;
    }
}

bool DeleteDirectory(const std::string& folder, bool keepFolder, FileOps& ops) {
    // Turns exceptions from the walk, such as running out of memory, into the plain false that
    // callers expect.
    try {
        return DeleteTree(folder, keepFolder, ops);
    } catch (...) {
        return false;
    }
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int64_t FileSize(const std::string& path) {
    struct stat info {};
    // Anything but a regular file gives 0. A link gives the size of the file it points to.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : 0;
}

int64_t DirectorySize(const std::string& folder, FileOps& ops) {
    return SumTree(folder, true, ops, [](const FolderEntry& entry) { return entry.size; });
}

bool IsDirectoryEmpty(const std::string& folder, FileOps& ops) {
    // Also true when path names a file, as that is no folder either. A folder that exists but
    // cannot be listed gives false below, since it is not known to be empty.
    if (!DirectoryExists(folder)) return true;
    const auto entries = ops.List(folder);
    return entries && entries->empty();
}

bool GetDiskFreeSpaceA(const std::string& path, int64_t& bytes) {
    struct statvfs info {};
    if (statvfs(path.c_str(), &info) != 0) return false;
    // f_bavail leaves out blocks reserved for the superuser and is counted in units of f_frsize:
    // 1000 blocks of 4096 give 4096000. Both are widened before the product. On failure bytes
    // keeps its value.
    bytes = static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
    return true;
}

bool CopyFileA(const std::string& source, const std::string& destination, const CopyProgress& progress,
               const std::atomic<bool>* cancel, uint32_t flags) {
    // Non-blocking, so that a named pipe cannot hold the open; only regular files are copied.
    Descriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    // fstat asks about the opened file, not the name, so the type, size and mode are those of the
    // file being read.
    if (in.Get() < 0 || fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if ((flags & COPY_FILE_FAIL_IF_EXISTS) != 0 && !Missing(destination)) return false;

    // Written beside the destination and renamed over it when complete.
    const std::string folder = std::filesystem::path(destination).parent_path().string();
    std::string temporary = WithSlash(folder) + ".tessaly-copy-XXXXXX";
    Descriptor out(mkstemp(temporary.data()));
    if (out.Get() < 0) return false;
    // mkstemp makes the file accessible to its owner alone, so the permission bits of the source
    // are set once the data is complete.
    bool ok = CopyBytes(in.Get(), out.Get(), info.st_size, progress, cancel) &&
              fchmod(out.Get(), info.st_mode & 07777) == 0;
    // Close() stands first so that it runs even after a failed copy, and because a late write
    // error can show up there. The rename happens if everything before it went well, and it
    // replaces the old destination in one step.
    ok = out.Close() && ok && std::rename(temporary.c_str(), destination.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    return ok;
}

bool CopyDirectory(const std::string& source, const std::string& destination, const CopyProgress& progress,
                   const std::atomic<bool>* cancel, uint32_t flags, FileOps& ops) {
    // The size walk covers the whole tree before the first byte is copied, as every report needs
    // the total.
    CopyJob job{DirectorySize(source, ops), 0, progress, cancel, flags, ops};
    return CopyTree(source, destination, job);
}

// Values are cut, not rounded, so 2047 gives "1 kb". Sizes from 1 Gb up stay in Gb.
std::string MinimizeFileSize(int64_t size) {
    constexpr int64_t kMega = int64_t{1} << 20;
    constexpr int64_t kGiga = int64_t{1} << 30;
    if (size < 1024) return std::to_string(size) + " bytes";
    if (size < kMega) return std::to_string(size / 1024) + " kb";
    const int64_t unit = size < kGiga ? kMega : kGiga;
    // For 1101005 the remainder over 1 Mb is 52429, and 5242900 / 1048576 gives 5, hence "1.05
    // Mb". The product is made in 64 bits, as a remainder near 1 Gb times 100 does not fit in 32.
    const auto hundredths = static_cast<int32_t>(size % unit * 100 / unit);
    return std::to_string(size / unit) + "." + LongToStr(hundredths, 2) + (unit == kMega ? " Mb" : " Gb");
}

bool CheckFileName(const std::string& name) {
    // Tests characters alone, so an empty name passes.
    return name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

std::string GenerateFileName(const std::string& folder, const std::string& baseName,
                             const std::string& extension) {
    try {
        // "/tmp", "shot" and ".png" give "/tmp/shot_001.png" first. Nothing is created, so the
        // name is free at the moment of the check but not reserved.
        for (int32_t n = 1; n <= 99; ++n) {
            const std::string path = WithSlash(folder) + baseName + "_" + LongToString(n, 3, "") + extension;
            if (FileExists(path) == 0) return path;
        }
    } catch (...) {
    }
    return {};
}

bool ValidFileTime(const Platform::FILETIME& time) {
    // A time with both halves zero stands for no time set.
    return time.dwLowDateTime != 0 || time.dwHighDateTime != 0;
}

bool GetTempPathA(std::string& path) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return false;
    // path is written on success alone; on failure it keeps its old value.
    path = WithSlash(folder.string());
    return true;
}

bool GetTempFileNameA(std::string& path) {
    std::string folder;
    if (!GetTempPathA(folder)) return false;
    std::string name = folder + "ORBXXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    // The file itself stays, which keeps the name taken; the caller has to delete it.
    close(fd);
    path = name;
    return true;
}

char FirstDriveFromMask(uint32_t mask) {
    char drive = 'A';
    // Shifts until the lowest bit is set: mask 0xC shifts twice and gives 'C'. With none of the 26
    // bits set, drive ends one past 'Z', which is '['.
    for (; drive <= 'Z' && (mask & 1) == 0; ++drive) mask >>= 1;
    return drive;
}

std::string ExtractDrive(const std::string& path) {
    return DriveLength(path) > 0 ? path.substr(0, 1) : "";
}

std::string ExcludeDrive(const std::string& path) {
    // DriveLength is at most the length of path, so substr cannot throw. "C:\x" and
    // "\\server\share\x" both give "\x".
    return path.substr(DriveLength(path));
}

}  // namespace ZEZEVIVE
