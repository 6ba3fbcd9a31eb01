// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/MenuDocumentsFixture.h"

#include "designer/TemplatePages.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoLinks.h"
#include "evo/EvoPathConverter.h"
#include "platform/SpecialFolders.h"
#include "support/EditorConsistency.h"
#include "support/EditorStep.h"
#include "support/FileText.h"

namespace DesignerTest {

namespace {

using Evo::MakeRef;
using Evo::Ref;

// Sets up a project, an editor and a painter for tests on menu documents, and builds two ready
// documents. SetUp() points global services at the fixture's objects, and TearDown() clears those
// globals so that nothing reaches into the next test. Changes to a document go through Step(),
// which runs them as one user step and then checks the editor's consistency. BuildTwoTitleSets()
// works with the menu builder, while BuildGoldenTitleSet() puts pages together by hand, so its
// layout does not depend on the builder.
struct TRect {
    float x1, y1, x2, y2;
};

Ref<TButtonDefaultRect> Face(const TRect& rect) {
    const auto face = MakeRef<TButtonDefaultRect>();
    face->fRect->SetRect(rect.x1, rect.y1, rect.x2, rect.y2);
    return face;
}

// Nests the parts from the inside out: face into button, button into layer, layer into the page's
// button list. The name is given to the layer, not to the button. The returned plain pointer is
// good only while the page keeps that layer.
TDVDButton* AddButton(TDVDPage& page, const std::string& name, uint32_t type, const TRect& rect,
                      int32_t actionKey) {
    const auto button = MakeRef<TDVDButton>();
    button->SetContent(Face(rect).Get());
    button->fType = type;
    button->SetActionKey(actionKey);
    const auto layer = MakeRef<Evo::TEvoLayer>();
    layer->SetName(name);
    layer->SetContent(button.Get());
    page.fButtons->Add(layer.Get());
    return button.Get();
}

Ref<TDVDPage> HandMadePage(int32_t type, const std::string& name) {
    auto page = MakeRef<TDVDPage>();
    page->fType = type;
    page->SetName(name);
    page->SetSize(720, 576);
    page->fBackground->SetContent(Face({0, 0, 720, 576}).Get());
    return page;
}

// A null means no neighbour on that side. Links back from the neighbours are given in calls of
// their own.
void Link(TDVDButton* button, TDVDButton* left, TDVDButton* right, TDVDButton* up, TDVDButton* down) {
    button->SetLeftButton(left);
    button->SetRightButton(right);
    button->SetUpButton(up);
    button->SetDownButton(down);
}

}  // namespace

void MenuDocuments::SetUp() {
    Platform::SetApplicationDataFolder(fAppData.Path().string());
    Evo::GlobalCA = fAllocator.Get();
    fProject->MakeCurrent();
    fProject->SetPageSize(720, 576);
    fEditor = MakeRef<TDVDEditor>();
    fEditor->SetProject(fProject.Get());
    fPainter = MakeRef<Evo::TEvoPainter>();
    Evo::GlobalPainter = fPainter.Get();
    // The host comes last because it is built on the finished editor.
    fHost.emplace(*fEditor);
}

void MenuDocuments::TearDown() {
    // The test itself must have restored the base folder and released its locks. The folder is
    // cleared below even if this fails, so the failure does not spread to later tests.
    EXPECT_EQ(Evo::PathConverter->fBaseFolder, "");
    EXPECT_EQ(fHost->OpenLocks(), 0);
    Evo::PathConverter->fBaseFolder.clear();
    Evo::PathConverter->OnConvert = nullptr;
    // The host was built on the editor, so it goes first, and the editor goes before the project
    // it was given.
    fHost.reset();
    fEditor.Reset();
    fProject.Reset();
    CurrentProject = nullptr;
    Evo::History = nullptr;
    Evo::LinkManager = nullptr;
    // The global pointer is cleared before the painter it points to is released.
    Evo::GlobalPainter = nullptr;
    fPainter.Reset();
    Evo::GlobalCA = nullptr;
    Platform::SetApplicationDataFolder("");
}

void MenuDocuments::BuildTwoTitleSets() {
    TMenuStructureBuilder& builder = fHost->Builder();
    Step([&] {
        fProject->SetMainPage(builder.CreateMainMenuPage().Get());
        const Ref<TDVDTitleSet> a = builder.CreateTitleSet();
        a->SetName(builder.MakeUniqueTitleSetName(""));
        const Ref<TDVDPage> second = builder.CreateChaptersPage(4);
        // The name is made unique against the pages already in the list, so it is chosen before
        // this page is added.
        second->SetName(builder.MakeUniquePageName(fHost->IDS(36), a->fPageList.Get()));
        a->fPageList->Add(second.Get());
        fEditor->AddTitleSet(a.Get());
        const Ref<TDVDTitleSet> b = builder.CreateTitleSet();
        // The first title set is already in the editor at this point, so the unique name can take
        // it into account.
        b->SetName(builder.MakeUniqueTitleSetName(""));
        fEditor->AddTitleSet(b.Get());
        // Called once both title sets are in the editor, so the buttons can reflect the two of
        // them.
        builder.UpdateTitlePageButtons();
        fEditor->SetCurrentTitleSet(a.Get());
        // The local references end with this step; the plain pointers rely on the editor holding
        // the title sets.
        fTitleSetA = a.Get();
        fTitleSetB = b.Get();
    });
}

TDVDTitleSet* MenuDocuments::BuildGoldenTitleSet() {
    TDVDTitleSet* made = nullptr;
    Step([&] {
        const auto titleSet = MakeRef<TDVDTitleSet>();
        titleSet->SetName("Golden");
        const Ref<TDVDPage> menu = HandMadePage(2, "Menu");
        // The buttons are added as Title, Play, Chapters, but from top to bottom they stand as
        // Play at 100, Chapters at 200 and Title at 300. The links below follow the positions, not
        // the order of adding.
        TDVDButton* const title =
            AddButton(*menu, "Title", ButtonTypes::kShowMainPage, {100, 300, 200, 350}, -1);
        TDVDButton* const play =
            AddButton(*menu, "Play", ButtonTypes::kPlayTitleSet, {100, 100, 200, 150}, 1);
        TDVDButton* const chapters =
            AddButton(*menu, "Chapters", ButtonTypes::kShowChapters, {100, 200, 200, 250}, 2);
        Link(play, nullptr, nullptr, nullptr, chapters);
        Link(chapters, nullptr, nullptr, play, title);
        Link(title, nullptr, nullptr, chapters, nullptr);

        const Ref<TDVDPage> page = HandMadePage(3, "Chapters");
        TDVDButton* const first =
            AddButton(*page, "Chapter 1", ButtonTypes::kChapterButton, {50, 50, 150, 100}, 1);
        TDVDButton* const second =
            AddButton(*page, "Chapter 2", ButtonTypes::kChapterButton, {200, 50, 300, 100}, 2);
        TDVDButton* const prev =
            AddButton(*page, "Prev", ButtonTypes::kPreviousChapters, {50, 400, 150, 450}, -1);
        TDVDButton* const main =
            AddButton(*page, "Main", ButtonTypes::kShowMenuPage, {300, 400, 400, 450}, 0);
        TDVDButton* const next =
            AddButton(*page, "Next", ButtonTypes::kNextChapters, {550, 400, 650, 450}, -1);
        // A button of type 0 with no links of its own: Chapter 1 leads to it on the left and Next
        // on the right, but no direction leads out of it.
        TDVDButton* const user = AddButton(*page, "Mine", 0, {600, 50, 700, 100}, -1);
        Link(first, user, second, nullptr, prev);
        Link(second, first, nullptr, nullptr, nullptr);
        Link(prev, nullptr, main, first, nullptr);
        Link(main, prev, next, nullptr, nullptr);
        Link(next, main, user, nullptr, nullptr);
        // This layer has no content and goes into fLayers, apart from the buttons in fButtons.
        const auto deco = MakeRef<Evo::TEvoLayer>();
        deco->SetName("Deco");
        page->fLayers->Add(deco.Get());

        titleSet->fPageList->Add(menu.Get());
        titleSet->fPageList->Add(page.Get());
        titleSet->fPageList->fCurrent = menu.Get();
        fEditor->AddTitleSet(titleSet.Get());
        fEditor->SetCurrentTitleSet(titleSet.Get());
        // The step's function returns nothing, so the result leaves through the captured pointer.
        made = titleSet.Get();
    });
    return made;
}

void MenuDocuments::Step(const std::function<void()>& change) {
    TestSupport::RunUserStep(*fEditor, change);
    // Checked after the step has finished, since the document may be incomplete while the change
    // is running.
    ExpectConsistent();
}

void MenuDocuments::ExpectConsistent() const {
    // Comparing with an empty text makes a failure print the problems found.
    EXPECT_EQ(TestSupport::EditorProblems(*fEditor), "");
}

std::string MenuDocuments::DataFile(const std::string& name) {
    return TestSupport::ReadBytes(std::filesystem::path(TESSALY_TEST_DATA) / name);
}

TDVDButton* ButtonOf(const TDVDPage& page, uint32_t type) {
    // Where a page has several buttons of the type, such as the two chapter buttons of the golden
    // page, LastOfType() decides which one is returned.
    return TemplatePages::LastOfType(page, type);
}

TDVDPage& PageAt(const TDVDTitleSet& titleSet, int32_t index) {
    // The page is dereferenced unchecked, so the index must belong to an existing page.
    return *titleSet.fPageList->GetPage(index);
}

}  // namespace DesignerTest
