// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/av/DecodedAudio.h"

// Whole audio files decoded into memory with FFmpeg, and the channel mixing
// FFmpeg's resampler would do. Any thread.
namespace AV::FFmpeg {

// Told the percent of the file decoded so far, 0 … 99, rising.
using DecodeProgress = std::function<void(int32_t percent)>;

// The file's first audio track at rate and bits (8, 16, 24 or 32), in its
// own channels (at most 8). Null when the file cannot be read, has no audio
// track or too many channels, or when terminate was set meanwhile.
std::shared_ptr<const DecodedAudio> DecodeAudioFile(const std::string& path, int32_t rate, int32_t bits,
                                                    const std::atomic<bool>& terminate,
                                                    const DecodeProgress& progress);

// The speakers of a layout: mask when it has one bit per channel, else
// FFmpeg's usual layout for the count.
uint32_t LayoutMask(int32_t channels, uint32_t mask);

// The weights that mix channels of layout from into layout to, as
// DecodedAudio::Mix takes them: FFmpeg's down- and up-mixing at its default
// levels, held below clipping as it does for integer samples.
std::vector<double> RemixWeights(const PcmFormat& from, const PcmFormat& to);

}  // namespace AV::FFmpeg
