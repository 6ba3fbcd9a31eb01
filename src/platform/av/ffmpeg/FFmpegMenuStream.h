// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/MenuStream.h"

namespace AV::FFmpeg {

// A menu stream over the DVD stream writer: the frames and sound are encoded
// as they come and muxed straight into the file.
std::unique_ptr<MenuStream> MakeMenuStream(const DvdFormat& format);

}  // namespace AV::FFmpeg
