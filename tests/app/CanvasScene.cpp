// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/CanvasScene.h"

#include <cmath>

#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoRect.h"

namespace AppTest {

using namespace Evo;

namespace {

// Puts a new title set with one page into a project and fills that page with shapes, texts and
// buttons. The constructor makes the page and its background; the Add functions then build a
// content object each and pass it to Append, which wraps it in a named layer. FillGrid drives them
// all to get a page of any size of load. History is switched off around the steps that attach
// things and on again after them.
constexpr int32_t kPageWidth = 720;
constexpr int32_t kPageHeight = 576;
// Blue comes first: this is red 0x1E, green 0x3A and blue 0x5A, a dark blue.
constexpr int32_t kBackground = 0x5A3A1E;
constexpr int32_t kFills[] = {0x3C8CF0, 0x50C878, 0xD08040, 0x40C0E0};

}  // namespace

CanvasScene::CanvasScene(TDVDProject& project) {
    const auto titleSet = MakeRef<TDVDTitleSet>();
    titleSet->fName = "Canvas";
    const auto page = MakeRef<TDVDPage>();
    page->fName = "Menu";
    page->SetSize(kPageWidth, kPageHeight);
    titleSet->fPageList->Add(page.Get());
    titleSet->fPageList->fCurrent = page.Get();
    project.fTitleSets->Add(titleSet.Get());
    project.fTitleSets->fCurrent = titleSet.Get();
    // A plain pointer: the constructor's own references end with it, so fPage is good only while
    // the project keeps the page.
    fPage = page.Get();
    const auto ground = MakeRef<TEvoRect>();
    Place(*ground->fRect, QRect(0, 0, kPageWidth, kPageHeight));
    ground->fBrush->fColor1 = kBackground;
    ground->fPen->fAlpha = 0;
    fPage->fBackground->fHistoryOn = false;
    fPage->fBackground->SetContent(ground.Get());
    fPage->fBackground->fHistoryOn = true;
}

TEvoLayer* CanvasScene::AddText(const std::string& name, const QRect& at, const std::string& words,
                                float angle) {
    const Ref<TEvoText> text = Words(at, words, 0x00FFFF);
    text->angle = angle;
    return Append(*fPage->fLayers, name, text.Get());
}

TEvoLayer* CanvasScene::AddTextButton(const std::string& name, const QRect& at, const std::string& words) {
    const auto button = MakeRef<TDVDButton>();
    // The reference that Words returns ends with this statement, so the button has to take its own
    // share of the text.
    button->fContent = Ref<TEvoContent>::Share(Words(at, words, 0xFFFFFF).Get());
    return Append(*fPage->fButtons, name, button.Get());
}

TDVDButton* CanvasScene::ButtonOf(TEvoLayer* layer) {
    // Null when the layer holds something other than a button; the layer itself must not be null.
    return dynamic_cast<TDVDButton*>(layer->fContent.Get());
}

void CanvasScene::FillGrid(int32_t count) {
    // Takes a count of 1 or more and picks columns that make the cells about square. For 20
    // objects the root of 20 * 720 / 576 is 5, which gives 5 columns, 4 rows and cells of 144 x
    // 144.
    const auto columns = static_cast<int32_t>(std::ceil(std::sqrt(count * double(kPageWidth) / kPageHeight)));
    const int32_t rows = (count + columns - 1) / columns;
    const int32_t cellWidth = kPageWidth / columns;
    const int32_t cellHeight = kPageHeight / rows;
    TDVDButton* previous = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const QRect cell(i % columns * cellWidth, i / columns * cellHeight, cellWidth, cellHeight);
        // An eighth of the cell stays free on each side, so a 144 wide cell holds an object 108
        // wide.
        const QRect at = cell.adjusted(cellWidth / 8, cellHeight / 8, -cellWidth / 8, -cellHeight / 8);
        const std::string name = "Object " + std::to_string(i + 1);
        // Four fills against five kinds: the pairs repeat only after 20 objects, so each shape
        // kind meets every fill.
        const int32_t fill = kFills[i % 4];
        switch (i % 5) {
            case 0:
                AddShape<TEvoRect>(name, at, fill);
                break;
            case 1:
                AddShape<TEvoEllipse>(name, at, fill);
                break;
            case 2: {
                // AddShape returns the layer, so the sector is fetched back out of it to set its
                // angles.
                auto* sector =
                    dynamic_cast<TEvoSector*>(AddShape<TEvoSector>(name, at, fill)->fContent.Get());
                sector->start_angle = 20;
                sector->sweep_angle = 250;
                sector->ratio = 0.4;
                break;
            }
            case 3:
                AddText(name, at, "Text " + std::to_string(i + 1), 10);
                break;
            default: {
                TDVDButton* const button = ButtonOf(AddTextButton(name, at, "Play " + std::to_string(i + 1)));
                // Links each button both ways with the one made before it. Of 20 objects, numbers
                // 5, 10, 15 and 20 form the chain, whose ends get no outer neighbour here.
                if (previous != nullptr) {
                    previous->SetRightButton(button);
                    button->SetLeftButton(previous);
                }
                previous = button;
            }
        }
    }
}

void CanvasScene::Place(TEvoBaseRect& rect, const QRect& at) {
    rect.x1 = static_cast<float>(at.left());
    rect.y1 = static_cast<float>(at.top());
    // QRect::right() is one less than left plus width, so the edge is added up here: a page 720
    // wide ends at 720, not 719.
    rect.x2 = static_cast<float>(at.left() + at.width());
    rect.y2 = static_cast<float>(at.top() + at.height());
}

TEvoLayer* CanvasScene::Append(TEvoLayerList& list, const std::string& name, TEvoContent* content) {
    const Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
    layer->fName = name;
    // Off only while the content goes in; turned on again so that later changes to the layer can
    // be recorded.
    layer->fHistoryOn = false;
    layer->SetContent(content);
    layer->fHistoryOn = true;
    list.fHistoryOn = false;
    list.Add(layer.Get());
    list.fHistoryOn = true;
    // The local reference ends here, so the caller's pointer relies on the list holding the layer.
    return layer.Get();
}

Ref<TEvoText> CanvasScene::Words(const QRect& at, const std::string& words, int32_t colour) {
    const auto text = MakeRef<TEvoText>();
    Place(*text->fRect, at);
    text->text = words;
    // Texts and buttons share these settings and differ only in colour, so a change here alters
    // all words in the scene.
    text->fTextSettings->fFontName = "Liberation Sans";
    text->fTextSettings->fFontSize = 28;
    text->fTextSettings->fBold = true;
    text->fTextSettings->fAlignH = 1;
    text->fTextSettings->fAlignV = 1;
    text->fBrush->fColor1 = colour;
    return text;
}

}  // namespace AppTest
