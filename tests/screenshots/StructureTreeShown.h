// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>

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

namespace Screenshots {

// The main window with the program's skin and the shipped scheme pages in
// its program folder, over projects built in code.
class StructureTreeShown : public ::testing::Test {
protected:
    // The scheme pages, the program folder and the global skin must all be in place before the
    // window is constructed, since it may read them from then on.
    void SetUp() override {
        Formmain::Initialize();
        // Without the recursive option this copies the files directly in the folder, but no
        // subfolders.
        std::filesystem::copy(TESSALY_SCHEME_PAGES, fProgram.Path() / "Scheme");
        Platform::SetProgramFolder(fProgram.Path().string() + "/");
        SkinData = &fSkin;
        fForm = std::make_unique<TFrmMain>(nullptr, &fFiles);
        fForm->show();
        // Clears a maximised state, so that the fixed size on the next line takes effect.
        fForm->setWindowState(Qt::WindowNoState);
        fForm->resize(TFrmMain::kClientSize);
    }
    // Undoes SetUp in reverse: the window goes first, while the skin and the program folder it
    // uses are still set.
    void TearDown() override {
        fForm.reset();
        SkinData = nullptr;
        Platform::SetProgramFolder("");
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    TDVDProject& Project() const { return *Editor().GetProject(); }
    // Builds a page with one layer for each name, in the order given, and appends it to the list.
    // The returned pointer owns nothing: once the local reference is gone, the list keeps the page
    // alive.
    static TDVDPage* AddPage(TDVDPageList& pages, const std::string& name, int32_t type,
                             std::initializer_list<const char*> drawings,
                             std::initializer_list<const char*> buttons) {
        const auto page = Evo::MakeRef<TDVDPage>();
        page->fName = name;
        page->fType = type;
        const auto add = [](Evo::TEvoLayerList& group, const char* name, Evo::TEvoContent* content) {
            const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
            layer->fName = name;
            // Drawings come with null and stay layers without content; buttons bring a TDVDButton.
            if (content != nullptr) layer->SetContent(content);
            group.Add(layer.Get());
        };
        for (const char* drawing : drawings) add(*page->fLayers, drawing, nullptr);
        // The temporary reference lasts until the call has returned, by which time the layer has
        // been given the button.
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
        // Counts from 1 because the number becomes part of the name: 2 gives "Title 1" and "Title
        // 2". With 0 the project has just its main page.
        for (int index = 1; index <= titleSets; ++index) {
            const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
            titleSet->fName = "Title " + std::to_string(index);
            AddPage(*titleSet->fPageList, "Title Set Menu", 2, {"Frame"}, {"Play", "Chapters", "Title Page"});
            TDVDPage* const chapters = AddPage(*titleSet->fPageList, "Chapters", 3, {},
                                               {"Chapter 1", "Chapter 2", "Prev", "Main", "Next"});
            chapters->fVisible = false;
            Project().fTitleSets->Add(titleSet.Get());
            // Cleared after each addition, so that no title set is current when the project is
            // finished.
            Project().fTitleSets->fCurrent = nullptr;
        }
    }
    // Needed after the project has been built or changed in code: it marks everything for refresh,
    // updates the views and handles the queued events, so that a picture shows the new state.
    void Show() const {
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
        QCoreApplication::processEvents();
    }

    TestSupport::ScratchSettings fSettings;
    TestSupport::TempFolder fProgram;
    TestSupport::FakeFileDialogs fFiles;
    TSkinData fSkin;
    // Declared last and so destroyed first, before the skin and the file dialogs it was given.
    std::unique_ptr<TFrmMain> fForm;
};

}  // namespace Screenshots
