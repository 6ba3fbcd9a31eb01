// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class QImage;

// Picture arrays (bounds 4, width, height; platform/Types.h) through Qt's
// imaging for code that includes no Qt header: image files in memory,
// smooth scaling and the copy into a QImage. Encoding and decoding keep the
// row order, so stored row 0 is the file's first row. Pure functions; any thread.
namespace Platform {

// The format name ("png") of the last of Qt's image writers that writes the
// MIME type; empty when there is none.
std::string ImageWriterFormat(const std::string& mimeType);

// The picture as a file of the writer format, with its alpha (ARGB32, not
// premultiplied). Empty when the array is not a whole picture or the writer fails.
std::vector<uint8_t> EncodeImage(const SafeArray& pixels, const std::string& format);
// A new picture array from a file of that format only, smoothly scaled to
// width × height when both are above 0; null for bytes that do not decode
// as one.
std::unique_ptr<SafeArray> DecodeImage(const uint8_t* data, size_t size, const std::string& format,
                                       int32_t width = 0, int32_t height = 0);
// The picture size a file of that format claims in its header, read without
// decoding any pixel; false when the bytes have no such header.
bool ReadImageSize(const uint8_t* data, size_t size, const std::string& format, int32_t& width,
                   int32_t& height);

// target becomes an ARGB32 copy of the picture with its top line first.
void AssignToImage(QImage* target, const SafeArray& pixels);

}  // namespace Platform
