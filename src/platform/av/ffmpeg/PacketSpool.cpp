// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/PacketSpool.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace AV::FFmpeg {
namespace {

// Stores encoded packets in a file as a fixed header followed by the packet's bytes, and reads
// them back in the same order. The writer keeps its position and its first error, after which it
// refuses further writes; the reader tells a clean end from a damaged record. TakeBack joins the
// two: it reads the tail of the writer's own file through a reader, then cuts that tail off.
struct Record {
    int64_t pts;
    int64_t dts;
    int32_t flags;
    int32_t size;
};

// Packets are written in bursts; a large buffer keeps the system calls few.
constexpr size_t kBufferBytes = 1 << 20;

std::FILE* OpenBuffered(const std::string& path, const char* mode) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file != nullptr) std::setvbuf(file, nullptr, _IOFBF, kBufferBytes);
    return file;
}

}  // namespace

PacketSpoolWriter::~PacketSpoolWriter() {
    if (fFile != nullptr) std::fclose(fFile);
}

bool PacketSpoolWriter::Open(const std::string& path) {
    fPath = path;
    fFile = OpenBuffered(path, "wbe");
    return fFile != nullptr || Failed(errno);
}

bool PacketSpoolWriter::Write(const AVPacket& packet) {
    if (fFile == nullptr || fError != 0) return false;
    const Record record{packet.pts, packet.dts, packet.flags, packet.size};
    const bool written =
        std::fwrite(&record, sizeof record, 1, fFile) == 1 &&
        (packet.size == 0 || std::fwrite(packet.data, static_cast<size_t>(packet.size), 1, fFile) == 1);
    if (!written) return Failed(errno);
    // A packet of 100 bytes moves the position by 124: 24 for the record and 100 for the data.
    fPosition += static_cast<int64_t>(sizeof record) + packet.size;
    return true;
}

bool PacketSpoolWriter::TakeBack(int64_t position, std::deque<PacketPtr>& packets) {
    if (fFile == nullptr || fError != 0 || position < 0 || position > fPosition) return false;
    // The reader opens the file anew and sees only what has left this writer's buffer.
    if (std::fflush(fFile) != 0) return Failed(errno);
    PacketSpoolReader reader;
    if (!reader.Open(fPath, position)) return Failed(errno);
    for (;;) {
        PacketPtr packet(av_packet_alloc());
        if (!packet) return Failed(ENOMEM);
        if (!reader.Read(*packet)) break;
        packets.push_back(std::move(packet));
    }
    // Packets read before the damage stay in the caller's queue, and the file is not cut.
    if (reader.Failed()) return Failed(EIO);
    // Cutting the file does not move the write offset. Without the seek the next packet would land
    // past the new end and leave a gap.
    if (ftruncate(fileno(fFile), position) != 0 || std::fseek(fFile, position, SEEK_SET) != 0)
        return Failed(errno);
    fPosition = position;
    return true;
}

bool PacketSpoolWriter::Close() {
    if (fFile == nullptr) return false;
    const bool closed = std::fclose(fFile) == 0;
    fFile = nullptr;
    // Failed returns false, so a failed close gives false, as does an error kept from earlier.
    return (closed || Failed(errno)) && fError == 0;
}

bool PacketSpoolWriter::Failed(int error) {
    // The first error is kept. EIO stands in when errno was 0, so that a failure never looks like
    // none.
    if (fError == 0) fError = error != 0 ? error : EIO;
    return false;
}

PacketSpoolReader::~PacketSpoolReader() {
    if (fFile != nullptr) std::fclose(fFile);
}

bool PacketSpoolReader::Open(const std::string& path, int64_t position) {
    if (fFile != nullptr) std::fclose(fFile);
    fFile = OpenBuffered(path, "rbe");
    fFailed = fFile == nullptr || std::fseek(fFile, position, SEEK_SET) != 0;
    return !fFailed;
}

bool PacketSpoolReader::Read(AVPacket& packet) {
    if (fFile == nullptr) return false;
    Record record{};
    const size_t got = std::fread(&record, 1, sizeof record, fFile);
    if (got != sizeof record) {
        // Nothing left is the end; part of a record is damage.
        fFailed = got != 0 || std::ferror(fFile) != 0;
        return false;
    }
    av_packet_unref(&packet);
    if (record.size < 0 || av_new_packet(&packet, record.size) < 0 ||
        (record.size > 0 && std::fread(packet.data, static_cast<size_t>(record.size), 1, fFile) != 1)) {
        fFailed = true;
        return false;
    }
    // Set only now, because av_new_packet resets these fields.
    packet.pts = record.pts;
    packet.dts = record.dts;
    packet.flags = record.flags;
    return true;
}

}  // namespace AV::FFmpeg
