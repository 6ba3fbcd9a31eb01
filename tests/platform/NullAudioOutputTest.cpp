// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/NullAudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/DecodedAudio.h"
#include "support/ManualClock.h"
#include "support/PcmTone.h"

namespace {

AV::AudioFormat Pcm(int32_t rate, int32_t bits, int32_t channels) {
    return TestSupport::PcmFormat(rate, bits, channels);
}

// Sample frames of the format, every sample at the value.
std::vector<uint8_t> Samples(const AV::AudioFormat& format, int64_t frames, double value = 0) {
    const int32_t bytes = format.SampleSize / 8;
    std::vector<uint8_t> samples(frames * format.Channels * bytes);
    // Steps by whole samples, not by sample frames, so every channel gets the value.
    for (size_t at = 0; at < samples.size(); at += bytes)
        AV::WritePcmSample(samples.data() + at, format.SampleSize, value);
    return samples;
}

// Puts an output with a 200 ms buffer on a clock the test moves by hand, so no test waits for real
// time. The clock must stay declared before the output, because members are initialised in that
// order and the output takes the clock.
struct Output {
    std::shared_ptr<TestSupport::ManualClock> clock = std::make_shared<TestSupport::ManualClock>();
    AV::NullAudioOutput output{clock, 200};
    AV::AudioFormat format = Pcm(48000, 16, 2);

    // The sample frames it took of those offered.
    int64_t Offer(int64_t frames) {
        const std::vector<uint8_t> samples = Samples(format, frames);
        // A sample frame of 16-bit stereo is 4 bytes, so this division fits only the default
        // format. Tests that change the format call write() directly.
        return static_cast<int64_t>(output.write(samples.data(), samples.size())) / 4;
    }
};

TEST(NullAudioOutput, PlaysWhatItTookAtTheRateOfItsClock) {
    Output o;
    EXPECT_EQ(o.Offer(100), 0);
    ASSERT_TRUE(o.output.open(o.format));
    const struct {
        const char* step;
        double advance;
        int64_t offered;
        int64_t taken;
        int64_t played;
    } steps[] = {
        {"fills its 200 ms", 0, 48000, 9600, 0},
        {"plays 100 ms", 100, 0, 0, 4800},
        {"takes the room that made", 0, 48000, 4800, 4800},
        {"a part of a sample frame is not played", 0.015625, 0, 0, 4800},
        {"plays all it has", 300, 0, 0, 14400},
        {"stood empty for 100 ms of that", 0, 2400, 2400, 14400},
        {"plays the new sound from when it came", 25, 0, 0, 15600},
        {"no more than it took", 1000, 0, 0, 16800},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // The clock moves first, so the offer meets the room that playing has made in the
        // meantime.
        o.clock->Advance(step.advance);
        EXPECT_EQ(o.Offer(step.offered), step.taken);
        EXPECT_EQ(o.output.playedFrames(), step.played);
    }
    EXPECT_EQ(o.output.takenFrames(), 16800);
}

TEST(NullAudioOutput, HoldsWhileSuspendedAndStartsAgainWhenCleared) {
    Output o;
    ASSERT_TRUE(o.output.open(o.format));
    EXPECT_EQ(o.Offer(9600), 9600);
    o.clock->Advance(50);
    o.output.suspend();
    o.clock->Advance(500);
    // Only the 50 ms before the suspension count: 50 × 48 = 2400. The 500 ms after it add nothing.
    EXPECT_EQ(o.output.playedFrames(), 2400);
    // A suspended output still takes sound, but only into the 2400 frames of room made before it
    // stopped.
    EXPECT_EQ(o.Offer(9600), 2400);
    o.output.resume();
    o.clock->Advance(10);
    EXPECT_EQ(o.output.playedFrames(), 2880);
    o.output.clear();
    EXPECT_EQ(o.output.playedFrames(), 0);
    // Clearing sets the count to zero and frees the whole buffer while the output stays open, so
    // 9600 fit again without a second open(). After close() nothing is taken.
    EXPECT_EQ(o.Offer(9600), 9600);
    o.clock->Advance(20);
    EXPECT_EQ(o.output.playedFrames(), 960);
    o.output.close();
    EXPECT_EQ(o.output.playedFrames(), 0);
    EXPECT_EQ(o.Offer(100), 0);
}

TEST(NullAudioOutput, MeasuresThePeakOfEverySampleForm) {
    const struct {
        int32_t bits;
        double value;
        double peak;
    } cases[] = {
        {8, 64, 0.5},        {8, -128, 1},          {16, 16384, 0.5}, {16, -32768, 1},
        {24, -4194304, 0.5}, {32, 1073741824, 0.5}, {16, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits at " + std::to_string(c.value));
        Output o;
        o.format = Pcm(8000, c.bits, 1);
        ASSERT_TRUE(o.output.open(o.format));
        // The quieter sound goes in first, so an output that kept its first reading would report a
        // quarter of the expected peak.
        const std::vector<uint8_t> quiet = Samples(o.format, 10, c.value / 4);
        const std::vector<uint8_t> loud = Samples(o.format, 10, c.value);
        o.output.write(quiet.data(), quiet.size());
        o.output.write(loud.data(), loud.size());
        EXPECT_DOUBLE_EQ(o.output.peak(), c.peak);
    }
}

TEST(NullAudioOutput, RefusesWhatIsNotIntegerPcm) {
    // Each format breaks one condition only: no rate, a sample size that is not whole bytes, no
    // channels. Counting played frames must still work after the refusal and give 0.
    for (const AV::AudioFormat& format : {Pcm(0, 16, 2), Pcm(48000, 12, 2), Pcm(48000, 16, 0)}) {
        AV::NullAudioOutput output(std::make_shared<TestSupport::ManualClock>());
        EXPECT_FALSE(output.open(format));
        EXPECT_EQ(output.playedFrames(), 0);
    }
}

}  // namespace
