// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CanvasTestPage.h"

#include "evo/ContentTestSupport.h"
#include "evo/EvoLayerSystem.h"

namespace DesignerTest {

using namespace Evo;

namespace {

// Appends a layer holding the content to the page's "Layers" group.
template <class T>
T* AddLayer(TDVDPage& page, const char* name, const Ref<T>& content, TEvoLayer*& layer) {
    const Ref<TEvoLayer> made = EvoTest::NamedLayer(name, content.Get());
    // The group's fHistoryOn is false just while the layer is added, and true afterwards whatever
    // it was before.
    page.fLayers->fHistoryOn = false;
    page.fLayers->Add(made.Get());
    page.fLayers->fHistoryOn = true;
    // Both the layer and the returned content leave here as plain pointers. The local references
    // end with the call, so the pointers last only as long as the page holds the layer.
    layer = made.Get();
    return content.Get();
}

}  // namespace

void CanvasPageFixture::SetUp() {
    ProjectFixture::SetUp();
    fPage = MakeRef<TDVDPage>();
    fPage->SetSize(720, 576);
    fRect = AddLayer(*fPage, "Rect", EvoTest::RectAt(100, 100, 200, 160), fRectLayer);
    // The line runs from right to left, x 300 to 250, so its ends are not the top left and bottom
    // right corners of its box.
    fLine = AddLayer(*fPage, "Line", EvoTest::ContentAt<TEvoLine>(300, 50, 250, 120), fLineLayer);
    // Kept in a local so that its fields can be set before it joins the page.
    const auto ellipse = EvoTest::ContentAt<TEvoEllipse>(400, 300, 480, 340);
    ellipse->fRect->save_aspect = true;
    fEllipse = AddLayer(*fPage, "Ellipse", ellipse, fEllipseLayer);
    const auto pie = EvoTest::ContentAt<TEvoSector>(50, 300, 150, 400);
    // The pie and the sector below share one class; a ratio of -1 here against 0.25 there tells
    // them apart.
    pie->ratio = -1;
    fPie = AddLayer(*fPage, "Pie", pie, fPieLayer);
    const auto sector = EvoTest::ContentAt<TEvoSector>(200, 300, 300, 380);
    sector->start_angle = 30;
    sector->sweep_angle = 200;
    sector->ratio = 0.25;
    fSector = AddLayer(*fPage, "Sector", sector, fSectorLayer);
    const auto text = EvoTest::ContentAt<TEvoText>(500, 60, 650, 100);
    text->text = "Title";
    text->angle = 15;
    text->fTextSettings->fFontName = "Liberation Sans";
    text->fTextSettings->fFontSize = 30.7f;
    text->fTextSettings->fBold = true;
    text->fTextSettings->fItalic = true;
    text->fTextSettings->fAlignH = 1;
    text->fTextSettings->fAlignV = 2;
    text->fBrush->fColor1 = 0x0000FF;
    fText = AddLayer(*fPage, "Text", text, fTextLayer);

    const auto buttonText = EvoTest::ContentAt<TEvoText>(100, 450, 260, 490);
    buttonText->text = "Play";
    fButtonText = buttonText.Get();
    fTextButton = DvdTest::AddButton(*fPage, "Play", buttonText.Get());
    const auto image = EvoTest::ContentAt<TEvoImage>(400, 440, 520, 520);
    fImage = image.Get();
    fImageButton = DvdTest::AddButton(*fPage, "Scenes", image.Get());
    // Indexes 0 and 1 follow the order of the two AddButton calls above, so swapping those calls
    // would swap the layers.
    fTextButtonLayer = fPage->fButtons->GetItem(0);
    fImageButtonLayer = fPage->fButtons->GetItem(1);
    // Neighbours are linked after both buttons exist, since each needs the other's pointer.
    fTextButton->SetRightButton(fImageButton);
    fImageButton->SetLeftButton(fTextButton);
    fTextButton->SetActionKey(3);
}

void CanvasPageFixture::Select(std::initializer_list<TEvoLayer*> layers) {
    // Clearing first makes the call replace an earlier selection; an empty list leaves nothing
    // selected.
    fPage->fSelection->Clear();
    for (TEvoLayer* layer : layers) fPage->fSelection->Add(layer);
}

}  // namespace DesignerTest
