// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include <QComboBox>
#include <QFile>
#include <QTabBar>
#include <QTextBrowser>
#include <QUrl>

#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"

namespace {

// Scheme pages ship for 1 to 7 title sets.
constexpr int32_t kSchemePageCount = 7;
// The page type FillTargetPageList looks for when it offers a title set as a link target.
constexpr int32_t kTitleSetPageType = 2;
// fActionTypes.
constexpr int32_t kNoAction = 0;
constexpr int32_t kPlayAction = 1;
constexpr int32_t kGotoPageAction = 2;

// Leaves the first tab current. Removing and adding tabs emits currentChanged, so both callers
// hold a TSuppressEvents around the call and run the tab handler themselves afterwards.
void ReplaceTabs(QTabBar* tabs, std::initializer_list<std::string> texts) {
    while (tabs->count() > 0) tabs->removeTab(tabs->count() - 1);
    for (const std::string& text : texts) tabs->addTab(QString::fromStdString(text));
    tabs->setCurrentIndex(0);
}

// Gives the first match in list order, or null when the title set has no page of the type. The
// title set must have a page list.
TDVDPage* FirstPageOfType(const TDVDTitleSet& titleSet, int32_t type) {
    const TDVDPageList& pages = *titleSet.fPageList;
    for (int32_t i = 0; i < pages.GetCount(); ++i)
        if (pages.GetPage(i)->fType == type) return pages.GetPage(i);
    return nullptr;
}

}  // namespace

// Tab 0 is the fixed tab that RefreshTitleSetTabs adds ahead of the title sets; every later tab
// shares icon 1.
int TFrmMain::TsTitleSetsGetImageIndex(int tab) {
    return tab == 0 ? 0 : 1;
}

// Does nothing until fTitleSetListChanged is set, and clears the flag once the tabs and the scheme
// page are up to date.
void TFrmMain::RefreshTitleSetTabs() {
    TEditorRefreshFlags& flags = fEditor->fRefresh;
    if (!flags.fTitleSetListChanged) return;
    {
        const TSuppressEvents suppress(fSuppressEvents);
        // Taken before the tabs go, because removing them loses the current index.
        const int remembered = TsTitleSets->currentIndex();
        while (TsTitleSets->count() > 0) TsTitleSets->removeTab(TsTitleSets->count() - 1);
        TsTitleSets->addTab(QString::fromStdString(IDS(23)));
        if (const TDVDTitleSetList* const titleSets = fEditor->GetTitleSetList())
            for (int32_t i = 0; i < titleSets->GetCount(); ++i)
                TsTitleSets->addTab(QString::fromStdString(titleSets->GetTitleSet(i)->fName));
        // Grows the icon list to one entry per tab by copying entry 1. The list has to start with
        // two entries, since at() throws for a missing one.
        const auto count = static_cast<size_t>(TsTitleSets->count());
        while (IlTitleSets.size() < count) IlTitleSets.push_back(IlTitleSets.at(1));
        for (int tab = 0; tab < TsTitleSets->count(); ++tab)
            TsTitleSets->setTabIcon(tab, IlTitleSets.at(TsTitleSetsGetImageIndex(tab)));
        // The remembered tab may be gone. With tab 3 current and only three tabs left, min(3, 2)
        // selects tab 2; a bar that had no tabs remembers -1, which becomes 0.
        TsTitleSets->setCurrentIndex(std::min(std::max(remembered, 0), TsTitleSets->count() - 1));
    }
    ShowSchemePage();
    ClearRefreshFlag(flags.fTitleSetListChanged);
}

// A project of more title sets than pages ship for shows the last page; a
// missing page leaves the view empty. The browser loads only a new source,
// so the page it emptied is loaded again by hand.
void TFrmMain::ShowSchemePage() {
    const TDVDTitleSetList* const titleSets = fEditor->GetTitleSetList();
    // A missing list counts as one title set and an empty one is raised to 1, so the lowest page
    // is S1.html. Three title sets give S3.html.
    const int32_t count = std::clamp(titleSets != nullptr ? titleSets->GetCount() : 1, 1, kSchemePageCount);
    const std::string path =
        fEditor->fSettings->GetProgramFolder() + "Scheme/S" + std::to_string(count) + ".html";
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        WbScheme->clear();
        return;
    }
    const QUrl page = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)));
    if (WbScheme->source() == page)
        WbScheme->reload();
    else
        WbScheme->setSource(page);
}

// Rows of the box and entries of fTargetPages run in parallel: row i stands for fTargetPages[i],
// and row 0 is the null entry for no target. In main-menu mode the targets are the title sets'
// menu pages; otherwise they are the other pages of the current list, then the main page.
void TFrmMain::FillTargetPageList() {
    const TSuppressEvents suppress(fSuppressEvents);
    const TDVDEditor& editor = *fEditor;
    TDVDPage* const mainPage = editor.GetMainPage();
    fTargetPages.assign(1, nullptr);
    CbxBtnTargetPage->clear();
    if (editor.IsMainMenuMode()) {
        CbxBtnTargetPage->addItem(QString::fromStdString(IDS(35)));
        const TDVDTitleSetList* const titleSets = editor.GetTitleSetList();
        if (mainPage == nullptr || titleSets == nullptr) return;
        // A title set read without a menu page offers none.
        for (int32_t i = 0; i < titleSets->GetCount(); ++i) {
            const TDVDTitleSet& titleSet = *titleSets->GetTitleSet(i);
            TDVDPage* const page = FirstPageOfType(titleSet, kTitleSetPageType);
            if (page == nullptr) continue;
            // Entry and row are added together, so a title set that was skipped above shifts
            // neither against the other.
            fTargetPages.push_back(page);
            CbxBtnTargetPage->addItem(QString::fromStdString(titleSet.fName + " -> " + page->fName));
        }
        return;
    }
    const TDVDPageList* const pages = editor.GetCurrentPageList();
    for (int32_t i = 0; pages != nullptr && i < pages->GetCount(); ++i)
        if (pages->GetPage(i) != editor.GetCurrentPage()) fTargetPages.push_back(pages->GetPage(i));
    // With pages A, B and C, B current and a main page M, the list becomes null, A, C, M.
    if (mainPage != nullptr) fTargetPages.push_back(mainPage);
    for (const TDVDPage* page : fTargetPages)
        CbxBtnTargetPage->addItem(QString::fromStdString(page != nullptr ? page->fName : IDS(35)));
}

// Gives the four direction boxes the same rows, matched one for one by fNeighbourButtons, with
// null in row 0 for no neighbour. Without a button list, the boxes and fNeighbourButtons stay as
// they were.
void TFrmMain::FillNeighbourButtonLists() {
    const TDVDEditor& editor = *fEditor;
    const Evo::TEvoLayerList* const buttons = editor.GetCurrentButtons();
    if (buttons == nullptr) return;
    const TSuppressEvents suppress(fSuppressEvents);
    const std::initializer_list<QComboBox*> boxes = {CbxBtnActionLeft, CbxBtnActionUp, CbxBtnActionRight,
                                                     CbxBtnActionDown};
    for (QComboBox* box : boxes) {
        box->clear();
        box->addItem(QString::fromStdString(IDS(35)));
    }
    fNeighbourButtons.assign(1, nullptr);
    const Evo::TEvoLayer* const selected = editor.GetSelectedLayer();
    for (int32_t i = 0; i < buttons->GetCount(); ++i) {
        const Evo::TEvoLayer* const layer = buttons->GetItem(i);
        // The selected layer is not offered as its own neighbour, so rows are not layer indexes:
        // with layers A, B, C and B selected, C is row 2.
        if (layer == selected) continue;
        for (QComboBox* box : boxes) box->addItem(QString::fromStdString(layer->fName));
        // Content that is not a TDVDButton is stored as null, which still keeps the entries in
        // line with the rows.
        fNeighbourButtons.push_back(dynamic_cast<TDVDButton*>(layer->fContent.Get()));
    }
}

// fActionTypes translates a row into its action, as the two orders differ: row 1 is
// kGotoPageAction (2) and row 2 is kPlayAction (1). The play row is left out in main-menu mode, so
// fActionTypeCount is then 2 instead of 3.
void TFrmMain::FillButtonFunctionList() {
    const TSuppressEvents suppress(fSuppressEvents);
    CbxBtnFunction->clear();
    CbxBtnFunction->addItem(QString::fromStdString(IDS(35)));
    CbxBtnFunction->addItem(QString::fromStdString(IDS(62)));
    fActionTypes = {kNoAction, kGotoPageAction};
    if (!fEditor->IsMainMenuMode()) {
        CbxBtnFunction->addItem(QString::fromStdString(IDS(61)));
        fActionTypes.push_back(kPlayAction);
    }
    fActionTypeCount = static_cast<int32_t>(fActionTypes.size());
}

// The second tab exists only while a button is selected. Tabs whose number already fits are left
// alone, so going from one button to another keeps the chosen tab.
void TFrmMain::UpdatePropertyPages() {
    const bool buttonSelected = fEditor->GetSelectedButton() != nullptr;
    const int count = TsPropPages->count();
    if (buttonSelected ? count > 1 : count == 1) return;
    {
        const TSuppressEvents suppress(fSuppressEvents);
        if (buttonSelected)
            ReplaceTabs(TsPropPages, {IDS(19), IDS(20)});
        else
            ReplaceTabs(TsPropPages, {IDS(19)});
    }
    fSuppressEvents = false;
    TsPropPagesChange();
}

// The tab count alone tells which set is showing: one tab in main-menu mode or for a custom
// project, two otherwise. A matching count returns early and keeps the current tab.
void TFrmMain::UpdateNavigationTabs() {
    const bool structureOnly = fEditor->IsMainMenuMode() || fEditor->GetProject()->fCustomMode;
    if (TsNavigationMode->count() == (structureOnly ? 1 : 2)) return;
    {
        const TSuppressEvents suppress(fSuppressEvents);
        if (structureOnly)
            ReplaceTabs(TsNavigationMode, {IDS(55)});
        else
            ReplaceTabs(TsNavigationMode, {IDS(55), IDS(36)});
    }
    // Called by hand because the tabs were swapped with events suppressed.
    TsNavigationModeChange();
}

// Copies the overlay settings into the checked state of each button and its menu item, with events
// suppressed while the states change.
void TFrmMain::UpdateOverlayButtons() {
    const TDVDEditorSettings& settings = *fEditor->fSettings;
    const TSuppressEvents suppress(fSuppressEvents);
    SetCommandState({"BtnShowLinks", "MiShowButtonLinks"}, CommandState::Checked, settings.fShowLinks);
    SetCommandState({"BtnShowCRTCrop", "MiShowCRTScreen"}, CommandState::Checked, settings.fShowCRTCrop);
    SetCommandState({"BtnShowLCD43Crop", "MiShowLCD43Screen"}, CommandState::Checked,
                    settings.fShowLCD43Crop);
    SetCommandState({"BtnShowLCD169Crop", "MiShowLCD169Screen"}, CommandState::Checked,
                    settings.fShowLCD169Crop);
}
