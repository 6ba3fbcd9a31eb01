// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ValueEdit.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace {

// Checks a widget that pairs a slider, TbTrack, with a number field, EdEdit. The slider holds the
// value: moving it updates the field at once, while typed digits reach it only on Enter or when
// the field is left, and Escape puts the slider's value back into the field. The mouse tests
// follow presses on the bar, which the widget reports through OnTrackMouseDown and OnTrackMouseUp,
// with IsTrackPressed giving the state in between.
TEST(ValueEdit, TheFieldFollowsTheSliderBeforeTheEmbeddingWindowHears) {
    TValueEdit edit(nullptr);
    edit.SetRange(40, 255);
    EXPECT_EQ(edit.TbTrack->value(), 40);
    EXPECT_EQ(edit.EdEdit->value(), 40);
    std::vector<int> heard;
    // Qt calls slots in the order they were connected, so the field is up to date here only if the
    // widget connects its own handler before an outside one can.
    QObject::connect(edit.TbTrack, &QSlider::valueChanged, [&edit, &heard](int value) {
        EXPECT_EQ(edit.EdEdit->value(), value);
        heard.push_back(value);
    });
    edit.TbTrack->setValue(128);
    // The same value again emits no signal and 300 is cut to 255, so three calls are heard as two
    // values.
    edit.TbTrack->setValue(128);
    edit.TbTrack->setValue(300);
    EXPECT_EQ(heard, (std::vector<int>{128, 255}));
    EXPECT_EQ(edit.EdEdit->value(), 255);
}

TEST(ValueEdit, TheFieldSetsTheSliderWhenLeftOrOnEnter) {
    TValueEdit edit(nullptr);
    edit.SetRange(3, 10);
    edit.show();
    std::vector<int> heard;
    QObject::connect(edit.TbTrack, &QSlider::valueChanged, [&heard](int value) { heard.push_back(value); });

    edit.EdEdit->setFocus();
    edit.EdEdit->selectAll();
    QTest::keyClicks(edit.EdEdit, "7");
    // Typing alone leaves the slider at its minimum.
    EXPECT_EQ(edit.TbTrack->value(), 3);
    QTest::keyClick(edit.EdEdit, Qt::Key_Return);
    EXPECT_EQ(edit.TbTrack->value(), 7);

    edit.EdEdit->selectAll();
    QTest::keyClicks(edit.EdEdit, "9");
    // Called directly, so the check does not hang on a real change of focus.
    edit.EdEditExit();
    EXPECT_EQ(edit.TbTrack->value(), 9);

    // The field takes no value past the range, and the same value again is no change.
    edit.EdEdit->selectAll();
    // The second 9 is refused because 99 is past 10. The field keeps 9, which the slider already
    // has, so Enter adds nothing to the heard values.
    QTest::keyClicks(edit.EdEdit, "99");
    EXPECT_EQ(edit.EdEdit->value(), 9);
    QTest::keyClick(edit.EdEdit, Qt::Key_Return);
    EXPECT_EQ(heard, (std::vector<int>{7, 9}));
}

TEST(ValueEdit, EscapePutsTheSliderValueBackAndArrowsDoNotStep) {
    TValueEdit edit(nullptr);
    edit.show();
    edit.TbTrack->setValue(50);
    edit.EdEdit->setFocus();
    // One Up and two Downs cannot cancel out: a field that steps would end at 49.
    QTest::keyClick(edit.EdEdit, Qt::Key_Up);
    QTest::keyClick(edit.EdEdit, Qt::Key_Down);
    QTest::keyClick(edit.EdEdit, Qt::Key_Down);
    EXPECT_EQ(edit.EdEdit->value(), 50);

    edit.EdEdit->selectAll();
    QTest::keyClicks(edit.EdEdit, "12");
    // Field and slider differ at this point, which gives Escape something to undo.
    EXPECT_EQ(edit.EdEdit->value(), 12);
    QTest::keyClick(edit.EdEdit, Qt::Key_Escape);
    EXPECT_EQ(edit.EdEdit->value(), 50);
    EXPECT_EQ(edit.TbTrack->value(), 50);
}

TEST(ValueEdit, TheSliderTakesNoFocusAndDoesNotJumpToAClick) {
    TValueEdit edit(nullptr);
    edit.resize(300, 30);
    edit.show();
    EXPECT_EQ(edit.TbTrack->focusPolicy(), Qt::NoFocus);
    const QPoint farRight(edit.TbTrack->width() - 2, edit.TbTrack->height() / 2);
    QTest::mouseClick(edit.TbTrack, Qt::LeftButton, {}, farRight);
    // A slider that jumped would land near its maximum; one that pages moves by a page step at
    // most.
    EXPECT_LE(edit.TbTrack->value(), edit.TbTrack->pageStep());
    EXPECT_EQ(edit.EdEdit->value(), edit.TbTrack->value());
}

// What the owner of the slider hears of one gesture: every press gets exactly
// one end, wherever on the bar it began and however it ended.
TEST(ValueEdit, EveryPressOnTheBarGetsOneEnd) {
    struct Case {
        const char* name;
        std::function<void(TValueEdit&)> gesture;
        std::vector<std::string> heard;
    };
    const auto grooveEnd = [](TValueEdit& edit) {
        return QPoint(edit.TbTrack->width() - 4, edit.TbTrack->height() / 2);
    };
    const auto handle = [](TValueEdit& edit) {
        // The slider starts at its minimum, so the handle sits at the left.
        return QPoint(6, edit.TbTrack->height() / 2);
    };
    const std::vector<Case> cases = {
        {"a click on the groove",
         [&](TValueEdit& edit) { QTest::mouseClick(edit.TbTrack, Qt::LeftButton, {}, grooveEnd(edit)); },
         {"down", "up"}},
        {"a drag of the handle",
         [&](TValueEdit& edit) {
             QTest::mousePress(edit.TbTrack, Qt::LeftButton, {}, handle(edit));
             QTest::mouseMove(edit.TbTrack, grooveEnd(edit));
             QTest::mouseRelease(edit.TbTrack, Qt::LeftButton, {}, grooveEnd(edit));
         },
         {"down", "up"}},
        {"the slider loses the mouse",
         [&](TValueEdit& edit) {
             QTest::mousePress(edit.TbTrack, Qt::LeftButton, {}, handle(edit));
             // Qt sends this event when a widget loses its mouse grab. It already ends the press,
             // so the release after it must not be heard as a second "up".
             QEvent ungrab(QEvent::UngrabMouse);
             QCoreApplication::sendEvent(edit.TbTrack, &ungrab);
             QTest::mouseRelease(edit.TbTrack, Qt::LeftButton, {}, handle(edit));
         },
         {"down", "up"}},
        {"the slider hides",
         [&](TValueEdit& edit) {
             QTest::mousePress(edit.TbTrack, Qt::LeftButton, {}, handle(edit));
             // No release follows, so hiding itself has to end the press, or the owner would wait
             // for an "up" that never comes.
             edit.hide();
         },
         {"down", "up"}},
        {"the right button",
         [&](TValueEdit& edit) { QTest::mouseClick(edit.TbTrack, Qt::RightButton, {}, handle(edit)); },
         {}},
        {"a release without a press",
         [&](TValueEdit& edit) { QTest::mouseRelease(edit.TbTrack, Qt::LeftButton, {}, handle(edit)); },
         {}},
    };
    for (const Case& c : cases) {
        // All cases fail on the same lines, so the trace names the gesture.
        SCOPED_TRACE(c.name);
        TValueEdit edit(nullptr);
        // At this width the right end of the groove lies well away from the handle, which sits at
        // the left.
        edit.resize(300, 30);
        edit.show();
        std::vector<std::string> heard;
        // The state has to change before the callback runs, so that a handler asking
        // IsTrackPressed sees true on "down" and false on "up".
        edit.OnTrackMouseDown = [&heard, &edit] {
            heard.emplace_back("down");
            EXPECT_TRUE(edit.IsTrackPressed());
        };
        edit.OnTrackMouseUp = [&heard, &edit] {
            heard.emplace_back("up");
            EXPECT_FALSE(edit.IsTrackPressed());
        };
        c.gesture(edit);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(edit.IsTrackPressed());
    }
}

}  // namespace
