// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/av/Frame.h"

// A whole audio file decoded into memory. Made once, then only read, so any
// number of editors on any thread share it.
namespace AV {

// A sample's value on its own scale: 8 bits -128 … 127 (stored unsigned),
// 16, 24 (three bytes little-endian) and 32 bits signed.
int32_t ReadPcmSample(const uint8_t* at, int32_t bits);
// Stores the value rounded and held to the scale of bits.
void WritePcmSample(uint8_t* at, int32_t bits, double value);
// Silence for samples of bits: zero bytes, 0x80 for 8 bits.
void WritePcmSilence(uint8_t* at, int32_t bits, int64_t samples);

class DecodedAudio {
public:
    // The lowest and highest sample of a stretch, scaled to -1 … 1.
    struct Peak {
        float low = 0;
        float high = 0;
    };
    // Sample frames per kept peak: drawing reads peaks, not samples, so its
    // cost follows the pixels rather than the file's length.
    static constexpr int64_t kPeakFrames = 256;

    // pcm: whole sample frames of format's channels, interleaved; the
    // format's mask (0: the usual layout) tells the speakers they feed.
    DecodedAudio(const PcmFormat& format, std::vector<uint8_t> pcm);

    const PcmFormat& Format() const { return fFormat; }
    // Sample frames.
    int64_t Frames() const { return fFrames; }
    // Bytes of one sample of channel (from 0) in frame.
    const uint8_t* Sample(int64_t frame, int32_t channel) const;
    // Over sample frames [from, to) of channel (from 0), wrapping around the
    // end, the whole file when the stretch is that long; nothing for no
    // samples or an empty stretch.
    Peak Extent(int32_t channel, int64_t from, int64_t to) const;

    // count frames from position on (wrapping) into out, interleaved and
    // weighted: output channel o is the sum of input channel i times
    // weights[o × Format().channels + i]. Silence when there are no frames.
    void Mix(int64_t position, int64_t count, std::span<const double> weights, uint8_t* out) const;

private:
    // The same over a stretch that does not wrap.
    Peak ExtentWithin(int32_t channel, int64_t from, int64_t to) const;
    Peak SampleExtent(int32_t channel, int64_t from, int64_t to) const;
    void KeepPeaks();

    PcmFormat fFormat;
    int32_t fSampleBytes;
    int64_t fFrames;
    std::vector<uint8_t> fPcm;
    // Per block of kPeakFrames, one per channel.
    std::vector<Peak> fPeaks;
    // Per channel, over the whole file.
    std::vector<Peak> fWhole;
};

// Frames wrap around the file: position modulo frames, into 0 … frames - 1.
int64_t WrapFrame(int64_t position, int64_t frames);

}  // namespace AV
