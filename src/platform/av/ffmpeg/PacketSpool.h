// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/av/ffmpeg/Handles.h"

// Encoded packets kept in a file until they are muxed, so that a title's
// runs of pictures can be encoded apart and the memory they need does not
// grow with the title. Each record holds a packet's times, its key flag and
// its bytes, in this machine's byte order. One thread at a time.
namespace AV::FFmpeg {

class PacketSpoolWriter {
public:
    PacketSpoolWriter() = default;
    ~PacketSpoolWriter();
    PacketSpoolWriter(const PacketSpoolWriter&) = delete;
    PacketSpoolWriter& operator=(const PacketSpoolWriter&) = delete;

    // Creates or empties the file.
    bool Open(const std::string& path);
    // False from the first write that failed on.
    bool Write(const AVPacket& packet);
    // Where the next packet goes, in bytes from the start of the file.
    int64_t Position() const { return fPosition; }
    // Reads back the packets written from the position on, into packets,
    // and takes them out of the file, which goes on from there.
    bool TakeBack(int64_t position, std::deque<PacketPtr>& packets);
    // False when anything written was lost.
    bool Close();
    // The system's error number of the first open, write or close that failed; 0 while none did.
    int Error() const { return fError; }

private:
    bool Failed(int error);

    std::string fPath;
    std::FILE* fFile = nullptr;
    int64_t fPosition = 0;
    int fError = 0;
};

class PacketSpoolReader {
public:
    PacketSpoolReader() = default;
    ~PacketSpoolReader();
    PacketSpoolReader(const PacketSpoolReader&) = delete;
    PacketSpoolReader& operator=(const PacketSpoolReader&) = delete;

    // Opens the file, closing the one read before, to read from the
    // position (in bytes from its start) on.
    bool Open(const std::string& path, int64_t position = 0);
    // The next packet into packet; false at the end and on a damaged file
    // (Failed tells which).
    bool Read(AVPacket& packet);
    bool Failed() const { return fFailed; }

private:
    std::FILE* fFile = nullptr;
    bool fFailed = false;
};

}  // namespace AV::FFmpeg
