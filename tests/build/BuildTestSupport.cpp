// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/BuildTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace BuildTest {

using namespace Evo;

// Sets up the surroundings of a build test and drives the builder by hand in place of a timer.
// SetUp points TMPDIR at a folder of the test, installs the painter, fills the profile and only
// then creates the builder, whose callbacks write into the fixture; TearDown takes this down
// starting with the builder. The helpers fill the current project, and Start hands it to the
// builder. From there RunUntil ticks the builder inside WaitFor, which tries its condition at
// least once and yields between tries.
bool WaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

void BuilderFixture::SetUp() {
    DvdTest::ProjectFixture::SetUp();
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const char* tmpDir = std::getenv("TMPDIR");
    fOldTmpDir = tmpDir ? tmpDir : "";
    std::filesystem::create_directory(fTemp.Path() / "tmp");
    setenv("TMPDIR", (fTemp.Path() / "tmp").c_str(), 1);
    std::filesystem::create_directory(fTemp.Path() / "VIDEO_TS");
    fOutput = (fTemp.Path() / "VIDEO_TS").string();

    fPainter = MakeRef<TEvoPainter>();
    GlobalPainter = fPainter.Get();

    auto video = std::make_shared<AV::VideoFormat>();
    video->Codec = "mpeg2video";
    video->Width = 720;
    video->Height = 576;
    video->FrameRate = 25;
    video->AspectRatioX = 4;
    video->AspectRatioY = 3;
    video->Bitrate = 6000000;
    video->MaxBitrate = 8000000;
    auto audio = std::make_shared<AV::AudioFormat>();
    audio->Codec = "ac3";
    audio->SampleRate = 48000;
    audio->SampleSize = 16;
    audio->Channels = 2;
    audio->Bitrate = 192000;
    // A failed assertion leaves SetUp before the builder exists; gtest then skips the test body
    // but still calls TearDown, where resetting the null fBuilder does nothing.
    ASSERT_TRUE(fProfile.SetVideoFormat(video, true));
    ASSERT_TRUE(fProfile.SetAudioFormat(audio, true));

    fBuilder = std::make_unique<TDVDBuilder>();
    fBuilder->OnBuildProgress = [this](TDVDBuilder*) { ++fProgressEvents; };
    fBuilder->OnBuildError = [this](TDVDBuilder*) { fEvents.push_back("error"); };
    fBuilder->OnBuildFinished = [this](TDVDBuilder*) { fEvents.push_back("finished"); };
}

void BuilderFixture::TearDown() {
    // The builder goes first, while the painter and the project it was given are still there.
    fBuilder.reset();
    GlobalPainter = nullptr;
    fPainter.Reset();
    if (fOldTmpDir.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", fOldTmpDir.c_str(), 1);
    DvdTest::ProjectFixture::TearDown();
}

Ref<TMediaFile> BuilderFixture::File(const std::string& path, double duration) {
    cache().files[path] = TestSupport::FakeMediaInfo(1, 1, duration);
    return TMediaFile::CreateFromFile(path, false, nullptr);
}

TDVDTitleSet* BuilderFixture::AddTitleSet(const std::string& name, const std::vector<double>& durations) {
    const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
    titleSet->fName = name;
    fProject->fTitleSets->Add(titleSet.Get());
    // The counter keeps the paths apart: "First" with two durations gives /media/First-0.mkv and
    // /media/First-1.mkv. Two title sets of one name would share their cache entries.
    int32_t n = 0;
    for (const double duration : durations) {
        const Ref<TMediaFile> file = File("/media/" + name + "-" + std::to_string(n++) + ".mkv", duration);
        titleSet->fMediaFiles->Add(file.Get());
    }
    // The local reference ends here, so the raw pointer is good only as long as the project's list
    // holds the title set.
    return titleSet.Get();
}

TDVDPage* BuilderFixture::AddPage(TDVDTitleSet& titleSet, const std::string& name, int32_t type,
                                  bool visible) {
    TDVDPage* page = DvdTest::AddPage(*titleSet.fPageList, name);
    page->fType = type;
    page->fVisible = visible;
    page->SetSize(fProject->fPageWidth, fProject->fPageHeight);
    return page;
}

TDVDPage* BuilderFixture::SetMainPage(const std::string& name) {
    const Ref<TDVDPage> page = MakeRef<TDVDPage>();
    page->fName = name;
    page->fType = 1;
    page->SetSize(fProject->fPageWidth, fProject->fPageHeight);
    fProject->SetMainPage(page.Get());
    return page.Get();
}

TDVDButton* BuilderFixture::AddButton(TDVDPage& page, uint32_t type, TMediaFile* play, double time) {
    TDVDButton* button = DvdTest::AddButton(page, "Button", DvdTest::Placeholder(10, 20, 110, 60).Get());
    button->fType = type;
    if (play) {
        const Ref<TPlayAction> action = MakeRef<TPlayAction>();
        action->SetSource(play);
        action->SetTime(time);
        button->SetAction(action.Get());
    }
    return button;
}

bool BuilderFixture::Start(bool menus, bool titles) {
    return fBuilder->Run(fOutput, fProject.Get(), fProfile, menus, titles);
}

bool BuilderFixture::RunUntil(const std::function<bool()>& condition) {
    // The condition is tried before the tick, so one that already holds moves nothing, and again
    // after it, so that a change made by this tick ends the wait at once.
    return WaitFor([&] {
        if (condition()) return true;
        fBuilder->TimerTick();
        if (converter().status() == 1) converter().Finish();
        return condition();
    });
}

void BuilderFixture::RunToEnd() {
    // The result is dropped: a wait that runs out shows only in what the caller checks next.
    RunUntil([this] { return !fBuilder->IsActive(); });
}

}  // namespace BuildTest
