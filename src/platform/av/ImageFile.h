// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Types.h"

namespace AV {

// Reads picture files into picture arrays. One thread at a time.
class ImageFile {
public:
    virtual ~ImageFile() = default;

    // Reads the UTF-8 path's picture, its first frame for a file of several,
    // into a new array in image, top line last as arrays keep it. A file that
    // is missing, unreadable or not a picture gives success false with S_OK;
    // a failing code is for a component that could not be asked at all.
    virtual int32_t LoadImage(const std::string& path, std::unique_ptr<Platform::SafeArray>& image,
                              bool& success) = 0;
};

}  // namespace AV
