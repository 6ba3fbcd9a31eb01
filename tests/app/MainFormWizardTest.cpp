// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ChaptersFixture.h"
#include "app/WizardForm.h"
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

std::string WithoutOutputProfile(std::string xml) {
    const size_t begin = xml.find("<output_profile>");
    const size_t end = xml.find("</output_profile>");
    if (begin != std::string::npos && end != std::string::npos) xml.erase(begin, end - begin);
    return xml;
}

using Strings = std::vector<std::string>;
using TestSupport::FakeFileDialogs;
using TestSupport::MediaClip;

// The main window with a new project's title set and the wizard; each
// wizard run is driven by a script and counted.
class RunWizard : public AppTest::Chapters {
protected:
    void SetUp() override {
        Chapters::SetUp();
        ShipProfiles(1);
        CloseForm();
        MakeForm();
        fForm->show();
        fMovie = NewTitleSet({});
        fWizard = std::make_unique<TFrmWizard>(fForm.get(), &fWizardFiles);
        fForm->fFrmWizard = fWizard.get();
        for (const char* name : {"a.mkv", "b.mkv"}) {
            const std::filesystem::path copy = fClips.Path() / name;
            std::filesystem::copy_file(MediaClip("video2000.mkv"), copy);
            fCopies.push_back(copy.string());
        }
    }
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
        QTimer::singleShot(0, fWizard.get(), [this, script = std::move(script)] {
            if (!fWizard->isVisible()) return;
            ++fShown;
            if (script) script(*fWizard);
            if (fWizard->isVisible()) fWizard->reject();
        });
        const bool result = fForm->RunWizard(forced, withoutProjectSettings, files);
        QCoreApplication::processEvents();
        return result;
    }

    TestSupport::TempFolder fClips;
    Strings fCopies;
    FakeFileDialogs fWizardFiles;
    std::unique_ptr<TFrmWizard> fWizard;
    TDVDTitleSet* fMovie = nullptr;
    int fShown = 0;
};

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
        EXPECT_FALSE(Run(row.forced, false, nullptr));
        EXPECT_EQ(fShown, row.shown ? 1 : 0) << row.custom << row.showWizard << row.forced;
    }
    Project().fCustomMode = false;
}

TEST_F(RunWizard, TheRecordComesFromTheSettingsAndShowWizardFollowsTheCheckBox) {
    Settings().fLastProfileIndex = 1;
    Settings().fLastAspectIndex = 1;
    Settings().fLastDiskIndex = 1;
    for (const bool checked : {true, false}) {
        Settings().fShowWizard = true;
        Run(true, true, &fCopies, [&](TFrmWizard& wizard) {
            EXPECT_EQ(wizard.PageCount(), 3);
            EXPECT_EQ(wizard.CbxProfile->currentText().toStdString(), "DVD PAL Best Quality");
            EXPECT_EQ(wizard.CbxAspect->currentIndex(), 1);
            EXPECT_EQ(wizard.CbxDiskFormat->currentIndex(), 1);
            wizard.BtnNext->click();
            EXPECT_EQ(wizard.MediaFiles().size(), 2u) << "the files handed in";
            wizard.CbNoShowNextTime->setChecked(checked);
        });
        EXPECT_EQ(Settings().fShowWizard, !checked) << "also after a cancel";
    }
    EXPECT_EQ(fMovie->fMediaFiles->GetCount(), 0) << "nothing imported by a cancel";
}

TEST_F(RunWizard, FinishAppliesEverythingAsOneUndoableStep) {
    const std::string music = MediaClip("tones.wav");
    const std::string before = Xml();
    fWizardFiles.answers.push_back(FakeFileDialogs::Chosen({music}));
    const bool finished = Run(false, false, &fCopies, [&](TFrmWizard& wizard) {
        wizard.BtnNext->click();
        wizard.BtnNext->click();
        wizard.BrowseBgMusicClick();
        wizard.BtnNext->click();
        wizard.CbxSystem->setCurrentIndex(1);
        wizard.CbxSystemChange();
        wizard.CbxAspect->setCurrentIndex(1);
        wizard.CbxDiskFormat->setCurrentIndex(1);
        wizard.BtnNext->click();
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(Project().fProfileIndex, 0) << "the first PAL profile";
    EXPECT_EQ(Settings().fLastProfileIndex, 0);
    EXPECT_EQ(Settings().fLastAspectIndex, 1);
    EXPECT_EQ(Settings().fLastDiskIndex, 1);
    ASSERT_EQ(fMovie->fMediaFiles->GetCount(), 2);
    EXPECT_EQ(ChapterTimes(), (AppTest::Times{0, 2000})) << "a chapter each file";
    for (int32_t i = 0; i < fMovie->fPageList->GetCount(); ++i) {
        const TClipParams& clip = *fMovie->fPageList->GetPage(i)->fClipParams;
        EXPECT_EQ(clip.fFilePath, music) << i;
        EXPECT_EQ(clip.fAudioTrack, 0) << i;
    }
    EXPECT_TRUE(Evo::History->Undo());
    // The output format is a setting of the project that no step records.
    EXPECT_EQ(WithoutOutputProfile(Xml()), WithoutOutputProfile(before)) << "one step";
}

}  // namespace
