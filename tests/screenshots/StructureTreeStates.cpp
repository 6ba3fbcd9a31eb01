// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The structure tree, the page tabs and the project scheme of the main window.
#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTreeWidget>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "platform/SpecialFolders.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"
#include "support/TempFolder.h"
#include "utils/SkinModule.h"

namespace {

// The main window with the program's skin and the shipped scheme pages in
// its program folder, over projects built in code.
class StructureTreeShown : public ::testing::Test {
protected:
    void SetUp() override {
        Formmain::Initialize();
        std::filesystem::copy(TESSALY_SCHEME_PAGES, fProgram.Path() / "Scheme");
        Platform::SetProgramFolder(fProgram.Path().string() + "/");
        SkinData = &fSkin;
        fForm = std::make_unique<TFrmMain>(nullptr, &fFiles);
        fForm->show();
        fForm->setWindowState(Qt::WindowNoState);
        fForm->resize(TFrmMain::kClientSize);
    }
    void TearDown() override {
        fForm.reset();
        SkinData = nullptr;
        Platform::SetProgramFolder("");
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    TDVDProject& Project() const { return *Editor().GetProject(); }
    static TDVDPage* AddPage(TDVDPageList& pages, const std::string& name, int32_t type,
                             std::initializer_list<const char*> drawings,
                             std::initializer_list<const char*> buttons) {
        const auto page = Evo::MakeRef<TDVDPage>();
        page->fName = name;
        page->fType = type;
        const auto add = [](Evo::TEvoLayerList& group, const char* name, Evo::TEvoContent* content) {
            const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
            layer->fName = name;
            if (content != nullptr) layer->SetContent(content);
            group.Add(layer.Get());
        };
        for (const char* drawing : drawings) add(*page->fLayers, drawing, nullptr);
        for (const char* button : buttons) add(*page->fButtons, button, Evo::MakeRef<TDVDButton>().Get());
        pages.Add(page.Get());
        return page.Get();
    }
    // Title sets with a menu page and a chapters page each, under an invisible main page.
    void BuildProject(int titleSets) const {
        const auto mainPage = Evo::MakeRef<TDVDPage>();
        mainPage->fName = "Title Page";
        mainPage->fType = 1;
        mainPage->fVisible = false;
        Project().SetMainPage(mainPage.Get());
        for (int index = 1; index <= titleSets; ++index) {
            const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
            titleSet->fName = "Title " + std::to_string(index);
            AddPage(*titleSet->fPageList, "Title Set Menu", 2, {"Frame"}, {"Play", "Chapters", "Title Page"});
            TDVDPage* const chapters = AddPage(*titleSet->fPageList, "Chapters", 3, {},
                                               {"Chapter 1", "Chapter 2", "Prev", "Main", "Next"});
            chapters->fVisible = false;
            Project().fTitleSets->Add(titleSet.Get());
            Project().fTitleSets->fCurrent = nullptr;
        }
    }
    void Show() const {
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
        QCoreApplication::processEvents();
    }

    TestSupport::ScratchSettings fSettings;
    TestSupport::TempFolder fProgram;
    TestSupport::FakeFileDialogs fFiles;
    TSkinData fSkin;
    std::unique_ptr<TFrmMain> fForm;
};

// The second title set's menu page current, its node open down to its layers.
TEST_F(StructureTreeShown, TitleSetWithAPageOpen) {
    BuildProject(2);
    TDVDTitleSet* const titleSet = Project().fTitleSets->GetTitleSet(1);
    Editor().SetCurrentTitleSet(titleSet);
    Editor().SetCurrentPage(titleSet->fPageList->GetPage(0));
    Show();
    QTreeWidgetItem* const pageNode = fForm->FindPageNode(titleSet->fPageList->GetPage(0));
    ASSERT_NE(pageNode, nullptr);
    for (int i = 0; i < pageNode->childCount(); ++i) pageNode->child(i)->setExpanded(true);
    QCoreApplication::processEvents();
    Screenshots::Save(*fForm, "main-window-tree-title-set");
}

TEST_F(StructureTreeShown, MainMenu) {
    BuildProject(2);
    Editor().SetCurrentPage(Project().fMainPage.Get());
    Show();
    Screenshots::Save(*fForm, "main-window-tree-main-menu");
}

TEST_F(StructureTreeShown, ProjectScheme) {
    for (const int titleSets : {1, 3}) {
        SCOPED_TRACE(titleSets);
        BuildProject(titleSets);
        Show();
        Screenshots::Save(*fForm, "main-window-scheme-" + std::to_string(titleSets));
        Project().fTitleSets->Clear();
    }
}

}  // namespace
