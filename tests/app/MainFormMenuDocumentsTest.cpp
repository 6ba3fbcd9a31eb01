// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>

#include <gtest/gtest.h>

#include "app/MainWindowFixture.h"
#include "designer/DesignerHost.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoContent.h"
#include "evo/EvoHistory.h"

namespace {

// The window with the new project's structure: one title set with its page
// and a chapters page.
class MenuDocumentsWindow : public AppTest::MainWindow {
protected:
    MenuDocumentsWindow() {
        fEmptyProject = false;
        // Members are built before this body runs, so the allocator already exists here; the
        // destructor clears the global again before fAllocator is released.
        Evo::GlobalCA = fAllocator.Get();
    }
    ~MenuDocumentsWindow() override { Evo::GlobalCA = nullptr; }

    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
};

TEST_F(MenuDocumentsWindow, WindowWritesAndAppliesTheDocumentsOfItsTitleSet) {
    const IDesignerHost& host = *fForm;
    EXPECT_EQ(host.IDS(36), fForm->IDS(36));

    Evo::Ref<Evo::TEvoBitmap> thumbnail;
    const std::string templ = fForm->GetMenuTemplateXML(nullptr, &thumbnail, "");
    ASSERT_NE(templ, "");
    EXPECT_TRUE(thumbnail);
    const std::string style = fForm->GetMenuStyleXML(nullptr, "");
    EXPECT_NE(fForm->GetMenuMusicXML(nullptr, "", ""), "");
    const std::string layout = fForm->GetPageLayoutXML(nullptr, true, "page_layout");
    EXPECT_FALSE(fForm->GetPageLayoutButtonsInfo(layout).empty());

    // The whole project as text, taken before the step opens, so the comparison at the end covers
    // whatever the calls in between touch.
    const std::string before = fForm->fEditor->GetProject()->GetXML("");
    fForm->BeginHistoryStep();
    EXPECT_TRUE(fForm->SetMenuStyleXML(style, nullptr, ""));
    EXPECT_TRUE(fForm->SetMenuMusicXML(fForm->GetMenuMusicXML(nullptr, "", ""), nullptr, ""));
    EXPECT_TRUE(fForm->SetPageLayoutXML(layout, nullptr));
    EXPECT_TRUE(fForm->ApplyMenuTemplate(templ, nullptr, ""));
    fForm->SetChapterButtonCount(fForm->fEditor->GetCurrentPage(), 2);
    // The element is never closed, so this is not well-formed XML and must be refused. The call is
    // made inside the open step, so the Undo below also covers what a refused document leaves
    // behind.
    EXPECT_FALSE(fForm->SetMenuStyleXML("<menu_style>", nullptr, ""));
    fForm->EndHistoryStep();
    // A single Undo has to take back everything done between BeginHistoryStep and EndHistoryStep.
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(fForm->fEditor->GetProject()->GetXML(""), before);
}

}  // namespace
