// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Types.h"
#include "platform/av/Frame.h"

namespace AV {

// Reads picture files into picture arrays, writes arrays as BMP files and
// video frames in several formats. One thread at a time.
class ImageFile {
public:
    // The formats of SaveImage2. The two metafile formats have no writer here.
    static constexpr int32_t kBmp = 1;
    static constexpr int32_t kGif = 2;
    static constexpr int32_t kJpeg = 3;
    static constexpr int32_t kPng = 4;
    static constexpr int32_t kTiff = 5;
    static constexpr int32_t kWmf = 6;
    static constexpr int32_t kEmf = 7;

    struct Size {
        int32_t width = 0;
        int32_t height = 0;
    };
    // The size, each side at least 1 and at most the file's, to read a
    // picture of the file's size at.
    using SizeFor = std::function<Size(Size)>;

    virtual ~ImageFile() = default;

    // Reads the UTF-8 path's picture, its first frame for a file of several,
    // into a new array in image, top line last as arrays keep it: whole, or at
    // the size sizeFor gives, decoded reduced where the format can. A file
    // that is missing, unreadable or not a picture gives success false with
    // S_OK; a failing code is for a component that could not be asked at all.
    virtual int32_t LoadImage(const std::string& path, const SizeFor& sizeFor,
                              std::unique_ptr<Platform::SafeArray>& image, bool& success) = 0;
    // Writes the colours of the picture array (B, G, R, A, bottom line
    // first) as a BMP file at the UTF-8 path; the alpha is not kept. An array that is not a picture, or a
    // file that cannot be written, gives success false with S_OK.
    virtual int32_t SaveAsBmp(const Platform::SafeArray& image, const std::string& path, bool& success) = 0;
    // Writes a video frame in the format of the code at the UTF-8 path. A
    // frame without its pixels, another code, or a file that cannot be
    // written gives success false with S_OK; the file that cannot be written
    // also sets error to the system's reason.
    virtual int32_t SaveImage2(const Frame& frame, int32_t formatCode, const std::string& path, bool& success,
                               std::error_code& error) = 0;
    int32_t SaveImage2(const Frame& frame, int32_t formatCode, const std::string& path, bool& success) {
        std::error_code ignored;
        return SaveImage2(frame, formatCode, path, success, ignored);
    }
};

}  // namespace AV
