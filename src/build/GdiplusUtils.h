// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "utils/Pictures.h"

class QPainter;

// Picture helpers of the windows' own drawing: a picture and its mask loaded
// into one picture with alpha, colour channels copied between pictures, and
// pictures drawn with an opacity. Pictures with alpha are QImage::Format_ARGB32,
// whose pixels read as 32-bit values 0xAARRGGBB: byte 0 blue, 1 green, 2 red,
// 3 alpha. Pure functions; any thread.
namespace Gdiplusutils {

// Keep blue, green and red; alpha from the source's blue byte.
constexpr uint32_t kMaskToAlpha = 0x00040404;

// 0xFF at the byte of the channel: channels 0 to 3, and 128 to 255 as
// channel & 3; 0 for 4 to 127.
uint32_t ChannelMask(uint8_t channel);
// The byte of the pixel that a one-byte mask selects, moved to bits 0 to 7.
uint8_t ChannelValue(uint32_t pixel, uint32_t mask);
// Byte k of every destination pixel takes the source pixel's byte that byte k
// of the map names (0 to 3), or keeps its own (4). Both pictures ARGB32 and of
// the same size; otherwise false and nothing changes.
bool CopyChannels(QImage* destination, const QImage* source, uint32_t map);

// The picture "name" (a .bmp or .png file under root, a folder or a Qt
// resource prefix) as ARGB32; with a mask name, the mask picture's blue byte
// becomes its alpha: white opaque, black transparent. A null image when a
// picture is missing, does not decode as 24-bit or 32-bit colour, or the two
// differ in size.
QImage LoadResourceBitmapWithMask(const std::string& root, const std::string& name,
                                  const std::string& maskName);

// An opaque copy of a picture array (bottom line first), its alpha ignored.
using ZEZEVIVE::SafeArrayToBitmap;

// Draws the whole picture scaled into the rectangle with its opacity times
// alpha / 255; the painter's own opacity is as before afterwards.
void DrawImageAlpha(QPainter& graphics, const QImage& picture, float x, float y, float width, float height,
                    uint8_t alpha);

}  // namespace Gdiplusutils
