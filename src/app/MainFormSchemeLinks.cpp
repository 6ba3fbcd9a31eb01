// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <optional>

#include "app/MainForm.h"
#include "app/SchemeLinks.h"
#include "designer/TemplatePages.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"

// The browser never follows a link: each one only makes its part of the
// project current.
void TFrmMain::WbSchemeBeforeNavigate2(const std::string& url) {
    using SchemeLinks::TTarget;
    // A link that arrives while a refresh holds fSuppressEvents is dropped.
    if (fSuppressEvents) return;
    const std::optional<int32_t> k = SchemeLinks::LinkNumber(url);
    const TDVDTitleSetList* const titleSets = fEditor->GetTitleSetList();
    if (!k || titleSets == nullptr) return;
    const SchemeLinks::TAction action = SchemeLinks::ActionOf(*k, titleSets->GetCount());
    // A negative index means the target lies outside the title sets and gives a null pointer here.
    // The last three cases below use titleSet without a test, so ActionOf has to pair those
    // targets with a valid index.
    TDVDTitleSet* const titleSet = action.titleSet >= 0 ? titleSets->GetTitleSet(action.titleSet) : nullptr;
    switch (action.target) {
        case TTarget::kNone:
            return;
        case TTarget::kFirstPlay:
            // First play belongs to no title set, so the current one is cleared before its files
            // are selected.
            fEditor->SetCurrentTitleSet(nullptr);
            fEditor->SelectObject(fEditor->GetProject()->fFirstPlayFiles.Get(), false);
            break;
        case TTarget::kMainPage:
            // This test comes before any change, so a link to a missing main page leaves the
            // current title set and the views alone.
            if (fEditor->GetMainPage() == nullptr) return;
            fEditor->SetCurrentTitleSet(nullptr);
            OpenPageWithBackground(fEditor->GetMainPage());
            break;
        case TTarget::kTitleSetPage:
            fEditor->SetCurrentTitleSet(titleSet);
            // If the title set has no such page, OpenPageWithBackground does nothing, yet the
            // title set stays current and the views are still updated.
            OpenPageWithBackground(TemplatePages::Find(*titleSet->fPageList).titleSetPage);
            break;
        case TTarget::kChaptersPage:
            fEditor->SetCurrentTitleSet(titleSet);
            OpenPageWithBackground(TemplatePages::Find(*titleSet->fPageList).chaptersPage);
            break;
        case TTarget::kVideos:
            fEditor->SetCurrentTitleSet(titleSet);
            fEditor->SelectObject(titleSet->fMediaFiles.Get(), false);
            break;
    }
    UpdateViews(false);
}

void TFrmMain::OpenPageWithBackground(TDVDPage* page) {
    if (page == nullptr) return;
    fEditor->SetCurrentPage(page);
    fEditor->SelectObject(page->fBackground.Get(), false);
}
