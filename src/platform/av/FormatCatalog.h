// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include "platform/av/MediaFormat.h"

// The output formats the converter offers, listed by file type (2: a DVD
// MPEG-2 program stream). Each file type lists its video and its audio
// formats by index; index 0 is the type's default. A catalogue has a current
// file type, which the lists follow. One thread at a time per object.
namespace AV {

class FormatCatalog {
public:
    virtual ~FormatCatalog() = default;

    // 0 until a file type is set.
    virtual int32_t FileType() const = 0;
    // False, keeping the current type, for a type the converter does not write.
    virtual bool SetFileType(int32_t fileType) = 0;
    // The format at the index of the current file type; null when there is
    // none. It belongs to the catalogue: callers duplicate what they keep.
    virtual const VideoFormat* AvailableVideoFormat(int32_t index) const = 0;
    virtual const AudioFormat* AvailableAudioFormat(int32_t index) const = 0;
};

}  // namespace AV
