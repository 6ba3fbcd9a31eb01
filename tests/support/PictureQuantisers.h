// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The quantiser each picture of an MPEG-2 video stream was encoded at, read
// from the stream's bytes alone (its picture headers, picture coding
// extensions and first slices), apart from what the program's encoder says
// of itself, so that a test sees what a player decodes.
namespace TestSupport {

struct PictureQuantiser {
    // 'I', 'P' or 'B'.
    char type = '?';
    // Whether the picture uses the non-linear quantiser scale.
    bool nonLinear = false;
    // The quantiser step of its first slice.
    int32_t step = 0;
};

// One picture's bytes (a packet of an elementary stream, headers before it
// allowed); a picture of type '?' when they hold none.
PictureQuantiser ReadPictureQuantiser(const uint8_t* data, size_t size);

// Every picture of the first video stream of a file, in decoding order.
std::vector<PictureQuantiser> StreamQuantisers(const std::string& path);

}  // namespace TestSupport
