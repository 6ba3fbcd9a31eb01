// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "platform/av/Frame.h"

namespace TestSupport {

// A zeroed frame of the colour space with its planes; a stride above
// width × 4 pads the rows of a BGRA frame.
std::shared_ptr<AV::Frame> MakeFrame(int32_t width, int32_t height, uint32_t colorSpace, int32_t stride = 0);

}  // namespace TestSupport
