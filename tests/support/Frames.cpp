// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/Frames.h"

namespace TestSupport {

std::shared_ptr<AV::Frame> MakeFrame(int32_t width, int32_t height, uint32_t colorSpace, int32_t stride) {
    auto frame = std::make_shared<AV::Frame>();
    frame->SetWidth(width);
    frame->SetHeight(height);
    frame->SetColorSpace(colorSpace);
    frame->DerivePlanes();
    if (stride != 0) frame->SetStride(0, stride);
    frame->Allocate(stride != 0 ? int64_t{stride} * height : -1);
    return frame;
}

}  // namespace TestSupport
