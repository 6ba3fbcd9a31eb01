// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTimer>

#include "build/DVDBuilder.h"
#include "dvd/DVDProject.h"
#include "evo/EvoPainter.h"
#include "media/TimeLineEditing.h"
#include "platform/DiscTestSupport.h"
#include "platform/av/Backend.h"
#include "platform/av/Staging.h"
#include "support/DiscProject.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Evo;

// Clips made once for the whole program.
class DiscClips : public ::testing::Test {
protected:
    static bool MenusAvailable() {
        const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
        return backend && backend->CreateDvdMenuBuilder() && backend->CreateTitlesetFinalizer();
    }

    static void SetUpTestSuite() {
        if (!MenusAvailable()) return;
        sFolder = new TestSupport::TempFolder();
        sClip1 = TestSupport::MakeDiscClip(sFolder->Path(), "a1.mp4", 4);
        sClip2 = TestSupport::MakeDiscClip(sFolder->Path(), "a2.mp4", 4);
        sClip3 = TestSupport::MakeDiscClip(sFolder->Path(), "b.mp4", 3);
        sIntro = TestSupport::MakeDiscClip(sFolder->Path(), "intro.mp4", 2);
    }
    static void TearDownTestSuite() {
        delete sFolder;
        sFolder = nullptr;
    }

    void SetUp() override {
        if (!MenusAvailable()) GTEST_SKIP() << "the media backend builds no menus yet";
        ASSERT_FALSE(sClip1.empty() || sClip2.empty() || sClip3.empty() || sIntro.empty());
        GlobalCA = fAllocator.Get();
        fAllocator->SetDefaultAllocator([](uint32_t id) { return TDVDProject::CreateContent(id); });
        fPainter = MakeRef<TEvoPainter>();
        GlobalPainter = fPainter.Get();
        fProfile = TestSupport::LoadProfile(TESSALY_PROFILES_XML, "DVD PAL High Quality");
        ASSERT_TRUE(fProfile);
        fs::create_directory(fOut.Path() / "VIDEO_TS");
    }

    void TearDown() override {
        GlobalPainter = nullptr;
        CurrentProject = nullptr;
        History = nullptr;
        LinkManager = nullptr;
        GlobalCA = nullptr;
    }

    std::string VideoTs() const { return (fOut.Path() / "VIDEO_TS").string(); }

    static inline TestSupport::TempFolder* sFolder = nullptr;
    static inline std::string sClip1, sClip2, sClip3, sIntro;
    TimeLineEditing::Init fInit;
    Ref<TEvoDCA> fAllocator = MakeRef<TEvoDCA>();
    Ref<TEvoPainter> fPainter;
    std::unique_ptr<QM3::AVProfile> fProfile;
    TestSupport::TempFolder fOut;
};

using BuildEndToEnd = DiscClips;

constexpr double kFrame = 40;

TEST_F(BuildEndToEnd, TheProjectBecomesAPlayableDisc) {
    const TestSupport::DiscProject disc = TestSupport::MakeDiscProject({sClip1, sClip2}, sClip3, "");
    TDVDBuilder builder;
    ASSERT_EQ(TestSupport::RunDiscBuild(builder, VideoTs(), *disc.project, *fProfile), "finished");
    const std::vector<DiscTest::Title> titles = DiscTest::ReadTitles(fOut.Path().string());
    ASSERT_EQ(titles.size(), 2u);
    ASSERT_EQ(titles[0].chapterStarts.size(), 2u);
    EXPECT_NEAR(titles[0].length, 7900, 2 * kFrame);
    EXPECT_NEAR(titles[0].chapterStarts[1], 5900, 600) << "within one group of pictures";
    ASSERT_EQ(titles[1].chapterStarts.size(), 1u);
    EXPECT_NEAR(titles[1].length, 3000, 2 * kFrame);
    EXPECT_FALSE(fs::exists(AV::StagingFolder(VideoTs())));
}

TEST_F(BuildEndToEnd, FirstPlayComesFirst) {
    const TestSupport::DiscProject disc = TestSupport::MakeDiscProject({sClip1, sClip2}, sClip3, sIntro);
    TDVDBuilder builder;
    ASSERT_EQ(TestSupport::RunDiscBuild(builder, VideoTs(), *disc.project, *fProfile), "finished");
    const std::vector<DiscTest::Title> titles = DiscTest::ReadTitles(fOut.Path().string());
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_NEAR(titles[0].length, 2000, 2 * kFrame);
    EXPECT_EQ(titles[1].chapterStarts.size(), 2u);
}

TEST_F(BuildEndToEnd, ACancelledBuildLeavesNothingAndTheBuilderBuildsAgain) {
    const TestSupport::DiscProject disc = TestSupport::MakeDiscProject({sClip1, sClip2}, sClip3, "");
    TDVDBuilder builder;
    bool cancelled = false;
    int32_t events = 0;
    builder.OnBuildProgress = [&](TDVDBuilder* b) {
        if (!cancelled && (b->GetCurrentStepCode() & 0xFF) == 2 && b->GetTaskProgress() > 0) {
            cancelled = true;
            b->Cancel();
        }
    };
    builder.OnBuildFinished = [&](TDVDBuilder*) { ++events; };
    builder.OnBuildError = [&](TDVDBuilder*) { ++events; };
    ASSERT_TRUE(builder.Run(VideoTs(), disc.project.Get(), *fProfile, true, true));
    const std::string folder = builder.GetTempFolder();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!builder.IsActive()) loop.quit();
    });
    poll.start(50);
    loop.exec();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(AV::StagingFolder(VideoTs())));
    builder.OnBuildProgress = nullptr;
    EXPECT_EQ(TestSupport::RunDiscBuild(builder, VideoTs(), *disc.project, *fProfile), "finished");
}

}  // namespace
