// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtAudioOutput.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>
#include <QMediaDevices>

#include "SoundDevice.h"
#include "platform/av/SystemAudioOutput.h"
#include "support/PcmTone.h"

namespace {

using namespace std::chrono_literals;

// The fixture turns a machine without usable sound into a skipped test rather than a failed one: a
// non-empty reason from SoundDevice::Use stops SetUp before a device is looked up. Test bodies can
// therefore open the device without checking it again.
class QtAudioOutputOnDevice : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = SoundDevice::Use(); !why.empty()) GTEST_SKIP() << why;
        device = QMediaDevices::defaultAudioOutput();
        ASSERT_FALSE(device.isNull());
    }

    QAudioDevice device;
};

TEST_F(QtAudioOutputOnDevice, PlaysASecondOfToneAsTheDeviceGoes) {
    const struct {
        const char* form;
        AV::AudioFormat format;
        bool converted;
    } forms[] = {
        {"as the device takes it", TestSupport::PcmFormat(48000, 16, 2), false},
        {"24-bit, which the device takes converted", TestSupport::PcmFormat(44100, 24, 1), true},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        // A new output for each form starts its frame count at zero, so the limits below need no
        // offset.
        AV::QtAudioOutput output(device);
        ASSERT_TRUE(output.open(form.format));
        const int32_t rate = form.format.SampleRate;
        const auto tone = TestSupport::PcmTone(form.format, rate);
        const auto start = std::chrono::steady_clock::now();
        // The tone lasts one second, and the wait ends at 95 percent of it: 45600 of 48000 frames,
        // or 41895 of 44100.
        EXPECT_TRUE(
            SoundDevice::Play(output, tone, [&] { return output.playedFrames() >= rate * 95 / 100; }));
        const auto took = std::chrono::steady_clock::now() - start;
        // The device plays in real time, not as fast as it is given sound.
        EXPECT_GT(took, 800ms);
        // Frames are counted in the rate of the format that was opened, even where the device is
        // fed another shape, so the count cannot pass the length of the tone.
        EXPECT_LE(output.playedFrames(), rate);
        EXPECT_FALSE(output.failed());
        const auto given = AV::FFmpeg::IntegerPcm(rate, form.format.Channels, form.format.SampleSize);
        EXPECT_EQ(output.DeviceShape() != given, form.converted);
    }
}

TEST_F(QtAudioOutputOnDevice, HoldsWhileSuspendedAndCountsAgainWhenCleared) {
    const AV::AudioFormat format = TestSupport::PcmFormat(48000, 16, 2);
    AV::QtAudioOutput output(device);
    ASSERT_TRUE(output.open(format));
    const auto tone = TestSupport::PcmTone(format, 48000);
    ASSERT_TRUE(SoundDevice::Play(output, tone, [&] { return output.playedFrames() >= 12000; }));

    output.suspend();
    // Read after suspend has returned, so frames played up to then are already in it. Had the
    // sound run on, the 300 ms sleep would add about 14400 frames.
    const int64_t held = output.playedFrames();
    std::this_thread::sleep_for(300ms);
    // Within 10 ms of sound.
    EXPECT_NEAR(static_cast<double>(output.playedFrames()), static_cast<double>(held), 480);

    // Fed on, since a busy machine may have let the device play all it held.
    output.resume();
    // The target is relative to the held count: resuming goes on from where it stood, here by
    // another 100 ms.
    EXPECT_TRUE(SoundDevice::Play(output, tone, [&] { return output.playedFrames() >= held + 4800; }));

    output.clear();
    // The count was past 12000 before, so a value under 480 shows that clear starts it anew.
    EXPECT_LT(output.playedFrames(), 480);
    EXPECT_TRUE(SoundDevice::Play(output, tone, [&] { return output.playedFrames() >= 4800; }));
    EXPECT_FALSE(output.failed());
}

TEST_F(QtAudioOutputOnDevice, TheSystemOutputIsTheDevice) {
    // The temporary output lives until the end of the full expression, so the pointer is tested
    // while its object still exists.
    EXPECT_NE(dynamic_cast<AV::QtAudioOutput*>(AV::MakeSystemAudioOutput().get()), nullptr);
}

}  // namespace
