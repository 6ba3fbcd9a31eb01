// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The video panel showing a picture the real player put on it after a seek.
#include <atomic>
#include <memory>

#include <gtest/gtest.h>
#include <QTest>

#include "Screenshot.h"
#include "media/MediaUtilsEx.h"
#include "media/TimeLineEditing.h"
#include "platform/av/Result.h"
#include "player/VideoPanel.h"
#include "player/XMLSourcePlayer.h"
#include "support/ClipDescription.h"

namespace {

constexpr int kFirstPictureTimeout = 20000;

TEST(VideoPanel, Frame) {
    const TimeLineEditing::Init init;
    VideoPanel panel;
    panel.resize(320, 240);
    panel.show();
    std::atomic<int> pictures = 0;
    // Goes before the panel it draws into.
    QM3::XMLSourcePlayer engine;
    engine.OnEvent10 = [&](QM3::XMLSourcePlayer*) { ++pictures; };
    engine.SetWindow(panel.Surface());
    const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    ASSERT_EQ(source->open(TestSupport::ClipDescription("h264_aac.mp4", 2000, true, 320, 240)), AV::S_OK);
    ASSERT_EQ(engine.SetSource(source), AV::S_OK);
    // Frame 25 at 25 fps.
    ASSERT_EQ(engine.Seek(1000), AV::S_OK);
    ASSERT_EQ(engine.Start(true), AV::S_OK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures > 0; }, kFirstPictureTimeout));
    EXPECT_EQ(engine.GetCurrentTime(), 1000);
    Screenshots::Save(panel, "video-panel-frame");
}

}  // namespace
