// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace Platform {

namespace {

// Made with mode 0666 so that the umask decides, as for any new file;
// mkstemp would make every saved file readable by its owner only. Its name
// is short whatever the target's, so that any name the file system takes
// can be saved, and in the target's folder, so that the rename is atomic.
int CreateTemporary(const std::filesystem::path& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            ".tessaly-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
        temporary = (folder / name).string();
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The replacement keeps the permissions of the file it replaces.
bool KeepMode(int fd, const std::string& path) {
    struct stat existing {};
    if (stat(path.c_str(), &existing) != 0) return true;
    return fchmod(fd, existing.st_mode & 07777) == 0;
}

std::atomic<WriteCall> writeCall{&write};

bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = writeCall.load()(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) return false;
        // Nothing written and no error said: errno still holds an older,
        // unrelated failure.
        if (count == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

// A failure is never told as success, whatever a call left in errno.
std::error_code SystemError(int code) {
    return std::error_code(code != 0 ? code : EIO, std::generic_category());
}

}  // namespace

WriteCall SetWriteCall(WriteCall call) {
    return writeCall.exchange(call != nullptr ? call : &write);
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;
    return ReplaceFile(path, bytes, ignored);
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::error_code& error) {
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        error = SystemError(errno);
        return false;
    }
    const bool written = WriteAll(fd, bytes) && KeepMode(fd, path.string()) && fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = SystemError(written ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace Platform
