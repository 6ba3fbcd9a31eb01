// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/ScreenCursors.h"

#include <gtest/gtest.h>
#include <QPixmap>
#include <QWidget>

namespace {

// Checks the cursor numbers that stand for Qt cursors: lookup with its fallback to the arrow,
// registration of cursors and of named pictures, and the number a widget keeps. Registrations go
// into a table that belongs to no object here, so they outlast the test that makes them. The tests
// therefore use numbers of their own, 7, 9 and 8.
TEST(ScreenCursors, GiveTheRegisteredCursorAndElseTheArrow) {
    Skin::RegisterScreenCursor(7, QCursor(Qt::IBeamCursor));
    // The cross must not come back for crDefault: the arrow expected below holds even though
    // something is registered there.
    Skin::RegisterScreenCursor(Skin::crDefault, QCursor(Qt::CrossCursor));
    const struct {
        const char* what;
        int32_t number;
        Qt::CursorShape shape;
    } cases[] = {
        {"registered", 7, Qt::IBeamCursor},
        {"the default, registered or not", Skin::crDefault, Qt::ArrowCursor},
        {"never registered", 12345, Qt::ArrowCursor},
        {"negative, never registered", -21, Qt::ArrowCursor},
        {"the pointing hand the table starts with", Skin::crHandPoint, Qt::PointingHandCursor},
    };
    for (const auto& c : cases) EXPECT_EQ(Skin::ScreenCursor(c.number).shape(), c.shape) << c.what;

    Skin::RegisterScreenCursor(7, QCursor(Qt::WaitCursor));
    EXPECT_EQ(Skin::ScreenCursor(7).shape(), Qt::WaitCursor) << "a second registration replaces the first";
}

TEST(ScreenCursors, TheProgramsOwnPicturesRegisterByName) {
    ASSERT_TRUE(Skin::RegisterResourceCursor(9, "IDC_MOVE", 15, 14));
    const QCursor cursor = Skin::ScreenCursor(9);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_FALSE(cursor.pixmap().isNull());
    EXPECT_EQ(cursor.hotSpot(), QPoint(15, 14));

    // The hot spot (0, 0) differs from the (15, 14) registered before, so a failed call that
    // touched the entry would show.
    EXPECT_FALSE(Skin::RegisterResourceCursor(9, "IDC_NO_SUCH_PICTURE", 0, 0));
    EXPECT_EQ(Skin::ScreenCursor(9).hotSpot(), QPoint(15, 14))
        << "a missing picture leaves the number as it was";
}

TEST(ScreenCursors, SettingACursorKeepsItsNumberWithTheWidget) {
    Skin::RegisterScreenCursor(8, QCursor(Qt::PointingHandCursor));
    QWidget widget;
    EXPECT_EQ(Skin::ScreenCursorNumber(widget), Skin::crDefault);
    // The hand comes first, so the default has a cursor to take away. 999 is registered nowhere:
    // the widget shows the arrow yet still reports 999.
    const struct {
        int32_t number;
        Qt::CursorShape shape;
    } steps[] = {{8, Qt::PointingHandCursor}, {Skin::crDefault, Qt::ArrowCursor}, {999, Qt::ArrowCursor}};
    for (const auto& step : steps) {
        Skin::SetScreenCursor(widget, step.number);
        EXPECT_EQ(Skin::ScreenCursorNumber(widget), step.number);
        EXPECT_EQ(widget.cursor().shape(), step.shape) << step.number;
    }
}

}  // namespace
