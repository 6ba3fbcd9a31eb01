// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

#include <gtest/gtest.h>

#include "platform/skin/SkinPanel.h"
#include "player/FrameFixture.h"
#include "player/FramePlayerVolume.h"
#include "player/PlayerImages.h"

namespace {

using PlayerTest::FrameFixture;

// Sends a vertical wheel turn to the middle of the widget. The delta is in eighths of a degree, as
// Qt counts it: 120 is one notch up, -240 two notches down. sendEvent returns after the event was
// handled, so the result can be checked at once.
void Wheel(QWidget* target, int delta) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

TEST(FramePlayerVolume, TheSliderShowsTheVolumeAndTheWheelMovesIt) {
    // One notch is worth 1200: 32768 + 1200 = 33968, and two down give 32768 - 2400 = 30368. The
    // result is held between 655 and 65535, so 65000 + 1200 ends at 65535 and 1000 - 1200 at 655.
    // The hint is the rounded share of 65535: 33968 is 51.8 %, shown as 52%.
    const struct {
        const char* name;
        int32_t volume;
        bool muted;
        int wheel;
        int value;
        bool enabled;
        const char* hint;
        // Differs from the slider's value only in the muted rows: the slider drops to 655 while
        // the frame keeps its 40000.
        int32_t volumeAfter;
    } cases[] = {
        {"half", 32768, false, 0, 32768, true, "50%", 32768},
        {"muted shows the minimum", 40000, true, 0, 655, false, "1%", 40000},
        {"muted ignores the wheel", 40000, true, 120, 655, false, "1%", 40000},
        {"one notch up", 32768, false, 120, 33968, true, "52%", 33968},
        {"two notches down", 32768, false, -240, 30368, true, "46%", 30368},
        {"the top clamps", 65000, false, 120, 65535, true, "100%", 65535},
        {"the bottom clamps", 1000, false, -120, 655, true, "1%", 655},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        TFramePlayer& frame = *fixture.frame;
        // Volume and mute are set before the popup opens, so the slider has to take them over on
        // opening.
        frame.SetVolume(c.volume);
        frame.SetMute(c.muted);
        gVolumePopup->Toggle(&frame);
        if (c.wheel != 0) Wheel(gVolumePopup->Slider(), c.wheel);
        const QSlider* slider = gVolumePopup->Slider();
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(slider->isEnabled(), c.enabled);
        EXPECT_EQ(slider->toolTip(), c.hint);
        EXPECT_EQ(frame.GetVolume(), c.volumeAfter);
        // The popup is global and outlives this round's frame, so it is closed before the fixture
        // goes.
        gVolumePopup->Toggle(nullptr);
    }
}

TEST(FramePlayerVolume, MovingTheSliderSetsTheVolumeAndTheSpeakerPicture) {
    FrameFixture fixture;
    TFramePlayer& frame = *fixture.frame;
    frame.UpdateControls();
    gVolumePopup->Toggle(&frame);
    const struct {
        int value;
        // The values lie on either side of two limits: one between 3000 and 30000, the other
        // between 30000 and 40000.
        int image;
    } cases[] = {{3000, kImageSoundNone}, {30000, kImageSoundMin}, {40000, kImageSoundMax}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // setValue signals the change as a drag would, and that is what carries the value to the
        // frame.
        gVolumePopup->Slider()->setValue(c.value);
        EXPECT_EQ(frame.GetVolume(), c.value);
        EXPECT_EQ(frame.aMute->data().toInt(), c.image);
    }
    // A volume set by the frame moves the open slider.
    frame.SetVolume(20000);
    EXPECT_EQ(gVolumePopup->Slider()->value(), 20000);
    gVolumePopup->Toggle(nullptr);
}

TEST(FramePlayerVolume, OpensAboveTheVolumeButtonAndTheButtonStaysDownWhileOpen) {
    FrameFixture fixture;
    TFramePlayer& frame = *fixture.frame;
    frame.UpdateControls();
    EXPECT_FALSE(frame.btnVolume->isHidden());
    QWidget* window = gVolumePopup->Window();
    EXPECT_EQ(window->size(), QSize(42, 80));
    // Qt::Popup consists of several bits, one of them shared with Qt::Window. Comparing with the
    // whole value keeps a plain window from passing.
    EXPECT_EQ(window->windowFlags() & Qt::Popup, Qt::Popup);
    EXPECT_EQ(gVolumePopup->Slider()->geometry(), QRect(12, 1, 17, 78));
    EXPECT_EQ(window->findChild<Skin::SkinPanel*>()->SkinDataName(), "flatpanel");

    QTest::mouseClick(frame.btnVolume, Qt::LeftButton);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(gVolumePopup->Frame(), &frame);
    EXPECT_TRUE(frame.btnVolume->isChecked());
    // A top-level window's geometry is in screen coordinates, so the button is mapped to them too.
    const QRect button(frame.btnVolume->mapToGlobal(QPoint(0, 0)), frame.btnVolume->size());
    // The popup's right edge lies one pixel inside the button's.
    EXPECT_EQ(window->geometry().right(), button.right() - 1);
    // bottom() is the last row inside the window, so one more is the first row below it: the popup
    // sits on the button without a gap.
    EXPECT_EQ(window->geometry().bottom() + 1, button.top());

    // Escape closes it and lets the button up.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(gVolumePopup->Frame(), nullptr);
    EXPECT_FALSE(frame.btnVolume->isChecked());

    // A toggle for the same frame closes it; for another one it moves there.
    TFramePlayer other;
    gVolumePopup->Toggle(&frame);
    gVolumePopup->Toggle(&other);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(gVolumePopup->Frame(), &other);
    // Moving the popup to another frame has to let the first frame's button up too.
    EXPECT_FALSE(frame.btnVolume->isChecked());
    EXPECT_TRUE(other.btnVolume->isChecked());
    gVolumePopup->Toggle(&other);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(other.btnVolume->isChecked());
}

TEST(FramePlayerVolume, AFrameDestroyedWhileItsPopupIsOpenClosesIt) {
    FrameFixture fixture;
    auto frame = std::make_unique<TFramePlayer>();
    frame->show();
    gVolumePopup->Toggle(frame.get());
    ASSERT_TRUE(gVolumePopup->Window()->isVisible());
    frame.reset();
    EXPECT_FALSE(gVolumePopup->Window()->isVisible());
    EXPECT_EQ(gVolumePopup->Frame(), nullptr);
    // There is nothing to compare here: a popup that still held the destroyed frame would pass the
    // new value to freed memory.
    gVolumePopup->Slider()->setValue(1000);
}

}  // namespace
