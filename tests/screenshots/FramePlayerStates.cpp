// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The preview player frame: without a source, paused on a frame, playing,
// muted at a low volume, with the volume popup open, and full screen with
// its panels.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "media/MediaUtilsEx.h"
#include "media/TimeLineEditing.h"
#include "platform/av/Result.h"
#include "player/FramePlayer.h"
#include "player/FramePlayerFullScreen.h"
#include "player/FramePlayerVolume.h"
#include "player/RecordingReceiver.h"
#include "support/ClipDescription.h"
#include "support/Patience.h"

namespace {

constexpr int kPictureTimeout = TestSupport::kPatienceMs;

// A shown frame of the design size over the real player, and what its observers heard.
struct ShownFrame {
    ShownFrame() {
        frame.resize(480, 393);
        frame.show();
        frame.GetEventsDispatcher()->AddReceiver(&receiver, false);
    }
    ~ShownFrame() { frame.GetEventsDispatcher()->RemoveReceiver(&receiver); }
    ShownFrame(const ShownFrame&) = delete;
    ShownFrame& operator=(const ShownFrame&) = delete;

    int Pictures() const {
        return static_cast<int>(std::count(calls->begin(), calls->end(), "R OnPlayerEvent10 frame"));
    }

    // The clip's first two seconds, started paused and moved to 1000 ms: frame 25.
    void ShowFrame25() {
        const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
        ASSERT_EQ(source->open(TestSupport::ClipDescription("h264_aac.mp4", 2000, true, 320, 240)), AV::S_OK);
        frame.SetSource(source);
        QCoreApplication::sendPostedEvents();
        frame.StartSource();
        frame.Seek(1000);
        const int before = Pictures();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Pictures() > before; }, kPictureTimeout));
        QTest::qWait(100);
    }

    const TimeLineEditing::Init init;
    TFramePlayer frame;
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    PlayerTest::RecordingReceiver receiver{"R", calls, &frame};
};

TEST(FramePlayer, NoSource) {
    ShownFrame shown;
    shown.frame.StartSource();
    EXPECT_TRUE(shown.frame.lblStatus->text().isEmpty());
    Screenshots::Save(shown.frame, "player-frame-no-source");
}

TEST(FramePlayer, PausedOnFrame25) {
    ShownFrame shown;
    shown.ShowFrame25();
    EXPECT_EQ(shown.frame.lblStatus->text(), "Paused");
    EXPECT_EQ(shown.frame.lblCurrentTime->text(), "00:00:01.000");
    Screenshots::Save(shown.frame, "player-frame-paused");
}

TEST(FramePlayer, Playing) {
    ShownFrame shown;
    shown.ShowFrame25();
    shown.frame.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.frame.GetCurrentTime() > 1300; }, kPictureTimeout));
    EXPECT_EQ(shown.frame.lblStatus->text(), "Playing");
    EXPECT_EQ(shown.frame.aPlay->text(), "Pause");
    Screenshots::Save(shown.frame, "player-frame-playing");
}

TEST(FramePlayer, MutedAtLowVolume) {
    ShownFrame shown;
    shown.ShowFrame25();
    shown.frame.SetVolume(3000);
    shown.frame.SetMute(true);
    EXPECT_EQ(shown.frame.aMute->text(), "Unmute");
    Screenshots::Save(shown.frame, "player-frame-muted");
}

TEST(FramePlayer, VolumePopupAtHalf) {
    ShownFrame shown;
    shown.ShowFrame25();
    shown.frame.SetVolume(32768);
    QTest::mouseClick(shown.frame.btnVolume, Qt::LeftButton);
    QWidget* popup = gVolumePopup->Window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(gVolumePopup->Slider()->toolTip(), "50%");
    // The popup is a window of its own: drawn over the frame where it shows.
    QImage shot = shown.frame.grab().toImage();
    QPainter painter(&shot);
    painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - shown.frame.mapToGlobal(QPoint(0, 0)),
                       popup->grab());
    painter.end();
    Screenshots::Save(shot, "player-volume-popup");
    gVolumePopup->Toggle(nullptr);
}

TEST(FramePlayer, FullScreenWithItsPanels) {
    ShownFrame shown;
    shown.frame.fFullScreenMode = 2;
    shown.receiver.handlesFullScreen = false;
    shown.ShowFrame25();
    bool saved = false;
    const int before = shown.Pictures();
    QTimer::singleShot(0, [&] {
        QWidget* window = gFullScreen->Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->geometry(), window->screen()->geometry());
        // The source goes back into the player on the move: its picture again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.Pictures() > before; }, kPictureTimeout));
        QTest::qWait(100);
        EXPECT_EQ(shown.frame.aFullScreen->text(), "Exit full screen");
        Screenshots::Save(*window, "player-full-screen-mode-2");
        saved = true;
        window->close();
    });
    shown.frame.ToggleFullScreen();
    EXPECT_TRUE(saved);
    EXPECT_EQ(shown.frame.lblCurrentTime->text(), "00:00:01.000");
}

}  // namespace
