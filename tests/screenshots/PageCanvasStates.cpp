// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The page canvas in the main window: zooms, trackers, links, safe areas
// and the hint over a button.
#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "Screenshot.h"
#include "app/AppForms.h"
#include "app/CanvasScene.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"

namespace {

using AppTest::CanvasScene;
using Evo::TEvoLayer;

// The shown window on a page of three shapes, a turned title and four
// buttons; "Scenes" has Play at its left, Extras at its right and, wrapping
// round, Audio above it as its down neighbour.
class PageCanvasStates : public ::testing::Test {
protected:
    void SetUp() override {
        Formmain::Initialize();
        // The program's windows, and its painter, which draws the page.
        fForms = std::make_unique<TApplicationForms>(QCoreApplication::applicationFilePath().toStdString(),
                                                     &fFiles);
        fForm = &fForms->Main();
        // The pictures show the page, not the wizard offered at start.
        fForm->fEditor->fSettings->fShowWizard = false;
        fForm->show();
        fForm->setWindowState(Qt::WindowNoState);
        fForm->resize(1280, 1024);
        fScene = std::make_unique<CanvasScene>(*fForm->fEditor->GetProject());
        fFrame = fScene->AddShape<Evo::TEvoRect>("Frame", {60, 60, 200, 120}, 0x3C8CF0);
        fOval = fScene->AddShape<Evo::TEvoEllipse>("Oval", {300, 70, 140, 100}, 0x50C878);
        fRing = fScene->AddShape<Evo::TEvoSector>("Ring", {500, 50, 150, 150}, 0xD08040);
        auto* ring = dynamic_cast<Evo::TEvoSector*>(fRing->fContent.Get());
        ring->start_angle = 30;
        ring->sweep_angle = 240;
        ring->ratio = 0.45;
        fTitle = fScene->AddText("Title", {180, 215, 360, 60}, "Holiday 2026", 8);
        fPlay = fScene->AddTextButton("Play", {100, 400, 150, 50}, "Play");
        fScenes = fScene->AddTextButton("Scenes", {290, 400, 150, 50}, "Scenes");
        TEvoLayer* const extras = fScene->AddTextButton("Extras", {480, 400, 150, 50}, "Extras");
        TEvoLayer* const audio = fScene->AddTextButton("Audio", {310, 300, 110, 40}, "Audio");
        TDVDButton* const scenes = CanvasScene::ButtonOf(fScenes);
        scenes->SetLeftButton(CanvasScene::ButtonOf(fPlay));
        scenes->SetRightButton(CanvasScene::ButtonOf(extras));
        scenes->SetDownButton(CanvasScene::ButtonOf(audio));
        scenes->SetActionKey(2);
        fForm->fEditor->fRefresh.SetAll();
        fForm->UpdateViews(false);
        SetZoom(-1);
    }
    void TearDown() override { fForms.reset(); }

    void SetZoom(double zoom) {
        fForm->fPageZoom = zoom;
        fForm->UpdateZoomControls();
        fForm->UpdatePageScrollBars();
        fForm->ApplyPageViewZoom();
        QCoreApplication::processEvents();
    }

    void Select(std::initializer_list<TEvoLayer*> layers) {
        bool add = false;
        for (TEvoLayer* layer : layers) {
            fForm->fEditor->SelectObject(layer, add);
            add = true;
        }
        fForm->UpdateViews(false);
        QCoreApplication::processEvents();
    }

    void Save(const std::string& name) { Screenshots::Save(*fForm->PnViewEdit, name); }

    TestSupport::ScratchSettings fSettings;
    TestSupport::FakeFileDialogs fFiles;
    std::unique_ptr<TApplicationForms> fForms;
    TFrmMain* fForm = nullptr;
    std::unique_ptr<CanvasScene> fScene;
    TEvoLayer* fFrame = nullptr;
    TEvoLayer* fOval = nullptr;
    TEvoLayer* fRing = nullptr;
    TEvoLayer* fTitle = nullptr;
    TEvoLayer* fPlay = nullptr;
    TEvoLayer* fScenes = nullptr;
};

TEST_F(PageCanvasStates, Zooms) {
    SetZoom(1.0);
    Save("canvas-zoom-100");
    SetZoom(-1);
    Save("canvas-zoom-auto");
    fScene->fPage->fScrollX = 1;
    fScene->fPage->fScrollY = 1;
    SetZoom(3.0);
    Save("canvas-zoom-300-bottom-right");
}

TEST_F(PageCanvasStates, Trackers) {
    const struct {
        std::initializer_list<TEvoLayer*> selected;
        const char* name;
    } states[] = {
        {{fFrame}, "canvas-tracker-rectangle"},
        {{fRing}, "canvas-tracker-sector"},
        {{fFrame, fOval, fRing}, "canvas-tracker-fixed-size"},
        {{fTitle}, "canvas-tracker-rotatable-text"},
    };
    for (const auto& state : states) {
        Select(state.selected);
        Save(state.name);
    }
}

// The right link is the hot one; the down link wraps round to the button above.
TEST_F(PageCanvasStates, ButtonLinks) {
    fForm->fEditor->fSettings->fShowLinks = true;
    fForm->fHotLinkDirection = 'R';
    Select({fScenes});
    Save("canvas-button-links");
}

TEST_F(PageCanvasStates, SafeAreas) {
    TDVDEditorSettings& settings = *fForm->fEditor->fSettings;
    settings.fShowCRTCrop = settings.fShowLCD43Crop = settings.fShowLCD169Crop = true;
    fForm->UpdateOverlayButtons();
    fForm->IvMain->update();
    QCoreApplication::processEvents();
    Save("canvas-safe-areas");
}

// The hint is a window of its own: it is drawn over the canvas where it shows.
TEST_F(PageCanvasStates, HintOverAButton) {
    const QPoint at = fForm->IvMain->PageToControl(QPointF(175, 425)).toPoint();
    QMouseEvent move(QEvent::MouseMove, at, fForm->IvMain->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(fForm->IvMain, &move);
    fForm->TmHintShowerTimer();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fForm->HtInfo->isVisible());
    QImage picture = fForm->PnViewEdit->grab().toImage();
    QPainter painter(&picture);
    painter.drawImage(fForm->PnViewEdit->mapFromGlobal(fForm->HtInfo->pos()),
                      fForm->HtInfo->grab().toImage());
    painter.end();
    Screenshots::Save(picture, "canvas-hover-hint");
}

}  // namespace
