// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The volume popup under the real pointer on an X display: xdotool clicks
// the volume button and beside it, as a user does, so that the popup closes
// the way the window system closes it.
#include <QProcess>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <string>

#include <gtest/gtest.h>

#include "player/FrameFixture.h"
#include "player/FramePlayerVolume.h"
#include "support/Patience.h"

namespace {

using PlayerTest::FrameFixture;

constexpr int kWaitMs = TestSupport::kPatienceMs;

// Moves the real pointer to the widget's point and clicks there.
void ClickAt(const QWidget& widget, QPoint point) {
    const QPoint at = widget.mapToGlobal(point);
    QProcess pointer;
    pointer.start("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    ASSERT_TRUE(pointer.waitForStarted()) << "xdotool is missing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return pointer.state() == QProcess::NotRunning; }, kWaitMs));
    ASSERT_EQ(pointer.state(), QProcess::NotRunning) << "xdotool did not end";
    ASSERT_EQ(pointer.exitCode(), 0) << pointer.readAllStandardError().toStdString();
}

// Waits until the popup shows or hides as expected, with the button down
// exactly while it shows.
void ExpectOpen(const TFramePlayer& frame, bool open) {
    QWidget* window = gVolumePopup->Window();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible() == open; }, kWaitMs));
    // Later clicks of the same gesture would show here.
    QTest::qWait(200);
    EXPECT_EQ(window->isVisible(), open);
    EXPECT_EQ(frame.btnVolume->isChecked(), open);
    EXPECT_EQ(gVolumePopup->Frame(), open ? &frame : nullptr);
}

TEST(VolumePopupClicks, TheButtonOpensAndClosesItAndAClickElsewhereClosesIt) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    FrameFixture fixture;
    TFramePlayer& frame = *fixture.frame;
    frame.move(100, 100);
    frame.UpdateControls();
    ASSERT_TRUE(TestSupport::WaitExposed(&frame));

    QSlider& slider = *gVolumePopup->Slider();
    const QPoint nearBottom(slider.width() / 2, slider.height() - 4);
    // Clicks in turn, where each lands and whether the popup is open after it.
    const struct {
        const char* name;
        QWidget* target;
        QPoint point;
        bool open;
    } clicks[] = {
        {"first click on the button", frame.btnVolume, frame.btnVolume->rect().center(), true},
        {"second click on the button", frame.btnVolume, frame.btnVolume->rect().center(), false},
        {"third click on the button", frame.btnVolume, frame.btnVolume->rect().center(), true},
        {"a click on the picture", frame.pnlBackground, frame.pnlBackground->rect().center(), false},
        {"the button again", frame.btnVolume, frame.btnVolume->rect().center(), true},
        {"a click low on the slider", &slider, nearBottom, true},
        {"a click on another button of the frame", frame.btnMute, frame.btnMute->rect().center(), false},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        ClickAt(*click.target, click.point);
        ExpectOpen(frame, click.open);
    }
    // The click on the slider moved it to the bottom, and the volume with it.
    EXPECT_LT(frame.GetVolume(), 10000);
}

}  // namespace
