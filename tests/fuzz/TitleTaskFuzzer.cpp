// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/av/ffmpeg/TitleTask.h"

// The input is a converter task as the title converter receives it; the
// converter has no writer of its own, so the read is all there is.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    AV::FFmpeg::ReadTitleTask(Fuzz::Text(data, size), why);
    return 0;
}
