// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

namespace Platform {

// The largest side a picture kept in a document may claim. Larger ones come
// only from damaged or hostile files: a few KB of PNG can claim gigabytes.
inline constexpr int32_t kMaxPictureSide = 4096;

// The pixels that the pictures named or kept in one file may decode to, all
// together. A few KB of compressed picture can claim many megabytes, and a
// file may name the same picture many times; a reader takes each picture's
// size from its header before decoding it and refuses the file once the
// budget is spent.
class PictureBudget {
public:
    // 64 Mi pixels: 256 MiB of 32-bit pixels.
    static constexpr int64_t kPixelsPerFile = int64_t{64} << 20;

    explicit PictureBudget(int64_t pixels = kPixelsPerFile) : fLeft(pixels) {}

    // Takes a picture of the size from what is left; false, taking nothing,
    // when it does not fit. An empty size takes nothing.
    bool Take(int64_t width, int64_t height) {
        if (width <= 0 || height <= 0) return true;
        if (width > fLeft / height) return false;
        fLeft -= width * height;
        return true;
    }

private:
    int64_t fLeft;
};

}  // namespace Platform
