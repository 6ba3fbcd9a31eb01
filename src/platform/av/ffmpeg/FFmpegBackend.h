// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/Backend.h"

namespace AV::FFmpeg {

// The media components: a video-files and an image-files cache, the
// catalogue of the formats it writes, multi-video sources and title
// converters over FFmpeg; the menu builder and title-set finaliser over
// FFmpeg and dvdauthor; the drawing components and the picture file
// reader over Qt Gui; the drives that the kernel lists.
std::shared_ptr<Backend> MakeBackend();

}  // namespace AV::FFmpeg
