// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/TemplatePages.h"

#include <algorithm>
#include <array>

#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayers.h"

namespace TemplatePages {

namespace {

// Finds a menu template's pages in a page list and its buttons on a page, and puts the buttons
// into a fixed layout order. Buttons collects them from the page's layers; LastOfType and
// LayoutButtons both filter that list, and LayoutButtons then sorts it with SortLayoutButtons,
// which also works on a caller's own array. The results are plain pointers into the model and own
// nothing.
constexpr uint32_t kTemplateBit = 0x80000000;

// The position here is the sort rank, from 0 for kPlayTitleSet to 6 for kChapterButton, so moving
// an entry changes the layout order.
constexpr std::array<uint32_t, 7> kLayoutOrder{
    ButtonTypes::kPlayTitleSet,     ButtonTypes::kShowChapters, ButtonTypes::kShowMainPage,
    ButtonTypes::kPreviousChapters, ButtonTypes::kShowMenuPage, ButtonTypes::kNextChapters,
    ButtonTypes::kChapterButton,
};

// The place in the layout order; -1 for a word outside it.
int32_t LayoutRank(uint32_t type) {
    const auto found = std::find(kLayoutOrder.begin(), kLayoutOrder.end(), type);
    return found == kLayoutOrder.end() ? -1 : static_cast<int32_t>(found - kLayoutOrder.begin());
}

}  // namespace

TTemplatePair Find(const TDVDPageList& pages) {
    TTemplatePair pair;
    for (int32_t i = 0; i < pages.GetCount(); ++i) {
        TDVDPage* const page = pages.GetPage(i);
        // The null test keeps the first match; later pages of the same type are passed over.
        if (page->fType == kTitleSetPage && pair.titleSetPage == nullptr) pair.titleSetPage = page;
        if (page->fType == kChaptersPage && pair.chaptersPage == nullptr) pair.chaptersPage = page;
    }
    return pair;
}

std::vector<TDVDButton*> Buttons(const TDVDPage& page) {
    std::vector<TDVDButton*> buttons;
    // A layer whose content is not a button fails the cast and is skipped.
    for (int32_t i = 0; i < page.fButtons->GetCount(); ++i)
        if (auto* const button = dynamic_cast<TDVDButton*>(page.fButtons->GetItem(i)->fContent.Get()))
            buttons.push_back(button);
    return buttons;
}

TDVDButton* LastOfType(const TDVDPage& page, uint32_t type) {
    TDVDButton* last = nullptr;
    for (TDVDButton* const button : Buttons(page))
        if (button->fType == type) last = button;
    return last;
}

std::vector<TDVDButton*> LayoutButtons(const TDVDPage& page) {
    std::vector<TDVDButton*> buttons = Buttons(page);
    // Goes by the bit alone: a word that has it but is missing from kLayoutOrder stays in the list
    // and sorts to the front with rank -1.
    std::erase_if(buttons, [](const TDVDButton* button) { return (button->fType & kTemplateBit) == 0; });
    SortLayoutButtons(buttons.data(), static_cast<int32_t>(buttons.size()));
    return buttons;
}

void SortLayoutButtons(TDVDButton** buttons, int32_t count) {
    if (buttons == nullptr || count < 2) return;
    std::stable_sort(buttons, buttons + count, [](const TDVDButton* a, const TDVDButton* b) {
        return LayoutRank(a->fType) < LayoutRank(b->fType);
    });
}

}  // namespace TemplatePages
