// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QMediaDevices>

#include "SoundDevice.h"
#include "platform/av/MediaLog.h"
#include "platform/av/qt/QtAudioOutput.h"
#include "support/PcmTone.h"

namespace {

TEST(QtAudioOutputLosingDevice, GoesOnSilentlyAtTheRealTimeRate) {
    if (const std::string why = SoundDevice::Use(); !why.empty()) GTEST_SKIP() << why;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    ASSERT_FALSE(device.isNull());
    std::vector<std::string> log;
    AV::SetLogHandler([&](AV::LogLevel, const std::string& text) { log.push_back(text); });

    const AV::AudioFormat format = TestSupport::PcmFormat(48000, 16, 2);
    AV::QtAudioOutput output(device);
    ASSERT_TRUE(output.open(format));
    // Four seconds of tone, well over what the waits below ask for.
    const auto tone = TestSupport::PcmTone(format, 4 * 48000);
    // 12000 frames are a quarter of a second, so the device is really playing when it is lost.
    ASSERT_TRUE(SoundDevice::Play(output, tone, [&] { return output.playedFrames() >= 12000; }));
    // Checked before the signal is sent, because kill with an id of 0 would signal the test's own
    // process group.
    ASSERT_GT(SoundDevice::DaemonId(), 0);
    ::kill(SoundDevice::DaemonId(), SIGTERM);

    int64_t lost = 0;
    EXPECT_TRUE(SoundDevice::Play(output, tone, [&] {
        // Read anew at each look, and before asking for the failure, so it ends as the count at
        // the look that found the device lost.
        lost = output.playedFrames();
        return output.failed();
    }));
    // Its clock goes on from where the device stopped, at the real-time rate.
    EXPECT_GE(lost, 12000);
    // Half a second more has to be counted with no device there.
    EXPECT_TRUE(SoundDevice::Play(output, tone, [&] { return output.playedFrames() >= lost + 24000; }));
    // One message for the loss, not one for each write after it.
    EXPECT_EQ(log.size(), 1u);

    // Opened again with the device gone, it plays silently from the start.
    output.close();
    // Opening succeeds even without the device, and failed tells the difference.
    ASSERT_TRUE(output.open(format));
    EXPECT_TRUE(output.failed());
    EXPECT_TRUE(SoundDevice::Play(output, tone, [&] { return output.playedFrames() >= 4800; }));
    AV::SetLogHandler({});
    // The second opening added one message of its own.
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
