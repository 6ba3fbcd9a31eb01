// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <ios>
#include <optional>
#include <streambuf>
#include <string>

namespace Platform {

// A regular file a path names, after following links, open for reading. The
// open does not wait and the kind is asked of the open descriptor, so that a
// FIFO, a device, a socket or a folder at the path (also one put there after
// any earlier look at it) is a missing file rather than an open or a read
// that never returns. What is read comes from that same descriptor: through
// ReadAll, as a stream buffer (which tells and seeks its reading position),
// or by whoever takes the descriptor. Any thread.
class RegularFile : public std::streambuf {
public:
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile() override;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return fDescriptor >= 0; }
    // The size the file had when it was opened.
    std::uintmax_t Size() const { return fSize; }
    // The content up to that size; nothing when it cannot be read.
    std::optional<std::string> ReadAll();
    // Hands the descriptor over, to be closed by the taker; -1 when not open.
    int Release();

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    int fDescriptor = -1;
    std::uintmax_t fSize = 0;
    // The file offset of the end of the buffered bytes.
    off_type fBufferEnd = 0;
    std::array<char, 16384> fBuffer{};
};

}  // namespace Platform
