// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The build dialog while it converts the second of three title sets.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "build/BuildForm.h"
#include "build/DVDBuilder.h"
#include "dvd/DVDProject.h"
#include "media/TimeLineEditing.h"
#include "support/FakeFileCache.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"

namespace {

TEST(BuildDialogStates, MidConversion) {
    const auto backend = std::make_shared<TestSupport::FakeBackend>();
    const TestSupport::ScopedBackend scope(backend);
    const TimeLineEditing::Init init;
    TestSupport::TempFolder folder;
    TestSupport::ScriptedMessages messages{{mrYes}};
    const Evo::Ref<TDVDProject> project = Evo::MakeRef<TDVDProject>();
    project->MakeCurrent();
    for (const char* name : {"Summer holiday", "Birthday party", "Garden"}) {
        const std::string path = std::string("/") + name + ".mkv";
        backend->video.lock()->files[path] = TestSupport::FakeMediaInfo(1, 1, 600000);
        const Evo::Ref<TDVDTitleSet> titleSet = Evo::MakeRef<TDVDTitleSet>();
        titleSet->fName = name;
        titleSet->fMediaFiles->Add(TMediaFile::CreateFromFile(path, false, nullptr).Get());
        project->fTitleSets->Add(titleSet.Get());
    }
    QM3::MPEG2Profile profile;
    auto video = std::make_shared<AV::VideoFormat>();
    video->Codec = "mpeg2video";
    video->Width = 720;
    video->Height = 576;
    video->FrameRate = 25;
    ASSERT_TRUE(profile.SetVideoFormat(video, true));
    auto audio = std::make_shared<AV::AudioFormat>();
    audio->Codec = "ac3";
    audio->SampleRate = 48000;
    audio->Channels = 2;
    ASSERT_TRUE(profile.SetAudioFormat(audio, true));
    const std::filesystem::path output = folder.Path() / "My DVD" / "VIDEO_TS";
    std::filesystem::create_directories(output);

    TFrmBuild dialog(nullptr);
    TestSupport::WithModal<TFrmBuild>([&](TFrmBuild& shown) {
        TDVDBuilder& builder = shown.Builder();
        const std::shared_ptr<TestSupport::FakeConverter> converter = backend->converter.lock();
        // Chapters, the first title set converted, the second begun.
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (converter->tasks.size() < 2 && std::chrono::steady_clock::now() < end) {
            builder.TimerTick();
            if (converter->status() == 1 && converter->tasks.size() == 1) converter->Finish();
        }
        EXPECT_EQ(converter->tasks.size(), 2u);
        converter->Progress(420000);
        builder.TimerTick();
        Screenshots::Save(shown, "build-dialog-mid-conversion");
        shown.close();
    });
    EXPECT_FALSE(dialog.Execute(project.Get(), profile, output.string(), true, false));
}

}  // namespace
