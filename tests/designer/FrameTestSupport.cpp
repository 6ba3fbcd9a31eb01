// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/FrameTestSupport.h"

#include <gtest/gtest.h>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include "designer/ColorButton.h"
#include "utils/ValueEdit.h"

namespace DesignerTest {

// Connects frames to the undo history and drives their sliders, fields and palettes with simulated
// input. Watch() turns a frame's begin and end events into one history operation and counts them.
// The counters are shared by the watched frames, so a bracket opened while another is open fails
// the test, whichever frame it came from. The handlers refer to the fixture and the frame, so both
// must be alive when an event fires.
void FrameHistory::Watch(TEditFrame& frame) {
    frame.OnBeginEdit = [this, &frame](TEditFrame* sender) {
        EXPECT_EQ(sender, &frame);
        EXPECT_EQ(begins, ends) << "a bracket opened inside another";
        ++begins;
        history().BeginOperation("");
    };
    frame.OnEndEdit = [this, &frame](TEditFrame* sender) {
        EXPECT_EQ(sender, &frame);
        ++ends;
        if (atEnd) atEnd();
        history().EndOperation();
    };
}

void FrameHistory::TearDown() {
    EXPECT_EQ(begins, ends);
    EXPECT_EQ(history().GetOperation(), nullptr);
    HistoryFixture::TearDown();
}

QPoint HandleCentre(const QSlider& slider) {
    // The style works out the handle's place from these values alone. They are copied by hand
    // because QSlider's own initStyleOption() is protected.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
}

QList<QToolButton*> PaletteCells(const TColorButton& button) {
    // The cast is unchecked, so the palette's first action has to be the widget action that
    // carries the grid.
    const auto* grid = static_cast<QWidgetAction*>(button.Palette()->actions().front())->defaultWidget();
    return grid->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
}

void PressHandle(TValueEdit& edit) {
    QTest::mousePress(edit.TbTrack, Qt::LeftButton, {}, HandleCentre(*edit.TbTrack));
}

void ReleaseHandle(TValueEdit& edit) {
    // The centre is worked out again because the handle may have moved since the press.
    QTest::mouseRelease(edit.TbTrack, Qt::LeftButton, {}, HandleCentre(*edit.TbTrack));
}

void TypeInto(TValueEdit& edit, const std::string& text, int key) {
    edit.EdEdit->setFocus();
    edit.EdEdit->selectAll();
    QTest::keyClicks(edit.EdEdit, QString::fromStdString(text));
    // Key 0 leaves the text typed but presses nothing after it.
    if (key != 0) QTest::keyClick(edit.EdEdit, static_cast<Qt::Key>(key));
}

}  // namespace DesignerTest
