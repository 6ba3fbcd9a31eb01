// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "app/MainWindowFixture.h"
#include "designer/Preset.h"
#include "designer/PresetCollection.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayers.h"
#include "evo/EvoText.h"
#include "media/MediaSources.h"
#include "support/TempFolder.h"

namespace {

using AppTest::MainWindow;

// The window with menu items and tool buttons of the commands the tests
// look at, each under its object name, in a menu and a tool bar as the
// commands will put them.
class CommandStates : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        fMenu = fForm->MiEdit;
        // The object name is what ties a control to its command: Item() and Button() look it up by
        // that name, so the text given to addAction is not enough.
        for (const char* name : {"MiMakeFirst", "MiSendPrev", "MiEdMakeFirst", "MiMakeLast", "MiSendNext",
                                 "MiEdVideoOrder", "MiEditText", "MiBuildDVD", "MiPrjBuildDVD", "MiDelete",
                                 "MiAddPreset", "MiApplyPreset", "MiDelPreset"})
            fMenu->addAction(name)->setObjectName(name);
        for (const char* name : {"BtnBuild", "BtnBuild2", "BtnAddPreset", "BtnApplyPreset"}) {
            auto* button = new QToolButton(fForm->PnGeneral);
            button->setObjectName(name);
        }
    }

    // The search goes through the whole tree below the form and gives null when no action has the
    // name. The tests use the result unchecked, so a name must exist before it is asked for.
    QAction* Item(const char* name) const { return fForm->findChild<QAction*>(name); }
    QWidget* Button(const char* name) const { return fForm->findChild<QWidget*>(name); }
    // The editor is read from fForm at each call, so after a test has replaced the form this gives
    // the editor of the new one. A reference kept from before would not.
    TDVDEditor& Editor() const { return *fForm->fEditor; }

    // A title set made current, holding two media files, the last one current.
    void TitleWithTwoFiles() {
        TDVDEditor& editor = Editor();
        const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
        editor.AddTitleSet(titleSet.Get());
        editor.SetCurrentTitleSet(titleSet.Get());
        // Both files come from the same XML, so they differ in their position alone. A failing
        // ASSERT here leaves this helper but not the test that called it, and it compiles only
        // because the helper returns void.
        for (int i = 0; i < 2; ++i) {
            const auto file = Evo::MakeRef<TMediaFile>();
            ASSERT_TRUE(file->SetXML(
                "<media_file><media_container><link_id>0</link_id></media_container><path type=\"1\" "
                "encoded=\"1\"></path><duration>60000</duration><video_track>0</video_track><audio_track>0"
                "</audio_track><sp_track>-1</sp_track><thumbnail/></media_file>"));
            editor.AddMediaFile(file.Get());
        }
    }

    // A page made current with a text layer selected.
    void PageWithSelectedText() {
        TDVDEditor& editor = PageOfATitleSet();
        const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
        // No SelectObject call is needed after this, as going through AddLayer leaves the layer
        // selected. The chapter button helper puts its layer straight into the page's list and has
        // to select it itself.
        layer->SetContent(Evo::MakeRef<Evo::TEvoText>().Get());
        editor.AddLayer(layer.Get(), false);
    }

    // A page made current with its chapter button of the first chapter selected.
    void PageWithSelectedChapterButton() {
        TDVDEditor& editor = PageOfATitleSet();
        const auto button = Evo::MakeRef<TDVDButton>();
        button->fType = ButtonTypes::kChapterButton;
        button->fAction = Evo::MakeRef<TPlayAction>();
        const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
        layer->SetContent(button.Get());
        Evo::TEvoLayerList& buttons = *editor.GetCurrentPage()->fButtons;
        // The list's history is off for this one Add and on again right after, so that the set-up
        // does not count as a change made by the user while later changes are treated as usual.
        buttons.fHistoryOn = false;
        buttons.Add(layer.Get());
        buttons.fHistoryOn = true;
        editor.SelectObject(layer.Get(), false);
    }

    // Sets up what a page needs, in order: the title set is added, then made current, and then the
    // page is added. The editor is returned so that the caller can go on to fill the page.
    TDVDEditor& PageOfATitleSet() {
        TDVDEditor& editor = Editor();
        const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
        editor.AddTitleSet(titleSet.Get());
        editor.SetCurrentTitleSet(titleSet.Get());
        editor.AddPage(Evo::MakeRef<TDVDPage>().Get());
        return editor;
    }

    QMenu* fMenu = nullptr;
};

TEST_F(CommandStates, TheLastFileOfATitleMovesOnlyEarlier) {
    // The current file is the second of two: there is a place before it but none after it, so the
    // two groups of items must come out opposite.
    TitleWithTwoFiles();
    fForm->ApplyCommandStates();
    for (const char* name : {"MiMakeFirst", "MiSendPrev", "MiEdMakeFirst"})
        EXPECT_TRUE(Item(name)->isEnabled()) << name;
    for (const char* name : {"MiMakeLast", "MiSendNext"}) EXPECT_FALSE(Item(name)->isEnabled()) << name;
    EXPECT_TRUE(Item("MiEdVideoOrder")->isVisible());
}

TEST_F(CommandStates, BuildNeedsAnOutputProfile) {
    fForm->ApplyCommandStates();
    // Checking that the editor itself would allow a build leaves the empty profile list as the
    // reason for the disabled items and buttons below.
    ASSERT_TRUE(Editor().fCanBuild) << "the project is complete";
    ASSERT_EQ(fForm->fProfiles.Profiles.Count(), 0);
    for (const char* name : {"MiBuildDVD", "MiPrjBuildDVD"}) EXPECT_FALSE(Item(name)->isEnabled()) << name;
    for (const char* name : {"BtnBuild", "BtnBuild2"}) EXPECT_FALSE(Button(name)->isEnabled()) << name;

    // The old form is closed first and the new one made after the profile is in place, so that it
    // starts with one. The new form has not been through this class's SetUp, so the test adds its
    // own item. That item starts disabled, which means that an enabled state afterwards must come
    // from ApplyCommandStates.
    CloseForm();
    ShipProfiles(1);
    MakeForm();
    auto* item = fForm->MiFile->addAction("Build");
    item->setObjectName("MiBuildDVD");
    item->setEnabled(false);
    fForm->ApplyCommandStates();
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(CommandStates, ASelectedTextShowsItsEditItem) {
    fForm->ApplyCommandStates();
    EXPECT_FALSE(Item("MiEditText")->isVisible());
    PageWithSelectedText();
    fForm->ApplyCommandStates();
    EXPECT_TRUE(Item("MiEditText")->isVisible());
    EXPECT_TRUE(Item("MiDelete")->isEnabled());
    EXPECT_TRUE(Item("MiRemoveObjects")->isEnabled());
}

// The Delete item of the canvas menu also removes a chapter; the general
// remove command does not.
TEST_F(CommandStates, AChapterButtonIsDeletedOnlyAsAChapter) {
    PageWithSelectedChapterButton();
    fForm->ApplyCommandStates();
    // The editor's own flag is false here, so the enabled MiDelete must rest on something besides
    // fCanDelete, while MiRemoveObjects stays disabled with it.
    ASSERT_FALSE(Editor().fCanDelete);
    EXPECT_TRUE(Item("MiDelete")->isEnabled());
    EXPECT_FALSE(Item("MiRemoveObjects")->isEnabled());
}

// The kind of the chosen collection tab decides; the timeline tab allows none.
TEST_F(CommandStates, PresetCommandsFollowTheKindAndTheTab) {
    PageWithSelectedText();
    // The loop calls UpdatePresetCommands alone, so the editor's states are first brought up to
    // date with the text selected above.
    Editor().UpdateCommandStates();
    const struct {
        // The rows with a kind of 0 or more all use tab 0. With -1 the tab makes the difference:
        // tab 4 allows both commands, tabs 0 and 6 neither.
        int32_t kind;
        int tab;
        bool apply, add;
    } rows[] = {
        {ptText, 0, true, true}, {ptBrush, 0, true, true}, {ptButton, 0, false, false},
        {ptMenu, 0, true, true}, {-1, 0, false, false},    {-1, 4, true, true},
        {-1, 6, false, false},
    };
    for (const auto& row : rows) {
        fForm->TsCollectionMode->setCurrentIndex(row.tab);
        fForm->UpdatePresetCommands(row.kind);
        EXPECT_EQ(fForm->fCanApplyPreset, row.apply) << row.kind << " tab " << row.tab;
        EXPECT_EQ(fForm->fCanAddPreset, row.add) << row.kind << " tab " << row.tab;
        EXPECT_EQ(Item("MiApplyPreset")->isEnabled(), row.apply);
        EXPECT_EQ(Button("BtnAddPreset")->isEnabled(), row.add);
    }
}

// Presets installed with the program are kept unless presets are being authored.
TEST_F(CommandStates, OnlyTheUsersOwnPresetsAreRemovable) {
    TestSupport::TempFolder folder;
    TPresetCollection& texts = *fForm->fPresets[ptText];
    // The order of the categories fixes the indexes used below: the user's preset becomes 0 and
    // the one of category 3 becomes 1.
    for (const int32_t category : {kUserPresetCategory, 3}) {
        auto preset = TPreset::Create("Style", ptText, category, nullptr, "<text_style/>\r\n",
                                      (folder.Path() / "Text.xml").string(), true, false);
        ASSERT_NE(preset, nullptr);
        // The collection is given the bare pointer, and the smart pointer lets go only after the
        // add has succeeded. Released earlier, the preset would leak when the ASSERT fails; not
        // released, it would be deleted while the collection still holds it.
        ASSERT_GE(texts.AddPreset(preset.get()), 0);
        preset.release();
    }
    // With two presets in the list, index 2 is the first one past its end. Authoring is on for the
    // two invalid indexes, so they are refused for the index and not for the category.
    const struct {
        const char* name;
        int32_t index;
        bool authoring, removable;
    } rows[] = {
        {"user preset", 0, false, true},         {"installed preset", 1, false, false},
        {"installed, authoring", 1, true, true}, {"past the list", 2, true, false},
        {"nothing chosen", -1, true, false},
    };
    fForm->fCurrentPresets = &texts;
    for (const auto& row : rows) {
        fForm->fSwitchPresetAuthoring = row.authoring;
        EXPECT_EQ(fForm->IsRemovablePreset(row.index), row.removable) << row.name;
    }
    // Index 0 was removable in the first row and authoring is still on from the last, so the
    // missing collection is the only reason left for a refusal.
    fForm->fCurrentPresets = nullptr;
    EXPECT_FALSE(fForm->IsRemovablePreset(0)) << "no collection shown";
}

TEST_F(CommandStates, CollectionChangesWaitWhileEventsAreSuppressed) {
    PageWithSelectedText();
    Editor().UpdateCommandStates();
    // The tab's own change waits too.
    fForm->fSuppressEvents = true;
    // The flag must be up before the tab changes, since the change itself can set off the update.
    // Tab 4 allows applying, so the false below shows that the update was held back, and the
    // second call shows that the same tab allows it once the flag is down.
    fForm->TsCollectionMode->setCurrentIndex(4);
    fForm->CollectionViewChange();
    EXPECT_FALSE(fForm->fCanApplyPreset);
    fForm->fSuppressEvents = false;
    fForm->CollectionViewChange();
    EXPECT_TRUE(fForm->fCanApplyPreset);
}

}  // namespace
