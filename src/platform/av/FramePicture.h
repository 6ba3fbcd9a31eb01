// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/Types.h"
#include "platform/av/Frame.h"

namespace AV {

// A picture array (bounds 4, width, height) laid over the frame's buffer
// without a copy, when the buffer already holds the picture that way: a
// colour space with bit 0x40 (B, G, R, A), stride width × 4 and every row
// there. Null for any other frame. The frame must outlive the array.
std::unique_ptr<Platform::SafeArray> PictureArrayOver(Frame& frame);

}  // namespace AV
