// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace Platform {

namespace {

std::string ObjectName(const std::string& name) {
    return "/" + name;
}

// The object's size now; 0 when it cannot be had.
std::size_t CurrentSize(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_size < 0) return 0;
    return static_cast<std::size_t>(status.st_size);
}

}  // namespace

std::unique_ptr<SharedBlock> SharedBlock::Create(const std::string& name, std::size_t size) {
    if (name.empty() || name.find('/') != std::string::npos) return nullptr;
    const int descriptor =
        shm_open(ObjectName(name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return nullptr;
    // Owns the name and the descriptor from here on, also when sizing fails.
    std::unique_ptr<SharedBlock> block(new SharedBlock(name, descriptor, size));
    if (ftruncate(descriptor, static_cast<off_t>(size)) != 0) return nullptr;
    return block;
}

SharedBlock::SharedBlock(std::string name, int descriptor, std::size_t size)
    : fName(std::move(name)), fDescriptor(descriptor), fSize(size) {}

SharedBlock::~SharedBlock() {
    shm_unlink(ObjectName(fName).c_str());
    close(fDescriptor);
}

std::string SharedBlock::ReadText() const {
    // Read rather than mapped: a mapping faults where the other side has cut the object short.
    std::string bytes(std::min(fSize, CurrentSize(fDescriptor)), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got =
            pread(fDescriptor, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes.substr(0, bytes.find('\0'));
}

}  // namespace Platform
