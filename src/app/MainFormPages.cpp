// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"
#include "designer/TemplatePages.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"

using Flag = TEditorRefreshFlags::TFlag;

// Runs the add, remove and rename commands for pages. Each stops the preview, makes its change
// between BeginHistoryStep and EndHistoryStep so that it forms one step, then calls UpdateViews.
// When EditName returns false, the command ends before a step is opened.
void TFrmMain::AddPageClick() {
    StopPreview();
    if (!fEditor->fCanAddPage) return;
    std::string name;
    if (!EditName(name, MakeUniquePageName("", nullptr))) return;
    const Evo::Ref<TDVDPage> page = CreateBlankPage();
    page->SetName(name);
    BeginHistoryStep();
    fEditor->AddPage(page.Get());
    EndHistoryStep();
    UpdateViews(false);
}

// The chapter list follows a removed chapters page in the same step, so one
// Undo brings back both.
void TFrmMain::RemovePageClick() {
    if (!fEditor->fCanRemovePage) return;
    StopPreview();
    // Read before RemovePage, while the page to be removed is still the current one.
    const bool chaptersPage = fEditor->GetCurrentPage()->fType == TemplatePages::kChaptersPage;
    BeginHistoryStep();
    fEditor->RemovePage();
    if (chaptersPage) RefreshChapterList();
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::RenamePageClick() {
    // A page chosen as the media object comes first; with anything else there, the cast gives null
    // and the current page is renamed.
    TDVDPage* page = dynamic_cast<TDVDPage*>(fEditor->GetCurrentMediaObject());
    if (page == nullptr) page = fEditor->GetCurrentPage();
    if (page == nullptr) return;
    StopPreview();
    std::string name;
    if (!EditName(name, page->fName)) return;
    BeginHistoryStep();
    page->SetName(name);
    fEditor->fRefresh.Set(
        {Flag::PageList, Flag::CurrentPage, Flag::PageImage, Flag::PageObjects, Flag::Selection});
    EndHistoryStep();
    UpdateViews(false);
}
