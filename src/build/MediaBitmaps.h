// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include <QImage>

#include "platform/av/Frame.h"

// Frames to and from pictures. Here beside the build's other picture helpers,
// so that the media model stays free of Qt. Callable from any thread on data it owns.
namespace QM3 {

// A new picture of the frame's pixels, its alpha kept. False when the frame
// cannot be turned into BGRA.
bool VideoDataToBitmap(const std::shared_ptr<AV::Frame>& frame, QImage& bitmap);
// A BGRA frame of the picture's pixels (the bitmap form when bitmapForm is
// set); unless keepAlpha, every pixel is made opaque. False for an empty picture.
bool BitmapToVideoData(const QImage& bitmap, std::shared_ptr<AV::Frame>& frame, bool bitmapForm,
                       bool keepAlpha);

}  // namespace QM3
