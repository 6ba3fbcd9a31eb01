// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/SystemAudioOutput.h"
#include "support/Patience.h"

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// With a sound device or without one, as the machine has it.
TEST(SystemAudioOutput, TakesSoundAndPlaysItOnWithOrWithoutADevice) {
    const auto output = AV::MakeSystemAudioOutput();
    ASSERT_NE(output, nullptr);
    AV::AudioFormat format;
    format.SampleRate = 48000;
    format.Channels = 2;
    // The 12-bit format must be refused without spoiling the output, because the same object is
    // opened again with 16 bits.
    format.SampleSize = 12;
    EXPECT_FALSE(output->open(format));
    format.SampleSize = 16;
    ASSERT_TRUE(output->open(format));
    // A frame is 2 channels of 2 bytes, so this is 4800 frames, or 0.1 s at 48000 Hz.
    const std::vector<uint8_t> silence(4800 * 4);
    EXPECT_EQ(output->write(silence.data(), silence.size()), silence.size());
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestSupport::kPatienceMs);
    // Half of what was written is enough to show that the clock moves; the deadline keeps a
    // stalled output from hanging the test.
    while (output->playedFrames() < 2400 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(output->playedFrames(), 2400);
    // The count may not run past the 4800 frames written, however long the wait took.
    EXPECT_LE(output->playedFrames(), 4800);
    output->close();
}

}  // namespace
