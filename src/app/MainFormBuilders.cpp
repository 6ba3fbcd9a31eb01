// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"
#include "app/MenuStructureBuilder.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"

// Page, button and title-set work on the main form is passed on to a menu-structure builder.
// Builder() makes a new one for each call from the form's editor, default pen and brushes, so
// those pointers must be set before a method that uses it runs. ArrangeButtons goes to the builder
// class's own function instead and needs none of them.
TMenuStructureBuilder TFrmMain::Builder() const {
    // The callback keeps the form's this pointer, so a builder must not outlive the form; the
    // methods below use theirs up within one statement.
    return TMenuStructureBuilder(*fEditor, *fDefaultPen, *fDefaultBrush, *fPageBackBrush,
                                 [this](int32_t key) { return IDS(key); });
}

Evo::Ref<TDVDPage> TFrmMain::CreateBlankPage() const {
    return Builder().CreateBlankPage();
}

Evo::Ref<TDVDPage> TFrmMain::CreateMainMenuPage() const {
    return Builder().CreateMainMenuPage();
}

Evo::Ref<TDVDPage> TFrmMain::CreateTitleSetPage() const {
    return Builder().CreateTitleSetPage();
}

Evo::Ref<TDVDPage> TFrmMain::CreateChaptersPage(int32_t count) const {
    return Builder().CreateChaptersPage(count);
}

Evo::Ref<TDVDButton> TFrmMain::CreateTitleButton(TDVDTitleSet* titleSet) const {
    return Builder().CreateTitleButton(titleSet);
}

Evo::Ref<TDVDTitleSet> TFrmMain::CreateTitleSet() const {
    return Builder().CreateTitleSet();
}

void TFrmMain::ArrangeButtons(TDVDButton* const* buttons, int32_t count, float x1, float y1, float x2,
                              float y2, const TButtonGridLayout& layout) {
    TMenuStructureBuilder::ArrangeButtons(buttons, count, x1, y1, x2, y2, layout);
}

void TFrmMain::ArrangeTitleButtons() {
    Builder().ArrangeTitleButtons();
}

void TFrmMain::UpdateTitlePageButtons() {
    Builder().UpdateTitlePageButtons();
}

std::string TFrmMain::MakeUniquePageName(const std::string& base, TDVDPageList* list) const {
    return Builder().MakeUniquePageName(base, list);
}

std::string TFrmMain::MakeUniqueTitleSetName(const std::string& base) const {
    return Builder().MakeUniqueTitleSetName(base);
}
