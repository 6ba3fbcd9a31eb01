// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {
namespace {

// A read that a signal did not cut short.
ssize_t ReadSome(int descriptor, char* into, size_t size) {
    ssize_t count = 0;
    do {
        count = ::read(descriptor, into, size);
    } while (count < 0 && errno == EINTR);
    return count;
}

}  // namespace

RegularFile::RegularFile(const std::filesystem::path& path) {
    // O_CLOEXEC keeps the descriptor out of programs started later; whoever takes it through
    // Release gets it with that flag still set.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return;
    struct stat info {};
    // Reads of a regular file never wait; the descriptor is left as any other
    // for those it is handed to.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(descriptor);
        return;
    }
    // Set only once every check has passed, so a failed open leaves -1 and size 0, the state the
    // other methods test for.
    fDescriptor = descriptor;
    fSize = static_cast<std::uintmax_t>(info.st_size);
}

RegularFile::~RegularFile() {
    if (fDescriptor >= 0) close(fDescriptor);
}

// Reads on from the descriptor's current offset and leaves the stream buffer and fBufferEnd alone,
// so it gives the whole content only before anything was read through the stream.
std::optional<std::string> RegularFile::ReadAll() {
    if (fDescriptor < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(fSize), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ReadSome(fDescriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0) return std::nullopt;
        // The file has become shorter since it was opened; the resize below then drops the
        // unfilled zero bytes.
        if (count == 0) break;
        done += static_cast<size_t>(count);
    }
    bytes.resize(done);
    return bytes;
}

int RegularFile::Release() {
    const int descriptor = fDescriptor;
    // From here the object counts as not open, so the destructor does not close what the taker now
    // owns.
    fDescriptor = -1;
    return descriptor;
}

RegularFile::int_type RegularFile::underflow() {
    if (fDescriptor < 0) return traits_type::eof();
    const ssize_t count = ReadSome(fDescriptor, fBuffer.data(), fBuffer.size());
    // A stream reader sees a failed read as the end of the file; ReadAll tells the two apart.
    if (count <= 0) return traits_type::eof();
    setg(fBuffer.data(), fBuffer.data(), fBuffer.data() + count);
    // Keeps step with the descriptor's offset: after two full reads it is 16384 + 16384 = 32768.
    fBufferEnd += count;
    return traits_type::to_int_type(fBuffer.front());
}

RegularFile::pos_type RegularFile::seekoff(off_type offset, std::ios_base::seekdir direction,
                                           std::ios_base::openmode which) {
    const pos_type failed(off_type(-1));
    if (fDescriptor < 0 || (which & std::ios_base::in) == 0) return failed;
    // The descriptor is ahead of the reader by the unread bytes: with fBufferEnd 16384 and 16000
    // bytes unread, the position is 384.
    const off_type position = fBufferEnd - (egptr() - gptr());
    off_type target = offset;
    if (direction == std::ios_base::cur) target += position;
    if (direction == std::ios_base::end) target += static_cast<off_type>(fSize);
    if (target < 0) return failed;
    // Telling the position keeps what is buffered.
    if (target == position) return target;
    if (::lseek(fDescriptor, target, SEEK_SET) != target) return failed;
    // An empty get area makes the next read call underflow, which fills the buffer from target.
    setg(fBuffer.data(), fBuffer.data(), fBuffer.data());
    fBufferEnd = target;
    return target;
}

RegularFile::pos_type RegularFile::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

}  // namespace Platform
