// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The wizard's pages over the main window: the start, the files with two
// rows and a preview frame, the menu page with the shipped styles, the
// output format; and the menu page as the last of three.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "app/MainForm.h"
#include "app/WizardForm.h"
#include "app/WizardParams.h"
#include "designer/Preset.h"
#include "platform/SpecialFolders.h"
#include "player/FramePlayer.h"
#include "player/VideoPanel.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Walks the wizard through its pages while it is running and saves a picture of each. SetUp fills
// a scratch program folder with presets and profiles, shows the main window and passes its menu
// styles and profiles on through fParams. Run queues a test's steps and then starts the wizard, so
// the steps click through a live window and the wizard is rejected at the end.
constexpr int kFirstPictureTimeout = TestSupport::kPatienceMs;

class WizardStates : public Screenshots::MainWindowShown {
protected:
    void SetUp() override {
        fs::copy(TESSALY_PRESETS, fProgram.Path() / "Presets", fs::copy_options::recursive);
        fs::copy_file(TESSALY_PROFILES_XML, fProgram.Path() / "Profiles.xml");
        // The folder is filled and named before the base SetUp, so whatever the main window reads
        // from the program folder is already there.
        Platform::SetProgramFolder(fProgram.Path().string() + "/");
        MainWindowShown::SetUp();
        ShowAt(TFrmMain::kClientSize);
        TPresetCollection* styles = fForm->fPresets[ptMenu].get();
        fForm->LoadPresetCollection(styles, ptMenu);
        fParams.collection = styles;
        fParams.profiles = &fForm->fProfiles;
        fWizard = std::make_unique<TFrmWizard>(fForm.get(), &fFiles);
    }
    void TearDown() override {
        // The wizard was made with the main window as its first argument, so it is destroyed while
        // that window still exists.
        fWizard.reset();
        MainWindowShown::TearDown();
        // The program folder is a process-wide setting; left alone, it would still name this
        // test's scratch folder in the tests that follow.
        Platform::SetProgramFolder("");
    }

    // Runs the wizard with act working in it; cancelled afterwards.
    void Run(std::function<void(TFrmWizard&)> act) {
        // Queued before fWizard->Run, because nothing after that call runs until the wizard
        // closes. A failed ASSERT inside act returns from act alone, so reject() is still reached
        // and the wizard does not stay open.
        QTimer::singleShot(0, fWizard.get(), [this, act = std::move(act)] {
            act(*fWizard);
            fWizard->reject();
        });
        fWizard->Run(&fParams);
    }

    TestSupport::TempFolder fProgram;
    TWizardParams fParams;
    std::unique_ptr<TFrmWizard> fWizard;
};

TEST_F(WizardStates, FourPages) {
    fParams.files = {TestSupport::MediaClip("seek.mkv"), TestSupport::MediaClip("h264_aac.mp4")};
    Run([](TFrmWizard& wizard) {
        ASSERT_TRUE(TestSupport::WaitExposed(&wizard));
        Screenshots::Save(wizard, "wizard-start");
        wizard.BtnNext->click();
        // The preview frame arrives some time after the page does, so the wait is for a picture on
        // the panel and not for a fixed time.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Screenshots::ShowsAPicture(*wizard.FramePlayer->pnlPreview); },
                            kFirstPictureTimeout));
        QTest::qWait(200);
        Screenshots::Save(wizard, "wizard-video-files");
        wizard.BtnNext->click();
        QTest::qWait(100);
        Screenshots::Save(wizard, "wizard-menu-settings");
        wizard.BtnNext->click();
        Screenshots::Save(wizard, "wizard-project-settings");
    });
}

TEST_F(WizardStates, MenuPageOfThree) {
    // Leaves out the page for the output format, so two clicks from the start reach the menu page,
    // now the last.
    fParams.withoutProjectSettings = true;
    Run([](TFrmWizard& wizard) {
        wizard.BtnNext->click();
        wizard.BtnNext->click();
        QTest::qWait(100);
        Screenshots::Save(wizard, "wizard-menu-settings-last-of-three");
    });
}

}  // namespace
