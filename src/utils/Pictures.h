// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "platform/Types.h"

// Colour arithmetic, and pictures moved between QImage, pixel buffers, the
// image SafeArray and JPEG/PNG bytes. Pixel buffers and image arrays hold
// B, G, R, A bytes per pixel with the bottom line first (platform/BgraImage.h).
// Pure functions; any thread.
namespace ZEZEVIVE {

// Adds delta to each channel of the resolved colour, clamped to 0..255.
Platform::TColor ColorChannelsChange(Platform::TColor color, int32_t delta);
Platform::TColor ColorChannelsChange(Platform::TColor color, int32_t red, int32_t green, int32_t blue);
// The per-channel average of two resolved colours, rounded down.
Platform::TColor ColorChannelsCombine(Platform::TColor a, Platform::TColor b);

using Platform::CreateImageSafeArray;
using Platform::GetImageSize;

// The picture's pixels, width × height × 4 bytes; the fourth byte of each
// pixel is its alpha (255 for a picture without). Empty for a null image.
std::vector<uint8_t> BitmapToByteArray(const QImage& bitmap);
// The same pixels in a new image array; null for a null image.
std::unique_ptr<Platform::SafeArray> BitmapToSafeArray(const QImage& bitmap);
// An opaque RGB32 picture of the array's pixels, the fourth bytes ignored; a
// null image for no array, or one that is not a whole picture.
QImage SafeArrayToBitmap(const Platform::SafeArray* array);

// JPEG at quality 85, and PNG; empty when the picture cannot be written.
std::vector<uint8_t> BitmapToJpeg(const QImage& bitmap);
std::vector<uint8_t> BitmapToPNG(const QImage& bitmap);
// A null image for bytes that do not decode.
QImage JpegToBitmap(const uint8_t* data, int32_t length);
QImage PNGToBitmap(const uint8_t* data, int32_t length);

}  // namespace ZEZEVIVE
