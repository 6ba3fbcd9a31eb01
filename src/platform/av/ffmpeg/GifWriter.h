// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace AV::FFmpeg {

// One palette picture: a byte per pixel indexing the palette, rows top
// down, stride bytes apart; palette entries are 0xAARRGGBB.
struct PalettePicture {
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* indexes = nullptr;
    int32_t stride = 0;
    std::array<uint32_t, 256> palette{};
};

// The picture as the bytes of a GIF file, through FFmpeg's GIF encoder and
// muxer; false when either fails. The caller writes the file, so that a
// failed write says why. Any thread.
bool EncodeGif(const PalettePicture& picture, std::string& bytes);

}  // namespace AV::FFmpeg
