// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/ProjectTestSupport.h"

#include "evo/ContentTestSupport.h"
#include "evo/ModelTestSupport.h"

namespace DvdTest {

using namespace Evo;

// Prepares a project that model tests can change, and builds or checks small trees in it. SetUp
// sets the content allocator before it makes the project current, and TearDown takes both away.
// AddPage and AddButton fill lists with recording switched off, and TreeIsConsistent walks title
// sets and pages to compare owner and index with the real place.
void ProjectFixture::SetUp() {
    GlobalCA = fAllocator.Get();
    fProject->MakeCurrent();
}

void ProjectFixture::TearDown() {
    // The project is released while the history, link manager and allocator globals are still set;
    // they are cleared only afterwards.
    fProject.Reset();
    CurrentProject = nullptr;
    History = nullptr;
    LinkManager = nullptr;
    GlobalCA = nullptr;
}

::testing::AssertionResult TreeIsConsistent(TDVDProject& project) {
    TDVDTitleSetList& titleSets = *project.fTitleSets;
    for (int32_t i = 0; i < titleSets.GetCount(); ++i) {
        TDVDTitleSet* titleSet = titleSets.GetTitleSet(i);
        if (titleSet->fOwner != &titleSets || titleSet->GetIndex() != i)
            return ::testing::AssertionFailure() << "title set " << i << " is not owned in place";
        TDVDPageList& pages = *titleSet->fPageList;
        for (int32_t j = 0; j < pages.GetCount(); ++j) {
            if (pages.GetPage(j)->fOwner != &pages || pages.GetPage(j)->GetIndex() != j)
                return ::testing::AssertionFailure()
                       << "page " << j << " of title set " << i << " is not owned in place";
        }
    }
    // The project holds the main page directly, so an owner here means a page list took it too;
    // having no main page passes.
    if (project.fMainPage && project.fMainPage->fOwner != nullptr)
        return ::testing::AssertionFailure() << "the main page is in a list";
    return ::testing::AssertionSuccess();
}

std::string DataPath(const std::string& name) {
    return std::string(TESSALY_TEST_DATA) + "/" + name;
}

TDVDPage* AddPage(TDVDPageList& pages, const std::string& name) {
    const Ref<TDVDPage> page = MakeRef<TDVDPage>();
    page->fName = name;
    pages.fHistoryOn = false;
    pages.Add(page.Get());
    pages.fHistoryOn = true;
    // The pointer is borrowed: the list's reference keeps the page alive once the local one ends.
    return page.Get();
}

TDVDButton* AddButton(TDVDPage& page, const std::string& layerName, TEvoContent* content) {
    const Ref<TDVDButton> button = MakeRef<TDVDButton>();
    button->fContent = Ref<TEvoContent>::Share(content);
    const Ref<TEvoLayer> layer = EvoTest::NamedLayer(layerName, button.Get());
    page.fButtons->fHistoryOn = false;
    page.fButtons->Add(layer.Get());
    page.fButtons->fHistoryOn = true;
    return button.Get();
}

Ref<TEvoContent> Placeholder(float x1, float y1, float x2, float y2) {
    return EvoTest::ContentAt<TButtonDefaultRect>(x1, y1, x2, y2);
}

}  // namespace DvdTest
