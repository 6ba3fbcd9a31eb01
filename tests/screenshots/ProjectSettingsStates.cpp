// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The states of the project settings: the settings mode, and the build mode
// with two drives for a project over the disc's limit.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QPushButton>

#include "Screenshot.h"
#include "build/ProjectSettingsForm.h"
#include "dvd/DVDProject.h"
#include "media/TimeLineEditing.h"
#include "support/FakeFileCache.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"

namespace {

// Opens the project settings dialog over a project with one fake video and saves its picture.
// ShowWithVideo writes this profile set to a scratch file and loads it, registers the video with
// the fake backend, prepares a handler for the dialog and then executes it. The tests choose the
// mode and the length, and set up messages or drives beforehand, because the dialog has come and
// gone when the helper returns.
constexpr const char* kProfiles =
    "<profileset ver=\"1\">"
    "<profile name=\"High Quality (60 min)\" description=\"Best picture, up to an hour of video\">"
    "<videoinfo filetype=\"2\"><format type=\"video\" codec=\"mpeg2video\" width=\"720\" height=\"576\""
    " aspectX=\"4\" aspectY=\"3\" frameRate=\"25\" bitrate=\"8000000\"/></videoinfo>"
    "<audioinfo><format type=\"audio\" codec=\"ac3\" sampleRate=\"48000\" sampleSize=\"16\" channels=\"2\""
    " channelsMask=\"3\" bitrate=\"448000\"/></audioinfo></profile>"
    "<profile name=\"Standard Quality (120 min)\" description=\"Up to two hours of video\">"
    "<videoinfo filetype=\"2\"><format type=\"video\" codec=\"mpeg2video\" width=\"720\" height=\"576\""
    " aspectX=\"4\" aspectY=\"3\" frameRate=\"25\" bitrate=\"4000000\"/></videoinfo>"
    "<audioinfo><format type=\"audio\" codec=\"ac3\" sampleRate=\"48000\" sampleSize=\"16\" channels=\"2\""
    " channelsMask=\"3\" bitrate=\"192000\"/></audioinfo></profile>"
    "</profileset>";

// A current project with first-play video of that length over the fake media
// components, and the profile set above.
class SettingsStates : public ::testing::Test {
protected:
    void ShowWithVideo(double seconds, int32_t mode, const std::string& name) {
        fProject->MakeCurrent();
        TFrmProjectSettings::ProfileList profiles;
        // A failed load leaves this helper at once, so no dialog opens without profiles.
        ASSERT_TRUE(profiles.Load(fFolder.WriteFile("profiles.xml", kProfiles)));
        fProject->fProfileVersion = profiles.Version;
        // The entry must exist before the next line creates a media file from the same path. The
        // length goes in as thousandths of a second: 2400 seconds become 2400000.
        fBackend->video.lock()->files["/holiday.mkv"] = TestSupport::FakeMediaInfo(1, 1, seconds * 1000);
        fProject->fFirstPlayFiles->Add(TMediaFile::CreateFromFile("/holiday.mkv", false, nullptr).Get());
        // Set up before Execute, since the handler has to act while the dialog is running. It
        // calls the drive timer's handler itself, so the picture need not wait for a tick, and
        // clicks OK last to end the dialog.
        TestSupport::WithModal<TFrmProjectSettings>([name](TFrmProjectSettings& dialog) {
            dialog.TmDriveUpdaterTimer();
            Screenshots::Save(dialog, name);
            dialog.BtnOk->click();
        });
        TFrmProjectSettings dialog(nullptr);
        dialog.Execute(fProject.Get(), &profiles, mode, true);
    }

    // Declared ahead of fScope, which is built from it. Members go in reverse order, so the
    // project is released while the fake backend is still in place.
    std::shared_ptr<TestSupport::FakeBackend> fBackend = std::make_shared<TestSupport::FakeBackend>();
    TestSupport::ScopedBackend fScope{fBackend};
    TimeLineEditing::Init fInit;
    TestSupport::TempFolder fFolder;
    TestSupport::ScriptedMessages fMessages{{mrYes}};
    Evo::Ref<TDVDProject> fProject = Evo::MakeRef<TDVDProject>();
};

TEST_F(SettingsStates, SettingsMode) {
    // Takes away the Yes that the fixture scripts; the build mode test keeps it.
    fMessages.answers.clear();
    ShowWithVideo(2400, psmSettings, "project-settings");
}

TEST_F(SettingsStates, BuildModeWithTwoDrivesOverTheLimit) {
    fBackend->drivesFound.drives = {{"/dev/sr0", "TSSTcorp", "CDDVDW SH-224DB"},
                                    {"/dev/sr1", "ASUS", "DRW-24D5MT"}};
    // At the first profile's 8448000 bits a second, 5400 seconds make about 5.7 GB, more than the
    // 4.7 GB of a single-layer DVD; the 2400 seconds of the other test make about 2.5 GB.
    ShowWithVideo(5400, psmBuild, "project-settings-build-over-limit");
}

}  // namespace
