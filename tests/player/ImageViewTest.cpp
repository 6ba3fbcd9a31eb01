// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/ImageView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/MediaFormat.h"
#include "player/FrameFixture.h"

namespace {

using PlayerTest::FrameFixture;
using Strings = std::vector<std::string>;

// A 16 × 16 BGRA picture.
std::shared_ptr<AV::Frame> Picture() {
    // Size and colour space are set first, because the planes and the size of the buffer depend on
    // them. The pixels are not filled in, as the tests here look at geometry only.
    auto frame = std::make_shared<AV::Frame>();
    frame->SetWidth(16);
    frame->SetHeight(16);
    frame->SetColorSpace(AV::ColorSpaceBGRA);
    frame->DerivePlanes();
    frame->Allocate(-1);
    return frame;
}

TEST(ImageView, ZoomsToFitInTheMiddle) {
    ImageView view;
    view.resize(200, 100);
    view.SetMediaData(Picture());
    // Before any zoom the picture has its own size and is centred: (200 - 16) / 2 = 92 and (100 -
    // 16) / 2 = 42.
    EXPECT_EQ(view.PictureRect(), QRectF(92, 42, 16, 16));
    view.ZoomToFit();
    // The smaller ratio wins, so that the whole picture fits: 200 / 16 = 12.5 across, 100 / 16 =
    // 6.25 down.
    EXPECT_EQ(view.Zoom(), 6.25);
    // 16 × 6.25 = 100, which fills the height and leaves (200 - 100) / 2 = 50 on either side.
    EXPECT_EQ(view.PictureRect(), QRectF(50, 0, 100, 100));
    // The way back takes off the margin and divides by the zoom: (100 - 50) / 6.25 = 8 and 50 /
    // 6.25 = 8.
    EXPECT_EQ(view.ToPicture(QPointF(100, 50)), QPointF(8, 8));
    view.SetMediaData(nullptr);
    EXPECT_TRUE(view.Picture().isNull());
}

TEST(ImageView, ReportsTheMouseInPicturePixelsThroughTheFrame) {
    FrameFixture fixture;
    TFramePlayer& frame = *fixture.frame;
    ::ImageView& view = *frame.ImageView;
    // The same size as in the test above, so the zoom is 6.25 and the picture starts at x = 50.
    view.setGeometry(0, 0, 200, 100);
    view.show();
    view.SetMediaData(Picture());
    view.ZoomToFit();
    const struct {
        const char* name;
        std::function<void()> act;
        // After the frame come the button, the modifiers and the position in the picture. Left,
        // right and middle are 1, 2 and 4; Shift, Ctrl and Alt are 1, 2 and 4 and add up, so Shift
        // with Ctrl is 3. The point (75, 25) becomes (75 - 50) / 6.25 = 4 and 25 / 6.25 = 4.
        std::string observed;
    } cases[] = {
        {"left press", [&] { QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50)); },
         "OnViewMouseDown frame 1 0 8 8"},
        {"left release", [&] { QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50)); },
         "OnViewMouseUp frame 1 0 8 8"},
        {"right press with Shift and Ctrl",
         [&] {
             QTest::mousePress(&view, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                               QPoint(50, 0));
         },
         "OnViewMouseDown frame 2 3 0 0"},
        {"right release", [&] { QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(50, 0)); },
         "OnViewMouseUp frame 2 0 0 0"},
        {"middle press with Alt",
         [&] { QTest::mousePress(&view, Qt::MiddleButton, Qt::AltModifier, QPoint(75, 25)); },
         "OnViewMouseDown frame 4 4 4 4"},
        {"middle release",
         [&] { QTest::mouseRelease(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(75, 25)); },
         "OnViewMouseUp frame 4 0 4 4"},
        {"move",
         [&] {
             // A move has no button of its own, so the 1 that is reported comes from the buttons
             // held down. The point is the picture's lower right corner and gives 16, one past the
             // last pixel: the position is not clamped.
             QMouseEvent move(QEvent::MouseMove, QPointF(150, 100), view.mapToGlobal(QPointF(150, 100)),
                              Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
             QCoreApplication::sendEvent(&view, &move);
         },
         "OnViewMouseMove frame 1 1 16 16"},
        {"double click", [&] { QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50)); },
         "OnViewMouseDblClick frame 1 0 8 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.Mark();
        c.act();
        const Strings observed = fixture.Observed();
        // Searches the list instead of comparing it whole, since one action may lead to further
        // calls. On failure the last call is printed.
        EXPECT_NE(std::find(observed.begin(), observed.end(), c.observed), observed.end())
            << (observed.empty() ? "nothing" : observed.back());
    }
}

TEST(ImageView, LosingTheFocusIsToldAndKeysGoToTheFrame) {
    FrameFixture fixture;
    ::ImageView& view = *fixture.frame->ImageView;
    fixture.Mark();
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(&view, &focusOut);
    EXPECT_EQ(fixture.Observed(), Strings{"OnViewFocusLost frame"});
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&view, &key);
    // A key event starts out accepted, so this shows that the view ignored it, which is what makes
    // Qt offer the key to the parent widgets.
    EXPECT_FALSE(key.isAccepted());
}

}  // namespace
