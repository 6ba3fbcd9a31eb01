// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTimer>

#include "build/DVDBuilder.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDProject.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "media/TimeLineEditing.h"
#include "platform/av/Backend.h"
#include "platform/av/Staging.h"
#include "platform/av/WriteFailure.h"
#include "platform/av/dvdauthor/Dvdauthor.h"
#include "platform/av/ffmpeg/FFmpegConverter.h"
#include "support/DecodedPicture.h"
#include "support/DiscProject.h"
#include "support/DiscTestSupport.h"
#include "support/FakeFileCache.h"
#include "support/FileText.h"
#include "support/ForwardingBackend.h"
#include "support/TempFolder.h"
#include "support/VideoRate.h"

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
        ASSERT_TRUE(MenusAvailable()) << "the media backend builds no menus";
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

    std::string Disc() const { return fOut.Path().string(); }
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

// The page's buttons as the highlight table should hold them: the
// rectangles scaled to the menu and grown by the outer half of the mask's
// outline, whose width is the mask size in menu pixels (the odd pixel goes
// after the rectangle). spumux takes the right and bottom edges outside the
// area, as its manual says, and stores them as given; it keeps the top and
// bottom on even lines, within the tolerance.
std::vector<DiscTest::MenuButton> ExpectedAreas(const TDVDProject& project, const TDVDPage& page,
                                                double menuWidth, double menuHeight) {
    const double scaleX = menuWidth / project.fPageWidth;
    const double scaleY = menuHeight / project.fPageHeight;
    const auto outline = [&](double scale) {
        return std::max(1, static_cast<int32_t>(std::lround(project.fButtonMask->size * scale)));
    };
    const int32_t across = outline(scaleX);
    const int32_t down = outline(scaleY);
    std::vector<DiscTest::MenuButton> areas;
    for (int32_t b = 0; b < page.fButtons->GetCount(); ++b) {
        const auto& button = dynamic_cast<TDVDButton&>(*page.fButtons->GetItem(b)->fContent);
        const TEvoBaseRect& rect = *dynamic_cast<TButtonDefaultRect&>(*button.GetContent()).fRect;
        DiscTest::MenuButton area;
        area.x0 = static_cast<int32_t>(rect.GetLeft() * scaleX) - across / 2;
        area.y0 = static_cast<int32_t>(rect.GetTop() * scaleY) - down / 2;
        area.x1 = static_cast<int32_t>(rect.GetRight() * scaleX) + (across - across / 2);
        area.y1 = static_cast<int32_t>(rect.GetBottom() * scaleY) + (down - down / 2);
        areas.push_back(area);
    }
    return areas;
}

// Where the presses led, as the player saw it: the first title played after
// a menu, else "main menu" when the menu after the last press is the disc's
// own, else "title set menu"; "nowhere" when no menu followed.
std::string Landing(const DiscTest::Trace& trace, size_t presses) {
    const auto menu = std::find_if(trace.steps.begin(), trace.steps.end(),
                                   [](const std::string& step) { return step.starts_with("menu "); });
    const auto title = std::find_if(menu, trace.steps.end(),
                                    [](const std::string& step) { return step.starts_with("title "); });
    if (title != trace.steps.end()) return *title;
    if (trace.menus.size() <= presses) return "nowhere";
    return trace.menus[presses].vmgm ? "main menu" : "title set menu";
}

// From the main menu to a chapter of each title set and back. The titles
// are counted after the first-play title, when there is one.
void ExpectPathsLand(const std::string& disc, int32_t firstTitle) {
    struct Path {
        const char* what;
        std::vector<int32_t> presses;
        // Buttons on the page the first press opens: A's chapters page has three, B's menu one.
        size_t pageButtons;
        std::string landing;
    };
    const auto title = [&](int32_t set, int32_t part) {
        return "title " + std::to_string(firstTitle + set - 1) + " chapter " + std::to_string(part);
    };
    const Path paths[] = {
        {"main button 1, then the 5900 ms button", {1, 2}, 3, title(1, 2)},
        {"main button 2, then the play button", {2, 1}, 1, title(2, 1)},
        {"main button 1, then back to the main page", {1, 3}, 3, "main menu"},
    };
    for (const Path& path : paths) {
        const DiscTest::Trace trace = DiscTest::Navigate(disc, path.presses);
        ASSERT_GE(trace.menus.size(), 2u) << path.what;
        EXPECT_TRUE(trace.menus[0].vmgm) << path.what << ": the main page is the disc's own menu";
        EXPECT_EQ(trace.menus[0].buttons.size(), 2u) << path.what;
        EXPECT_FALSE(trace.menus[1].vmgm) << path.what;
        EXPECT_EQ(trace.menus[1].buttons.size(), path.pageButtons) << path.what;
        EXPECT_EQ(Landing(trace, path.presses.size()), path.landing) << path.what;
    }
}

// Titles and menus as a player's video buffer meets them; the titles at the
// rate of the profile (DVD PAL High Quality).
void ExpectWithinDvdRates(const std::string& videoTs) {
    constexpr double kProfileRate = 6000000;
    for (const char* vob : {"VIDEO_TS.VOB", "VTS_01_0.VOB", "VTS_02_0.VOB", "VTS_01_1.VOB", "VTS_02_1.VOB"}) {
        const TestSupport::VideoRate rate = TestSupport::MeasureVideoRate(videoTs + "/" + vob);
        TestSupport::ExpectWithinDvdLimits(rate, vob);
        if (std::string(vob).ends_with("_1.VOB")) {
            EXPECT_NEAR(rate.averageBitsPerSecond, kProfileRate, 0.05 * kProfileRate) << vob;
        }
    }
}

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

    // Menus with pictures: the main page; A's menu and chapters page; B's menu.
    const std::vector<int32_t> menus = DiscTest::MenuCounts(Disc());
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_GE(menus[0], 1);
    EXPECT_GE(menus[1], 2);
    EXPECT_GE(menus[2], 1);
    EXPECT_TRUE(DiscTest::AllWide(Disc()));

    // The disc's own menus hold only the main page; its red rectangle lies in
    // the top-left quarter, so a picture upside down shows it bottom-left.
    const TestSupport::DecodedPicture main = TestSupport::FirstPicture(VideoTs() + "/VIDEO_TS.VOB");
    ASSERT_EQ(main.image.size(), QSize(720, 576));
    EXPECT_NEAR(main.displayAspect, 16.0 / 9.0, 0.01);
    const QRgb topLeft = main.image.pixel(160, 130);
    const QRgb bottomLeft = main.image.pixel(160, 575 - 130);
    EXPECT_GT(qRed(topLeft), 200);
    EXPECT_LT(qGreen(topLeft), 60);
    EXPECT_LT(qBlue(topLeft), 60);
    EXPECT_LT(qRed(bottomLeft), 200);

    // A's chapters page, reached by main button 1.
    const DiscTest::Trace toChapters = DiscTest::Navigate(Disc(), {1});
    ASSERT_EQ(toChapters.menus.size(), 2u);
    const std::vector<DiscTest::MenuButton> expected =
        ExpectedAreas(*disc.project, *disc.chaptersA, main.image.width(), main.image.height());
    const std::vector<DiscTest::MenuButton>& seen = toChapters.menus[1].buttons;
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t b = 0; b < seen.size(); ++b) {
        EXPECT_NEAR(seen[b].x0, expected[b].x0, 2) << "button " << b + 1;
        EXPECT_NEAR(seen[b].y0, expected[b].y0, 2) << "button " << b + 1;
        EXPECT_NEAR(seen[b].x1, expected[b].x1, 2) << "button " << b + 1;
        EXPECT_NEAR(seen[b].y1, expected[b].y1, 2) << "button " << b + 1;
    }

    ExpectPathsLand(Disc(), 1);
    ExpectWithinDvdRates(VideoTs());
}

TEST_F(BuildEndToEnd, FirstPlayComesFirst) {
    const TestSupport::DiscProject disc = TestSupport::MakeDiscProject({sClip1, sClip2}, sClip3, sIntro);
    TDVDBuilder builder;
    ASSERT_EQ(TestSupport::RunDiscBuild(builder, VideoTs(), *disc.project, *fProfile), "finished");
    const std::vector<DiscTest::Title> titles = DiscTest::ReadTitles(fOut.Path().string());
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_NEAR(titles[0].length, 2000, 2 * kFrame);
    EXPECT_EQ(titles[1].chapterStarts.size(), 2u);
    ExpectPathsLand(Disc(), 2);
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

// The real media layer, but the title's stream goes onto a full disk.
class FullDiskBackend : public TestSupport::ForwardingBackend {
public:
    using ForwardingBackend::ForwardingBackend;
    std::shared_ptr<AV::Converter> CreateConverter() override {
        return std::make_shared<AV::FFmpeg::FFmpegConverter>(
            AV::TitlesetAuthoring{AV::Dvdauthor::CanAuthorAs, AV::Dvdauthor::AuthorTitleset},
            AV::FFmpeg::RunPlan{}, [](const std::string&) { return std::string("/dev/full"); });
    }
};

// The files of a folder and their bytes.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = TestSupport::ReadBytes(entry.path());
    return files;
}

TEST_F(BuildEndToEnd, AFullDiskEndsTheBuildSayingSoAndLeavesTheEarlierDisc) {
    const TestSupport::DiscProject disc = TestSupport::MakeDiscProject({sClip1}, sClip3, "");
    {
        TDVDBuilder builder;
        ASSERT_EQ(TestSupport::RunDiscBuild(builder, VideoTs(), *disc.project, *fProfile), "finished");
    }
    const std::map<std::string, std::string> earlier = FolderBytes(VideoTs());
    ASSERT_FALSE(earlier.empty());
    const TestSupport::ScopedBackend fullDisk(std::make_shared<FullDiskBackend>(AV::CurrentBackend()));
    TDVDBuilder builder;
    EXPECT_EQ(TestSupport::RunDiscBuild(builder, VideoTs(), *disc.project, *fProfile), "error");
    EXPECT_TRUE(builder.RanOutOfSpace()) << builder.GetErrorText();
    EXPECT_TRUE(AV::SaysNoSpace(builder.GetErrorText())) << builder.GetErrorText();
    EXPECT_FALSE(fs::exists(AV::StagingFolder(VideoTs())));
    EXPECT_TRUE(FolderBytes(VideoTs()) == earlier) << "the earlier disc stays as it was";
}

}  // namespace
