// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A disc with a first-play title, two title sets and menus, converted,
// given its menus and authored by the finaliser, then played through
// libdvdnav and read through libdvdread; and the finaliser's refusals.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "MenuTestSupport.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Staging.h"
#include "support/DiscTestSupport.h"
#include "support/TempFolder.h"

namespace {

using MenuTest::Button;
namespace fs = std::filesystem;

// The menus: the main page (0) plays set A's chapter 2, opens A's chapters
// page and plays set B; A's root page (1) plays A and opens the chapters
// page, its buttons numbered by their keys the other way round; A's
// chapters page (2), which moves, plays either chapter or goes back to the
// main page. The left edges of the pages' button 1 tell them apart: 99,
// 319 and 139.
std::vector<AV::MenuPage> Pages() {
    AV::MenuPage main;
    main.Type = 1;
    main.Introduction = 1;
    main.Buttons.resize(1);
    main.Buttons.push_back(Button("Button::Video", -1, 100, 100, 200, 150));
    main.Buttons.push_back(Button("Button::Page", 2, 300, 100, 400, 150));
    main.Buttons.push_back(Button("Button::Video", -1, 500, 100, 600, 150));

    AV::MenuPage root;
    root.Domain = 2;
    root.Type = 2;
    root.FirstSelectedButton = 1;
    root.Buttons.resize(1);
    root.Buttons.push_back(Button("Button::Video", -1, 120, 300, 220, 350));
    root.Buttons.back().ActionKey = 2;
    root.Buttons.back().ActionRight = 2;
    root.Buttons.push_back(Button("Button::Page", 2, 320, 300, 420, 350));
    root.Buttons.back().ActionKey = 1;
    root.Buttons.back().ActionLeft = 1;

    AV::MenuPage chapters;
    chapters.Domain = 2;
    chapters.Type = 3;
    chapters.Frames = 10;
    chapters.Buttons.resize(1);
    chapters.Buttons[0].Frames = 10;
    chapters.Buttons.push_back(Button("Button::Video", -1, 140, 400, 240, 450));
    chapters.Buttons.back().ActionKey = 5;
    chapters.Buttons.push_back(Button("Button::Video", -1, 340, 400, 440, 450));
    chapters.Buttons.push_back(Button("Button::Page", 0, 540, 400, 640, 450));
    return {main, root, chapters};
}

class AuthoredDisc : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sFolder = new TestSupport::TempFolder();
        fs::create_directories(Output(Disc()));
        const std::shared_ptr<AV::Backend> backend = AV::MakeDefaultBackend();
        const std::shared_ptr<AV::Converter> converter = backend->CreateConverter();
        for (const char* task : {"disc_first_play.xml", "disc_set_a.xml", "disc_set_b.xml"}) {
            const std::vector<std::string> events =
                ConversionTest::Convert(*converter, ConversionTest::TaskText(task, Output(Disc())));
            ASSERT_EQ(events, std::vector<std::string>{"stop"}) << task << ": " << converter->lastErrorText();
        }
        const std::shared_ptr<AV::DvdMenuBuilder> builder = backend->CreateDvdMenuBuilder();
        AV::MenuSetup setup;
        setup.Wide = true;
        setup.MaskColor = 0x0000FF;
        setup.MaskAlpha = 255;
        setup.MaskSize = 2;
        setup.FirstPlayTitleset = 1;
        MenuTest::ScriptedRequests requests;
        // (title set - 1, chapter index): set A is 2, set B 3.
        requests.videoInfo = {
            {{0, 1}, {1, 1}}, {{0, 3}, {2, 0}}, {{1, 1}, {1, 0}}, {{2, 1}, {1, 0}}, {{2, 2}, {1, 1}}};
        ASSERT_TRUE(builder->setStandard("PAL"));
        ASSERT_TRUE(builder->build(Output(Disc()), setup, Pages(), requests)) << builder->lastErrorText();
        // What the finaliser's refusals start from.
        fs::copy(AV::StagingFolder(Output(Disc())), Pristine(), fs::copy_options::recursive);
        const std::shared_ptr<AV::TitlesetFinalizer> finalizer = backend->CreateTitlesetFinalizer();
        std::vector<int32_t> progress;
        finalizer->onProgress = [&](int32_t percent) { progress.push_back(percent); };
        ASSERT_TRUE(finalizer->initialize(Output(Disc()))) << finalizer->lastErrorText();
        ASSERT_TRUE(finalizer->rebuildIfos(Output(Disc()))) << finalizer->lastErrorText();
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 100);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    }
    static void TearDownTestSuite() {
        delete sFolder;
        sFolder = nullptr;
    }

    static std::string Disc() { return (sFolder->Path() / "disc").string(); }
    static std::string Output(const std::string& disc) { return disc + "/VIDEO_TS"; }
    static std::string Pristine() { return (sFolder->Path() / "pristine").string(); }

    static TestSupport::TempFolder* sFolder;
};

TestSupport::TempFolder* AuthoredDisc::sFolder = nullptr;

TEST_F(AuthoredDisc, StagingIsGoneAndTheDiscHasItsTitlesAndMenus) {
    EXPECT_FALSE(fs::exists(AV::StagingFolder(Output(Disc()))));
    EXPECT_TRUE(fs::is_directory(Disc() + "/AUDIO_TS"));
    const std::vector<DiscTest::Title> titles = DiscTest::ReadTitles(Disc());
    ASSERT_EQ(titles.size(), 3u);
    const std::vector<double> lengths = {1000, 2000, 1000};
    const std::vector<size_t> chapters = {1, 2, 1};
    for (size_t title = 0; title < titles.size(); ++title) {
        EXPECT_EQ(titles[title].titleSet, static_cast<int>(title) + 1);
        EXPECT_NEAR(titles[title].length, lengths[title], 40) << title;
        EXPECT_EQ(titles[title].chapterStarts.size(), chapters[title]) << title;
    }
    ASSERT_EQ(titles[1].chapterStarts.size(), 2u);
    EXPECT_NEAR(titles[1].chapterStarts[1], 1000, 40);
    // The main page on the disc's own menus, two pages in set A, none elsewhere.
    EXPECT_EQ(DiscTest::MenuCounts(Disc()), (std::vector<int32_t>{1, 0, 2, 0}));
    EXPECT_TRUE(DiscTest::AllWide(Disc()));
}

TEST_F(AuthoredDisc, ButtonsLeadWhereTheyWereLinked) {
    using Steps = std::vector<std::string>;
    struct Case {
        std::vector<int32_t> presses;
        Steps steps;
    };
    const Case cases[] = {
        // First play, then the main page; its button 1 plays A from chapter 2, and A ends at its root page.
        {{1}, {"title 1 chapter 1", "menu 99", "title 2 chapter 2", "menu 319"}},
        // The chapters page through the main page, then each chapter.
        {{2, 1},
         {"title 1 chapter 1", "menu 99", "menu 139", "title 2 chapter 1", "title 2 chapter 2", "menu 319"}},
        {{2, 2}, {"title 1 chapter 1", "menu 99", "menu 139", "title 2 chapter 2", "menu 319"}},
        // Back from the chapters page, then B, which has no pages: the main page again.
        {{2, 3, 3}, {"title 1 chapter 1", "menu 99", "menu 139", "menu 99", "title 3 chapter 1", "menu 99"}},
        // From A's root page to its chapters page, within the title set.
        {{1, 1}, {"title 1 chapter 1", "menu 99", "title 2 chapter 2", "menu 319", "menu 139"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(DiscTest::Navigate(Disc(), test.presses).steps, test.steps) << test.presses.size();
    }
}

TEST_F(AuthoredDisc, PlayerHighlightsTheButtonsAsNumbered) {
    const DiscTest::Trace trace = DiscTest::Navigate(Disc(), {1});
    ASSERT_EQ(trace.menus.size(), 2u);
    EXPECT_EQ(trace.menus[0].selected, 1);
    const DiscTest::Menu& root = trace.menus[1];
    // Action keys 2 and 1 swap the buttons; the first selected is entry 1, now button 2.
    EXPECT_EQ(root.selected, 2);
    ASSERT_EQ(root.buttons.size(), 2u);
    EXPECT_EQ(root.buttons[0].x0, 319);
    EXPECT_EQ(root.buttons[1].x0, 119);
    EXPECT_EQ(root.buttons[0].y0 % 2, 0);
    // Button 2 moves right to button 1, and button 1 left to button 2; -1 stays.
    EXPECT_EQ(root.buttons[1].right, 1);
    EXPECT_EQ(root.buttons[1].left, 2);
    EXPECT_EQ(root.buttons[0].left, 2);
    EXPECT_EQ(root.buttons[0].up, 1);
    // Key 5 of three buttons is ignored: entry 1 stays button 1.
    const DiscTest::Trace chapters = DiscTest::Navigate(Disc(), {2});
    ASSERT_EQ(chapters.menus.size(), 2u);
    EXPECT_EQ(chapters.menus[1].buttons.size(), 3u);
    EXPECT_EQ(chapters.menus[1].buttons[0].x0, 139);
}

TEST_F(AuthoredDisc, HighlightIsATwoColourOutlineOnTheEdge) {
    const QImage highlight(QString::fromStdString(Pristine() + "/menu-01-highlight.png"));
    ASSERT_FALSE(highlight.isNull());
    // Entry 1 of A's root page lies at 120..220 × 300..350; the outline is 2 pixels across its edge.
    struct Point {
        int x;
        int y;
        bool drawn;
    };
    const Point points[] = {{118, 325, false}, {119, 325, true}, {120, 325, true},  {121, 325, false},
                            {170, 299, true},  {170, 300, true}, {170, 301, false}, {170, 325, false},
                            {220, 325, true},  {222, 325, false}};
    for (const Point& point : points) {
        const QRgb seen = highlight.pixel(point.x, point.y);
        EXPECT_EQ(seen, point.drawn ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 0, 0)) << point.x << "," << point.y;
    }
}

TEST_F(AuthoredDisc, ADiscOfFewerTitleSetsTakesThePlaceOfTheEarlierOne) {
    // The earlier disc: this one with a fourth title set, and the user's notes.
    const std::string disc = (sFolder->Path() / "again").string();
    fs::create_directories(disc);
    fs::copy(Output(Disc()), Output(disc), fs::copy_options::recursive);
    for (const char* part : {"0.IFO", "0.BUP", "1.VOB"})
        fs::copy_file(Output(disc) + "/VTS_03_" + part, Output(disc) + "/VTS_04_" + part);
    sFolder->WriteFile("again/VIDEO_TS/notes.txt", "kept");
    fs::copy(Pristine(), AV::StagingFolder(Output(disc)), fs::copy_options::recursive);
    const std::shared_ptr<AV::TitlesetFinalizer> finalizer =
        AV::MakeDefaultBackend()->CreateTitlesetFinalizer();
    ASSERT_TRUE(finalizer->initialize(Output(disc))) << finalizer->lastErrorText();
    ASSERT_TRUE(finalizer->rebuildIfos(Output(disc))) << finalizer->lastErrorText();
    EXPECT_EQ(DiscTest::ReadTitles(disc).size(), 3u);
    for (const auto& entry : fs::directory_iterator(Output(disc)))
        EXPECT_FALSE(entry.path().filename().string().starts_with("VTS_04_")) << entry.path();
    EXPECT_TRUE(fs::exists(Output(disc) + "/notes.txt"));
}

TEST_F(AuthoredDisc, FinalizerRefusesWhatCannotBeAuthoredAndLeavesTheOutputAlone) {
    struct Case {
        const char* name;
        // Replaces the menus' manifest; empty: keeps it.
        const char* menus;
        // Removes this staged file; empty: none.
        const char* remove;
        bool cancel;
    };
    const Case cases[] = {
        {"missing stream", "", "titleset-03.mpg", false},
        {"missing menu stream", "", "menu-02.mpg", false},
        {"unknown chapter", "unknown_chapter.xml", "", false},
        {"37 buttons", "37_buttons.xml", "", false},
        {"cancel", "", "", true},
    };
    int number = 0;
    for (const Case& test : cases) {
        const std::string disc = (sFolder->Path() / ("refused-" + std::to_string(++number))).string();
        fs::create_directories(Output(disc));
        sFolder->WriteFile("refused-" + std::to_string(number) + "/VIDEO_TS/keep.txt", "kept");
        const std::string staging = AV::StagingFolder(Output(disc));
        fs::copy(Pristine(), staging, fs::copy_options::recursive);
        if (*test.menus != '\0') {
            fs::copy_file(std::string(TESSALY_TEST_DATA) + "/menus/" + test.menus, staging + "/menus.xml",
                          fs::copy_options::overwrite_existing);
        }
        if (*test.remove != '\0') fs::remove(staging + "/" + test.remove);
        const std::shared_ptr<AV::TitlesetFinalizer> finalizer =
            AV::MakeDefaultBackend()->CreateTitlesetFinalizer();
        std::atomic<bool> cancelled{false};
        finalizer->onProgress = [&](int32_t) {
            if (test.cancel && !cancelled.exchange(true)) finalizer->cancel();
        };
        EXPECT_EQ(finalizer->initialize(Output(disc)), test.cancel)
            << test.name << ": " << finalizer->lastErrorText();
        if (!test.cancel) {
            EXPECT_FALSE(finalizer->lastErrorText().empty()) << test.name;
        }
        EXPECT_FALSE(finalizer->rebuildIfos(Output(disc))) << test.name;
        EXPECT_FALSE(finalizer->lastErrorText().empty()) << test.name;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(Output(disc)))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"keep.txt"}) << test.name;
        EXPECT_EQ(fs::exists(staging), !test.cancel) << test.name;
    }
}

}  // namespace
