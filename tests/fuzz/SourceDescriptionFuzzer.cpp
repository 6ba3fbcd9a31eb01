// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/av/ffmpeg/SourceDescription.h"

// The input is a media source description as the multi-video source reads
// it; the media layer only reads them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AV::FFmpeg::ReadSourceDescription(Fuzz::Text(data, size));
    return 0;
}
