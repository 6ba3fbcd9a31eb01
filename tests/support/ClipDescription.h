// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// A media source description of the shared clip (MediaClip) from 0 to
// duration ms: width × height I420 pictures at 25 fps, and with sound its
// first audio track as 48 kHz 16-bit stereo.
std::string ClipDescription(const std::string& clip, int32_t duration, bool withSound, int32_t width = 64,
                            int32_t height = 48);

// The first duration ms of each clip, one after another.
struct ClipPiece {
    std::string clip;
    int32_t duration = 0;
};
std::string ClipsDescription(const std::vector<ClipPiece>& clips, bool withSound, int32_t width = 64,
                             int32_t height = 48);

// The file at the path from 0 to duration ms, without sound, as width ×
// height 4:3 pictures of the colour space at 25 fps.
std::string FileDescription(const std::string& path, int32_t duration, int32_t width, int32_t height,
                            uint32_t colorSpace);

}  // namespace TestSupport
