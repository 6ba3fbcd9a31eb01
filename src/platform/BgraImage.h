// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <vector>

#include <QImage>

// The one place where pictures turn between Qt's top-down QImage and the
// stored pixel layout: 4 bytes per pixel in the order B, G, R, A, rows of
// width × 4 bytes with no padding, the BOTTOM line of the picture first.
// Pure functions, callable from any thread.
namespace Platform {

// The image's pixels in the stored layout (width × height × 4 bytes). Alpha is
// the picture's own, 255 when it has none. A null image gives no bytes.
std::vector<uint8_t> ImageToBottomUpBgra(const QImage& image);

// A new image from bytes in the stored layout, which must hold width × height × 4
// bytes. With alpha the image is ARGB32 and keeps the fourth byte; without, it
// is an opaque RGB32 image and the fourth byte is ignored.
QImage BottomUpBgraToImage(const uint8_t* bytes, int width, int height, bool withAlpha);

// The stored bytes seen as an ARGB32 image (straight alpha) without a copy.
// Its rows are the stored rows, so its row 0 is the picture's bottom line.
// The bytes must hold width × height × 4 and outlive the image; the const
// form copies them on the first write.
QImage StoredRowsImage(uint8_t* bytes, int width, int height);
QImage StoredRowsImage(const uint8_t* bytes, int width, int height);

}  // namespace Platform
