// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <vector>

#include "platform/av/MediaFormat.h"

namespace TestSupport {

// Integer PCM of the rate, sample size and channels.
AV::AudioFormat PcmFormat(int32_t rate, int32_t bits, int32_t channels);

// frames of a 440 Hz tone at half of full scale, the same on every channel.
std::vector<uint8_t> PcmTone(const AV::AudioFormat& format, int64_t frames);

}  // namespace TestSupport
