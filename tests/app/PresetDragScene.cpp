// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/PresetDragScene.h"

#include <QCoreApplication>
#include <QTabBar>

#include "designer/CollectionView.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"
#include "evo/EvoContent.h"
#include "evo/EvoShapes.h"
#include "evo/EvoStyles.h"

namespace AppTest {

namespace {

// The tab of the brush presets along the bottom.
constexpr int kBrushesTab = 3;
// Clear of the blue rectangle, which covers x 80 to 279, so a drop here can only meet the red one.
constexpr QRect kTarget(380, 120, 240, 200);

}  // namespace

PresetDragScene::PresetDragScene() {
    Evo::GlobalPainter = fPainter.Get();
}

PresetDragScene::~PresetDragScene() {
    // Runs before fPainter is released, so the global never points at a painter that is gone.
    Evo::GlobalPainter = nullptr;
}

void PresetDragScene::SetUp() {
    ShownMainWindow::SetUp();
    fScene = std::make_unique<CanvasScene>(Project());
    Evo::TEvoLayer* const blue = fScene->AddShape<Evo::TEvoRect>("Blue", {80, 120, 200, 150}, kBlue);
    fTarget = fScene->AddShape<Evo::TEvoRect>("Red", kTarget, kRed);
    Editor().SetProject(&Project());
    // The preset is saved from the selected object, so the blue rectangle is selected first and
    // the selection dropped afterwards.
    Editor().SelectObject(blue, false);
    Editor().fRefresh.SetAll();
    fForm->UpdateViews(false);
    ASSERT_NE(fForm->SaveBrushPreset("Blue"), nullptr);
    Editor().SelectObject(nullptr, false);
    fForm->fPageZoom = 1.0;
    fForm->UpdateViews(false);
    // As after the program's start: the tabs' changes are taken.
    fForm->fSuppressEvents = false;
    fForm->TsCollectionMode->setCurrentIndex(kBrushesTab);
    QCoreApplication::processEvents();
    ASSERT_EQ(fForm->CollectionView->ItemIndex(), 0);
}

QPoint PresetDragScene::TargetInCanvas() const {
    // QRectF gives the exact middle, (500, 220); QRect::center() would round to (499, 219).
    return fForm->IvMain->PageToControl(QRectF(kTarget).center()).toPoint();
}

int32_t PresetDragScene::TargetColor() const {
    // Looks the brush up on each call, so the value read after a drop is the new one.
    return dynamic_cast<Evo::IEvoVectorContent*>(fTarget->fContent.Get())->GetBrush()->fColor1;
}

}  // namespace AppTest
