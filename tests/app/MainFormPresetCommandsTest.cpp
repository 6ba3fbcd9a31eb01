// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "app/MainWindowFixture.h"
#include "designer/CollectionView.h"
#include "designer/EditNameForm.h"
#include "designer/Preset.h"
#include "designer/SelectPresetForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/EvoStyles.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "utils/MessageDlg.h"

namespace {

namespace fs = std::filesystem;
using Evo::MakeRef;

constexpr int kBrushTab = 3;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kInstalledCategory = 3;
// The index of the category a test adds.
constexpr int32_t kStones = 0;

bool FileExists(const std::string& path) {
    return fs::exists(path);
}

size_t FileCount(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

const TPreset* Named(TPresetCollection& presets, const std::string& name) {
    for (int32_t i = 0; i < presets.GetAllCount(); ++i)
        if (presets.GetPreset(i)->GetName() == name) return presets.GetPreset(i);
    return nullptr;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A title set whose page holds a selected blue rectangle, and on disk two
// installed red brushes and one red brush of the user's, none of them loaded yet.
class PresetCommands : public AppTest::MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        fForm->SetNameDialog(&fNames);
        AddTitleSet("Holiday");
        fShape->fRect->SetRect(100, 100, 200, 200);
        fShape->fBrush->SetColor1(kRed);
        const auto layer = MakeRef<Evo::TEvoLayer>();
        layer->SetContent(fShape.Get());
        fForm->BeginHistoryStep();
        fForm->fEditor->AddLayer(layer.Get(), false);
        fForm->EndHistoryStep();
        WriteBrushes();
        fShape->fBrush->SetColor1(kBlue);
        fForm->fEditor->UpdateCommandStates();
    }

    void TearDown() override {
        fForm->SetNameDialog(nullptr);
        MainWindow::TearDown();
    }

    std::string Folder(bool installed) const {
        const TDVDEditorSettings& settings = *fForm->fEditor->fSettings;
        return installed ? GetInstalledPresetFolder(settings, ptBrush)
                         : GetUserPresetFolder(settings, ptBrush);
    }

    // The rectangle's brush saved as a preset, whose data the brushes on disk
    // carry; then the collection is empty again and the user folder too.
    void WriteBrushes() {
        TPreset* const seed = fForm->SaveBrushPreset("Seed");
        ASSERT_NE(seed, nullptr);
        std::string data;
        ASSERT_TRUE(seed->GetData(data));
        fForm->fPresets[ptBrush]->Clear();
        fs::remove_all(Folder(false));
        const struct {
            const char* name;
            int32_t category;
            bool installed;
        } brushes[] = {{"Granite", kInstalledCategory, true},
                       {"Slate", kInstalledCategory, true},
                       {"Mine", kUserPresetCategory, false}};
        for (const auto& brush : brushes)
            ASSERT_NE(TPreset::Create(brush.name, ptBrush, brush.category, nullptr, data,
                                      Folder(brush.installed) + GetPresetFileName(ptBrush), true, true),
                      nullptr);
    }

    void ShowTab(int tab) const { fForm->TsCollectionMode->setCurrentIndex(tab); }

    // Shows the brushes with the tile of that name selected.
    void SelectBrush(const std::string& name) const {
        ShowTab(kBrushTab);
        TPresetCollection& shown = *fForm->fCurrentPresets;
        for (int32_t i = 0; i < shown.GetCount(); ++i)
            if (shown.GetItem(i)->GetName() == name) fForm->CollectionView->SetItemIndex(i);
        ASSERT_NE(fForm->SelectedPreset(), nullptr);
        ASSERT_EQ(fForm->SelectedPreset()->GetName(), name);
    }

    // The name dialog, when it comes, answers with the name (OK) or is cancelled (empty).
    static void AnswerName(const QString& name) {
        TestSupport::WithModal<TFrmEditName>([name](TFrmEditName& dialog) {
            dialog.EdName->setText(name);
            (name.isEmpty() ? dialog.BtnCancel : dialog.BtnOk)->click();
        });
    }

    bool Enabled(const char* name) const {
        if (auto* action = fForm->findChild<QAction*>(name)) return action->isEnabled();
        return fForm->findChild<QWidget*>(name)->isEnabled();
    }

    int32_t UndoCount() const { return Evo::History->GetUndoCount(); }

    TFrmEditName fNames{nullptr};
    Evo::Ref<Evo::TEvoRect> fShape = MakeRef<Evo::TEvoRect>();
    // A message nobody expects fails the test instead of waiting for a click.
    TestSupport::ScriptedMessages fUnexpected;
};

// Each tab shows its kind's collection under its caption; the timeline tab
// none. The first showing reads the folders, later ones keep what was read.
TEST_F(PresetCommands, TabsShowTheirKindAndReadTheFoldersOnlyOnce) {
    const struct {
        int tab;
        int32_t kind;
        const char* caption;
    } rows[] = {{1, ptMenu, "Menu Styles"},  {2, ptPage, "Page Layouts"}, {3, ptBrush, "Brushes"},
                {4, ptText, "Text  Styles"}, {5, ptButton, "Buttons"},    {6, ptBackground, "Backgrounds"},
                {0, -1, "Timeline"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        ShowTab(row.tab);
        EXPECT_EQ(fForm->LblCollectionHeader->text().toStdString(), row.caption);
        EXPECT_EQ(fForm->TsCollectionMode->tabText(row.tab).toStdString(), row.caption);
        TPresetCollection* const expected = row.kind < 0 ? nullptr : fForm->fPresets[row.kind].get();
        EXPECT_EQ(fForm->fCurrentPresets, expected);
        EXPECT_EQ(fForm->CollectionView->GetCollection(), expected);
        EXPECT_EQ(fForm->PnCollection->isVisibleTo(fForm.get()), row.kind >= 0);
        EXPECT_EQ(fForm->PnTimeline->isVisibleTo(fForm.get()), row.kind < 0);
    }

    TPresetCollection& brushes = *fForm->fPresets[ptBrush];
    ASSERT_EQ(brushes.GetAllCount(), 3);
    const TPreset* const first = brushes.GetPreset(0);
    ASSERT_NE(TPreset::Create("Late", ptBrush, kUserPresetCategory, nullptr, "<brush/>\r\n",
                              Folder(false) + GetPresetFileName(ptBrush), true, true),
              nullptr);
    ShowTab(0);
    ShowTab(kBrushTab);
    EXPECT_EQ(brushes.GetAllCount(), 3) << "a file added meanwhile is not read";
    EXPECT_EQ(brushes.GetPreset(0), first);
    EXPECT_EQ(fForm->CollectionView->ItemIndex(), 0);
    EXPECT_EQ(fForm->CollectionView->LvCollection->model()->rowCount(), 3);
}

// A new preset is shown: a category in view gives way to "User" with the
// new preset's tile, unless presets are authored, which go into the category.
TEST_F(PresetCommands, AddShowsTheNewPresetUnderUserUnlessAuthoring) {
    const struct {
        bool authoring;
        int32_t filter;
        const char* entry;
    } rows[] = {{false, kUserPresetCategory, "User"}, {true, kStones, "Stones"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.authoring ? "authoring" : "user");
        fs::remove_all(Folder(true));
        fs::remove_all(Folder(false));
        SetUp();
        fForm->fSwitchPresetAuthoring = row.authoring;
        ShowTab(kBrushTab);
        TPresetCollection& brushes = *fForm->fCurrentPresets;
        brushes.GetFilterManager().AddFilter("Stones");
        brushes.SetFilter(kStones);
        fForm->CollectionView->SetCollection(&brushes);
        const int32_t shown = brushes.GetCategoryId();
        fForm->UpdatePresetCommands(-1);
        ASSERT_TRUE(fForm->fCanAddPreset);

        AnswerName("Pebble");
        fForm->AddPresetClick();
        EXPECT_EQ(brushes.GetAllCount(), 4);
        EXPECT_EQ(brushes.GetFilterIndex(), row.filter);
        const QList<QListWidgetItem*> entry = fForm->CollectionView->LbCategories->selectedItems();
        ASSERT_EQ(entry.size(), 1);
        EXPECT_EQ(entry.first()->text().toStdString(), row.entry);
        EXPECT_EQ(fForm->CollectionView->ItemIndex(), 0);
        const TPreset* const pebble = Named(brushes, "Pebble");
        ASSERT_NE(pebble, nullptr);
        EXPECT_EQ(pebble->GetCategory(), row.authoring ? shown : kUserPresetCategory);
        EXPECT_EQ(pebble->GetPath().rfind(Folder(row.authoring), 0), 0u) << pebble->GetPath();
    }
}

// Remove and Rename follow the selected tile: the user's own presets, or
// any while presets are authored.
TEST_F(PresetCommands, RemoveAndRenameOnlyForTheUsersOwnUnlessAuthoring) {
    const struct {
        const char* preset;
        bool authoring, enabled;
    } rows[] = {{"Mine", false, true}, {"Granite", false, false}, {"Granite", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.preset) + (row.authoring ? " authoring" : ""));
        fForm->fSwitchPresetAuthoring = row.authoring;
        SelectBrush(row.preset);
        for (const char* name : {"BtnRemovePreset", "MiDelPreset", "MiRenamePreset"})
            EXPECT_EQ(Enabled(name), row.enabled) << name;
        EXPECT_EQ(fForm->fCanRemovePreset, row.enabled);
    }
}

TEST_F(PresetCommands, RemoveAsksAndDeletesTheFileOnYes) {
    const struct {
        int32_t answer;
        bool removed;
    } rows[] = {{mrNo, false}, {mrYes, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.removed ? "Yes" : "No");
        SelectBrush("Mine");
        const std::string path = fForm->SelectedPreset()->GetPath();
        const TestSupport::ScriptedMessages messages({row.answer});
        fForm->RemovePresetClick();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Do you want to remove preset \"Mine\"?");
        EXPECT_EQ(messages.shown[0].type, mtConfirmation);
        EXPECT_EQ(messages.shown[0].buttons, MsgDlgButtons({mbYes, mbNo}));
        EXPECT_EQ(FileExists(path), !row.removed);
        EXPECT_EQ(fForm->fPresets[ptBrush]->GetAllCount(), row.removed ? 2 : 3);
    }
}

// The new name is written into the preset's file, and the tile stays
// selected although the view starts over at the first tile.
TEST_F(PresetCommands, RenameWritesTheNameAndKeepsTheTileSelected) {
    fForm->fSwitchPresetAuthoring = true;
    SelectBrush("Slate");
    const int32_t index = fForm->CollectionView->ItemIndex();
    ASSERT_GT(index, 0);
    TPreset* const slate = fForm->SelectedPreset();
    AnswerName("Basalt");
    fForm->MiRenamePresetClick();
    EXPECT_EQ(slate->GetName(), "Basalt");
    EXPECT_EQ(fForm->CollectionView->ItemIndex(), index);
    TPreset reread;
    ASSERT_TRUE(reread.Open(slate->GetPath()));
    EXPECT_EQ(reread.GetName(), "Basalt");
}

// A cancelled name dialog leaves the collection and the files as they were.
TEST_F(PresetCommands, ACancelledNameAddsOrRenamesNothing) {
    const struct {
        const char* command;
        void (TFrmMain::*click)();
    } rows[] = {{"add", &TFrmMain::AddPresetClick}, {"rename", &TFrmMain::MiRenamePresetClick}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        SelectBrush("Mine");
        const std::string text = ReadFile(fForm->SelectedPreset()->GetPath());
        AnswerName("");
        (fForm.get()->*row.click)();
        EXPECT_EQ(fForm->fPresets[ptBrush]->GetAllCount(), 3);
        EXPECT_EQ(fForm->SelectedPreset()->GetName(), "Mine");
        EXPECT_EQ(ReadFile(fForm->SelectedPreset()->GetPath()), text);
        EXPECT_EQ(FileCount(Folder(false)), 1u);
    }
}

// Apply is one step that Undo takes back; a preset whose file was damaged
// since it was read is reported by name and file, and leaves no step.
TEST_F(PresetCommands, ApplyIsOneStepAndADamagedPresetLeavesNone) {
    SelectBrush("Granite");
    ASSERT_TRUE(fForm->fCanApplyPreset);
    const int32_t steps = UndoCount();
    fForm->ApplyPresetClick();
    EXPECT_EQ(fShape->fBrush->fColor1, kRed);
    EXPECT_EQ(UndoCount(), steps + 1);
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(fShape->fBrush->fColor1, kBlue);

    const std::string path = fForm->SelectedPreset()->GetPath();
    std::string text = ReadFile(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
    const int32_t redo = Evo::History->GetRedoCount();
    const TestSupport::ScriptedMessages messages({mrOk});
    fForm->ApplyPresetClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].type, mtError);
    EXPECT_EQ(messages.shown[0].text, "Preset \"Granite\" cannot be used: its file " + path + " is damaged.");
    EXPECT_EQ(fShape->fBrush->fColor1, kBlue);
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(Evo::History->GetRedoCount(), redo) << "the step that was undone can still be redone";
}

// Category editing in the main window's view comes with "-ps", and asks
// for names through the window's name dialog.
TEST_F(PresetCommands, CategoryEditingOnlyWhenAuthoring) {
    for (const bool authoring : {false, true}) {
        SCOPED_TRACE(authoring ? "-ps" : "none");
        CloseForm();
        MakeForm();
        fForm->fSwitchPresetAuthoring = authoring;
        fForm->SetUpCollectionView();
        EXPECT_EQ(fForm->CollectionView->LbCategories->contextMenuPolicy(),
                  authoring ? Qt::CustomContextMenu : Qt::NoContextMenu);
    }
    fForm->SetNameDialog(&fNames);
    fForm->fSwitchPresetAuthoring = true;
    ShowTab(kBrushTab);
    AnswerName("Marble");
    fForm->CollectionView->MiAddCategoryClick();
    ASSERT_EQ(fForm->fCurrentPresets->GetFilterManager().GetCount(), 1);
    EXPECT_EQ(fForm->fCurrentPresets->GetFilterManager().GetFilter(0)->name, "Marble");
}

// A new project is offered the shipped menu styles at start: OK applies the
// chosen one in one step, "Use Default" leaves the project as it was, and a
// custom project is offered none.
class MenuStyleOffer : public AppTest::MainWindow {
protected:
    void SetUp() override {
        Evo::GlobalCA = fAllocator.Get();
        fEmptyProject = false;
        MainWindow::SetUp();
        const fs::path styles = fProgram.Path() / "Presets" / "Menu";
        fs::create_directories(styles);
        fs::copy(TESSALY_MENU_PRESETS, styles, fs::copy_options::recursive);
        fForm->fFrmSelectPreset = &fChooser;
    }
    void TearDown() override {
        fForm->fFrmSelectPreset = nullptr;
        MainWindow::TearDown();
        Evo::GlobalCA = nullptr;
    }

    std::string ProjectText() const { return fForm->fEditor->GetProject()->GetXML(""); }

    TFrmSelectPreset fChooser{nullptr};
    TestSupport::ScriptedMessages fUnexpected;
    // Styles make their pages' contents through it.
    const Evo::Ref<Evo::TEvoDCA> fAllocator = MakeRef<Evo::TEvoDCA>();
};

TEST_F(MenuStyleOffer, OkAppliesTheFirstStyleInOneStep) {
    const struct {
        const char* name;
        bool custom, offered, ok, applied;
    } rows[] = {{"OK", false, true, true, true},
                {"Use Default", false, true, false, false},
                {"custom project", true, false, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CloseForm();
        MakeForm();
        fForm->fFrmSelectPreset = &fChooser;
        fForm->fEditor->GetProject()->fCustomMode = row.custom;
        const std::string before = ProjectText();
        const int32_t steps = Evo::History->GetUndoCount();
        bool offered = false;
        int32_t selected = -1;
        // Loading the styles may show a progress box first.
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* chooser = dynamic_cast<TFrmSelectPreset*>(QApplication::activeModalWidget());
            if (chooser == nullptr) return;
            answer.stop();
            offered = true;
            selected = chooser->CollectionView->ItemIndex();
            (row.ok ? chooser->BtnOK : chooser->BtnUseDefault)->click();
        });
        answer.start();
        fForm->TmPostInitTimer();
        answer.stop();
        EXPECT_EQ(offered, row.offered);
        EXPECT_EQ(selected, row.offered ? 0 : -1) << "the first style is offered";
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + (row.applied ? 1 : 0));
        EXPECT_EQ(ProjectText() != before, row.applied);
        if (!row.applied) continue;
        ASSERT_TRUE(Evo::History->Undo());
        EXPECT_EQ(ProjectText(), before);
    }
}

}  // namespace
