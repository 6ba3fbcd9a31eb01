// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/DescriptorReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace AV::FFmpeg {
namespace {

// Lets FFmpeg pull bytes from an open file descriptor through a custom AVIOContext. The descriptor
// number itself travels in the opaque pointer, so no state is allocated beside the context and its
// buffer. OpenDescriptorReader wires ReadPacket and Seek into the context, and
// CloseDescriptorReader takes the descriptor back out of it to close it.
constexpr int kBufferSize = 1 << 16;

int DescriptorOf(void* opaque) {
    return static_cast<int>(reinterpret_cast<intptr_t>(opaque));
}

int ReadPacket(void* opaque, uint8_t* buffer, int size) {
    ssize_t count = 0;
    do {
        count = read(DescriptorOf(opaque), buffer, static_cast<size_t>(size));
    } while (count < 0 && errno == EINTR);
    if (count < 0) return AVERROR(errno);
    // A count of 0 is the end of the file, which libavformat wants as AVERROR_EOF rather than 0.
    return count == 0 ? AVERROR_EOF : static_cast<int>(count);
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
    const int descriptor = DescriptorOf(opaque);
    // AVSEEK_SIZE asks for the file's size and must leave the position alone.
    if ((whence & AVSEEK_SIZE) != 0) {
        struct stat info {};
        return fstat(descriptor, &info) == 0 ? static_cast<int64_t>(info.st_size) : AVERROR(errno);
    }
    const off_t at = lseek(descriptor, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

}  // namespace

AVIOContext* OpenDescriptorReader(int descriptor) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    AVIOContext* reader =
        buffer == nullptr
            ? nullptr
            : avio_alloc_context(buffer, kBufferSize, 0, reinterpret_cast<void*>(intptr_t{descriptor}),
                                 ReadPacket, nullptr, Seek);
    if (reader == nullptr) {
        // avio_alloc_context takes the buffer over only on success; av_free accepts null.
        av_free(buffer);
        close(descriptor);
    }
    return reader;
}

void CloseDescriptorReader(AVIOContext* reader) {
    if (reader == nullptr) return;
    close(DescriptorOf(reader->opaque));
    // FFmpeg may have put a buffer of its own in place of the one given.
    av_freep(&reader->buffer);
    avio_context_free(&reader);
}

}  // namespace AV::FFmpeg
