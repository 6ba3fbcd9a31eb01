// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/MediaBitmaps.h"

#include <vector>

#include "media/MediaUtils.h"
#include "platform/BgraImage.h"
#include "utils/Pictures.h"

namespace QM3 {

// Carries pixels between video frames and QImage pictures by way of BGRA byte arrays. Both
// directions return false as soon as a step fails, and a failed conversion from a frame leaves the
// caller's bitmap untouched.
bool VideoDataToBitmap(const std::shared_ptr<AV::Frame>& frame, QImage& bitmap) {
    std::shared_ptr<AV::Frame> converted;
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    if (!VideoDataToByteArray(frame, converted, pixels, width, height)) return false;
    bitmap = Platform::BottomUpBgraToImage(pixels, width, height, true);
    return true;
}

bool BitmapToVideoData(const QImage& bitmap, std::shared_ptr<AV::Frame>& frame, bool bitmapForm,
                       bool keepAlpha) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return false;
    std::vector<uint8_t> bytes = ZEZEVIVE::BitmapToByteArray(bitmap);
    if (bytes.empty()) return false;
    if (!keepAlpha) {
        // Alpha is the fourth byte of a pixel, at 3, 7, 11 and so on. The bytes are a copy, so the
        // caller's picture keeps its alpha.
        for (size_t alpha = 3; alpha < bytes.size(); alpha += 4) bytes[alpha] = 255;
    }
    return ByteArrayToVideoData(bytes.data(), bitmap.width(), bitmap.height(), frame, bitmapForm);
}

}  // namespace QM3
