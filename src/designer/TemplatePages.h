// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <vector>

class TDVDButton;
class TDVDPage;
class TDVDPageList;

// The pages and buttons a menu template speaks of: a title set's page
// (type 2) with "Play", "Chapters" and the title button, its chapters pages
// (type 3) with the chapter slots and "Prev", "Main" and "Next". Pure
// lookups over the model; main thread.
namespace TemplatePages {

constexpr int32_t kTitleSetPage = 2;
constexpr int32_t kChaptersPage = 3;

// The first page of each kind in list order; null where there is none.
struct TTemplatePair {
    TDVDPage* titleSetPage = nullptr;
    TDVDPage* chaptersPage = nullptr;
};
TTemplatePair Find(const TDVDPageList& pages);

// The buttons of the page's own "Buttons" layers, in group order.
std::vector<TDVDButton*> Buttons(const TDVDPage& page);
// The last button of that type word in group order; null when none has it.
TDVDButton* LastOfType(const TDVDPage& page, uint32_t type);
// The buttons the page builders made (type word bit 31), in layout order.
std::vector<TDVDButton*> LayoutButtons(const TDVDPage& page);
// Stable: the order "Play", "Chapters", title button, "Prev", "Main",
// "Next", chapter buttons; any other word first; equal roles keep their order.
void SortLayoutButtons(TDVDButton** buttons, int32_t count);

}  // namespace TemplatePages
