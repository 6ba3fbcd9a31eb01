// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/skin/SkinPanel.h"
#include "player/FrameFixture.h"
#include "player/FramePlayerSceneDetect.h"
#include "player/ImageView.h"
#include "player/PlayerFixture.h"
#include "player/VideoPanel.h"
#include "skinned/MultyTrim.h"
#include "support/Patience.h"

namespace {

using PlayerTest::FrameFixture;

// Tests the frame's controls: the speed steps and their texts, which actions are enabled, captions
// and pictures, labels, layout and focus. The speed functions are checked as plain tables first,
// then through the commands and the slider on a real frame. The later tests set up a FrameFixture,
// call UpdateControls, UpdateLabels or one of the layout methods directly, and read the widgets.
// Expected positions are whole pixels and depend on the fixture's frame size.
TEST(FramePlayerSpeed, TheLadderDoublesAndSkipsZero) {
    // A step up doubles a positive numerator and halves a negative one. Between -1 and 1 it
    // crosses over without 0, which would be a rate of standstill. At 64 and -64 the ladder ends
    // and a further step changes nothing.
    const struct {
        int32_t from;
        int32_t up;
        int32_t down;
    } cases[] = {
        {-64, -32, -64}, {-32, -16, -64}, {-16, -8, -32}, {-8, -4, -16}, {-4, -2, -8},
        {-2, -1, -4},    {-1, 1, -2},     {1, 2, -1},     {2, 4, 1},     {4, 8, 2},
        {8, 16, 4},      {16, 32, 8},     {32, 64, 16},   {64, 64, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(IncreasedSpeedNumerator(c.from), c.up);
        EXPECT_EQ(DecreasedSpeedNumerator(c.from), c.down);
    }
}

// From index 0 up the factor is 0.25 doubled index times, so 4 gives 4. Negative indexes mirror
// this from -1 on: -5 gives -0.25 doubled four times, which is -4.
TEST(FramePlayerSpeed, SliderPositionsAndFactorsMapBothWays) {
    const struct {
        int index;
        double factor;
    } cases[] = {
        {-7, -16}, {-6, -8}, {-5, -4}, {-4, -2}, {-3, -1}, {-2, -0.5}, {-1, -0.25},
        {0, 0.25}, {1, 0.5}, {2, 1},   {3, 2},   {4, 4},   {5, 8},     {6, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SpeedFactorOfIndex(c.index), c.factor);
        EXPECT_EQ(SpeedIndexOfFactor(c.factor), c.index);
    }
    // Indexes outside the slider and factors off the ladder, 0 included, fall back to normal
    // speed: factor 1 at index 2.
    EXPECT_EQ(SpeedFactorOfIndex(-8), 1);
    EXPECT_EQ(SpeedFactorOfIndex(7), 1);
    EXPECT_EQ(SpeedIndexOfFactor(3), 2);
    EXPECT_EQ(SpeedIndexOfFactor(0), 2);
}

TEST(FramePlayerSpeed, CommandsAndTheSliderSetTheRate) {
    FrameFixture fixture;
    fixture.StartPaused();
    TFramePlayer& frame = *fixture.frame;
    // The denominator is 4, so normal speed is 4 and one step up is 8, shown as 2x at index 3.
    frame.IncreaseSpeed();
    EXPECT_EQ(fixture.engine->GetRateNumerator(), 8);
    EXPECT_EQ(frame.lblSpeed->text(), "2x");
    EXPECT_EQ(frame.ssSpeed->value(), 3);
    // Four steps down run 8, 4, 2, 1, -1 and so end just past the gap at 0, with the slider at -1.
    frame.DecreaseSpeed();
    frame.DecreaseSpeed();
    frame.DecreaseSpeed();
    frame.DecreaseSpeed();
    EXPECT_EQ(fixture.engine->GetRateNumerator(), -1);
    EXPECT_EQ(frame.lblSpeed->text(), "-0.25x");
    EXPECT_EQ(frame.ssSpeed->value(), -1);

    frame.ssSpeed->setValue(0);
    EXPECT_EQ(fixture.engine->GetRateNumerator(), 1);
    EXPECT_EQ(frame.lblSpeed->text(), "0.25x");
    frame.ssSpeed->setValue(2);
    EXPECT_EQ(fixture.engine->GetRateNumerator(), 4);

    // A quotient off the ladder shows 1x on the slider without changing the rate.
    frame.ssSpeed->setValue(-5);
    // 3 over 4 is a quotient of 0.75, which no slider position stands for.
    fixture.engine->SetRateNumerator(3);
    // The slider stood at -5, so it really moves to 2 here. If that move were taken for the
    // user's, it would set the numerator to 4 and lose the 3.
    frame.SyncSpeedSlider();
    EXPECT_EQ(frame.ssSpeed->value(), 2);
    EXPECT_EQ(fixture.engine->GetRateNumerator(), 3);
}

TEST(FramePlayerSpeed, TheTextKeepsItsPointInEveryLocale) {
    // Copied into a string because the pointer may refer to storage that the next setlocale call
    // overwrites.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma, which number formatting through the C locale would pick up.
    // Where this locale is not installed the call changes nothing, and the rows then run under the
    // previous one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const struct {
        int32_t numerator;
        const char* text;
    } cases[] = {{4, "1x"}, {1, "0.25x"}, {2, "0.5x"}, {-8, "-2x"}, {64, "16x"}, {-1, "-0.25x"}};
    for (const auto& c : cases) EXPECT_EQ(SpeedText(c.numerator, 4), c.text);
    std::setlocale(LC_ALL, previous.c_str());
}

// The enabled transport actions as letters: Play, sTop, Previous, Next,
// sCene, sNapshot, Mute, Bar.
std::string Enabled(const TFramePlayer& frame) {
    std::string letters;
    // The order here fixes the order of the letters, and the tests compare whole strings, so a new
    // action needs its place in their expected texts too.
    const std::pair<const QAction*, char> actions[] = {
        {frame.aPlay, 'P'},      {frame.aStop, 'T'},     {frame.aPrevFrame, 'R'}, {frame.aNextFrame, 'N'},
        {frame.aNextScene, 'C'}, {frame.aSnapshot, 'S'}, {frame.aMute, 'M'},
    };
    for (const auto& [action, letter] : actions) {
        if (action->isEnabled()) letters += letter;
    }
    if (frame.trPosition->isEnabled()) letters += 'B';
    return letters;
}

// Without a source only mute is on. Sound without pictures loses the frame steps, the scene search
// and the snapshot. A running search leaves only its own button, which then stops it, and mute.
// Hiding a button turns off its action alone.
TEST(FramePlayerControls, ActionsFollowSourceVideoSearchAndHiddenButtons) {
    enum class Source { None, AudioOnly, Video };
    const struct {
        const char* name;
        Source source;
        bool searching;
        std::function<QWidget*(TFramePlayer&)> hide;
        std::string enabled;
        bool thumb;
    } cases[] = {
        {"no source", Source::None, false, nullptr, "M", false},
        {"a video", Source::Video, false, nullptr, "PTRNCSMB", true},
        {"sound only", Source::AudioOnly, false, nullptr, "PTMB", true},
        {"searching", Source::Video, true, nullptr, "CM", true},
        {"hidden snapshot button", Source::Video, false, [](TFramePlayer& f) { return f.btnSnapshot; },
         "PTRNCMB", true},
        {"hidden mute button", Source::Video, false, [](TFramePlayer& f) { return f.btnMute; }, "PTRNCSB",
         true},
        {"hidden play button", Source::Video, false, [](TFramePlayer& f) { return f.btnPlay; }, "TRNCSMB",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        TFramePlayer& frame = *fixture.frame;
        // Hidden before the source arrives and well before UpdateControls, which derives the
        // enabled actions from the buttons' visibility.
        if (c.hide) c.hide(frame)->hide();
        if (c.source != Source::None) {
            TestSupport::FakeSourcePlay play{.duration = 10000};
            // A duration of 0 beside a sound of 10 s makes a source that has no pictures.
            if (c.source == Source::AudioOnly) play = {.duration = 0, .audioDuration = 10000};
            frame.SetSource(fixture.OpenSource(play));
            fixture.Deliver();
        }
        frame.StartSource();
        if (c.searching) frame.StartSceneSearch();
        frame.UpdateControls();
        EXPECT_EQ(Enabled(frame), c.enabled);
        EXPECT_EQ(frame.trPosition->ShowThumb(), c.thumb);
        EXPECT_EQ(frame.btnVolume->isEnabled(), frame.aMute->isEnabled());
        // The speed actions depend on neither source nor search, so this holds in each row, even
        // without a source.
        EXPECT_TRUE(frame.aIncreaseSpeed->isEnabled());
        EXPECT_FALSE(frame.aFullScreen->isEnabled());
        EXPECT_FALSE(frame.aFullScreen->isVisible());
        // The full screen button gets the skin of a first button only while the snapshot button is
        // shown next to it.
        EXPECT_EQ(frame.btnFullScreen->property("skinName").toString(),
                  frame.btnSnapshot->isHidden() ? "button" : "DavoFirstButton");
        EXPECT_EQ(frame.btnSnapshot->property("skinName").toString(), "button");
        fixture.Deliver();
    }
}

// The table above has the speed actions on without a source, so here it is the hidden slider that
// turns them off.
TEST(FramePlayerControls, AHiddenSpeedSliderDisablesTheSpeedActions) {
    FrameFixture fixture;
    fixture.frame->ssSpeed->hide();
    fixture.frame->UpdateControls();
    EXPECT_FALSE(fixture.frame->aIncreaseSpeed->isEnabled());
    EXPECT_FALSE(fixture.frame->aDecreaseSpeed->isEnabled());
}

TEST(FramePlayerControls, CaptionsAndPicturesShowTheState) {
    FrameFixture fixture;
    fixture.StartPaused();
    TFramePlayer& frame = *fixture.frame;
    // Caption, hint and picture number change together with the state, so they are compared as
    // one; the picture is an index kept in the action's data.
    const auto shows = [](const QAction* action, const char* caption, const char* hint, int image) {
        EXPECT_EQ(action->text(), caption);
        EXPECT_EQ(action->toolTip(), hint);
        EXPECT_EQ(action->data().toInt(), image);
    };
    shows(frame.aPlay, "Play", "Play", 0);
    shows(frame.aNextScene, "Next Scene", "Next scene", 5);
    frame.Play();
    shows(frame.aPlay, "Pause", "Pause", 1);
    // The search stops at its first frame.
    fixture.backend->scenes->SetCuts({0});
    // The only cut lies at time 0, so the search ends by itself soon after the checks of its
    // running state.
    frame.StartSceneSearch();
    shows(frame.aNextScene, "Stop Detection", "Stop Detection", 2);
    EXPECT_EQ(frame.lblStatus->text(), "Searching...");
    // Deliver passes on only what is already posted, so the search has to be finished first. Until
    // then the button would still offer to stop it.
    ASSERT_TRUE(PlayerTest::Eventually([&] { return frame.fSceneDetect->Finished(); }));
    fixture.Deliver();
    shows(frame.aNextScene, "Next Scene", "Next scene", 5);

    const struct {
        int32_t volume;
        bool muted;
        const char* caption;
        int image;
    } sounds[] = {
        {3000, false, "Mute", 10},
        {30000, false, "Mute", 11},
        {40000, false, "Mute", 12},
        {40000, true, "Unmute", 9},
    };
    // Louder sound moves the picture from 10 to 12, and muting shows 9 whatever the volume; the
    // last two rows differ in nothing else.
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.volume);
        frame.SetVolume(s.volume);
        frame.SetMute(s.muted);
        shows(frame.aMute, s.caption, s.caption, s.image);
    }
    // The last row left the sound muted, so one trigger must unmute it.
    frame.aMute->trigger();
    EXPECT_FALSE(frame.IsMuted());
}

// Both labels are relative to the playback range. At 5000 in a range from 2000 to 12000 the time
// shown is 3 s and the duration 10 s, not the 20 s of the source. The status stays empty because
// the source was never started.
TEST(FramePlayerControls, LabelsCountFromTheStartOfTheRange) {
    FrameFixture fixture;
    fixture.frame->SetSource(fixture.OpenSource({.duration = 20000}));
    fixture.Deliver();
    fixture.player->playbackBegin = 2000;
    fixture.player->playbackEnd = 12000;
    fixture.player->currentTime = 5000;
    fixture.frame->UpdatePositionRange(-1);
    fixture.frame->UpdateLabels();
    EXPECT_EQ(fixture.frame->lblCurrentTime->text(), "00:00:03.000");
    EXPECT_EQ(fixture.frame->lblDuration->text(), "00:00:10.000");
    EXPECT_EQ(fixture.frame->lblSpeed->text(), "1x");
    EXPECT_EQ(fixture.frame->lblStatus->text(), "");
}

// A fake source whose pictures have the format given; null: none.
class FormattedSource : public TestSupport::FakeXmlVideoSource {
public:
    // Takes the backend's log so that its calls join the others there. It opens itself because it
    // is not made through OpenFakeSource, which would do so.
    FormattedSource(std::shared_ptr<const AV::VideoFormat> format, TestSupport::EventLog log)
        : FakeXmlVideoSource({.duration = 10000}, std::move(log), nullptr), fFormat(std::move(format)) {
        open("<MultiSource/>");
    }
    std::shared_ptr<const AV::VideoFormat> videoFormat() const override { return fFormat; }

private:
    std::shared_ptr<const AV::VideoFormat> fFormat;
};

// The picture fills the area of 480 × 313 in one direction and is centred in the other. At 16:9 it
// is 480 wide and 270 high, and half of the 43 left over puts it at 21. At 4:3 the full height
// gives 417 in width and a left edge of 31. An aspect of 0 uses 720 × 576 instead: 313 × 1.25 is
// 391.
TEST(FramePlayerLayout, TheVideoKeepsItsShapeInTheMiddle) {
    const auto format = [](int32_t aspectX, int32_t aspectY) {
        auto made = std::make_shared<AV::VideoFormat>();
        made->Width = 720;
        made->Height = 576;
        made->AspectRatioX = aspectX;
        made->AspectRatioY = aspectY;
        return made;
    };
    const struct {
        const char* name;
        bool attached;
        std::shared_ptr<const AV::VideoFormat> format;
        QRect preview;
    } cases[] = {
        {"16:9", true, format(16, 9), QRect(0, 21, 480, 270)},
        {"no aspect: the picture's size", true, format(0, 0), QRect(44, 0, 391, 313)},
        {"4:3", true, format(4, 3), QRect(31, 0, 417, 313)},
        {"no format: 4:3", true, nullptr, QRect(31, 0, 417, 313)},
        {"no source", false, nullptr, QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture fixture;
        TFramePlayer& frame = *fixture.frame;
        // The expected rectangles hold for this area only. Its height is the frame's 393 less the
        // three bars of 31, 26 and 23.
        ASSERT_EQ(frame.pnlBackground->size(), QSize(480, 313));
        // Shown beforehand so that the row without a source can tell that the layout hides it.
        frame.ImageView->show();
        if (c.attached) frame.SetSource(std::make_shared<FormattedSource>(c.format, fixture.backend->log));
        fixture.Deliver();
        frame.LayoutVideo();
        EXPECT_EQ(frame.pnlPreview->isHidden(), !c.attached);
        EXPECT_EQ(frame.ImageView->isHidden(), !c.attached);
        if (!c.attached) continue;
        EXPECT_EQ(frame.pnlPreview->geometry(), c.preview);
        // The still picture's view covers the whole area, not just the fitted rectangle.
        EXPECT_EQ(frame.ImageView->geometry(), QRect(0, 0, 480, 313));
    }
}

// The right group keeps its distance from the right edge: volume sits 21 before it at both widths.
// The left group starts at 6 in layouts 0 and 1. In layout 2 it moves with the middle: play is at
// half the width less 50, so 190 at 480 and 100 at 300, and the previous button comes before it. A
// hidden snapshot button gives its place at 400 to full screen.
TEST(FramePlayerLayout, ButtonRowsForEachLayoutAndWidth) {
    const struct {
        uint8_t layout;
        int width;
        bool snapshotHidden;
        std::vector<int> left;   // play, stop, previous, next, scene
        std::vector<int> right;  // volume, mute, snapshot, full screen
    } cases[] = {
        {0, 480, false, {6, 41, 70, 97, 126}, {459, 429, 400, 373}},
        {0, 300, false, {6, 41, 70, 97, 126}, {279, 249, 220, 193}},
        {1, 480, false, {6, 41, 70, 97, 126}, {459, 429, 400, 373}},
        {1, 300, false, {6, 41, 70, 97, 126}, {279, 249, 220, 193}},
        {1, 480, true, {6, 41, 70, 97, 126}, {459, 429, 400, 400}},
        {2, 480, false, {190, 225, 161, 254, 283}, {459, 429, 400, 373}},
        {2, 300, false, {100, 135, 71, 164, 193}, {279, 249, 220, 193}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout) + " at " + std::to_string(c.width));
        FrameFixture fixture;
        TFramePlayer& frame = *fixture.frame;
        frame.fControlsLayout = c.layout;
        frame.btnSnapshot->setHidden(c.snapshotHidden);
        // The bar is resized alone, without the frame, so LayoutControls has to be called to place
        // the buttons for the new width.
        frame.pnlControls->resize(c.width, frame.pnlControls->height());
        frame.LayoutControls();
        const std::vector<int> left{frame.btnPlay->x(), frame.btnStop->x(), frame.btnPrevFrame->x(),
                                    frame.btnNextFrame->x(), frame.btnNextScene->x()};
        const std::vector<int> right{frame.btnVolume->x(), frame.btnMute->x(), frame.btnSnapshot->x(),
                                     frame.btnFullScreen->x()};
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        // Layout 1 ends its button group at the frame steps, so these two carry the skins for the
        // ends of a row.
        if (c.layout == 1) {
            EXPECT_EQ(frame.btnPrevFrame->property("skinName").toString(), "DavoFirstButton");
            EXPECT_EQ(frame.btnNextFrame->property("skinName").toString(), "DavoLastButton");
        }
    }
}

// Looks at a frame as it is built, before any source is set: bar heights, slider range, timer,
// shortcuts and pictures.
TEST(FramePlayerForm, ComponentsAndShortcuts) {
    FrameFixture fixture;
    TFramePlayer& frame = *fixture.frame;
    EXPECT_EQ(frame.pnlControls->height(), 31);
    EXPECT_EQ(frame.pnlPosition->height(), 26);
    EXPECT_EQ(frame.pnlStatus->height(), 23);
    EXPECT_EQ(frame.GetBackgroundColor(), Platform::RGB(50, 50, 50));
    EXPECT_EQ(frame.PositionTimer->interval(), 100);
    EXPECT_FALSE(frame.PositionTimer->isActive());
    EXPECT_EQ(frame.ssSpeed->minimum(), -7);
    EXPECT_EQ(frame.ssSpeed->maximum(), 6);
    EXPECT_EQ(frame.ssSpeed->value(), 2);
    EXPECT_FALSE(frame.btnVolume->isHidden());
    // The bars are plain bars: a click between the buttons does not roll one up.
    QTest::mouseClick(frame.pnlControls, Qt::LeftButton, Qt::NoModifier, QPoint(250, 5));
    // The click at x 250 falls in the gap between the scene button at 126 and full screen at 373,
    // so it reaches the bar itself.
    EXPECT_FALSE(frame.pnlControls->RollUpState());
    EXPECT_EQ(frame.pnlControls->height(), 31);
    const struct {
        const QAction* action;
        const char* shortcut;
    } actions[] = {
        {frame.aPlay, "Ctrl+Space"},
        {frame.aStop, "Alt+S"},
        {frame.aPrevFrame, "Alt+Left"},
        {frame.aNextFrame, "Alt+Right"},
        {frame.aDecreaseSpeed, "Alt+Down"},
        {frame.aIncreaseSpeed, "Alt+Up"},
        {frame.aMute, "Alt+M"},
        {frame.aSnapshot, ""},
        {frame.aNextScene, "Alt+N"},
        {frame.aFullScreen, "Alt+Return"},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.action->objectName().toStdString());
        EXPECT_EQ(a.action->shortcut().toString(), a.shortcut);
        // With this context a shortcut works only while the focus is in the frame or one of its
        // children, so several frames in a window can use the same keys.
        EXPECT_EQ(a.action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        // Even mute is off at this point; the row without a source above finds it on only after
        // UpdateControls.
        EXPECT_FALSE(a.action->isEnabled());
    }
    // The images of the buttons are all there and of one size.
    for (const QToolButton* button :
         {frame.btnPlay, frame.btnStop, frame.btnPrevFrame, frame.btnNextFrame, frame.btnNextScene,
          frame.btnMute, frame.btnSnapshot, frame.btnVolume}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // An icon gives a smaller pixmap when its image is smaller than asked, and an empty one
        // when it is missing, so the size shows both faults.
        EXPECT_EQ(button->icon().pixmap(20, 17).size(), QSize(20, 17));
    }
}

// The frame's shortcuts work only while the focus is inside it, and the
// picture and the labels take none of their own.
TEST(FramePlayerForm, AClickAnywhereInTheFrameLetsItsShortcutsWork) {
    FrameFixture fixture;
    TFramePlayer& frame = *fixture.frame;
    // A window where the focus starts outside the frame, as in the main window.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* elsewhere = new QLineEdit(&window);
    layout->addWidget(elsewhere);
    // The layout makes the frame a child of the window, which would delete it in its destructor.
    // The guard below is declared after the window and so runs first, taking the frame out again.
    layout->addWidget(&frame);
    // The fixture, not the window, destroys the frame.
    const auto handBack = qScopeGuard([&frame] { frame.setParent(nullptr); });
    window.show();
    window.activateWindow();
    // Keyboard focus is given only in an active window, and activation can take the window system
    // some time.
    ASSERT_TRUE(TestSupport::WaitActive(&window));
    // The focus starts outside the frame on purpose: if the click on the label did not move it,
    // the key would go to the line edit and steps would stay 0.
    elsewhere->setFocus();
    // No source is attached, so the action is off, and a disabled action does not answer its
    // shortcut.
    frame.aNextFrame->setEnabled(true);
    int steps = 0;
    QObject::connect(frame.aNextFrame, &QAction::triggered, [&steps] { ++steps; });
    QTest::mouseClick(frame.lblStatus, Qt::LeftButton);
    // Stops the test here if nothing has the focus, because the key click needs a widget to go to.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Sent to whatever widget the click gave the focus, so the shortcut is found from there, as
    // with a real key press.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(steps, 1);
}

}  // namespace
