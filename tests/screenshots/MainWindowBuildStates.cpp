// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The messages of the build command and the burning program's window, with
// drives and without.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "build/ProjectSettingsForm.h"
#include "burner/BurnWindow.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "support/FakeDriveService.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeFolderChooser.h"
#include "support/FakeShellPorts.h"
#include "support/ModalDialogs.h"
#include "support/ScratchSettings.h"
#include "support/TempFolder.h"
#include "utils/MessageDlgForm.h"
#include "utils/SkinModule.h"

namespace {

namespace fs = std::filesystem;

// The main window with its profiles, a project without title sets, every
// port outside replaced and a build that succeeds at once.
class BuildCommandShown : public ::testing::Test {
protected:
    // The skin global is set before the window is made and cleared only after it is gone, so it
    // points at a live skin for the window's whole life. The ports are replaced before any test
    // runs the build command, which would otherwise reach real dialogs, disks and programs.
    void SetUp() override {
        Formmain::Initialize();
        SkinData = &fSkin;
        fForm = std::make_unique<TFrmMain>(nullptr, &fFiles);
        ASSERT_TRUE(fForm->fProfiles.Load(TESSALY_PROFILES_XML));
        TDVDProject& project = *fForm->fEditor->GetProject();
        project.fProfileVersion = fForm->fProfiles.Version;
        // A project without title sets passes the check before the build.
        project.fTitleSets->Clear();
        // With the list emptied there is no title set left to be current, so the pointer is
        // emptied too before the project is handed to the editor.
        project.fTitleSets->fCurrent = nullptr;
        fForm->fEditor->SetProject(&project);
        fForm->fFolderChooser = &fFolders;
        fForm->fUrlOpener = &fOpener;
        fForm->fBurnerLauncher = &fLauncher;
        // The lambda reads the member when it is called, so a test may still change the free space
        // after SetUp.
        fForm->fDiskFree = [this](const std::string&) { return fFree; };
        // Nothing is written and no message is added; returning true is enough to take the command
        // on to its completion box.
        fForm->fRunBuild = [](TDVDProject*, const QM3::AVProfile&, const std::string&, bool, bool,
                              std::vector<std::string>&) { return true; };
        fForm->show();
    }
    // The window goes first, because it holds raw pointers to the fakes and uses the skin.
    void TearDown() override {
        fForm.reset();
        SkinData = nullptr;
    }

    // Runs the command into the folder (out of the temporary one) up to its
    // first message, saved under the name and closed.
    void SaveFirstMessage(const std::string& name, const std::string& folder = "out") {
        fFolders.answers = {(fTemp.Path() / folder).string()};
        // BuildClick blocks while its dialogs are open, so the handlers are set up beforehand. The
        // outer one answers the settings dialog; just before it presses OK it sets up the inner
        // one, which saves the message box that follows. Rejecting the box lets the command
        // return.
        TestSupport::WithModal<TFrmProjectSettings>([name](TFrmProjectSettings& dialog) {
            TestSupport::WithModal<TFormMessageDlg>([name](TFormMessageDlg& box) {
                Screenshots::Save(box, name);
                box.reject();
            });
            dialog.BtnOkClick();
        });
        fForm->BuildClick();
    }

    // Members are destroyed in reverse order, so the window, declared last, goes before the fakes
    // it points to even if TearDown has not reset it.
    TestSupport::ScratchSettings fSettings;
    TestSupport::TempFolder fTemp;
    TestSupport::FakeFileDialogs fFiles;
    TestSupport::FakeFolderChooser fFolders;
    TestSupport::FakeUrlOpener fOpener;
    TestSupport::FakeDetachedLauncher fLauncher;
    // 2 to the power of 40 bytes, or 1 TiB, which keeps the free space warning out of the tests
    // that don't set this.
    int64_t fFree = int64_t{1} << 40;
    TSkinData fSkin;
    std::unique_ptr<TFrmMain> fForm;
};

TEST_F(BuildCommandShown, FreeSpaceWarning) {
    fFree = 0;
    SaveFirstMessage("build-free-space-warning");
}

TEST_F(BuildCommandShown, ClearingQuestion) {
    // The folders must exist first, since an output stream creates a file but no folders. The
    // stream is a temporary, so the file is written and closed before the command runs.
    fs::create_directories(fTemp.Path() / "out" / "VIDEO_TS");
    std::ofstream(fTemp.Path() / "out" / "VIDEO_TS" / "VIDEO_TS.IFO") << "old";
    SaveFirstMessage("build-clearing-question");
}

TEST_F(BuildCommandShown, FolderRefused) {
    // A plain file stands where the chosen path needs a folder, so "notes.txt/My DVD" can't be
    // created.
    std::ofstream(fTemp.Path() / "notes.txt") << "not a folder";
    SaveFirstMessage("build-folder-refused", "notes.txt/My DVD");
}

TEST_F(BuildCommandShown, CompletionBoxWithBurning) {
    // The flag is set by hand because the replaced build works out no size; it decides which of
    // the two completion boxes appears.
    fForm->fExceedsDisc = false;
    SaveFirstMessage("build-completed");
}

TEST_F(BuildCommandShown, CompletionBoxForAProjectTooLargeToBurn) {
    fForm->fExceedsDisc = true;
    SaveFirstMessage("build-completed-without-burning");
}

TEST(BurnerShown, WindowWithTwoDrives) {
    TestSupport::FakeDrives drives;
    drives.drives = {{"/dev/sr0", "TSSTcorp", "CDDVDW SH-224DB"}, {"/dev/sr1", "ASUS", "DRW-24D5MT"}};
    // The window is given the path of the second drive in the list, so the choice differs from
    // simply taking the first.
    Burner::BurnWindow window({{"/home/user/Documents/Holiday"}, "/dev/sr1", false},
                              std::make_shared<TestSupport::FakeDriveService>(
                                  drives, std::make_shared<std::vector<std::string>>()));
    window.show();
    Screenshots::Save(window, "burner-two-drives");
}

TEST(BurnerShown, WindowWithoutADrive) {
    // Here there is neither a drive path nor a drive service.
    Burner::BurnWindow window({{"/home/user/Documents/Holiday"}, "", false}, nullptr);
    window.show();
    Screenshots::Save(window, "burner-without-drive");
}

}  // namespace
