// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/FormatCatalog.h"

namespace AV::FFmpeg {

// The formats FFmpeg's DVD encoding writes: file type 2 only, with one video
// and one audio format.
std::shared_ptr<FormatCatalog> MakeFormatCatalog();

}  // namespace AV::FFmpeg
