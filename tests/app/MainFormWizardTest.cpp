// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ChaptersFixture.h"
#include "app/WizardForm.h"
#include "designer/EditNameForm.h"
#include "designer/SelectPresetForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "media/ClipParams.h"
#include "media/MediaSources.h"
#include "support/FakeFileDialogs.h"
#include "support/MediaClips.h"
#include "support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;
using TestSupport::FakeFileDialogs;
using TestSupport::MediaClip;

// The main window with a new project's title set and the wizard; each
// wizard run is driven by a script and counted.
class RunWizard : public AppTest::Chapters {
protected:
    // The form is closed and made again after ShipProfiles, so that it is built with the profile
    // file already in the program folder.
    void SetUp() override {
        Chapters::SetUp();
        ShipProfiles(1);
        CloseForm();
        MakeForm();
        fForm->show();
        // The start-up offer would open the wizard again once the tests wait
        // for events; they call it themselves where they want it.
        fForm->TmPostInit->stop();
        fMovie = NewTitleSet({});
        // The wizard gets its own file dialogs, apart from those of the main window, so answers
        // queued for one are not used up by the other.
        fWizard = std::make_unique<TFrmWizard>(fForm.get(), &fWizardFiles);
        fForm->fFrmWizard = fWizard.get();
        for (const char* name : {"a.mkv", "b.mkv"}) {
            // Two copies of one clip give two different paths, as an import of two files needs.
            const std::filesystem::path copy = fClips.Path() / name;
            std::filesystem::copy_file(MediaClip("video2000.mkv"), copy);
            fCopies.push_back(copy.string());
        }
    }
    // The form's pointer goes first, then the wizard, and the form last: the wizard was built on
    // the form and must not outlive it.
    void TearDown() override {
        fForm->fFrmWizard = nullptr;
        fWizard.reset();
        Chapters::TearDown();
    }

    TDVDEditorSettings& Settings() const { return *fForm->fEditor->fSettings; }

    // RunWizard with the script acting in the shown wizard; it is cancelled
    // afterwards when the script left it open.
    bool Run(bool forced, bool withoutProjectSettings, const Strings* files,
             std::function<void(TFrmWizard&)> script = {}) {
        // Set up before RunWizard, which does not return while the wizard is open; the timer fires
        // inside the wizard's own event loop. When no wizard opens, it fires in processEvents
        // below, finds the wizard invisible and counts nothing.
        QTimer::singleShot(0, fWizard.get(), [this, script = std::move(script)] {
            if (!fWizard->isVisible()) return;
            ++fShown;
            if (script) script(*fWizard);
            // A wizard left open would keep RunWizard from returning.
            if (fWizard->isVisible()) fWizard->reject();
        });
        const bool result = fForm->RunWizard(forced, withoutProjectSettings, files);
        // Lets a timer that has not fired yet run out here. Otherwise its script would act in the
        // wizard of the next run.
        QCoreApplication::processEvents();
        return result;
    }

    TestSupport::TempFolder fClips;
    Strings fCopies;
    FakeFileDialogs fWizardFiles;
    std::unique_ptr<TFrmWizard> fWizard;
    TDVDTitleSet* fMovie = nullptr;
    // Counts the runs in which the wizard was really visible. It adds up within a test, so a table
    // of cases sets it back for each row.
    int fShown = 0;
};

// Custom mode rules the wizard out even when it is forced. Otherwise it shows when it is forced or
// when the setting asks for it.
TEST_F(RunWizard, OffersTheWizardOnlyWhereItMayShow) {
    const struct {
        bool custom;
        bool showWizard;
        bool forced;
        bool shown;
    } rows[] = {
        {true, true, true, false},
        {false, false, false, false},
        {false, false, true, true},
        {false, true, false, true},
    };
    for (const auto& row : rows) {
        Project().fCustomMode = row.custom;
        Settings().fShowWizard = row.showWizard;
        fShown = 0;
        // False in both cases: where the wizard does show, Run cancels it because there is no
        // script.
        EXPECT_FALSE(Run(row.forced, false, nullptr));
        EXPECT_EQ(fShown, row.shown ? 1 : 0) << row.custom << row.showWizard << row.forced;
    }
    Project().fCustomMode = false;
}

TEST_F(RunWizard, TheRecordComesFromTheSettingsAndShowWizardFollowsTheCheckBox) {
    // The project's own indices are 0, so a 1 found in the wizard can have come from the settings
    // alone.
    Settings().fLastProfileIndex = 1;
    Settings().fLastAspectIndex = 1;
    Settings().fLastDiskIndex = 1;
    for (const bool checked : {true, false}) {
        // Set back to true for each round, as the round with the checked box leaves it false.
        Settings().fShowWizard = true;
        Run(true, true, &fCopies, [&](TFrmWizard& wizard) {
            // Without the project settings the wizard has three pages instead of four.
            EXPECT_EQ(wizard.PageCount(), 3);
            EXPECT_EQ(wizard.CbxProfile->currentText().toStdString(), "DVD PAL Best Quality");
            EXPECT_EQ(wizard.CbxAspect->currentIndex(), 1);
            EXPECT_EQ(wizard.CbxDiskFormat->currentIndex(), 1);
            wizard.BtnNext->click();
            EXPECT_EQ(wizard.MediaFiles().size(), 2u) << "the files handed in";
            wizard.CbNoShowNextTime->setChecked(checked);
        });
        // The box says "do not show", so the setting is its opposite: checked gives false.
        EXPECT_EQ(Settings().fShowWizard, !checked) << "also after a cancel";
    }
    EXPECT_EQ(fMovie->fMediaFiles->GetCount(), 0) << "nothing imported by a cancel";
}

// Walks through the four pages with files, music and output format, then checks the project, the
// stored settings, and that a single undo takes the whole of it back.
TEST_F(RunWizard, FinishAppliesEverythingAsOneUndoableStep) {
    const std::string music = MediaClip("tones.wav");
    // The project as text before the wizard ran, for the comparison after the undo.
    const std::string before = Xml();
    // Queued before the run, because the music button asks for a file in the middle of the script.
    fWizardFiles.answers.push_back(FakeFileDialogs::Chosen({music}));
    const bool finished = Run(false, false, &fCopies, [&](TFrmWizard& wizard) {
        wizard.BtnNext->click();
        wizard.BtnNext->click();
        wizard.BrowseBgMusicClick();
        wizard.BtnNext->click();
        wizard.CbxSystem->setCurrentIndex(1);
        // The explicit call makes the new system count whichever combo box signal the handler
        // hangs on. It comes before the aspect and disc choices, so these are made for the new
        // system.
        wizard.CbxSystemChange();
        wizard.CbxAspect->setCurrentIndex(1);
        wizard.CbxDiskFormat->setCurrentIndex(1);
        // The fourth click is made on the last page, where the button finishes the wizard.
        wizard.BtnNext->click();
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(Project().fProfileIndex, 0) << "the first PAL profile";
    EXPECT_EQ(Settings().fLastProfileIndex, 0);
    EXPECT_EQ(Settings().fLastAspectIndex, 1);
    EXPECT_EQ(Settings().fLastDiskIndex, 1);
    ASSERT_EQ(fMovie->fMediaFiles->GetCount(), 2);
    // The second file starts where the first one ends, after 2000 ms.
    EXPECT_EQ(ChapterTimes(), (AppTest::Times{0, 2000})) << "a chapter each file";
    // The music goes to each page of the title set, with the first audio track chosen.
    for (int32_t i = 0; i < fMovie->fPageList->GetCount(); ++i) {
        const TClipParams& clip = *fMovie->fPageList->GetPage(i)->fClipParams;
        EXPECT_EQ(clip.fFilePath, music) << i;
        EXPECT_EQ(clip.fAudioTrack, 0) << i;
    }
    EXPECT_EQ(Project().fAspectIndex, 1);
    EXPECT_EQ(Project().fDiskFormatIndex, 1);
    fForm->UndoClick();
    EXPECT_EQ(Xml(), before) << "one step, the output format included";
    // The undo has to reach the widgets too, not just the project data.
    EXPECT_EQ(fForm->CbxDiskFormat->currentIndex(), 0) << "the disc box follows";
    fForm->RedoClick();
    EXPECT_EQ(Project().fAspectIndex, 1);
    EXPECT_EQ(Project().fDiskFormatIndex, 1);
}

// The settings hold 1 and the project 0. A wizard without the project settings must finish without
// carrying the stored choice over to the project.
TEST_F(RunWizard, ATitleSetsWizardKeepsTheProjectsFormat) {
    Settings().fLastProfileIndex = 1;
    Settings().fLastAspectIndex = 1;
    Settings().fLastDiskIndex = 1;
    const bool finished = Run(false, true, nullptr, [](TFrmWizard& wizard) { wizard.FinishClick(); });
    ASSERT_TRUE(finished);
    EXPECT_EQ(Project().fProfileIndex, 0);
    EXPECT_EQ(Project().fAspectIndex, 0);
    EXPECT_EQ(Project().fDiskFormatIndex, 0);
}

// The window offers the wizard after start, on New and on Create Title, and
// the menu styles wherever the wizard did not build the project. The events
// name each dialog that opened, in order.
class WizardOffers : public RunWizard {
protected:
    void SetUp() override {
        RunWizard::SetUp();
        // The styles are copied to the folder set as the program folder, so the chooser has
        // something to offer.
        const std::filesystem::path styles = fProgram.Path() / "Presets" / "Menu";
        std::filesystem::create_directories(styles);
        std::filesystem::copy(TESSALY_MENU_PRESETS, styles, std::filesystem::copy_options::recursive);
        fForm->fFrmSelectPreset = &fChooser;
        fForm->SetNameDialog(&fNames);
    }
    void TearDown() override {
        // The dialogs are members of the fixture, so the form lets go of them before it is closed.
        fForm->SetNameDialog(nullptr);
        fForm->fFrmSelectPreset = nullptr;
        RunWizard::TearDown();
    }

    // Runs the command, answering each dialog as it comes: names are taken,
    // the wizard is finished or cancelled, the style chooser says "Use Default".
    Strings Dialogs(const std::function<void()>& command, bool finishWizard) {
        Strings events;
        QTimer answer;
        // The timer repeats because one command may open several dialogs in turn, and it keeps
        // firing inside the event loop of each. A tick without a modal dialog does nothing, since
        // the casts of a null pointer give null.
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* const modal = QApplication::activeModalWidget();
            if (auto* names = dynamic_cast<TFrmEditName*>(modal)) {
                events.push_back("name");
                names->BtnOk->click();
            } else if (auto* wizard = dynamic_cast<TFrmWizard*>(modal)) {
                // One page further before the counts are read, so that the files handed over are
                // in the wizard's list. The entry then reads like "wizard of 4 pages, 2 files".
                wizard->BtnNext->click();
                events.push_back("wizard of " + std::to_string(wizard->PageCount()) + " pages, " +
                                 std::to_string(wizard->MediaFiles().size()) + " files");
                finishWizard ? wizard->FinishClick() : wizard->reject();
            } else if (auto* chooser = dynamic_cast<TFrmSelectPreset*>(modal)) {
                events.push_back("style");
                chooser->BtnUseDefault->click();
            }
        });
        answer.start();
        // A question about unsaved changes would find no answer in the handler above and hold up
        // the command.
        fForm->fSaved = true;
        command();
        QCoreApplication::processEvents();
        return events;
    }

    TFrmSelectPreset fChooser{nullptr};
    TFrmEditName fNames{nullptr};
};

TEST_F(WizardOffers, TheWizardComesFirstAndTheStylesOnlyWhenItDidNotBuild) {
    TFrmMain& form = *fForm;
    // The rows below hold references to these functions, so they are named objects that live as
    // long as the table.
    const std::function<void()> start = [&] { form.TmPostInitTimer(); };
    const std::function<void()> newProject = [&] { form.NewClick(form.BtnNew); };
    // NewClick tells the commands apart by the sender it is given: the wizard's menu item forces
    // the wizard although the setting is off, and the custom item opens no dialog.
    const std::function<void()> projectWizard = [&] { form.NewClick(form.MiNewProjWizard); };
    const std::function<void()> customProject = [&] { form.NewClick(form.MiNewCustomProject); };
    const std::function<void()> createTitle = [&] { form.CreateTSClick(); };
    const struct {
        const char* name;
        const std::function<void()>& command;
        bool showWizard;
        bool finish;
        Strings dialogs;
    } rows[] = {
        {"start", start, true, false, {"wizard of 4 pages, 0 files", "style"}},
        {"start, wizard finished", start, true, true, {"wizard of 4 pages, 0 files"}},
        {"start, wizard switched off", start, false, true, {"style"}},
        {"New", newProject, true, false, {"wizard of 4 pages, 0 files", "style"}},
        {"New, wizard switched off", newProject, false, true, {"style"}},
        {"Project Wizard, switched off", projectWizard, false, true, {"wizard of 4 pages, 0 files"}},
        {"Project Wizard cancelled", projectWizard, false, false, {"wizard of 4 pages, 0 files", "style"}},
        {"Create Title", createTitle, true, false, {"name", "wizard of 3 pages, 0 files", "style"}},
        {"Create Title, wizard finished", createTitle, true, true, {"name", "wizard of 3 pages, 0 files"}},
        {"New Custom Project", customProject, true, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one form, so the setting is written before each command.
        Settings().fShowWizard = row.showWizard;
        EXPECT_EQ(Dialogs(row.command, row.finish), row.dialogs);
    }
}

TEST_F(WizardOffers, FilesOfTheCommandLineGoToTheWizardAndAreImportedOnce) {
    fForm->fCmdLineFiles = fCopies;
    Settings().fShowWizard = true;
    // The files reach the wizard through the start-up offer and are imported as it finishes, into
    // the current title set.
    EXPECT_EQ(Dialogs([&] { fForm->TmPostInitTimer(); }, true), Strings{"wizard of 4 pages, 2 files"});
    EXPECT_EQ(fMovie->fMediaFiles->GetCount(), 2);
    // The list is emptied once it has been used, so a later offer finds nothing to import a second
    // time.
    EXPECT_TRUE(fForm->fCmdLineFiles.empty());
}

}  // namespace
