// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/PcmResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/DecodedAudio.h"
#include "support/PcmTone.h"

namespace {

using AV::FFmpeg::PcmSample;
using AV::FFmpeg::PcmShape;

// The largest magnitude of a sample, as a share of full scale.
double Peak(const std::vector<uint8_t>& pcm, PcmSample sample) {
    double peak = 0;
    if (sample == PcmSample::Float) {
        // A float sample is 4 bytes, and a tail shorter than that is left out instead of being
        // read past the end.
        for (size_t at = 0; at + 4 <= pcm.size(); at += 4) {
            float value;
            // The bytes are copied out because a byte buffer promises no alignment for a float.
            std::memcpy(&value, pcm.data() + at, 4);
            peak = std::max(peak, std::abs(static_cast<double>(value)));
        }
        return peak;
    }
    // Any form other than 8 or 16 bits is read as 32 here, as floats have already returned above.
    const int32_t bits = sample == PcmSample::UInt8 ? 8 : sample == PcmSample::Int16 ? 16 : 32;
    // Dividing by half the range makes the widths comparable: a 16-bit 16384 over 32768 gives 0.5,
    // and so does an 8-bit 64 over 128.
    for (size_t at = 0; at + bits / 8 <= pcm.size(); at += bits / 8)
        peak = std::max(peak, std::abs(AV::ReadPcmSample(pcm.data() + at, bits)) / std::ldexp(1.0, bits - 1));
    return peak;
}

TEST(PcmResampler, ConvertsRateChannelsAndSamplesInPiecesThatFit) {
    const struct {
        const char* name;
        AV::AudioFormat given;
        PcmShape to;
        double peak;
    } cases[] = {
        // FFmpeg spreads mono over two speakers 3 dB down.
        {"24-bit mono up to 16-bit stereo",
         TestSupport::PcmFormat(44100, 24, 1),
         {48000, 2, PcmSample::Int16},
         0.5 * std::numbers::sqrt2 / 2},
        {"16-bit stereo down to float",
         TestSupport::PcmFormat(48000, 16, 2),
         {44100, 2, PcmSample::Float},
         0.5},
        {"8-bit to 32-bit, rate kept",
         TestSupport::PcmFormat(22050, 8, 2),
         {22050, 2, PcmSample::Int32},
         0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PcmShape from =
            AV::FFmpeg::IntegerPcm(c.given.SampleRate, c.given.Channels, c.given.SampleSize);
        // One resampler takes all pieces of a case in order, since its filter holds sound back
        // from one piece to the next.
        AV::FFmpeg::PcmResampler resampler(from, c.to);
        // A second of it.
        const std::vector<uint8_t> tone = TestSupport::PcmTone(c.given, c.given.SampleRate);
        std::vector<uint8_t> out;
        constexpr int64_t kRoom = 1024;
        for (size_t at = 0; at < tone.size();) {
            // The smaller of what fits and what is left, so the last piece may be short.
            const auto frames = std::min<int64_t>(
                resampler.InputFitting(kRoom), static_cast<int64_t>((tone.size() - at) / from.FrameBytes()));
            // Zero frames would leave the position where it is and the loop without end.
            ASSERT_GT(frames, 0);
            const std::vector<uint8_t> piece = resampler.Convert(tone.data() + at, frames);
            EXPECT_LE(static_cast<int64_t>(piece.size()), kRoom * c.to.FrameBytes());
            out.insert(out.end(), piece.begin(), piece.end());
            // The position counts bytes, not frames: 100 frames of 16-bit stereo move it by 400.
            at += frames * from.FrameBytes();
        }
        // A second of sound stays a second, less what the filter holds back.
        EXPECT_NEAR(static_cast<double>(out.size() / c.to.FrameBytes()), c.to.rate, 64);
        // The mono case expects about 0.354, so a tone spread at its full 0.5 falls outside the
        // tolerance.
        EXPECT_NEAR(Peak(out, c.to.sample), c.peak, 0.02);
    }
}

TEST(PcmResampler, RefusesFormsFFmpegCannotConvert) {
    // Only the target rate of 0 is bad here, and the constructor itself has to throw, before any
    // sound is given.
    EXPECT_THROW(AV::FFmpeg::PcmResampler(AV::FFmpeg::IntegerPcm(48000, 2, 16), {0, 2, PcmSample::Int16}),
                 std::runtime_error);
}

}  // namespace
