// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/ProjectSettingsForm.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "dvd/DVDProject.h"
#include "evo/EvoNumberText.h"
#include "media/MediaTestSupport.h"
#include "platform/NumberText.h"
#include "platform/av/linux/SysfsDriveService.h"
#include "support/FakeShellPorts.h"
#include "support/ModalDialogs.h"
#include "support/QtWarnings.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"
#include "utils/LanguageModule.h"
#include "utils/ValueEdit.h"

namespace {

using Strings = std::vector<std::string>;
using Act = std::function<void(TFrmProjectSettings&)>;

// A row gives a profile's name and frame rate; the remaining members default to a valid stereo
// sound and video format, so a test spells out bitrates and sample rate only when it checks them.
// Bitrates are in bits per second: 8000000 is shown by the dialog as 8000 Kbps.
struct ProfileRow {
    std::string name;
    double frameRate;
    int32_t videoBitrate = 8000000;
    int32_t audioBitrate = 448000;
    int32_t sampleRate = 48000;
};

// Reads the entries in the order the box lists them, so a comparison checks order as well as
// content.
Strings Items(const QComboBox& box) {
    Strings items;
    for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
    return items;
}

// What the drive services were asked to do.
Strings DriveEvents(const TestSupport::EventLog& log) {
    // The log is shared by the fakes, so other entries are filtered out. Searching backwards from
    // position 0 can match only at the very start, which makes rfind a prefix test.
    Strings events;
    std::copy_if(log->begin(), log->end(), std::back_inserter(events),
                 [](const std::string& event) { return event.rfind("drives ", 0) == 0; });
    return events;
}

std::string Shown(const QLabel* label) {
    return label->text().toStdString();
}

// A project with first-play video over the fake media components, the
// program's reused dialog, and its messages answered by the test.
class SettingsDialog : public MediaTest::FakeMediaFixture {
protected:
    // The base must set up first. The project's profile version is then made equal to the set's,
    // because a differing version makes the dialog treat the project's profile index as invalid
    // and report a change even when nothing was touched.
    void SetUp() override {
        FakeMediaFixture::SetUp();
        UseProfiles(3, {{"NTSC high", 29.97}, {"NTSC film", 30}, {"PAL high", 25}});
        fProject->fProfileVersion = 3;
    }

    // The profile set as read from its file.
    void UseProfiles(int32_t version, const std::vector<ProfileRow>& rows) {
        // Builds the profile file row by row and loads it through the real reader. A second call
        // in a test replaces the three profiles of SetUp, and the indices used by the project
        // refer to the order of the rows given here.
        std::string xml = "<profileset ver=\"" + std::to_string(version) + "\">";
        for (const ProfileRow& row : rows) {
            xml += "<profile name=\"" + row.name + "\" description=\"" + row.name + " quality\">";
            xml +=
                "<videoinfo filetype=\"2\"><format type=\"video\" codec=\"mpeg2video\" width=\"720\" "
                "height=\"576\"";
            xml += " aspectX=\"4\" aspectY=\"3\" frameRate=\"" + Platform::NumberText(row.frameRate) +
                   "\" bitrate=\"" + std::to_string(row.videoBitrate) + "\"/></videoinfo>";
            xml += "<audioinfo><format type=\"audio\" codec=\"ac3\" sampleRate=\"" +
                   std::to_string(row.sampleRate) +
                   "\" sampleSize=\"16\" channels=\"2\" channelsMask=\"3\" bitrate=\"" +
                   std::to_string(row.audioBitrate) + "\"/></audioinfo></profile>";
        }
        // A set without profiles reads as a failure and stays empty.
        EXPECT_EQ(fProfiles.Load(fFolder.WriteFile("profiles.xml", xml + "</profileset>")), !rows.empty());
    }

    // Adds a first-play file of the given length. The number of files already present goes into
    // the path, so two calls never share one entry in the fake cache.
    void AddVideo(double seconds) {
        const std::string path = "/video" + std::to_string(fProject->fFirstPlayFiles->GetCount()) + ".mkv";
        // The entry is put in before the file is created from the same path, since no such file
        // exists on disk. Seconds become milliseconds: 2000 gives 2000000.
        cache().files[path] = TestSupport::FakeMediaInfo(1, 1, seconds * 1000);
        const Evo::Ref<TMediaFile> file = TMediaFile::CreateFromFile(path, false, nullptr);
        // A fatal assertion leaves only this helper, not the calling test, but it keeps a null
        // file from being added to the project.
        ASSERT_TRUE(file);
        fProject->fFirstPlayFiles->Add(file.Get());
    }

    // Shows the dialog and acts on it once it shows; the act closes it.
    TProjectSettingsResult Run(int32_t mode, bool burn, Act act) {
        // The act has to be arranged before Execute, because Execute returns only once the dialog
        // has been closed, and by then there is nothing left to click.
        TestSupport::WithModal<TFrmProjectSettings>(std::move(act));
        return fDialog.Execute(fProject.Get(), &fProfiles, mode, burn);
    }

    TestSupport::TempFolder fFolder;
    TFrmProjectSettings::ProfileList fProfiles;
    Evo::Ref<TDVDProject> fProject = Evo::MakeRef<TDVDProject>();
    // Declared before the dialog, which is given its address; members are destroyed in reverse
    // order, so the chooser outlives the dialog.
    TestSupport::FakeColorChooser fColors;
    TestSupport::ScriptedMessages fMessages;
    // One dialog serves every Run of a test, so what one run leaves in its controls is there when
    // the next begins.
    TFrmProjectSettings fDialog{nullptr, &fColors};
};

// The frame rate decides the system: 29.97 and 30 are listed under NTSC, 25 under PAL, and 24
// under neither. The order of the cases matters, as the last one expects the PAL that the third
// left behind.
TEST_F(SettingsDialog, SelectsTheSystemOfTheProfileAndListsTheProfilesOfThatSystem) {
    UseProfiles(3, {{"NTSC high", 29.97}, {"NTSC film", 30}, {"PAL high", 25}, {"Cinema", 24}});
    struct Case {
        int32_t profileIndex;
        const char* system;
        Strings listed;
        const char* selected;
    };
    // The dialog is reused: a profile of neither system leaves the system of the case before.
    const Case cases[] = {
        {0, "DVD NTSC", {"NTSC high", "NTSC film"}, "NTSC high"},
        {1, "DVD NTSC", {"NTSC high", "NTSC film"}, "NTSC film"},
        {2, "DVD PAL", {"PAL high"}, "PAL high"},
        {3, "DVD PAL", {"PAL high"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profileIndex);
        fProject->fProfileIndex = c.profileIndex;
        const TProjectSettingsResult result = Run(psmSettings, false, [&c](TFrmProjectSettings& dialog) {
            EXPECT_EQ(dialog.CbxSystem->currentText().toStdString(), c.system);
            EXPECT_EQ(Items(*dialog.CbxProfile), c.listed);
            EXPECT_EQ(dialog.CbxProfile->currentText().toStdString(), c.selected);
            // For the profile of neither system the box has no selection, yet the tooltip still
            // describes the project's own profile, so the expected text cannot be taken from the
            // selected entry.
            const std::string profile = std::string(c.profileIndex == 3 ? "Cinema" : c.selected) + " quality";
            EXPECT_EQ(dialog.CbxProfile->toolTip().toStdString(), profile);
            dialog.BtnOk->click();
        });
        // Done without a change must not replace the index, not even for index 3, which the list
        // could not show.
        EXPECT_EQ(result.Changes, 0);
        EXPECT_EQ(fProject->fProfileIndex, c.profileIndex);
    }
}

// Going to PAL and back does not bring the earlier choice back: the project starts at index 1, the
// list is refilled, and its first entry is selected. Done therefore reports changed output and
// stores index 0, although the system ends where it began.
TEST_F(SettingsDialog, ChangingTheSystemListsItsProfilesAndSelectsTheFirst) {
    UseProfiles(3, {{"NTSC high", 29.97}, {"NTSC film", 30}});
    fProject->fProfileIndex = 1;
    const TProjectSettingsResult result = Run(psmSettings, false, [](TFrmProjectSettings& dialog) {
        dialog.CbxSystem->setCurrentIndex(1);
        EXPECT_EQ(Items(*dialog.CbxProfile), Strings{}) << "no PAL profile";
        dialog.CbxSystem->setCurrentIndex(0);
        EXPECT_EQ(Items(*dialog.CbxProfile), (Strings{"NTSC high", "NTSC film"}));
        EXPECT_EQ(dialog.CbxProfile->currentIndex(), 0);
        dialog.BtnOk->click();
    });
    EXPECT_EQ(result.Changes, kChangedOutput);
    EXPECT_EQ(fProject->fProfileIndex, 0);
}

// Both profiles have the same bitrates, so the two cases differ only in frame rate and separator.
// The bare streams come to 2000 s times 7224000 bit/s, or about 1.81 GB; the expected 1.94 GB is
// somewhat above that.
TEST_F(SettingsDialog, ShowsTheEstimateAndTheProfilesDataWithTheModelsSeparator) {
    UseProfiles(3, {{"PAL", 25, 7000000, 224000, 44100}, {"NTSC", 29.97, 7000000, 224000, 44100}});
    AddVideo(2000);
    struct Case {
        int32_t profileIndex;
        char separator;
        const char* frameRate;
        const char* used;
    };
    const Case cases[] = {{0, '.', "25", "1.94 GB used of"}, {1, ',', "29,97", "1,94 GB used of"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameRate);
        fProject->fProfileIndex = c.profileIndex;
        // The separator is a global that the dialog reads when it formats its numbers, so it is
        // set before the dialog is shown.
        Evo::DecimalSeparator = c.separator;
        Run(psmSettings, false, [&c](TFrmProjectSettings& dialog) {
            EXPECT_EQ(dialog.PbDiskUsage->value(), 41);
            EXPECT_EQ(Shown(dialog.LblUsed), c.used);
            EXPECT_TRUE(dialog.ImgWarning->isHidden());
            EXPECT_EQ(Shown(dialog.LblVideoSize), "720 x 576");
            EXPECT_EQ(Shown(dialog.LblFrameRate), c.frameRate);
            EXPECT_EQ(Shown(dialog.LblVideoBitrate), "7000 Kbps");
            // The label holds whole kilohertz: 44100 is shown as 44.
            EXPECT_EQ(Shown(dialog.LblSampleRate), "44 KHz");
            EXPECT_EQ(Shown(dialog.LblChannelsCount), "2");
            EXPECT_EQ(Shown(dialog.LblSampleSize), "16");
            EXPECT_EQ(Shown(dialog.LblAudioBitrate), "224 Kbps");
            // Choosing the larger disc must update the bar at once. The same estimate fills 22
            // percent of it instead of 41.
            dialog.CbxDiskFormat->setCurrentIndex(1);
            EXPECT_EQ(dialog.PbDiskUsage->value(), 22);
            // Rejecting keeps the larger disc out of the project, so the second case starts from
            // 41 percent again.
            dialog.reject();
        });
    }
    // Put back for the tests that run later in the same process. Failed EXPECT checks do not leave
    // the test, so this line is reached after them.
    Evo::DecimalSeparator = '.';
}

// With an empty set, index 0 of the project refers to no profile. The dialog must cope by showing
// zeros, even though a video of 2000 seconds is present, and Done must not report this as a
// change, unlike a bad index into a set that has profiles.
TEST_F(SettingsDialog, WithoutProfilesShowsNothingUsedAndAnEmptyProfile) {
    UseProfiles(3, {});
    AddVideo(2000);
    const TProjectSettingsResult result = Run(psmSettings, false, [](TFrmProjectSettings& dialog) {
        EXPECT_EQ(dialog.CbxSystem->currentIndex(), 0);
        EXPECT_EQ(dialog.CbxProfile->count(), 0);
        EXPECT_EQ(dialog.PbDiskUsage->value(), 0);
        EXPECT_EQ(Shown(dialog.LblUsed), "0.00 GB used of");
        EXPECT_EQ(Shown(dialog.LblVideoSize), "0 x 0");
        EXPECT_EQ(Shown(dialog.LblSampleRate), "0 KHz");
        dialog.BtnOk->click();
    });
    EXPECT_EQ(result.Changes, 0);
}

// Every change the dialog offers, in the mode's controls.
void ChangeEverything(TFrmProjectSettings& dialog) {
    // Each value differs from the one the project starts with: profile, aspect and disc format
    // from 0, transparency from 159, size from 5. A test can thus tell an applied change from an
    // ignored one.
    dialog.CbxProfile->setCurrentIndex(1);
    dialog.CbxAspect->setCurrentIndex(1);
    dialog.CbxDiskFormat->setCurrentIndex(1);
    dialog.VeTransp->TbTrack->setValue(100);
    dialog.VeSize->TbTrack->setValue(4);
    // The click asks the fixture's colour chooser. A test that wants a new colour must set
    // fColors.answer beforehand; otherwise the choice counts as refused and the colour stays.
    dialog.BtnSelectionColor->click();
}

TEST_F(SettingsDialog, DoneAppliesWhatChangedAndKeepsTheProfileVersion) {
    fColors.answer = 0x00FF00;
    const TProjectSettingsResult result = Run(psmSettings, false, [](TFrmProjectSettings& dialog) {
        ChangeEverything(dialog);
        dialog.BtnOk->click();
    });
    // The result is a set of flags, one for the output settings and one for the button mask, and
    // both kinds were changed here.
    EXPECT_EQ(result.Changes, kChangedOutput | kChangedButtonMask);
    EXPECT_EQ(result.DriveLetter, "");
    EXPECT_EQ(fColors.offered, std::vector<int32_t>{0xFFFFFF}) << "the dialog opens at the mask's colour";
    EXPECT_EQ(fProject->fProfileIndex, 1);
    // Choosing another profile of the same set leaves the version alone, so the new index stays a
    // valid reference.
    EXPECT_EQ(fProject->fProfileVersion, 3);
    EXPECT_EQ(fProject->fAspectIndex, 1);
    EXPECT_EQ(fProject->fDiskFormatIndex, 1);
    EXPECT_EQ(fProject->fButtonMask->alpha, 100);
    EXPECT_EQ(fProject->fButtonMask->size, 4);
    EXPECT_EQ(fProject->fButtonMask->color, 0x00FF00);
}

// The cases build on each other through the one project. The aspect case reports no mask change
// because the size of 6 from the case before is by then the project's own value, and the refused
// colour reports nothing at all.
TEST_F(SettingsDialog, OnlyTheKindOfSettingThatChangedIsApplied) {
    struct Case {
        const char* what;
        Act change;
        int32_t changes;
    };
    const Case cases[] = {
        {"mask", [](TFrmProjectSettings& dialog) { dialog.VeSize->TbTrack->setValue(6); },
         kChangedButtonMask},
        {"aspect", [](TFrmProjectSettings& dialog) { dialog.CbxAspect->setCurrentIndex(1); }, kChangedOutput},
        {"refused colour", [](TFrmProjectSettings& dialog) { dialog.BtnSelectionColor->click(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TProjectSettingsResult result = Run(psmSettings, false, [&c](TFrmProjectSettings& dialog) {
            c.change(dialog);
            dialog.BtnOk->click();
        });
        EXPECT_EQ(result.Changes, c.changes);
    }
    EXPECT_EQ(fProject->fButtonMask->size, 6);
    // Only the size was moved, but the mask is stored as one unit, so the transparency must come
    // back as the 159 that was shown rather than a default or zero.
    EXPECT_EQ(fProject->fButtonMask->alpha, 159) << "the whole mask is written back as shown";
    EXPECT_EQ(fProject->fAspectIndex, 1);
}

TEST_F(SettingsDialog, CancelEscAndCloseLeaveTheProjectAsItWas) {
    fColors.answer = 0x00FF00;
    struct Case {
        const char* what;
        int32_t mode;
        Act close;
    };
    // The Cancel button is exercised in build mode because settings mode hides it; there, Esc and
    // the window's close are the ways to leave without applying.
    const Case cases[] = {
        {"Cancel", psmBuild, [](TFrmProjectSettings& dialog) { dialog.BtnCancel->click(); }},
        {"Esc in build mode", psmBuild,
         [](TFrmProjectSettings& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"Esc in settings mode", psmSettings,
         [](TFrmProjectSettings& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"window's close", psmSettings, [](TFrmProjectSettings& dialog) { dialog.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TProjectSettingsResult result = Run(c.mode, false, [&c](TFrmProjectSettings& dialog) {
            // Everything is changed first, so any value written too early, before the dialog is
            // accepted, would show up in the checks below.
            ChangeEverything(dialog);
            c.close(dialog);
        });
        EXPECT_EQ(result.Changes, 0);
        EXPECT_EQ(fDialog.result(), mrCancel);
        EXPECT_FALSE(fDialog.isVisible());
        EXPECT_EQ(fProject->fProfileIndex, 0);
        EXPECT_EQ(fProject->fAspectIndex, 0);
        EXPECT_EQ(fProject->fDiskFormatIndex, 0);
        EXPECT_EQ(fProject->fButtonMask->alpha, 159);
        EXPECT_EQ(fProject->fButtonMask->size, 5);
        EXPECT_EQ(fProject->fButtonMask->color, 0xFFFFFF);
    }
}

// A profile reference is valid when its version equals the set's and its index is within the list,
// here 0 to 2. Anything else falls back to index 0 and is reported as changed output, though the
// user touched nothing.
TEST_F(SettingsDialog, DoneUntouchedReportsOnlyAnInvalidProfileReference) {
    struct Case {
        int32_t index;
        int32_t version;
        int32_t changes;
        int32_t indexAfter;
    };
    // Index 3 is one past the end and -1 lies before the start. The last row has an index in range
    // but an older version, so it is reset too.
    const Case cases[] = {
        {2, 3, 0, 2},
        {3, 3, kChangedOutput, 0},
        {-1, 3, kChangedOutput, 0},
        {2, 2, kChangedOutput, 0},
    };
    // A value other than the default, so the checks would notice if falling back to the first
    // profile also reset the other output settings.
    fProject->SetAspectIndex(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of version " << c.version);
        fProject->fProfileIndex = c.index;
        fProject->fProfileVersion = c.version;
        const TProjectSettingsResult result =
            Run(psmSettings, false, [](TFrmProjectSettings& dialog) { dialog.BtnOk->click(); });
        EXPECT_EQ(result.Changes, c.changes);
        EXPECT_EQ(fProject->fProfileIndex, c.indexAfter);
        // The reset corrects the index only. Even in the last case the project's version stays 2.
        EXPECT_EQ(fProject->fProfileVersion, c.version);
        EXPECT_EQ(fProject->fAspectIndex, 1);
    }
}

// Settings mode shows the mask controls and one centred button; build mode shows the burning
// controls and two buttons.
TEST_F(SettingsDialog, ShowsTheControlsOfTheMode) {
    Run(psmSettings, false, [](TFrmProjectSettings& dialog) {
        EXPECT_EQ(dialog.BtnOk->text(), "Done");
        EXPECT_TRUE(dialog.BtnCancel->isHidden());
        // The same order of integer divisions as in the layout is needed here, since odd widths
        // would otherwise differ by a pixel.
        EXPECT_EQ(dialog.BtnOk->x(), dialog.width() / 2 - dialog.BtnOk->width() / 2);
        EXPECT_FALSE(dialog.PnMenuSettings->isHidden());
        EXPECT_TRUE(dialog.PnBurn->isHidden());
        EXPECT_EQ(dialog.VeTransp->TbTrack->value(), 159);
        EXPECT_EQ(dialog.VeSize->TbTrack->value(), 5);
        dialog.BtnOk->click();
    });
    Run(psmBuild, false, [](TFrmProjectSettings& dialog) {
        EXPECT_EQ(dialog.BtnOk->text(), "Build DVD");
        EXPECT_FALSE(dialog.BtnCancel->isHidden());
        // The two buttons and the gap of 4 are centred as one block. With buttons of 100 in a
        // dialog of 400, the pair takes 204, so the first starts at 98 and the second at 202.
        const int pair = dialog.BtnOk->width() + dialog.BtnCancel->width() + 4;
        EXPECT_EQ(dialog.BtnOk->x(), dialog.width() / 2 - pair / 2);
        EXPECT_EQ(dialog.BtnCancel->x(), dialog.BtnOk->x() + dialog.BtnOk->width() + 4);
        EXPECT_TRUE(dialog.PnMenuSettings->isHidden());
        EXPECT_FALSE(dialog.PnBurn->isHidden());
        dialog.BtnCancel->click();
    });
}

// At the default rates 8000 seconds need about 8.4 GB, well over a single layer. Burning was asked
// for and two drives are found, yet the size alone must keep it unavailable.
TEST_F(SettingsDialog, OverTheLimitAsksBeforeBuildingAndNeverBurns) {
    AddVideo(8000);
    fBackend->drivesFound.drives = {{"/dev/sr0", "TSSTcorp", "CDDVDW SH-224DB"},
                                    {"/dev/sr1", "ASUS", "DRW-24D5MT"}};
    // Answers are used in order: the first click on the build button is refused, the second is
    // confirmed.
    fMessages.answers = {mrNo, mrYes};
    const TProjectSettingsResult result = Run(psmBuild, true, [this](TFrmProjectSettings& dialog) {
        // Calling the timer's handler directly runs the drive detection now, without waiting for
        // the timer to fire.
        dialog.TmDriveUpdaterTimer();
        EXPECT_EQ(dialog.PbDiskUsage->value(), 100);
        EXPECT_FALSE(dialog.ImgWarning->isHidden());
        EXPECT_EQ(dialog.CbxDrive->count(), 2);
        EXPECT_FALSE(dialog.CbBurnDisc->isChecked());
        EXPECT_FALSE(dialog.CbBurnDisc->isEnabled());
        dialog.BtnOk->click();
        EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";
        EXPECT_EQ(fMessages.shown.size(), 1u);
        dialog.BtnOk->click();
    });
    EXPECT_EQ(fDialog.result(), mrOk);
    // The burn request passed to Run must not survive: an empty drive letter tells the caller to
    // build without burning.
    EXPECT_EQ(result.DriveLetter, "");
    ASSERT_EQ(fMessages.shown.size(), 2u);
    EXPECT_EQ(fMessages.shown[0].text,
              "Size of the project exceeds DVD disc size limit. Writing to DVD disc will not be avaliable. "
              "Continue?");
    EXPECT_EQ(fMessages.shown[0].type, mtWarning);
    EXPECT_EQ(fMessages.shown[0].buttons, MsgDlgButtons({mbYes, mbNo}));

    // The settings mode has nothing to burn and does not ask.
    Run(psmSettings, false, [](TFrmProjectSettings& dialog) { dialog.BtnOk->click(); });
    EXPECT_EQ(fMessages.shown.size(), 2u);
    EXPECT_EQ(fDialog.result(), mrOk);
}

// A project of 600 seconds fits, so burning is offered. The test follows one drive service from
// detection through ejecting to its release.
TEST_F(SettingsDialog, BurnsOnTheChosenDriveAndLetsTheDrivesGoWhenHidden) {
    AddVideo(600);
    fBackend->drivesFound.drives = {{"/dev/sr0", "TSSTcorp", "CDDVDW SH-224DB"},
                                    {"/dev/sr1", "ASUS", "DRW-24D5MT"}};
    const TProjectSettingsResult result = Run(psmBuild, false, [this](TFrmProjectSettings& dialog) {
        EXPECT_EQ(Items(*dialog.CbxDrive), Strings{"None"}) << "before the detection";
        dialog.TmDriveUpdaterTimer();
        EXPECT_EQ(Items(*dialog.CbxDrive),
                  (Strings{"/dev/sr0 : TSSTcorp CDDVDW SH-224DB", "/dev/sr1 : ASUS DRW-24D5MT"}));
        EXPECT_TRUE(dialog.CbBurnDisc->isEnabled());
        EXPECT_FALSE(dialog.CbxDrive->isEnabled()) << "until burning is asked for";
        EXPECT_FALSE(dialog.BtnEject->isEnabled());
        // Ticking the box is what opens the drive list; until then a drive can be seen but not
        // chosen.
        dialog.CbBurnDisc->setChecked(true);
        EXPECT_TRUE(dialog.CbxDrive->isEnabled());
        dialog.CbxDrive->setCurrentIndex(1);
        // Eject must act on the drive selected just before, the second one, which the log checks
        // by its path.
        dialog.BtnEject->click();
        dialog.BtnOk->click();
    });
    EXPECT_EQ(result.DriveLetter, "/dev/sr1");
    EXPECT_EQ(DriveEvents(fBackend->log),
              (Strings{"drives DetectDrives", "drives Eject /dev/sr1", "drives ReleaseDrives"}));
    // The backend holds only a weak reference, so an expired one proves that the dialog has given
    // up its last share of the service.
    EXPECT_TRUE(fBackend->drives.expired());
}

// The real drive service over a sysfs tree of the test's.
class SysfsBackend : public TestSupport::FakeBackend {
public:
    explicit SysfsBackend(std::string root) : fRoot(std::move(root)) {}
    // Only the drive service is replaced; the rest of the backend stays fake. The second argument
    // is the folder put before device names, which turns sr0 into /dev/sr0.
    std::shared_ptr<AV::DriveService> CreateDriveService() override {
        return std::make_shared<AV::Linux::SysfsDriveService>(fRoot, "/dev");
    }

private:
    std::string fRoot;
};

TEST_F(SettingsDialog, NamesTheMachinesDrivesByDevicePath) {
    struct Case {
        Strings devices;
        Strings listed;
        const char* chosen;
    };
    const Case cases[] = {
        {{}, {"None"}, ""},
        {{"sr0", "sr1"},
         {"/dev/sr0 : TSSTcorp CDDVDW SH-224DB", "/dev/sr1 : TSSTcorp CDDVDW SH-224DB"},
         "/dev/sr1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.size());
        // Each case gets its own tree, so drives of one case cannot appear in another. It is
        // declared before the backend scope and therefore outlives the service reading from it.
        const TestSupport::TempFolder sysfs;
        std::filesystem::create_directories(sysfs.Path() / "class" / "block");
        for (const std::string& device : c.devices) {
            std::filesystem::create_directories(sysfs.Path() / "class" / "block" / device / "device");
            // Attribute files in sysfs end with a line break. The expected list has none, so the
            // service must trim it.
            sysfs.WriteFile("class/block/" + device + "/device/vendor", "TSSTcorp\n");
            sysfs.WriteFile("class/block/" + device + "/device/model", "CDDVDW SH-224DB\n");
        }
        // Takes the place of the fixture's backend until the end of this pass of the loop, and
        // must be in force before the dialog asks for the drives.
        const TestSupport::ScopedBackend scope(std::make_shared<SysfsBackend>(sysfs.Path().string()));
        const TProjectSettingsResult result = Run(psmBuild, true, [&c](TFrmProjectSettings& dialog) {
            dialog.TmDriveUpdaterTimer();
            EXPECT_EQ(Items(*dialog.CbxDrive), c.listed);
            EXPECT_EQ(dialog.CbBurnDisc->isEnabled(), c.devices.size() > 0);
            // Picks the last entry: the second drive when there are two, or None when there is no
            // drive, which must give an empty letter even though burning was asked for.
            dialog.CbxDrive->setCurrentIndex(dialog.CbxDrive->count() - 1);
            dialog.BtnOk->click();
        });
        EXPECT_EQ(result.DriveLetter, c.chosen);
    }
}

// The drive is found but stays busy, so the detection must give up at its time limit. The fake
// clock lets the test reach that limit without really waiting.
TEST_F(SettingsDialog, AWriterStillBusyAtTheBoundCountsAsNoDrive) {
    fBackend->drivesFound.drives = {{"/dev/sr0", "TSSTcorp", "CDDVDW SH-224DB"}};
    fBackend->drivesFound.busyLooks = -1;
    TestSupport::FakeWaitClock clock;
    fDialog.SetWaitClock(&clock);
    const TProjectSettingsResult result = Run(psmBuild, true, [&clock](TFrmProjectSettings& dialog) {
        dialog.TmDriveUpdaterTimer();
        // The wait has to last exactly the limit, counted from the clock's reading of 1000.
        EXPECT_EQ(clock.now - 1000, AV::kDriveWaitMilliseconds);
        EXPECT_EQ(Items(*dialog.CbxDrive), Strings{"None"});
        EXPECT_FALSE(dialog.CbBurnDisc->isEnabled());
        // After the failed wait the dialog must be usable again, with no busy cursor left over.
        EXPECT_TRUE(dialog.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        dialog.BtnOk->click();
    });
    // The clock is local to this test while the dialog belongs to the fixture and lives longer, so
    // the pointer is taken back first.
    fDialog.SetWaitClock(nullptr);
    EXPECT_EQ(result.DriveLetter, "");
    EXPECT_TRUE(fBackend->drives.expired()) << "a writer that failed is let go at once";
    // No ReleaseDrives is expected, as the service is already gone when the dialog hides.
    EXPECT_EQ(DriveEvents(fBackend->log), Strings{"drives DetectDrives"});
}

// Both modes, the detection and the question, with the shipped English as
// the designed language: a missing text would show its key and log a warning.
TEST_F(SettingsDialog, ShippedTextsHoldEveryTextOfItsStates) {
    // With no language loaded, texts come from the shipped ones; a language left set by another
    // test would make this check meaningless.
    ASSERT_EQ(LanguageData, nullptr);
    AddVideo(8000);
    fBackend->drivesFound.drives = {{"/dev/sr0", "TSSTcorp", "CDDVDW SH-224DB"}};
    fMessages.answers = {mrYes};
    const TestSupport::QtWarnings log;
    // A dialog of its own, created after the log starts listening, because the fixture's was built
    // earlier and warnings from its construction would be missed.
    TFrmProjectSettings dialog(nullptr, &fColors);
    for (const int32_t mode : {psmSettings, psmBuild}) {
        TestSupport::WithModal<TFrmProjectSettings>([](TFrmProjectSettings& shown) {
            shown.TmDriveUpdaterTimer();
            shown.BtnOk->click();
        });
        dialog.Execute(fProject.Get(), &fProfiles, mode, true);
    }
    // Settings mode does not ask, so the one question comes from build mode, where the project
    // exceeds the disc.
    EXPECT_EQ(fMessages.shown.size(), 1u);
    EXPECT_EQ(log.warnings, Strings{});
}

}  // namespace
