// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "dvd/ProjectTestSupport.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"

namespace DesignerTest {

// A 720 x 576 page of the current project with a background, a rectangle, a
// line, an ellipse that keeps its aspect, a pie, a sector, a turned text
// layer, and two buttons, one showing a text and one a picture, each the
// other's right and left neighbour.
class CanvasPageFixture : public DvdTest::ProjectFixture {
protected:
    void SetUp() override;

    // Makes the layers the page's whole selection.
    void Select(std::initializer_list<Evo::TEvoLayer*> layers);

    Evo::Ref<TDVDPage> fPage;
    Evo::TEvoLayer* fRectLayer = nullptr;
    Evo::TEvoLayer* fLineLayer = nullptr;
    Evo::TEvoLayer* fEllipseLayer = nullptr;
    Evo::TEvoLayer* fPieLayer = nullptr;
    Evo::TEvoLayer* fSectorLayer = nullptr;
    Evo::TEvoLayer* fTextLayer = nullptr;
    Evo::TEvoLayer* fTextButtonLayer = nullptr;
    Evo::TEvoLayer* fImageButtonLayer = nullptr;
    Evo::TEvoRect* fRect = nullptr;
    Evo::TEvoLine* fLine = nullptr;
    Evo::TEvoEllipse* fEllipse = nullptr;
    Evo::TEvoSector* fPie = nullptr;
    Evo::TEvoSector* fSector = nullptr;
    Evo::TEvoText* fText = nullptr;
    Evo::TEvoText* fButtonText = nullptr;
    Evo::TEvoImage* fImage = nullptr;
    TDVDButton* fTextButton = nullptr;
    TDVDButton* fImageButton = nullptr;
};

}  // namespace DesignerTest
