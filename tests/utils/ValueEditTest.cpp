// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ValueEdit.h"

#include <gtest/gtest.h>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace {

TEST(ValueEdit, TheFieldFollowsTheSliderBeforeTheEmbeddingWindowHears) {
    TValueEdit edit(nullptr);
    edit.SetRange(40, 255);
    EXPECT_EQ(edit.TbTrack->value(), 40);
    EXPECT_EQ(edit.EdEdit->value(), 40);
    std::vector<int> heard;
    QObject::connect(edit.TbTrack, &QSlider::valueChanged, [&edit, &heard](int value) {
        EXPECT_EQ(edit.EdEdit->value(), value);
        heard.push_back(value);
    });
    edit.TbTrack->setValue(128);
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
    EXPECT_EQ(edit.TbTrack->value(), 3);
    QTest::keyClick(edit.EdEdit, Qt::Key_Return);
    EXPECT_EQ(edit.TbTrack->value(), 7);

    edit.EdEdit->selectAll();
    QTest::keyClicks(edit.EdEdit, "9");
    edit.EdEditExit();
    EXPECT_EQ(edit.TbTrack->value(), 9);

    // The field takes no value past the range, and the same value again is no change.
    edit.EdEdit->selectAll();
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
    QTest::keyClick(edit.EdEdit, Qt::Key_Up);
    QTest::keyClick(edit.EdEdit, Qt::Key_Down);
    QTest::keyClick(edit.EdEdit, Qt::Key_Down);
    EXPECT_EQ(edit.EdEdit->value(), 50);

    edit.EdEdit->selectAll();
    QTest::keyClicks(edit.EdEdit, "12");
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
    EXPECT_LE(edit.TbTrack->value(), edit.TbTrack->pageStep());
    EXPECT_EQ(edit.EdEdit->value(), edit.TbTrack->value());
}

}  // namespace
