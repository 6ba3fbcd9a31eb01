// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/DecodedAudio.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AV {
namespace {

// Reads, writes and measures interleaved PCM held in memory. The constructor counts the whole
// frames and keeps the lowest and highest value of each block and of each channel. Extent answers
// from those peaks and reads samples only at the ragged ends, while Mix goes through the samples
// themselves. Both bring positions into the file with WrapFrame first. Peaks are fractions of full
// scale, 32768 for 16 bits, whereas Mix works on raw sample values.
double FullScale(int32_t bits) {
    return std::ldexp(1.0, bits - 1);
}

DecodedAudio::Peak Merge(DecodedAudio::Peak a, DecodedAudio::Peak b) {
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

// Merging anything into it gives that thing.
constexpr DecodedAudio::Peak kNoPeak = {std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::lowest()};

// An extent that nothing was merged into still has low above high; callers get 0 … 0 instead of
// those extreme limits.
DecodedAudio::Peak OrSilence(DecodedAudio::Peak peak) {
    return peak.low > peak.high ? DecodedAudio::Peak{} : peak;
}

}  // namespace

int32_t ReadPcmSample(const uint8_t* at, int32_t bits) {
    switch (bits) {
        case 8:
            return at[0] - 128;
        case 16:
            return static_cast<int16_t>(at[0] | at[1] << 8);
        case 24:
            // Only the top byte is signed, which extends the sign to 32 bits: FF FF FF gives 65535
            // | -65536 = -1.
            return at[0] | at[1] << 8 | static_cast<int8_t>(at[2]) * 65536;
        default:
            return static_cast<int32_t>(at[0] | at[1] << 8 | at[2] << 16 |
                                        static_cast<uint32_t>(at[3]) << 24);
    }
}

void WritePcmSample(uint8_t* at, int32_t bits, double value) {
    const double scale = FullScale(bits);
    // Rounds before clamping, in double, so that too loud a sum stops at the limit instead of
    // wrapping: 40000 at 16 bits is stored as 32767.
    const auto held = static_cast<int64_t>(std::clamp(std::round(value), -scale, scale - 1));
    // 8-bit PCM is unsigned; the others are two's complement, little-endian.
    const auto bytes = static_cast<uint32_t>(bits == 8 ? held + 128 : held);
    for (int32_t byte = 0; byte < bits / 8; ++byte) at[byte] = static_cast<uint8_t>(bytes >> (8 * byte));
}

void WritePcmSilence(uint8_t* at, int32_t bits, int64_t samples) {
    std::fill_n(at, samples * (bits / 8), bits == 8 ? uint8_t{0x80} : uint8_t{0});
}

int64_t WrapFrame(int64_t position, int64_t frames) {
    if (frames <= 0) return 0;
    // The remainder keeps the sign of position: -1 in 10 frames gives -1, moved up to 9.
    const int64_t wrapped = position % frames;
    return wrapped < 0 ? wrapped + frames : wrapped;
}

DecodedAudio::DecodedAudio(const PcmFormat& format, std::vector<uint8_t> pcm)
    : fFormat(format), fSampleBytes(format.bitsPerSample / 8), fFrames(0), fPcm(std::move(pcm)) {
    // Guards the division against a format without channels or bits; bytes after the last whole
    // frame are not counted.
    if (fSampleBytes > 0 && fFormat.channels > 0)
        fFrames = static_cast<int64_t>(fPcm.size()) / (fSampleBytes * fFormat.channels);
    KeepPeaks();
}

const uint8_t* DecodedAudio::Sample(int64_t frame, int32_t channel) const {
    return fPcm.data() + (frame * fFormat.channels + channel) * fSampleBytes;
}

void DecodedAudio::KeepPeaks() {
    const int32_t channels = fFormat.channels;
    // Rounded up, so a short last block has a peak too: 257 frames make 2 blocks.
    const int64_t blocks = (fFrames + kPeakFrames - 1) / kPeakFrames;
    fPeaks.assign(blocks * channels, kNoPeak);
    fWhole.assign(channels, kNoPeak);
    for (int64_t block = 0; block < blocks; ++block) {
        for (int32_t channel = 0; channel < channels; ++channel) {
            const Peak peak =
                SampleExtent(channel, block * kPeakFrames, std::min(fFrames, (block + 1) * kPeakFrames));
            fPeaks[block * channels + channel] = peak;
            fWhole[channel] = Merge(fWhole[channel], peak);
        }
    }
}

DecodedAudio::Peak DecodedAudio::SampleExtent(int32_t channel, int64_t from, int64_t to) const {
    const double scale = FullScale(fFormat.bitsPerSample);
    Peak peak = kNoPeak;
    for (int64_t frame = from; frame < to; ++frame) {
        const auto value =
            static_cast<float>(ReadPcmSample(Sample(frame, channel), fFormat.bitsPerSample) / scale);
        peak = Merge(peak, {value, value});
    }
    return peak;
}

DecodedAudio::Peak DecodedAudio::Extent(int32_t channel, int64_t from, int64_t to) const {
    if (fFrames == 0 || to <= from || channel < 0 || channel >= fFormat.channels) return {};
    if (to - from >= fFrames) return OrSilence(fWhole[channel]);
    const int64_t start = WrapFrame(from, fFrames);
    // The stretch is shorter than the file here, so it wraps at most once: with 1000 frames, 900
    // to 1100 becomes 900 to 1000 and 0 to 100.
    const int64_t end = start + (to - from);
    if (end <= fFrames) return OrSilence(ExtentWithin(channel, start, end));
    return OrSilence(Merge(ExtentWithin(channel, start, fFrames), ExtentWithin(channel, 0, end - fFrames)));
}

DecodedAudio::Peak DecodedAudio::ExtentWithin(int32_t channel, int64_t from, int64_t to) const {
    // Whole blocks from their peaks, the ragged ends from their samples.
    const int64_t firstBlock = (from + kPeakFrames - 1) / kPeakFrames;
    const int64_t endBlock = to / kPeakFrames;
    // Without a whole block inside, the split below would read outside the stretch. Otherwise 100
    // to 1000 takes samples 100 to 255, blocks 1 and 2, then samples 768 to 999.
    if (firstBlock >= endBlock) return SampleExtent(channel, from, to);
    Peak peak = Merge(SampleExtent(channel, from, firstBlock * kPeakFrames),
                      SampleExtent(channel, endBlock * kPeakFrames, to));
    for (int64_t block = firstBlock; block < endBlock; ++block)
        peak = Merge(peak, fPeaks[block * fFormat.channels + channel]);
    return peak;
}

void DecodedAudio::Mix(int64_t position, int64_t count, std::span<const double> weights, uint8_t* out) const {
    const int32_t bits = fFormat.bitsPerSample;
    const int32_t inputs = fFormat.channels;
    // The number of output channels follows from the matrix: 12 weights over 6 inputs make 2
    // outputs.
    const auto outputs = static_cast<int32_t>(inputs > 0 ? weights.size() / inputs : 0);
    if (fFrames == 0) {
        WritePcmSilence(out, bits, count * outputs);
        return;
    }
    int64_t frame = WrapFrame(position, fFrames);
    for (int64_t done = 0; done < count; ++done) {
        for (int32_t output = 0; output < outputs; ++output) {
            double sum = 0;
            for (int32_t input = 0; input < inputs; ++input)
                sum += weights[output * inputs + input] * ReadPcmSample(Sample(frame, input), bits);
            // Rounded and clamped once per output sample, after all inputs are added, so loud
            // inputs may still cancel each other out.
            WritePcmSample(out, bits, sum);
            out += bits / 8;
        }
        if (++frame == fFrames) frame = 0;
    }
}

}  // namespace AV
