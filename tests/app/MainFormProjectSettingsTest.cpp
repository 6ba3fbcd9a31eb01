// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <deque>
#include <functional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QSlider>

#include "app/MainWindowFixture.h"
#include "build/ProjectSettingsForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "support/FakeShellPorts.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "utils/ValueEdit.h"

namespace {

using Settings = TFrmMain::TProjectSettings;
using TestSupport::FakeFileDialogs;
using TestSupport::ScriptedMessages;

const std::string kQuestion = "Project has not been saved. Do you want to save?";
// As the saved project holds them: DVD PAL High Quality, 4:3, 4.7 GB and the
// default highlight.
const Settings kSaved{0, 0, 0, 5, 0xFFFFFF, 159};

// Works on a copy, so a row names just the fields it changes and the rest stay as saved:
// With(maskSize = 7) still has the alpha 159.
Settings With(const std::function<void(Settings&)>& change) {
    Settings settings = kSaved;
    change(settings);
    return settings;
}

// A saved project open in the window, over the shipped profiles, with the
// settings box's colour dialog answered by the test.
class ProjectSettings : public AppTest::MainWindow {
protected:
    // Set before the base SetUp makes the window. The global pointer doesn't own the allocator, so
    // the destructor clears it before fAllocator goes.
    ProjectSettings() {
        fEmptyProject = false;
        Evo::GlobalCA = fAllocator.Get();
    }
    ~ProjectSettings() override { Evo::GlobalCA = nullptr; }

    void SetUp() override {
        MainWindow::SetUp();
        CloseForm();
        ShipProfiles(1);
        MakeForm();
        // Kept in memory, because the rows overwrite the file on disk when they save.
        fSavedText = fForm->fEditor->GetProject()->GetXML("");
    }

    // The window as the next start has it, with the saved project open.
    void Reopen() {
        CloseForm();
        MakeForm();
        // Put in place before the box is first opened, so that its colour button asks fColors and
        // not a real dialog.
        fForm->fFrmProjectSettings = new TFrmProjectSettings(fForm.get(), &fColors);
        // A failed ASSERT returns from Reopen alone; the test itself goes on.
        ASSERT_TRUE(fForm->OpenProject(fPath));
        // Marks everything as needing a refresh, so that the status bar's boxes show the opened
        // project before a test reads them.
        fForm->fEditor->fRefresh.SetAll();
        fForm->UpdateViews(false);
        ASSERT_TRUE(fForm->fSaved);
    }

    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    TestSupport::TempFolder fFolder;
    // Members are initialised in the order of their declaration, so this has to stay below
    // fFolder, whose path it uses.
    const std::string fPath = (fFolder.Path() / "saved.dvdprj").string();
    std::string fSavedText;
    TestSupport::FakeColorChooser fColors;
};

using FormAct = std::function<void(TFrmMain&)>;
using DialogAct = std::function<void(TFrmProjectSettings&)>;

// Project ▸ Settings, acted on and closed with Done.
FormAct InSettingsBox(DialogAct act) {
    // Nothing happens until the returned function is called. It then arms the handler first, since
    // SettingsClick does not return before the dialog is closed.
    return [act = std::move(act)](TFrmMain& form) {
        TestSupport::WithModal<TFrmProjectSettings>([act](TFrmProjectSettings& dialog) {
            act(dialog);
            dialog.BtnOkClick();
        });
        form.SettingsClick();
    };
}

// A box of the status bar set to a row, as the user's choice.
FormAct InStatusBar(QComboBox* TFrmMain::*box, void (TFrmMain::*change)(), int row) {
    // Captures by value, because the function outlives these parameters.
    return [=](TFrmMain& form) {
        (form.*box)->setCurrentIndex(row);
        (form.*change)();
    };
}

void Choose(QComboBox* box, void (TFrmProjectSettings::*change)(), TFrmProjectSettings& dialog, int row) {
    // The row is set first, as the handler reads it from the box.
    box->setCurrentIndex(row);
    (dialog.*change)();
}

// Each setting of the settings box and the status bar's boxes is an edit like
// any other: one undoable step that marks the project changed, asked about on
// close and there for the next start once saved. Choosing what the project
// already has changes nothing.
TEST_F(ProjectSettings, EachChangeIsAStepAskedAboutOnCloseAndSaved) {
    const struct {
        const char* name;
        FormAct act;
        // What the project must hold afterwards. A row that gives kSaved itself expects no step,
        // no question and a project that still counts as saved.
        Settings settings;
    } rows[] = {
        {"status bar: NTSC", InStatusBar(&TFrmMain::CbxSystem, &TFrmMain::CbxSystemChange, 0),
         With([](Settings& s) { s.profileIndex = 4; })},
        {"status bar: PAL Best Quality",
         InStatusBar(&TFrmMain::CbxDVDFormat, &TFrmMain::CbxDVDFormatChange, 1),
         With([](Settings& s) { s.profileIndex = 1; })},
        {"status bar: 8.54 GB", InStatusBar(&TFrmMain::CbxDiskFormat, &TFrmMain::CbxDiskFormatChange, 1),
         With([](Settings& s) { s.discIndex = 1; })},
        {"status bar: the same profile",
         InStatusBar(&TFrmMain::CbxDVDFormat, &TFrmMain::CbxDVDFormatChange, 0), kSaved},
        {"status bar: the same system", InStatusBar(&TFrmMain::CbxSystem, &TFrmMain::CbxSystemChange, 1),
         kSaved},
        {"settings: NTSC", InSettingsBox([](TFrmProjectSettings& d) {
             Choose(d.CbxSystem, &TFrmProjectSettings::CbxSystemChange, d, 0);
         }),
         With([](Settings& s) { s.profileIndex = 4; })},
        {"settings: Best Quality and 16:9", InSettingsBox([](TFrmProjectSettings& d) {
             // Two changes in one visit to the box; closing it with Done makes them a single step.
             Choose(d.CbxProfile, &TFrmProjectSettings::CbxProfileChange, d, 1);
             Choose(d.CbxAspect, &TFrmProjectSettings::CbxAspectChange, d, 1);
         }),
         With([](Settings& s) {
             s.profileIndex = 1;
             s.aspectIndex = 1;
         })},
        {"settings: 8.54 GB", InSettingsBox([](TFrmProjectSettings& d) {
             Choose(d.CbxDiskFormat, &TFrmProjectSettings::CbxDiskFormatChange, d, 1);
         }),
         With([](Settings& s) { s.discIndex = 1; })},
        {"settings: highlight size", InSettingsBox([](TFrmProjectSettings& d) {
             d.VeSize->TbTrack->setValue(7);
             d.VeSizeTbTrackChange();
         }),
         With([](Settings& s) { s.maskSize = 7; })},
        {"settings: highlight transparency", InSettingsBox([](TFrmProjectSettings& d) {
             d.VeTransp->TbTrack->setValue(100);
             d.VeTranspTbTrackChange();
         }),
         With([](Settings& s) { s.maskAlpha = 100; })},
        {"settings: highlight colour",
         InSettingsBox([](TFrmProjectSettings& d) { d.BtnSelectionColorClick(); }),
         With([](Settings& s) { s.maskColor = 0x00FF00; })},
        {"settings: untouched", InSettingsBox([](TFrmProjectSettings&) {}), kSaved},
        {"settings: 16:9 and back", InSettingsBox([](TFrmProjectSettings& d) {
             // There and back again leaves the values equal to the project's, so Done must not add
             // a step.
             Choose(d.CbxAspect, &TFrmProjectSettings::CbxAspectChange, d, 1);
             Choose(d.CbxAspect, &TFrmProjectSettings::CbxAspectChange, d, 0);
         }),
         kSaved},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before may have saved its change into this file, so the original text is written
        // again.
        fFolder.WriteFile("saved.dvdprj", fSavedText);
        Reopen();
        ASSERT_EQ(fForm->ProjectSettings(), kSaved);
        // Set for each row, though just the colour row asks for it; that row expects this value as
        // maskColor.
        fColors.answer = 0x00FF00;
        const bool changes = row.settings != kSaved;
        const int32_t steps = Evo::History->GetUndoCount();
        // Not the current page, which may be drawn again at once.
        TDVDPage& page = *fForm->fEditor->GetProject()->fTitleSets->GetTitleSet(0)->fPageList->GetPage(1);
        ASSERT_NE(&page, fForm->fEditor->GetCurrentPage());
        // Set by hand, so that a later false shows that the command asked for the page to be drawn
        // again.
        page.fLayerSystem->fValid = true;

        row.act(*fForm);
        EXPECT_EQ(fForm->ProjectSettings(), row.settings);
        EXPECT_EQ(fForm->fSaved, !changes);
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + (changes ? 1 : 0));
        EXPECT_EQ(fForm->CbxDiskFormat->currentIndex(), row.settings.discIndex);
        // The disc box's row is the disc index itself, but a profile's index is the item data: the
        // first NTSC profile is row 0 with the data 4.
        EXPECT_EQ(fForm->CbxDVDFormat->currentData().toInt(), row.settings.profileIndex);
        // The pages need drawing again just for the highlight's size, colour or alpha. Size 7
        // against the saved 5 gives true; a new profile or disc gives false, and the page must
        // stay valid.
        const bool highlight =
            std::tie(row.settings.maskSize, row.settings.maskColor, row.settings.maskAlpha) !=
            std::tie(kSaved.maskSize, kSaved.maskColor, kSaved.maskAlpha);
        EXPECT_EQ(page.fLayerSystem->IsValid(), !highlight) << "the pages show the highlight";
        if (changes) {
            // The command has cleared the flag in the highlight rows, so it is set again to see
            // whether Undo clears it too.
            page.fLayerSystem->fValid = true;
            fForm->UndoClick();
            EXPECT_EQ(fForm->ProjectSettings(), kSaved);
            EXPECT_EQ(fForm->CbxDiskFormat->currentIndex(), kSaved.discIndex);
            EXPECT_EQ(fForm->CbxDVDFormat->currentData().toInt(), kSaved.profileIndex);
            EXPECT_EQ(page.fLayerSystem->IsValid(), !highlight) << "Undo shows the highlight it brought back";
            // Brings the change back, so that there is something to ask about on close and to
            // save.
            fForm->RedoClick();
            EXPECT_EQ(fForm->ProjectSettings(), row.settings);
        }

        // A changed project asks two questions on close, and both get Yes; an unchanged one must
        // close without any.
        ScriptedMessages messages(changes ? std::deque<int32_t>{mrYes, mrYes} : std::deque<int32_t>{});
        // The file dialog gives back the project's own path, so the save lands in the file that
        // Reopen reads below.
        fFiles.answers = {FakeFileDialogs::Chosen({fPath})};
        EXPECT_TRUE(fForm->close());
        ASSERT_EQ(messages.shown.size(), changes ? 2u : 0u);
        if (changes) {
            EXPECT_EQ(messages.shown[0].text, kQuestion);
        }
        Reopen();
        EXPECT_EQ(fForm->ProjectSettings(), row.settings) << "read back at the next start";
    }
}

}  // namespace
