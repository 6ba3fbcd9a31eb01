// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "platform/av/Frame.h"

namespace AV {

// The I420 frame shrunk to width × height, neither above the frame's, each
// sample the rounded mean of the block of samples it covers: the cheap small
// copy that analysis wants, not a display picture. Null for another colour
// space or a size below 1 or above the frame's.
std::shared_ptr<Frame> ShrinkI420(const Frame& frame, int32_t width, int32_t height);

}  // namespace AV
