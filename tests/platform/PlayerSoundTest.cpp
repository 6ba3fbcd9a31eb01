// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/player/PlayerSound.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/DecodedAudio.h"
#include "platform/av/NullAudioOutput.h"
#include "platform/av/player/PlayerPresenting.h"
#include "support/ManualClock.h"

namespace {

// Volume runs from 0 to 65535 and the result is rounded to the nearest: 1e9 * 32768 / 65535 is
// 500007629.5, which comes out as 500007630. Muting gives 0 whatever the volume.
TEST(PlayerSound, ScalesSamplesByTheVolume) {
    const struct {
        int32_t bits;
        int32_t volume;
        bool muted;
        double in;
        double out;
    } cases[] = {
        {16, 65535, false, 20000, 20000},       {16, 32768, false, 20000, 10000},   {16, 0, false, 20000, 0},
        {16, 65535, true, -20000, 0},           {8, 32768, false, -100, -50},       {8, 65535, true, 100, 0},
        {24, 16384, false, -4000000, -1000015}, {32, 32768, false, 1e9, 500007630},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bits << " bits, volume " << c.volume << (c.muted ? ", muted" : ""));
        // Three samples, so that a wrong step between samples shows: at 24 bits they fill 9 bytes.
        std::vector<uint8_t> pcm(c.bits / 8 * 3);
        for (size_t at = 0; at < pcm.size(); at += c.bits / 8)
            AV::WritePcmSample(pcm.data() + at, c.bits, c.in);
        AV::ApplyVolume(pcm.data(), pcm.size(), c.bits, c.volume, c.muted);
        for (size_t at = 0; at < pcm.size(); at += c.bits / 8)
            EXPECT_EQ(AV::ReadPcmSample(pcm.data() + at, c.bits), c.out);
    }
}

// Sound of 48 kHz 16-bit stereo from a source of the given length, read in 40 ms pieces.
struct SoundRun {
    // Declared before the sound, whose factory reads it through this; for the same reason a run
    // must stay where it was made.
    std::shared_ptr<TestSupport::ManualClock> clock = std::make_shared<TestSupport::ManualClock>();
    AV::PlayerSound sound{[this] { return std::make_unique<AV::NullAudioOutput>(clock, 200); }};
    int64_t left;
    bool lent = false;

    explicit SoundRun(int64_t frames) : left(frames) {
        AV::AudioFormat format;
        format.SampleRate = 48000;
        format.SampleSize = 16;
        format.Channels = 2;
        EXPECT_TRUE(sound.Start(format));
    }

    std::optional<std::shared_ptr<AV::AudioBuffer>> Read() {
        // Nothing to read for now, which is not the end: the end is the null buffer below, and
        // mixing up the two would stop the sound early.
        if (lent) return std::nullopt;
        if (left == 0) return nullptr;
        // 1920 frames at 48 kHz are 40 ms, so the 48000 frames of the test below come in 25
        // pieces.
        const int64_t frames = std::min<int64_t>(left, 1920);
        left -= frames;
        auto buffer = std::make_shared<AV::AudioBuffer>();
        buffer->AllocatePcm(48000, 16, 2, frames);
        return buffer;
    }
    void Fill() {
        // Full volume, unmuted, which leaves the samples as they are.
        sound.Fill([this] { return Read(); }, 65535, false);
    }
};

TEST(PlayerSound, PlaysOnTheOutputsClockUntilTheSourceEnds) {
    SoundRun run(48000);
    run.Fill();
    EXPECT_EQ(run.sound.PlayedMilliseconds(), 0);
    // Ten steps of 40 ms make 400 ms, with a refill after each so that the output does not run
    // dry.
    for (int step = 0; step < 10; ++step) {
        run.clock->Advance(40);
        run.Fill();
    }
    EXPECT_EQ(run.sound.PlayedMilliseconds(), 400);
    // While the source cannot be read the output plays what it holds, then
    // its clock stands.
    run.lent = true;
    run.clock->Advance(400);
    run.Fill();
    // 400 ms passed but the output held only 200 ms more, so the clock stands at 400 + 200.
    EXPECT_EQ(run.sound.PlayedMilliseconds(), 600);
    EXPECT_TRUE(run.sound.Playing());
    run.lent = false;
    // The refill comes before the clock moves on, so the time that passed while the output was dry
    // is not made up: 200 ms more give 800.
    run.Fill();
    run.clock->Advance(200);
    run.Fill();
    EXPECT_EQ(run.sound.PlayedMilliseconds(), 800);
    // The last 200 ms are still to be played, so the sound keeps time even though the source has
    // little or nothing left to read.
    EXPECT_TRUE(run.sound.Playing());
    // Played to the end of the source: the sound no longer keeps time.
    run.clock->Advance(200);
    // All 48000 frames at 48 kHz are 1000 ms.
    EXPECT_EQ(run.sound.PlayedMilliseconds(), 1000);
    EXPECT_FALSE(run.sound.Playing());
    run.sound.Stop();
    EXPECT_EQ(run.sound.PlayedMilliseconds(), 0);
}

TEST(PlayerSound, StartsOnlyOnAnOutputThatTakesTheForm) {
    AV::PlayerSound none{nullptr};
    // With no factory there is no output to start on.
    EXPECT_FALSE(none.Start(AV::AudioFormat{}));
    const auto clock = std::make_shared<TestSupport::ManualClock>();
    AV::PlayerSound null{[clock] { return std::make_unique<AV::NullAudioOutput>(clock); }};
    // Here an output is made, but it refuses the empty format.
    EXPECT_FALSE(null.Start(AV::AudioFormat{}));
    EXPECT_FALSE(null.Playing());
}

TEST(PlayRange, GivesTheFramesOfTheRangeThatPlays) {
    // In a source of 5000 ms, -1 leaves an end of the range open and an end past the source is cut
    // to 5000. The last frame is the last to start before the end: at 25 frames a second 2000
    // gives 1960, but 2010 gives 2000. An end before the beginning leaves an empty range at the
    // beginning.
    const struct {
        double begin;
        double end;
        double frameRate;
        double first;
        double last;
        double lastFrameStart;
    } cases[] = {
        {-1, -1, 25, 0, 5000, 4960},
        {500, 2000, 25, 500, 2000, 1960},
        {500, 2010, 25, 500, 2010, 2000},
        {-1, 9000, 25, 0, 5000, 4960},
        {3000, 1000, 25, 3000, 3000, 3000},
        {-1, -1, 0, 0, 5000, 0},
        {-1, 1000, 30000.0 / 1001, 0, 1000, 967.633},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << " to " << c.end << " at " << c.frameRate);
        const AV::PlayRange range{c.begin, c.end, 5000, c.frameRate};
        EXPECT_EQ(range.First(), c.first);
        EXPECT_EQ(range.Last(), c.last);
        // The expected 967.633 is rounded: it is 29 frames of 1001 / 30 ms.
        EXPECT_NEAR(range.LastFrameStart(), c.lastFrameStart, 0.001);
    }
    const AV::PlayRange range{-1, 2000, 5000, 25};
    // Near the end means from the start of the last frame, here 2000 - 40.
    EXPECT_TRUE(range.NearEnd(1960));
    EXPECT_FALSE(range.NearEnd(1959));
}

TEST(MediaClock, RunsFromItsAnchorAtItsSpeed) {
    const auto clock = std::make_shared<TestSupport::ManualClock>();
    AV::MediaClock media(clock, -2);
    media.Anchor(1000);
    clock->Advance(100);
    // At speed -2, 100 ms take 200 off the anchor of 1000.
    EXPECT_EQ(media.Now(), 800);
    media.Anchor(300);
    // A new anchor drops the time run since the old one.
    EXPECT_EQ(media.Now(), 300);
}

}  // namespace
