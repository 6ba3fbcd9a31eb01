// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "app/StructureTreeSupport.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"

namespace {

// Checks that the window's side panels offer the right entries for the editor's current state:
// target pages, neighbour buttons, button functions, property and navigation tabs, and the overlay
// switches. Each test sets up a project, picks a title set or a selection, calls one fill or
// update method of the form and reads the widgets back. The combo boxes have parallel vectors in
// the form, where the entry at a given index says what the row stands for, so both are compared.
// The fixture swaps in a form that counts its tab handlers' calls, which shows when tabs were
// rebuilt.
std::vector<std::string> Items(const QComboBox& box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i).toStdString());
    return texts;
}

// Counts the calls of the two tab handlers; the property tabs' calls only
// with events on, as their handler ignores the others.
class CountingForm : public TFrmMain {
public:
    using TFrmMain::TFrmMain;
    // The overrides replace the form's own handlers, so in these tests a change of tab does
    // nothing but count.
    void TsNavigationModeChange() override { ++navigationChanges; }
    void TsPropPagesChange() override {
        if (!fSuppressEvents) ++propertyChanges;
        suppressedInPropertyChange = fSuppressEvents;
    }
    int navigationChanges = 0;
    int propertyChanges = 0;
    // Holds the state seen by the latest call, suppressed or not. It starts as true, so a test
    // that expects false also fails if the handler never ran.
    bool suppressedInPropertyChange = true;
};

class PanelLists : public AppTest::StructureWindow {
protected:
    // The base makes a plain window first. It is closed before the counting one takes its place
    // with the same files and country objects, and the project is emptied last because it belongs
    // to the new form.
    void SetUp() override {
        StructureWindow::SetUp();
        CloseForm();
        fForm = std::make_unique<CountingForm>(nullptr, &fFiles, &fCountry);
        EmptyProject();
    }
    // The cast is unchecked and relies on SetUp having put a CountingForm into fForm.
    CountingForm& Form() const { return static_cast<CountingForm&>(*fForm); }
};

TEST_F(PanelLists, TargetPagesOfTheMainMenuAreTheTitleSetMenus) {
    TDVDTitleSet* const first = AddNamedTitleSet("Title 1");
    TDVDTitleSet* const second = AddNamedTitleSet("Title 2");
    // A title set read from a file without a menu page offers none.
    const auto bare = Evo::MakeRef<TDVDTitleSet>();
    bare->fName = "Title 3";
    Project().fTitleSets->Add(bare.Get());
    // No current title set means the main-menu context.
    Editor().SetCurrentTitleSet(nullptr);
    fForm->FillTargetPageList();
    EXPECT_EQ(Items(*fForm->CbxBtnTargetPage), std::vector<std::string>{"<Default>"});
    // The null entry stands for "<Default>" and keeps both lists the same length.
    EXPECT_EQ(fForm->fTargetPages, std::vector<TDVDPage*>{nullptr});

    // Once there is a main page, each title set that has a menu adds its first page, labelled with
    // both names. "Title 3" has none and adds no row.
    SetMainPage();
    fForm->FillTargetPageList();
    EXPECT_EQ(Items(*fForm->CbxBtnTargetPage),
              (std::vector<std::string>{"<Default>", "Title 1 -> Main Page", "Title 2 -> Main Page"}));
    EXPECT_EQ(fForm->fTargetPages,
              (std::vector<TDVDPage*>{nullptr, first->fPageList->GetPage(0), second->fPageList->GetPage(0)}));
    EXPECT_FALSE(fForm->fSuppressEvents);
}

TEST_F(PanelLists, TargetPagesOfATitleSetAreItsOtherPagesThenTheMainPage) {
    TDVDTitleSet* const titleSet = AddTitleSet("Title 1");
    TDVDPageList& pages = *titleSet->fPageList;
    TDVDPage* const chapters = AddPage(pages, "Chapters", 3);
    // Page 1 is made current, so it is the one missing from the list: a button is not offered its
    // own page as a target.
    pages.fCurrent = pages.GetPage(1);
    fForm->FillTargetPageList();
    EXPECT_EQ(Items(*fForm->CbxBtnTargetPage), (std::vector<std::string>{"<Default>", "Menu", "Chapters"}));
    EXPECT_EQ(fForm->fTargetPages, (std::vector<TDVDPage*>{nullptr, pages.GetPage(0), chapters}));

    TDVDPage* const mainPage = SetMainPage();
    fForm->FillTargetPageList();
    EXPECT_EQ(Items(*fForm->CbxBtnTargetPage),
              (std::vector<std::string>{"<Default>", "Menu", "Chapters", "Title Page"}));
    EXPECT_EQ(fForm->fTargetPages.back(), mainPage);
}

TEST_F(PanelLists, NeighbourListsOfferEveryButtonButTheSelectedOne) {
    TDVDTitleSet* const titleSet = AddTitleSet("Title 1");
    TDVDPage& page = *titleSet->fPageList->GetPage(0);
    TDVDButton* const play = AddButton(page, "Play");
    AddButton(page, "Chapters");
    TDVDButton* const back = AddButton(page, "Back");
    // Item 1 is "Chapters", so "Play" and "Back" remain after the default entry, in page order.
    Editor().SelectLayer(page.fButtons->GetItem(1), false);
    fForm->FillNeighbourButtonLists();
    for (const QComboBox* box :
         {fForm->CbxBtnActionLeft, fForm->CbxBtnActionUp, fForm->CbxBtnActionRight, fForm->CbxBtnActionDown})
        EXPECT_EQ(Items(*box), (std::vector<std::string>{"<Default>", "Play", "Back"}))
            << box->objectName().toStdString();
    EXPECT_EQ(fForm->fNeighbourButtons, (std::vector<TDVDButton*>{nullptr, play, back}));

    SCOPED_TRACE("no page: the lists stay");
    // Without a current page the method leaves early, so the three entries from before are still
    // there.
    Editor().SetCurrentTitleSet(nullptr);
    fForm->FillNeighbourButtonLists();
    EXPECT_EQ(fForm->CbxBtnActionDown->count(), 3);
}

TEST_F(PanelLists, ButtonFunctionsOfferPlayingOnlyInATitleSet) {
    AddTitleSet("Title 1");
    // A row's index is not its action type: "Play Video" is the third row but has type 1, which is
    // why the form keeps fActionTypes beside the box.
    const struct {
        bool mainMenu;
        std::vector<std::string> items;
        std::vector<int32_t> types;
    } rows[] = {
        {true, {"<Default>", "Goto Page"}, {0, 2}},
        {false, {"<Default>", "Goto Page", "Play Video"}, {0, 2, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mainMenu ? "main menu" : "title set");
        Editor().SetCurrentTitleSet(row.mainMenu ? nullptr : Project().fTitleSets->GetTitleSet(0));
        fForm->FillButtonFunctionList();
        EXPECT_EQ(Items(*fForm->CbxBtnFunction), row.items);
        EXPECT_EQ(fForm->fActionTypes, row.types);
        EXPECT_EQ(fForm->fActionTypeCount, static_cast<int32_t>(row.types.size()));
    }
}

// The tabs are rebuilt only when their count must change; each rebuild
// calls the change handler once, with events on again. Choosing a tab
// runs the handler too, so the calls are counted per rebuild.
TEST_F(PanelLists, PropertyTabsFollowTheSelectedButton) {
    TDVDTitleSet* const titleSet = AddTitleSet("Title 1");
    TDVDPage& page = *titleSet->fPageList->GetPage(0);
    AddButton(page, "Play");
    AddDrawing(page, "Frame");
    // Rows come in order, as each starts from the tabs the last one left. A repeated selection
    // needs no rebuild; going from one tab to two, or back, needs one.
    const struct {
        Evo::TEvoLayer* selected;
        std::vector<std::string> tabs;
        int rebuilds;
    } rows[] = {
        {nullptr, {"Design"}, 1},
        {nullptr, {"Design"}, 0},
        {page.fButtons->GetItem(0), {"Design", "Button"}, 1},
        {page.fButtons->GetItem(0), {"Design", "Button"}, 0},
        {page.fLayers->GetItem(0), {"Design"}, 1},
    };
    for (const auto& row : rows) {
        if (row.selected != nullptr)
            Editor().SelectLayer(row.selected, false);
        else
            Editor().ClearSelection();
        // With the last tab chosen, a rebuild can be told from its return to tab 0. In the fourth
        // row there is none, so tab 1 stays chosen.
        fForm->TsPropPages->setCurrentIndex(fForm->TsPropPages->count() - 1);
        const int selected = fForm->TsPropPages->currentIndex();
        // Read after the tab was chosen, because that choice may have run the handler already.
        const int changes = Form().propertyChanges;
        fForm->UpdatePropertyPages();
        EXPECT_EQ(Tabs(*fForm->TsPropPages), row.tabs);
        EXPECT_EQ(Form().propertyChanges - changes, row.rebuilds);
        EXPECT_EQ(fForm->TsPropPages->currentIndex(), Form().propertyChanges > changes ? 0 : selected);
    }
    EXPECT_FALSE(Form().suppressedInPropertyChange);
}

TEST_F(PanelLists, NavigationTabsShowChaptersOnlyForAStandardTitleSet) {
    TDVDTitleSet* const titleSet = AddTitleSet("Title 1");
    // The changes are running totals. At "custom title set" two tabs are still there, so choosing
    // the last is call 3 and the rebuild to one tab is call 4. With a single tab, choosing it
    // changes nothing, and the repeated row stays at 4.
    const struct {
        const char* name;
        bool custom;
        TDVDTitleSet* current;
        std::vector<std::string> tabs;
        int changes;
    } rows[] = {
        {"main menu", false, nullptr, {"Structure"}, 1},
        {"main menu again", false, nullptr, {"Structure"}, 1},
        {"title set", false, titleSet, {"Structure", "Chapters"}, 2},
        // Choosing the last tab is a change of its own.
        {"custom title set", true, titleSet, {"Structure"}, 4},
        {"custom title set again", true, titleSet, {"Structure"}, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Project().fCustomMode = row.custom;
        Editor().SetCurrentTitleSet(row.current);
        fForm->TsNavigationMode->setCurrentIndex(fForm->TsNavigationMode->count() - 1);
        fForm->UpdateNavigationTabs();
        EXPECT_EQ(Tabs(*fForm->TsNavigationMode), row.tabs);
        EXPECT_EQ(Form().navigationChanges, row.changes);
        if (row.tabs.size() == 2) {
            EXPECT_EQ(fForm->TsNavigationMode->currentIndex(), 0);
        }
    }
}

// Every switch, as a menu item and as a tool button, for each combination
// of the four settings.
TEST_F(PanelLists, OverlaySwitchesFollowTheEditorSettings) {
    const char* const names[][2] = {{"BtnShowLinks", "MiShowButtonLinks"},
                                    {"BtnShowCRTCrop", "MiShowCRTScreen"},
                                    {"BtnShowLCD43Crop", "MiShowLCD43Screen"},
                                    {"BtnShowLCD169Crop", "MiShowLCD169Screen"}};
    std::vector<QToolButton*> buttons;
    std::vector<QAction*> items;
    for (const auto& [button, item] : names) {
        // The switches are made here under the object names the form looks for. The panel and the
        // menu own them, so the test deletes nothing.
        buttons.push_back(new QToolButton(fForm->PnGeneral));
        buttons.back()->setObjectName(button);
        buttons.back()->setCheckable(true);
        items.push_back(fForm->MiPage->addAction(item));
        items.back()->setObjectName(item);
        items.back()->setCheckable(true);
    }
    TDVDEditorSettings& settings = *Editor().fSettings;
    // Same order as the names above, since index i ties a setting to its button and its menu item.
    bool* const switches[] = {&settings.fShowLinks, &settings.fShowCRTCrop, &settings.fShowLCD43Crop,
                              &settings.fShowLCD169Crop};
    for (int combination = 0; combination < 16; ++combination) {
        SCOPED_TRACE(combination);
        // Bit i of the number is switch i: 5 is binary 0101, which turns on the links and the
        // LCD43 crop and leaves the other two off.
        for (int i = 0; i < 4; ++i) *switches[i] = (combination >> i & 1) != 0;
        fForm->UpdateOverlayButtons();
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->isChecked(), *switches[i]) << names[i][0];
            EXPECT_EQ(items[i]->isChecked(), *switches[i]) << names[i][1];
        }
    }
    EXPECT_FALSE(fForm->fSuppressEvents);
}

TEST_F(PanelLists, FirstShowSetsTheOverlaySwitches) {
    auto* links = fForm->MiPage->addAction("Links");
    links->setObjectName("MiShowButtonLinks");
    links->setCheckable(true);
    // Set before FormShow, which has to carry the stored setting over to the menu item without a
    // separate update call.
    Editor().fSettings->fShowLinks = true;
    fForm->FormShow();
    EXPECT_TRUE(links->isChecked());
}

}  // namespace
