// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/PcmTone.h"

#include <cmath>
#include <numbers>

#include "platform/av/DecodedAudio.h"

namespace TestSupport {

// Builds integer PCM test signals. PcmFormat fills in a format, and PcmTone takes its buffer size,
// pitch and level from one, writing the channels interleaved frame by frame.
AV::AudioFormat PcmFormat(int32_t rate, int32_t bits, int32_t channels) {
    AV::AudioFormat format;
    format.SampleRate = rate;
    format.SampleSize = bits;
    format.Channels = channels;
    return format;
}

std::vector<uint8_t> PcmTone(const AV::AudioFormat& format, int64_t frames) {
    const int32_t bytes = format.SampleSize / 8;
    // Half of full scale in sample units: 16 bits give 2^14 = 16384, against a full scale of 2^15.
    const double half = std::ldexp(1.0, format.SampleSize - 2);
    std::vector<uint8_t> tone(frames * format.Channels * bytes);
    for (int64_t frame = 0; frame < frames; ++frame) {
        const double value = half * std::sin(2 * std::numbers::pi * 440 * frame / format.SampleRate);
        for (int32_t channel = 0; channel < format.Channels; ++channel)
            AV::WritePcmSample(tone.data() + (frame * format.Channels + channel) * bytes, format.SampleSize,
                               value);
    }
    return tone;
}

}  // namespace TestSupport
