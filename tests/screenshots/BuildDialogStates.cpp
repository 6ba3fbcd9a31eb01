// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The build dialog while it converts the second of three title sets, and
// the messages it shows when the authoring fails and when the disk is full.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "build/BuildForm.h"
#include "build/DVDBuilder.h"
#include "dvd/DVDProject.h"
#include "media/TimeLineEditing.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "platform/av/WriteFailure.h"
#include "support/FakeFileCache.h"
#include "support/MemorySettings.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"
#include "utils/MessageDlgForm.h"
#include "utils/SkinModule.h"

namespace {

// A project of three ten-minute title sets over the fake media components,
// a PAL profile and an output folder, with the program's skin in place.
class BuildDialogStates : public ::testing::Test {
protected:
    // SkinData is a global that points into this fixture, so it has to be set before a test makes
    // its dialog and cleared again in TearDown.
    void SetUp() override {
        SkinData = &fSkin;
        fProject->MakeCurrent();
        for (const char* name : {"Summer holiday", "Birthday party", "Garden"}) {
            const std::string path = std::string("/") + name + ".mkv";
            // The path is entered with the fake video component first, because CreateFromFile
            // below is given that same path and no such file is written to disk. 600000 ms / 60000
            // = 10 minutes for each title set.
            fBackend->video.lock()->files[path] = TestSupport::FakeMediaInfo(1, 1, 600000);
            const Evo::Ref<TDVDTitleSet> titleSet = Evo::MakeRef<TDVDTitleSet>();
            titleSet->fName = name;
            titleSet->fMediaFiles->Add(TMediaFile::CreateFromFile(path, false, nullptr).Get());
            fProject->fTitleSets->Add(titleSet.Get());
        }
        // 720 × 576 at 25 frames a second are the PAL figures. SetUp stops at the first format the
        // profile refuses, so no test builds with half a profile.
        auto video = std::make_shared<AV::VideoFormat>();
        video->Codec = "mpeg2video";
        video->Width = 720;
        video->Height = 576;
        video->FrameRate = 25;
        ASSERT_TRUE(fProfile.SetVideoFormat(video, true));
        auto audio = std::make_shared<AV::AudioFormat>();
        audio->Codec = "ac3";
        audio->SampleRate = 48000;
        audio->Channels = 2;
        ASSERT_TRUE(fProfile.SetAudioFormat(audio, true));
        std::filesystem::create_directories(fOutput);
    }

    // Runs while fSkin still exists: gtest destroys the fixture and its members after TearDown, so
    // the global never points at a dead skin.
    void TearDown() override { SkinData = nullptr; }

    // Ticks the shown dialog's builder as its timer would until the
    // condition holds, finishing each conversion that finish allows.
    void TickUntil(TFrmBuild& shown, const std::function<bool()>& condition,
                   const std::function<bool()>& finish) const {
        // The backend hands out its converter through lock(), so this copy keeps the converter
        // alive for the whole loop.
        const std::shared_ptr<TestSupport::FakeConverter> converter = fBackend->converter.lock();
        // One minute is the limit for a condition that never comes true. The loop then just ends
        // without an error, so the callers check the outcome themselves.
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            shown.Builder().TimerTick();
            // The status is read after the tick, so a conversion that this tick began can be
            // finished at once. When finish returns false the conversion stays at status 1 and
            // further ticks leave it there until the test acts.
            if (converter->status() == 1 && finish()) converter->Finish();
        }
    }

    // Members are built in this order and destroyed in reverse. The scope takes the backend, so it
    // comes after it and is gone before it.
    const std::shared_ptr<TestSupport::FakeBackend> fBackend = std::make_shared<TestSupport::FakeBackend>();
    const TestSupport::ScopedBackend fScope{fBackend};
    const TimeLineEditing::Init fInit;
    TestSupport::MemorySettings fSettings;
    TSkinData fSkin;
    TestSupport::TempFolder fFolder;
    const Evo::Ref<TDVDProject> fProject = Evo::MakeRef<TDVDProject>();
    QM3::MPEG2Profile fProfile;
    // Made from fFolder, which therefore has to be declared above it. SetUp creates the
    // directories.
    const std::filesystem::path fOutput = fFolder.Path() / "My DVD" / "VIDEO_TS";
};

TEST_F(BuildDialogStates, MidConversion) {
    TestSupport::ScriptedMessages messages{{mrYes}};
    TFrmBuild dialog(nullptr);
    const std::shared_ptr<TestSupport::FakeConverter> converter = fBackend->converter.lock();
    // Registered before Execute, which blocks in the dialog's modal loop; the callback does its
    // work from inside that loop. The locals captured by reference are still alive then.
    TestSupport::WithModal<TFrmBuild>([&](TFrmBuild& shown) {
        // Chapters, the first title set converted, the second begun.
        TickUntil(
            shown, [&] { return converter->tasks.size() == 2; },
            [&] { return converter->tasks.size() == 1; });
        // With one task listed, finish allows the end of the first conversion. The next task makes
        // the size 2, which stops the loop and leaves the second conversion unfinished. The check
        // also catches a loop that ran out of time.
        EXPECT_EQ(converter->tasks.size(), 2u);
        // Set against the clip's length of 600000, 420000 is seven tenths. The tick after it lets
        // the builder take up the new figure before the picture is saved.
        converter->Progress(420000);
        shown.Builder().TimerTick();
        Screenshots::Save(shown, "build-dialog-mid-conversion");
        shown.close();
    });
    // The result is false because the callback closed the dialog with the second of three
    // conversions still running.
    EXPECT_FALSE(dialog.Execute(fProject.Get(), fProfile, fOutput.string(), true, false));
}

TEST_F(BuildDialogStates, Failed) {
    TFrmBuild dialog(nullptr);
    const std::shared_ptr<TestSupport::FakeTitlesetFinalizer> finalizer = fBackend->finalizer.lock();
    // The conversions themselves succeed in this test; the failure comes from the finalizer, which
    // reports it with a long text of several lines, as an authoring tool would print it.
    finalizer->rebuildResult = false;
    finalizer->errorText =
        "dvdauthor failed: DVDAuthor::dvdauthor, version 0.7.2.\n"
        "Build options: gnugetopt iconv freetype fribidi fontconfig\n"
        "Send bug reports to <dvdauthor-users@lists.sourceforge.net>\n\n"
        "INFO: dvdauthor creating VTS\n"
        "STAT: Picking VTS 02\n\n"
        "STAT: Processing /home/anna/My DVD/.tessaly-staging/titleset-02.mpg...\n"
        "ERR:  28 writing to /home/anna/My DVD/.tessaly-staging/disc/VIDEO_TS/VTS_02_1.VOB -- No space left "
        "on device\n";
    // Set by the inner callback alone. Without it the test could pass on the false result although
    // no message box had appeared.
    bool saved = false;
    TestSupport::WithModal<TFrmBuild>([&](TFrmBuild& shown) {
        // Registered before the ticks begin, since the box may open while TickUntil is still
        // running. Its reject() ends the box's own modal loop and lets the build dialog go on.
        TestSupport::WithModal<TFormMessageDlg>([&](TFormMessageDlg& box) {
            Screenshots::Save(box, "build-dialog-failed");
            saved = true;
            box.reject();
        });
        // Every conversion may finish here, so the build gets as far as the finalizer. The loop
        // ends once the dialog has hidden itself.
        TickUntil(
            shown, [&] { return !shown.isVisible(); }, [] { return true; });
    });
    EXPECT_FALSE(dialog.Execute(fProject.Get(), fProfile, fOutput.string(), true, true));
    EXPECT_TRUE(saved);
}

TEST_F(BuildDialogStates, DiskFull) {
    TFrmBuild dialog(nullptr);
    const std::shared_ptr<TestSupport::FakeConverter> converter = fBackend->converter.lock();
    bool saved = false;
    TestSupport::WithModal<TFrmBuild>([&](TFrmBuild& shown) {
        TestSupport::WithModal<TFormMessageDlg>([&](TFormMessageDlg& box) {
            Screenshots::Save(box, "build-dialog-disk-full");
            saved = true;
            box.reject();
        });
        // Waits for a conversion to be under way and finishes none, so that there is one to fail.
        TickUntil(
            shown, [&] { return converter->status() == 1; }, [] { return false; });
        // The reason is stored before Fail is called, so it is already there when the failure is
        // looked at. It is worked out from the staging folder that belongs to this output path.
        converter->errorText = AV::NoSpaceReason(AV::StagingFolder(fOutput.string()));
        converter->Fail(AV::E_CONVERT_WRITE);
        // Further ticks let the builder notice the failed conversion and close the dialog. finish
        // stays false, so no conversion can succeed after the failure.
        TickUntil(
            shown, [&] { return !shown.isVisible(); }, [] { return false; });
    });
    EXPECT_FALSE(dialog.Execute(fProject.Get(), fProfile, fOutput.string(), true, true));
    EXPECT_TRUE(saved);
}

}  // namespace
