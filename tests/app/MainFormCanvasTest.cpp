// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/MainWindowFixture.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoPainter.h"

namespace {

using AppTest::MainWindow;

// The window on a 720 x 576 page, its canvas 700 x 500 pixels.
class MainWindowCanvas : public MainWindow {
protected:
    // The base set-up comes first, as the lines after it use its window. Both sizes are fixed by
    // hand because the expected numbers in the tests are worked out from them.
    void SetUp() override {
        MainWindow::SetUp();
        fPage = AddTitleSet("Titles")->fPageList->GetPage(0);
        fPage->SetSize(720, 576);
        fForm->IvMain->resize(700, 500);
    }

    // Writes the zoom straight into the form and then runs the three updates, so a test can start
    // from a value that no command gives, such as -3. A negative zoom means that the page is
    // fitted to the canvas.
    void SetZoom(double zoom) {
        fForm->fPageZoom = zoom;
        fForm->UpdateZoomControls();
        fForm->UpdatePageScrollBars();
        fForm->ApplyPageViewZoom();
    }

    TDVDPage* fPage = nullptr;
};

TEST_F(MainWindowCanvas, ZoomCommandsWalkTheSteps) {
    enum Command { In, Out, Box0, Box5, Hundred };
    // Zoom before, command, zoom after and row of the zoom box. From 0.7, which lies between two
    // steps, zooming in stops at 0.8; zooming in at 3.0 and out at 0.4 changes nothing, and
    // neither direction leaves a negative zoom, which shows as row 0.
    const struct {
        double zoom;
        Command command;
        double after;
        int index;
    } rows[] = {
        {0.7, In, 0.8, 3}, {1.0, Out, 0.8, 3}, {3.0, In, 3.0, 10}, {0.4, Out, 0.4, 1},    {-1, In, -1, 0},
        {-1, Out, -1, 0},  {1.0, Box0, -1, 0}, {-1, Box5, 1.2, 5}, {-1, Hundred, 1.0, 4}, {-3, In, -3, 0},
    };
    for (const auto& row : rows) {
        SetZoom(row.zoom);
        switch (row.command) {
            case In:
                fForm->MiPageZoomIn->trigger();
                break;
            case Out:
                fForm->MiPageZoomOut->trigger();
                break;
            case Box0:
                fForm->CbxZoom->setCurrentIndex(0);
                break;
            case Box5:
                fForm->CbxZoom->setCurrentIndex(5);
                break;
            case Hundred:
                fForm->MiPageZoom100->trigger();
                break;
        }
        EXPECT_FLOAT_EQ(float(fForm->fPageZoom), float(row.after)) << row.zoom << " command " << row.command;
        EXPECT_EQ(fForm->CbxZoom->currentIndex(), row.index) << row.zoom << " command " << row.command;
        // Zooming stays enabled at 3.0 and 0.4 too, where a further step changes nothing; a fitted
        // page turns it off.
        EXPECT_EQ(fForm->BtnZoomIn->isEnabled(), row.after >= 0) << row.zoom << " command " << row.command;
        EXPECT_EQ(fForm->MiPageZoomOut->isEnabled(), row.after >= 0)
            << row.zoom << " command " << row.command;
        EXPECT_EQ(fForm->IvMain->Geometry().IsFitted(), row.after < 0)
            << row.zoom << " command " << row.command;
        EXPECT_FALSE(fForm->fSuppressEvents);
    }
}

// The scrolled width is 720 x 1.0 + 80 = 800. The middle value 50 shows the page centre 360, and
// moving the bar on to 100 moves the view centre by the same 50 pixels to 410.
TEST_F(MainWindowCanvas, ScrollBarsMoveTheCentre) {
    SetZoom(1.0);
    EXPECT_TRUE(fForm->SbHView->isEnabled());
    EXPECT_EQ(fForm->SbHView->maximum(), 100) << "maximum 800 less the page size 700";
    EXPECT_EQ(fForm->SbHView->pageStep(), 700);
    EXPECT_EQ(fForm->SbHView->value(), 50);
    EXPECT_EQ(fForm->IvMain->viewCenterX(), 360);
    fForm->SbHView->setValue(100);
    // The page keeps its position relative to the middle of the bar: 0 is centred and 1 is the
    // end, here (100 - 50) / 50.
    EXPECT_EQ(fPage->fScrollX, 1.0f);
    EXPECT_EQ(fForm->IvMain->viewCenterX(), 410);
    fForm->SbVView->setValue(fForm->SbVView->maximum());
    EXPECT_EQ(fPage->fScrollY, 1.0f);

    // A right click on a bar centres that axis only.
    QTest::mousePress(fForm->SbHView, Qt::RightButton);
    EXPECT_EQ(fPage->fScrollX, 0.0f);
    EXPECT_EQ(fPage->fScrollY, 1.0f);
    EXPECT_EQ(fForm->SbHView->value(), 50);
    EXPECT_EQ(fForm->IvMain->viewCenterX(), 360);
    fForm->SbVViewMouseDown(Qt::LeftButton);
    EXPECT_EQ(fPage->fScrollY, 1.0f) << "only the right button centres";
}

TEST_F(MainWindowCanvas, ABarWithNothingToScrollIsDisabled) {
    // This leaves the canvas 0.2 pixels short of the scrolled height, less than one step of the
    // bar.
    fForm->IvMain->resize(700, 771);
    fPage->fScrollY = 0.5f;
    SetZoom(1.2);  // 576 x 1.2 + 80 = 771.2
    EXPECT_FALSE(fForm->SbVView->isEnabled());
    EXPECT_EQ(fPage->fScrollY, 0.5f);
    // With no range to scroll, a centre worked out by dividing by the range would be NaN.
    EXPECT_FALSE(std::isnan(fForm->IvMain->viewCenterY()));
    fForm->SbVView->setValue(3);
    EXPECT_EQ(fPage->fScrollY, 0.5f) << "a disabled bar keeps its old values and moves nothing";

    SetZoom(-3);  // a damaged zoom read from the settings
    EXPECT_TRUE(fForm->IvMain->Geometry().IsFitted());
    EXPECT_FALSE(fForm->SbHView->isEnabled());
    EXPECT_FALSE(fForm->SbVView->isEnabled());
    EXPECT_FALSE(fForm->BtnZoomOut->isEnabled());
}

TEST_F(MainWindowCanvas, TheCanvasShowsTheCurrentPage) {
    EXPECT_EQ(fForm->IvMain->objectName(), "IvMain");
    EXPECT_EQ(fForm->IvMain->parentWidget(), fForm->PnEditPage);
    const auto painter = Evo::MakeRef<Evo::TEvoPainter>();
    // GlobalPainter is a plain pointer, so it goes back to null before painter leaves its scope.
    Evo::GlobalPainter = painter.Get();
    fForm->RefreshPageImage(true);
    Evo::GlobalPainter = nullptr;
    EXPECT_EQ(fForm->IvMain->Geometry().PageWidth(), 720);
    EXPECT_EQ(fForm->IvMain->Geometry().PageHeight(), 576);
    // A new size follows the canvas.
    SetZoom(1.0);
    fForm->IvMain->resize(500, 500);
    // Qt holds back the resize event of a widget that is not shown, so the test sends it. The
    // maximum then becomes 800 - 500 = 300.
    QResizeEvent resized({500, 500}, {700, 500});
    QCoreApplication::sendEvent(fForm->IvMain, &resized);
    EXPECT_EQ(fForm->SbHView->maximum(), 300);
}

}  // namespace
