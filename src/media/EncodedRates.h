// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include "media/Profiles.h"

// The rates a profile's titles are really encoded at on a DVD: the
// profile's own, held to what a DVD player takes, as the converter holds
// them. Values only; any thread.
namespace QM3 {

struct EncodedRates {
    // Bits per second: the video's average and peak, and the sound's.
    int32_t video = 0;
    int32_t videoPeak = 0;
    int32_t audio = 0;
    // Whether the profile asks for other rates than these.
    bool held = false;
};

// The profile's own rates, without a peak, when its formats cannot be a
// DVD title's.
EncodedRates DvdEncodedRates(const AVProfile& profile);

}  // namespace QM3
