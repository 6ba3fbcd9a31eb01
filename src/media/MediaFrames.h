// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "evo/EvoBitmap.h"
#include "platform/av/Frame.h"

class TMediaFile;

// Video frames as the menu model's bitmaps and back, the frame of a file
// that frame content shows, and the thumbnail of a media file. Results carry
// one reference for the caller. Main thread, or a build's worker on its own
// objects; the file reads take the video-files cache's lock.

// The frame scaled to width × height (0 keeps its own) with the aspect
// (0 keeps its own), and every alpha byte set to alpha. A frame that cannot
// be converted fails the model check.
Evo::Ref<Evo::TEvoBitmap> FrameToEvoBitmap(const std::shared_ptr<AV::Frame>& frame, int32_t width,
                                           int32_t height, int32_t aspectX, int32_t aspectY, uint8_t alpha);
// The same at the frame's own size and aspect, opaque; null for null.
Evo::Ref<Evo::TEvoBitmap> FrameToEvoBitmap(const std::shared_ptr<AV::Frame>& frame);
// A frame in the bitmap form holding a copy of the pixels; null for an empty bitmap.
std::shared_ptr<AV::Frame> EvoBitmapToFrame(const Evo::TEvoBitmap* bitmap);

// The file's frame shown at the time (milliseconds), at most 300 pixels on
// its longer side; null when the file cannot be read or has no video.
Evo::Ref<Evo::TEvoBitmap> GetVideoFrameBitmap(const std::string& path, double time);

// A width × height picture of the file: the first of its frames at 0, 100,
// ... 400 ms that is not black, else its first frame, else a blank bitmap
// (also when the file cannot be played). When time is given it receives the
// time of the frame taken, if one was found that is not black. Never null.
Evo::Ref<Evo::TEvoBitmap> CreateThumbnail(TMediaFile* file, int32_t width, int32_t height, double* time,
                                          int32_t aspectX, int32_t aspectY);

// The pseudo-random numbers 0 to 32767 by which thumbnails pick the pixels
// they test, the same for every run so that a file always gets the same
// thumbnail: state × 214013 + 2531011 modulo 2^32, bits 16 to 30.
class TThumbnailSampler {
public:
    explicit TThumbnailSampler(uint32_t seed) : fState(seed) {}
    int32_t Next();

private:
    uint32_t fState;
};
