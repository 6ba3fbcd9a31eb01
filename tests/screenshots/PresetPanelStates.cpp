// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The main window's preset panel on each preset tab, with the presets the
// program ships.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTabBar>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "designer/CollectionView.h"
#include "platform/SpecialFolders.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Takes pictures of the preset panel over a scratch program folder. SetUp copies the presets there
// and names it as the program folder before the base set-up runs, so that the main window finds
// them; TearDown runs the base tear-down first, while that folder is still set. The test then
// steps through tabs 1 to 6, checks the collection and saves the panel that holds it.
class PresetPanel : public Screenshots::MainWindowShown {
protected:
    void SetUp() override {
        fs::copy(TESSALY_PRESETS, fProgram.Path() / "Presets", fs::copy_options::recursive);
        Platform::SetProgramFolder(fProgram.Path().string() + "/");
        MainWindowShown::SetUp();
    }
    void TearDown() override {
        MainWindowShown::TearDown();
        Platform::SetProgramFolder("");
    }

    TestSupport::TempFolder fProgram;
};

TEST_F(PresetPanel, EachPresetTab) {
    ShowAt(TFrmMain::kClientSize);
    const struct {
        int tab;
        const char* name;
    } states[] = {{1, "main-window-presets-menu-styles"}, {2, "main-window-presets-page-layouts"},
                  {3, "main-window-presets-brushes"},     {4, "main-window-presets-text-styles"},
                  {5, "main-window-presets-buttons"},     {6, "main-window-presets-backgrounds"}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        fForm->TsCollectionMode->setCurrentIndex(state.tab);
        // Handles what the tab change has queued, so that the checks and the picture see the
        // filled panel.
        QCoreApplication::processEvents();
        // Stops the test on null, because the next check reads through this pointer.
        ASSERT_NE(fForm->fCurrentPresets, nullptr);
        EXPECT_GT(fForm->fCurrentPresets->GetCount(), 0) << "the program ships presets of every kind";
        EXPECT_EQ(fForm->CollectionView->ItemIndex(), 0);
        Screenshots::Save(*fForm->PnCollectionHolder, state.name);
    }
}

}  // namespace
