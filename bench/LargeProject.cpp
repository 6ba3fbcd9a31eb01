// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "LargeProject.h"

#include <string>

#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayers.h"
#include "evo/EvoText.h"

namespace Bench {
namespace {

// A text button in a row of its page; nothing recorded.
void AddButton(TDVDPage& page, int index) {
    const auto text = Evo::MakeRef<Evo::TEvoText>();
    text->SetText("Chapter " + std::to_string(index + 1));
    Evo::TEvoBaseRect& rect = *text->GetRect();
    // Five buttons to a row, 130 apart across and 200 down. Index 7 is column 2 of row 1, so its
    // rectangle runs from 300, 300 to 410, 360. The positions are fixed and do not scale with the
    // page size.
    rect.x1 = 40.0f + static_cast<float>(index % 5) * 130.0f;
    rect.y1 = 100.0f + static_cast<float>(index / 5) * 200.0f;
    rect.x2 = rect.x1 + 110.0f;
    rect.y2 = rect.y1 + 60.0f;
    const auto button = Evo::MakeRef<TDVDButton>();
    button->SetContent(text.Get());
    const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
    layer->fName = "Button " + std::to_string(index + 1);
    layer->SetContent(button.Get());
    // Off only around Add, so that filling the page leaves no history entry for the button.
    page.fButtons->fHistoryOn = false;
    page.fButtons->Add(layer.Get());
    page.fButtons->fHistoryOn = true;
}

// The number is used only in the name; the set goes to the end of the project's list whatever is
// there already.
void AddTitleSet(TDVDProject& project, int number) {
    const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
    titleSet->fName = "Title " + std::to_string(number);
    project.fTitleSets->Add(titleSet.Get());
    for (int i = 0; i < kPages; ++i) {
        const auto page = Evo::MakeRef<TDVDPage>();
        page->fName = "Page " + std::to_string(i + 1);
        page->SetSize(project.fPageWidth, project.fPageHeight);
        for (int j = 0; j < kButtons; ++j) AddButton(*page, j);
        titleSet->fPageList->Add(page.Get());
    }
}

}  // namespace

// Counts from 1 because the index becomes the title's name. With the header's constants this makes
// 7 × 20 × 10 = 1400 buttons.
void AddLargeStructure(TDVDProject& project) {
    for (int i = 1; i <= kTitleSets; ++i) AddTitleSet(project, i);
}

}  // namespace Bench
