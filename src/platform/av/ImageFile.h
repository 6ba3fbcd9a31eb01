// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Types.h"

namespace AV {

// Reads picture files into picture arrays and writes arrays as BMP files.
// One thread at a time.
class ImageFile {
public:
    virtual ~ImageFile() = default;

    // Reads the UTF-8 path's picture, its first frame for a file of several,
    // into a new array in image, top line last as arrays keep it. A file that
    // is missing, unreadable or not a picture gives success false with S_OK;
    // a failing code is for a component that could not be asked at all.
    virtual int32_t LoadImage(const std::string& path, std::unique_ptr<Platform::SafeArray>& image,
                              bool& success) = 0;
    // Writes the colours of the picture array (B, G, R, A, bottom line
    // first) as a BMP file at the UTF-8 path; the alpha is not kept. An array that is not a picture, or a
    // file that cannot be written, gives success false with S_OK.
    virtual int32_t SaveAsBmp(const Platform::SafeArray& image, const std::string& path, bool& success) = 0;
};

}  // namespace AV
