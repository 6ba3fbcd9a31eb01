// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// One drag made with the real pointer on an X display: xdotool moves and
// presses the mouse as a user does. Runs through on-virtual-display only.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "app/PresetDragScene.h"
#include "designer/CollectionView.h"
#include "designer/PageCanvas.h"
#include "evo/EvoHistory.h"
#include "screenshots/Screenshot.h"
#include "support/Patience.h"

namespace {

constexpr int kWaitMs = TestSupport::kPatienceMs;

class RealPresetDrag : public AppTest::PresetDragScene {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb")
            << "needs an X display; see on-virtual-display";
        PresetDragScene::SetUp();
        // No window manager runs: the window stays where it is put.
        fForm->setWindowState(Qt::WindowNoState);
        fForm->setGeometry(0, 0, 1400, 1100);
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
        fForm->UpdateViews(false);
        QCoreApplication::processEvents();
    }

    // The pointer's way: onto the tile, pressed, out of the list far enough
    // to start a drag, over to the target, resting there, released.
    static QStringList Gesture(QPoint tile, QPoint target) {
        const auto at = [](QPoint p) {
            return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())};
        };
        const QStringList pause{"sleep", "0.2"};
        return at(tile) + pause + QStringList{"mousedown", "1"} + pause + at(tile + QPoint(12, 12)) + pause +
               at(tile + QPoint(40, 40)) + pause + at(target - QPoint(20, 0)) + pause + at(target) +
               QStringList{"sleep", "0.6", "mouseup", "1"};
    }

    // The screen within the window, once the pointer rests on the target.
    QImage fShot;
};

TEST_F(RealPresetDrag, ABrushTileDraggedOntoTheRedRectangleRestylesItInOneStep) {
    const QListView& list = *fForm->CollectionView->LvCollection;
    const QPoint tile = list.viewport()->mapToGlobal(list.visualRect(list.model()->index(0, 0)).center());
    const QPoint target = fForm->IvMain->mapToGlobal(TargetInCanvas());
    const QRect window = fForm->frameGeometry();

    // The canvas is asked as the pointer moves; at rest over the target, the
    // screen is taken with the dragged tile on it.
    bool acceptedOnTarget = false;
    const auto offered = fForm->IvMain->OnDragOver;
    fForm->IvMain->OnDragOver = [&](QObject* source, const QMimeData& data, QPointF page) {
        const bool accepted = offered(source, data, page);
        const QPoint at = fForm->IvMain->mapToGlobal(fForm->IvMain->PageToControl(page).toPoint());
        if (accepted && !acceptedOnTarget && (at - target).manhattanLength() <= 1) {
            acceptedOnTarget = true;
            QTimer::singleShot(300, fForm.get(), [this, window] {
                fShot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, window.x(), window.y(), window.width(), window.height())
                            .toImage();
            });
        }
        return accepted;
    };

    const int32_t steps = Evo::History->GetUndoCount();
    QProcess pointer;
    pointer.start("xdotool", Gesture(tile, target));
    ASSERT_TRUE(pointer.waitForStarted()) << "xdotool is missing";
    QElapsedTimer waited;
    waited.start();
    while (pointer.state() != QProcess::NotRunning && waited.elapsed() < kWaitMs) QTest::qWait(20);
    fForm->IvMain->OnDragOver = offered;
    ASSERT_EQ(pointer.state(), QProcess::NotRunning) << "xdotool did not end";
    ASSERT_EQ(pointer.exitCode(), 0) << pointer.readAllStandardError().toStdString();
    // The drag ended with the release, before the loop above saw xdotool end.
    EXPECT_FALSE(fForm->fPresetDragging);

    EXPECT_TRUE(acceptedOnTarget);
    EXPECT_EQ(TargetColor(), kBlue);
    EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(TargetColor(), kRed);
    Screenshots::Save(fShot, "main-window-preset-drag-accepted");
}

}  // namespace
