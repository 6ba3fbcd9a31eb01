// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Types.h"

namespace AV {

// Writes PCM buffers into a compressed audio file. Results are the media
// layer's codes (Result.h). One thread at a time.
class AudioFileWriter {
public:
    // The one file type written: MP3 at a constant bit rate.
    static constexpr int32_t kTypeMp3 = 2;

    virtual ~AudioFileWriter() = default;
    // The form of the buffers to come and of the file: samples per second,
    // kilobits per second and channels.
    virtual int32_t setFormat(int32_t rate, int32_t kbps, int32_t channels) = 0;
    // Creates (or replaces) the file; any type but kTypeMp3 fails.
    virtual int32_t createFile(const std::filesystem::path& path, int32_t type) = 0;
    // A byte array of a WAVE header and 16-bit PCM samples; refused when the
    // header differs from the set format.
    virtual int32_t write(const Platform::SafeArray& buffer) = 0;
    // Finishes the file.
    virtual int32_t close() = 0;
};

}  // namespace AV
