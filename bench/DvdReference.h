// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

#include "platform/av/DvdFormat.h"

namespace Bench {

// The ffmpeg program's output options for the reference encode of a DVD
// stream of the form: its system's DVD target, picture size and display
// aspect, then what our encoder is set to for that form (average and peak
// video rate, video buffer, closed groups of pictures, B-pictures, sound
// channels and rate), since the target's own defaults differ (448 kbit/s
// sound, a 9 Mbit/s peak, no B-pictures, open groups).
std::vector<std::string> DvdReferenceOptions(const AV::DvdFormat& format);

}  // namespace Bench
