// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "build/BuildTestSupport.h"
#include "dvd/FrameContent.h"
#include "evo/ContentTestSupport.h"
#include "evo/EvoImage.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"

namespace {

using namespace Evo;
using TestSupport::MenuRequest;

class MenuBuild : public BuildTest::BuilderFixture {
protected:
    // Builds the titles and menus with the fakes to the end.
    const std::vector<AV::MenuPage>& Build() {
        EXPECT_TRUE(Start(true, true));
        RunToEnd();
        EXPECT_EQ(fEvents, (std::vector<std::string>{"finished"}));
        // This refers to the fake's own list, which the next build fills anew, so finish with one
        // result before building again.
        return menu().pages;
    }

    // A page that shows its own number of buttons.
    TDVDPage* Numbered(TDVDTitleSet& titleSet, int32_t type, int32_t buttons, bool visible = true) {
        TDVDPage* page = AddPage(titleSet, "Page", type, visible);
        for (int32_t i = 0; i < buttons; ++i) AddButton(*page, 0);
        return page;
    }

    // A file on disk whose sound the fake cache knows to last this long.
    std::string Music(const std::string& name, double duration) {
        const std::string path = fTemp.WriteFile(name, "");
        cache().files[path] = TestSupport::FakeMediaInfo(0, 1, duration);
        return path;
    }

    // The list starts with the design entry, so its indices match the entry numbers used in
    // requests.
    static std::vector<std::string> Kinds(const AV::MenuPage& page) {
        std::vector<std::string> kinds;
        for (const AV::MenuButton& button : page.Buttons) kinds.push_back(button.Type);
        return kinds;
    }

    // For a button that leads to a page the link is that page's index in the whole menu, across
    // title sets; -1 means no link.
    static std::vector<int32_t> Links(const AV::MenuPage& page) {
        std::vector<int32_t> links;
        for (const AV::MenuButton& button : page.Buttons) links.push_back(button.Link);
        return links;
    }
};

// The button counts serve as name tags: all the pages are called "Page", so the counts tell which
// one ended up where. In a title set the type 2 page comes first, then the type 3 pages in the
// order they were added, then type 0. The hidden page with 9 buttons is left out.
TEST_F(MenuBuild, PagesComeInMenuOrder) {
    SetMainPage("Main");
    TDVDTitleSet* first = AddTitleSet("First", {4000});
    Numbered(*first, 0, 1);
    Numbered(*first, 3, 2);
    Numbered(*first, 2, 3);
    Numbered(*first, 3, 4);
    Numbered(*first, 2, 9, false);
    TDVDTitleSet* second = AddTitleSet("Second", {4000});
    Numbered(*second, 3, 5);
    Numbered(*second, 2, 6);

    const std::vector<AV::MenuPage>& pages = Build();
    std::vector<std::pair<int32_t, size_t>> order;
    // Takes off the design entry, which leaves the number given to Numbered.
    for (const AV::MenuPage& page : pages) order.emplace_back(page.Type, page.Buttons.size() - 1);
    EXPECT_EQ(order, (std::vector<std::pair<int32_t, size_t>>{
                         {1, 0}, {2, 3}, {3, 2}, {3, 4}, {0, 1}, {2, 6}, {3, 5}}));
    // The main page has domain 0; the others carry the number of their title set, counted from 1.
    std::vector<int32_t> domains;
    for (const AV::MenuPage& page : pages) domains.push_back(page.Domain);
    EXPECT_EQ(domains, (std::vector<int32_t>{0, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(menu().folder, fOutput);
    EXPECT_EQ(menu().standards, (std::vector<std::string>{"PAL"}));
}

TEST_F(MenuBuild, ButtonsLinkByActionAndTypeWord) {
    TDVDPage* main = SetMainPage("Main");
    TDVDTitleSet* titleSet = AddTitleSet("Title", {4000});
    TMediaFile* file = titleSet->fMediaFiles->GetFile(0);
    AddPage(*titleSet, "Menu", 2);
    TDVDPage* first = AddPage(*titleSet, "Chapters 1", 3);
    TDVDPage* second = AddPage(*titleSet, "Chapters 2", 3);
    TDVDPage* custom = AddPage(*titleSet, "Custom", 0);
    TDVDPage* hidden = AddPage(*titleSet, "Hidden", 0, false);
    const auto goTo = [](TDVDPage* page) {
        const Ref<TGotoPageAction> action = MakeRef<TGotoPageAction>();
        action->SetPage(page);
        return action;
    };
    AddButton(*first, 0xC0000001);
    AddButton(*first, 0xC0000002);
    AddButton(*first, 0xC0000003);
    AddButton(*first, 0xC0000004);
    AddButton(*first, 0xC0000006);
    AddButton(*first, 0xC0000007);
    // A word the builder does not know gives an entry with an empty type and the link -1.
    AddButton(*first, 0x12345678);
    AddButton(*first, 0xC0000005, file, 2000);
    // A button's own action goes before its type word. This one has the word 0 and still reaches
    // Custom. The next has 0xC0000001, which gives page 2 at entry 1, but its action names a
    // hidden page, so its link is -1.
    AddButton(*first, 0)->SetAction(goTo(custom).Get());
    AddButton(*first, 0xC0000001)->SetAction(goTo(hidden).Get());
    AddButton(*second, 0xC0000003);
    AddButton(*second, 0xC0000004);
    AddButton(*second, 0xC0000005);
    AddButton(*custom, 0xC0000003);
    TDVDTitleSet* lone = AddTitleSet("Lone", {4000});
    AddPage(*lone, "Menu", 2);
    AddButton(*AddPage(*lone, "Chapters", 3), 0xC0000004);

    const std::vector<AV::MenuPage>& pages = Build();
    // Hidden is not counted. The indices are 0 Main, 1 Menu, 2 Chapters 1, 3 Chapters 2, 4 Custom,
    // then 5 and 6 for the Menu and Chapters of Lone.
    ASSERT_EQ(pages.size(), 7u);
    const std::string page = "Button::Page";
    const std::string play = "Button::Video";
    EXPECT_EQ(Kinds(pages[2]), (std::vector<std::string>{"Button::Design", page, page, page, page, page, page,
                                                         "", play, page, page}));
    // Entry 8 plays from its first point: the 0xC0000005 point at 0 ms.
    EXPECT_EQ(Links(pages[2]), (std::vector<int32_t>{-1, 2, 1, 1, 3, 2, 0, -1, 0, 4, -1}));
    // 0xC0000003 steps back one page and 0xC0000004 steps forward one, whatever the page type:
    // Chapters 2 at 3 gives 2 and then 4, which is Custom. The last number belongs to a play
    // button and is not a page index.
    EXPECT_EQ(Links(pages[3]), (std::vector<int32_t>{-1, 2, 4, 2}));
    EXPECT_EQ(Links(pages[4]), (std::vector<int32_t>{-1, 3})) << "the chapters page before";
    // Page 6 is the last of its title set, so stepping forward goes round to 5, the first page of
    // the same set, not to a page of another set.
    EXPECT_EQ(Links(pages[6]), (std::vector<int32_t>{-1, 5})) << "the next chapters page wraps to itself";
    EXPECT_EQ(pages[2].FirstSelectedButton, 1);
    EXPECT_EQ(pages[3].FirstSelectedButton, 3);
    EXPECT_EQ(pages[6].FirstSelectedButton, -1);

    // The chapter behind a play button.
    menu().script = {{MenuRequest::VideoInfo, 1, 8, 0},
                     {MenuRequest::VideoInfo, 2, 3, 0},
                     {MenuRequest::VideoInfo, 1, 7, 0}};
    // Without the main page the later pages move down by one, so pages 1 and 2 of the script are
    // Chapters 1 and Chapters 2, which were 2 and 3 in the first build. The requests name the play
    // buttons at entries 8 and 3, and entry 7 with the unknown word.
    main->fVisible = false;
    fEvents.clear();
    const std::vector<AV::MenuPage>& without = Build();
    EXPECT_EQ(Links(without[1])[6], -1) << "no visible main page";
    const std::vector<TestSupport::MenuReply>& replies = menu().replies;
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_TRUE(replies[0].answered);
    EXPECT_EQ(replies[0].info.titleset, 0);
    EXPECT_EQ(replies[0].info.chapter, 0);
    EXPECT_TRUE(replies[1].answered);
    EXPECT_EQ(replies[1].info.chapter, 0) << "0xC0000005 plays from 0: the same chapter";
    EXPECT_FALSE(replies[2].answered) << "no link, no answer";
}

TEST_F(MenuBuild, NeighboursAndKeysAreEntryIndices) {
    TDVDPage* page = AddPage(*AddTitleSet("Title", {4000}), "Menu", 2);
    TDVDButton* left = AddButton(*page, 0);
    TDVDButton* right = AddButton(*page, 0);
    left->SetRightButton(right);
    right->SetLeftButton(left);
    right->SetUpButton(right);
    left->SetActionKey(3);
    const AV::MenuPage& menuPage = Build()[0];
    ASSERT_EQ(menuPage.Buttons.size(), 3u);
    const AV::MenuButton& one = menuPage.Buttons[1];
    const AV::MenuButton& two = menuPage.Buttons[2];
    // The neighbour on the right is entry 2, and directions that were not set are -1. The key is
    // passed on as given: it stays 3 although the page has no entry 3.
    EXPECT_EQ(
        std::vector<int32_t>({one.ActionLeft, one.ActionUp, one.ActionRight, one.ActionDown, one.ActionKey}),
        std::vector<int32_t>({-1, -1, 2, -1, 3}));
    // A button may be its own neighbour: up from entry 2 is 2.
    EXPECT_EQ(std::vector<int32_t>({two.ActionLeft, two.ActionUp, two.ActionRight, two.ActionDown}),
              std::vector<int32_t>({1, 2, -1, -1}));
}

TEST_F(MenuBuild, MusicAndVideoSetTheLoop) {
    fBackend->sourcePlay.duration = 60000;
    TDVDTitleSet* titleSet = AddTitleSet("Title", {4000});
    // All counts are at 25 frames a second. 375 frames are 15 s of the 20 s of music over a still.
    // With a 10 s loop and 45 s of music the page lasts 500 frames, two full runs of the loop, so
    // the video is not cut in the middle. Music of 2 s is too short to count: the page stays a
    // single frame and gets no sound.
    const struct {
        const char* what;
        double video;
        double music;
        int32_t frames;
        bool sound;
    } cases[] = {
        {"10 s loop, 45 s music", 10000, 45000, 500, true},
        {"still, 20 s music", 0, 20000, 375, true},
        {"still, 2 s music", 0, 2000, 1, false},
        {"nothing", 0, 0, 1, false},
        {"10 s loop alone", 10000, 0, 250, false},
    };
    int32_t n = 0;
    for (const auto& c : cases) {
        TDVDPage* page = AddPage(*titleSet, c.what, 0);
        page->fClipParams->fAudioTrack = 0;
        if (c.music > 0) page->fClipParams->fFilePath = Music("music" + std::to_string(n) + ".wav", c.music);
        if (c.video > 0) {
            const Ref<TFrameContent> frame = EvoTest::ContentAt<TFrameContent>(0, 0, 720, 576);
            frame->fClipParams->fFilePath = "/media/Title-0.mkv";
            // The builder uses 100 ms less than the clip's length, so the extra 100 makes the loop
            // exactly c.video long: 10000 ms give 250 frames.
            frame->fClipParams->fClipDuration = c.video + 100;
            page->fBackground->SetContent(frame.Get());
        }
        // Asks once for the sound of each page. The pages share one type and keep the order they
        // were added in, so n is the page's index and reply i belongs to case i.
        menu().script.push_back({MenuRequest::Audio, n++, 0, 40});
    }
    const std::vector<AV::MenuPage>& pages = Build();
    ASSERT_EQ(pages.size(), std::size(cases));
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(pages[i].Frames, cases[i].frames);
        EXPECT_EQ(pages[i].Buttons[0].Frames, cases[i].frames);
        EXPECT_EQ(menu().replies[i].answered, cases[i].sound);
    }
}

TEST_F(MenuBuild, TextButtonsAreScaledToTheMenu) {
    TDVDPage* page = AddPage(*AddTitleSet("Title", {4000}), "Menu", 2);
    // The four numbers are left, top, right and bottom, not a width and a height. The fractions
    // are there to show that the scaled edges are cut off, not rounded.
    const Ref<TEvoText> text = EvoTest::ContentAt<TEvoText>(10.9f, 20.5f, 110, 60);
    text->text = "Play";
    text->angle = 15;
    TEvoTextSettings& settings = *text->fTextSettings;
    settings.fFontName = "DejaVu Sans";
    settings.fFontSize = 24;
    settings.fBold = true;
    settings.fShadowOn = true;
    settings.fShadowBlur = 5;
    settings.fShadowX = 3;
    settings.fShadowY = -3;
    settings.fAlignH = 2;
    text->fPen->fWidth = 2.7f;
    text->fPen->fColor = 0x0000FF;
    text->fBrush->fColor1 = 0x00FF00;
    AddButton(*page, 0)->SetContent(text.Get());
    // The menu is 720 by 576, so a page of 1000 by 720 is scaled by 0.72 across and 0.8 down.
    fProject->SetPageSize(1000, 720);

    const AV::MenuButton& button = Build()[0].Buttons.at(1);
    EXPECT_TRUE(button.HasRect);
    // Left is 10.9 * 0.72 = 7.848 and becomes 7; bottom is 60 * 0.8 = 48.
    EXPECT_EQ(std::vector<int32_t>({button.Left, button.Top, button.Right, button.Bottom}),
              std::vector<int32_t>({7, 16, 79, 48}));
    EXPECT_EQ(button.Text, "Play");
    EXPECT_EQ(button.Frames, 0);
    EXPECT_EQ(button.TextFontName, "DejaVu Sans");
    // The font follows the vertical scale: 24 * 0.8. The scale has only float precision, hence the
    // tolerance.
    EXPECT_NEAR(button.TextFontSize, 19.2, 1e-5);
    EXPECT_TRUE(button.TextFontBold);
    EXPECT_FALSE(button.TextFontItalic);
    EXPECT_EQ(button.TextAlignHorizontal, 2);
    EXPECT_EQ(button.TextAngle, 15);
    EXPECT_TRUE(button.TextShadowVisible);
    EXPECT_EQ(
        std::vector<int32_t>({button.TextShadowBlur, button.TextShadowDistanceX, button.TextShadowDistanceY}),
        std::vector<int32_t>({3, 2, -2}));
    EXPECT_EQ(button.TextBrushType, 1000);
    EXPECT_EQ(button.TextBrushColor1, 0x00FF00u);
    EXPECT_TRUE(button.TextEdgeVisible);
    EXPECT_EQ(button.TextEdgeColor, 0x0000FFu);
    EXPECT_EQ(button.TextEdgeDistance, 2) << "the pen is not scaled";
    // The float constants are needed: the scale holds the float nearest to 0.72, which as a double
    // differs from 0.72 by more than this check allows.
    EXPECT_DOUBLE_EQ(menu().setup.ScaleX, 0.72f);
    EXPECT_DOUBLE_EQ(menu().setup.ScaleY, 0.8f);
}

TEST_F(MenuBuild, BrushesBecomeBrushCodes) {
    TDVDPage* page = AddPage(*AddTitleSet("Title", {4000}), "Menu", 2);
    const Ref<TEvoBitmap> texture = MakeRef<TEvoBitmap>(4, 4);
    // The button for case i is entry i + 1. The three texture cases share one code and differ in
    // where the path comes from: a file that wins over the built-in picture, a built-in picture
    // alone, and neither. Type 7 is not a brush type and gives 0.
    const struct {
        TEvoBrushType type;
        uint8_t style;
        std::string path;
        bool builtIn;
        int32_t code;
    } cases[] = {
        {btSolid, 0, "", false, 1000},  {btGradient, 2, "", false, 2003},
        {btHatch, 5, "", false, 4014},  {btTexture, 0, "/t.png", true, 3008},
        {btTexture, 0, "", true, 3008}, {btTexture, 0, "", false, 3008},
        {7, 0, "", false, 0},
    };
    for (const auto& c : cases) {
        const Ref<TEvoText> text = EvoTest::ContentAt<TEvoText>(0, 0, 10, 10);
        TEvoBrush& brush = *text->fBrush;
        brush.fType = c.type;
        // Both style fields get the same value, so the brush type alone decides which code comes
        // out.
        brush.fGradient = c.style;
        brush.fHatch = c.style;
        brush.fTexturePath = c.path;
        if (c.builtIn) brush.fBuiltInTexture = texture;
        brush.fColor2 = 0x123456;
        AddButton(*page, 0)->SetContent(text.Get());
    }
    fBackend->log->clear();
    const AV::MenuPage& menuPage = Build()[0];
    ASSERT_EQ(menuPage.Buttons.size(), std::size(cases) + 1);
    std::vector<int32_t> codes;
    for (size_t i = 1; i < menuPage.Buttons.size(); ++i) codes.push_back(menuPage.Buttons[i].TextBrushType);
    EXPECT_EQ(codes, (std::vector<int32_t>{1000, 2003, 4014, 3008, 3008, 3008, 0}));
    EXPECT_EQ(menuPage.Buttons[2].TextBrushColor2, 0x123456u);
    EXPECT_EQ(menuPage.Buttons[1].TextBrushColor2, 0u) << "a solid brush has one colour";
    EXPECT_EQ(menuPage.Buttons[4].TextBrushTexturePath, "/t.png") << "the file wins";
    // A built-in texture has no file of its own, so the builder writes it out as a bitmap and
    // passes that path on; the log has to show the save under the very same path.
    const std::string saved = menuPage.Buttons[5].TextBrushTexturePath;
    EXPECT_EQ(std::filesystem::path(saved).filename(), "tmp0");
    EXPECT_NE(std::find(fBackend->log->begin(), fBackend->log->end(), "file.SaveAsBmp(" + saved + ")"),
              fBackend->log->end());
    EXPECT_EQ(menuPage.Buttons[6].TextBrushTexturePath, "");

    // Makes the fake report that saving failed. The path then stays empty, so the menu is not
    // pointed at a file that was never written.
    fBackend->file.lock()->saved = false;
    fEvents.clear();
    EXPECT_EQ(Build()[0].Buttons[5].TextBrushTexturePath, "") << "a texture that could not be saved";
}

TEST_F(MenuBuild, FirstPlayLeadsIntoTheMenus) {
    const Ref<TMediaFile> intro = File("/media/intro.mkv", 2000);
    fProject->fFirstPlayFiles->Add(intro.Get());
    SetMainPage("Main");
    TDVDTitleSet* titleSet = AddTitleSet("Title", {4000});
    AddPage(*titleSet, "Menu", 2);
    AddPage(*titleSet, "Chapters", 3);
    // With a single title set both the main page and the set's first page are marked; with two
    // sets the mark stays on the main page alone.
    std::vector<int32_t> introductions;
    for (const AV::MenuPage& page : Build()) introductions.push_back(page.Introduction);
    EXPECT_EQ(introductions, (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(menu().setup.FirstPlayTitleset, 1);

    AddPage(*AddTitleSet("Second", {4000}), "Menu", 2);
    fEvents.clear();
    introductions.clear();
    for (const AV::MenuPage& page : Build()) introductions.push_back(page.Introduction);
    EXPECT_EQ(introductions, (std::vector<int32_t>{1, 0, 0, 0})) << "two title sets: only the main page";
}

TEST_F(MenuBuild, ProgressNamesThePageAndAnswersAStop) {
    SetMainPage("Main");
    TDVDTitleSet* titleSet = AddTitleSet("Title", {4000});
    AddPage(*titleSet, "Menu", 2);
    AddPage(*titleSet, "Chapters", 3);
    AddPage(*titleSet, "More", 3);
    // Reports 50 percent of page 1, the second of four pages: 0.25 + 0.125 = 0.375, shown as 37.
    menu().script = {{MenuRequest::Progress, 1, 0, 50}};
    // Holds the fake menu build open after the script, so the progress can be seen and Cancel
    // meets a build that is still running.
    menu().blockUntilCancel = true;
    ASSERT_TRUE(Start(true, true));
    ASSERT_TRUE(RunUntil([&] { return fBuilder->GetTaskProgress() == 37; })) << "(1 / 4 + 50 / 400) * 100";
    EXPECT_EQ(fBuilder->GetStatusText(), "Title - Menu");
    // The progress is shown before it is answered: the stop comes after the answer.
    ASSERT_TRUE(RunUntil([&] { return menu().scriptAnswered == 1; }));
    fBuilder->Cancel();
    ASSERT_EQ(menu().replies.size(), 1u);
    // This answer was given before Cancel, so it does not ask the menu build to stop.
    EXPECT_FALSE(menu().replies[0].cancel);
    EXPECT_EQ(fBuilder->GetStatusText(), "");
    EXPECT_FALSE(fBuilder->MenuRequestImage(0, 0, 0).value)
        << "outside a build the requests are not answered";
}

TEST_F(MenuBuild, FramesAreReadInOrderWithoutSeeking) {
    fBackend->sourcePlay.duration = 10000;
    TDVDPage* page = AddPage(*AddTitleSet("Title", {4000}), "Menu", 2);
    const Ref<TFrameContent> frame = EvoTest::ContentAt<TFrameContent>(100, 100, 300, 200);
    frame->fClipParams->fFilePath = "/media/Title-0.mkv";
    frame->fClipParams->fClipDuration = 4000;
    frame->fInscribeType = 2;
    AddButton(*page, 0)->SetContent(frame.Get());
    // A frame lasts 40 ms. Frames 0 to 3 follow one another and are simply read on, the first one
    // without a seek too; frame 10 leaves a gap, so the source seeks to 400 ms once.
    for (int32_t k : {0, 1, 2, 3, 10})
        menu().script.push_back({MenuRequest::Image, 0, 1, static_cast<double>(k)});
    fBackend->log->clear();
    const AV::MenuPage& menuPage = Build()[0];
    EXPECT_EQ(menuPage.Buttons[1].Text, "VIDEO");
    EXPECT_EQ(menuPage.Buttons[1].ImageResize, "crop");
    EXPECT_EQ(menuPage.Buttons[1].Frames, menuPage.Frames);
    EXPECT_EQ(menuPage.Frames, 97) << "trunc(0.025 * 3900)";
    std::vector<std::string> reads;
    for (const std::string& line : *fBackend->log) {
        // The log holds other calls as well; the order of seeks and reads is what counts here.
        if (line.rfind("source seek", 0) == 0 || line.rfind("source read video", 0) == 0)
            reads.push_back(line);
    }
    EXPECT_EQ(reads, (std::vector<std::string>{"source read video 0", "source read video 40",
                                               "source read video 80", "source read video 120",
                                               "source seek 400", "source read video 400"}));
    for (const TestSupport::MenuReply& reply : menu().replies) EXPECT_TRUE(reply.answered);
}

TEST_F(MenuBuild, ThePageImageHoldsWhatTheMenuDoesNotDraw) {
    TDVDPage* page = AddPage(*AddTitleSet("Title", {4000}), "Menu", 2);
    page->fBackground->SetContent(EvoTest::RectAt(0, 0, 720, 576).Get());
    const Ref<TEvoLayer> layer = EvoTest::NamedLayer("Shape", EvoTest::RectAt(1, 2, 3, 4).Get());
    page->fLayers->Add(layer.Get());
    // This button keeps the content AddButton gives it, the rectangle at 10,20 in the list below.
    AddButton(*page, 0);
    AddButton(*page, 0)->SetContent(EvoTest::ContentAt<TEvoText>(30, 30, 40, 40).Get());
    const Ref<TEvoImage> image = EvoTest::ContentAt<TEvoImage>(50, 50, 60, 60);
    image->built_in_bitmap = MakeRef<TEvoBitmap>(2, 2);
    AddButton(*page, 0)->SetContent(image.Get());
    AddButton(*page, 0)->SetContent(EvoTest::ContentAt<TEvoEllipse>(5, 6, 7, 8).Get());
    // Asks for entry 0, the page image, then for the image button at 3 and the text button at 2.
    // The ellipse at 4 gets no request, being part of the page image.
    menu().script = {
        {MenuRequest::Image, 0, 0, 0}, {MenuRequest::Image, 0, 3, 0}, {MenuRequest::Image, 0, 2, 0}};
    fBackend->log->clear();
    const AV::MenuPage& menuPage = Build()[0];
    std::vector<std::string> drawn;
    for (const std::string& line : *fBackend->log) {
        if (line.find(".Draw") == std::string::npos && line.find("Start") == std::string::npos) continue;
        // Cuts the line at its second comma, so "paint.DrawRectangle(1,2" remains and later
        // arguments do not matter. In a line without commas the first find gives npos, adding 1
        // wraps to 0, the second find fails too, and the whole line is kept.
        const std::string call = line.substr(0, line.find(',', line.find(',') + 1));
        // Calls in a row for the same shape count once.
        if (drawn.empty() || drawn.back() != call) drawn.push_back(call);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"paint.StartMedia(720x576)", "paint.DrawRectangle(0,0",
                                               "paint.DrawRectangle(1,2", "paint.DrawRectangle(10,20",
                                               "paint.DrawEllipse(5,6"}));
    EXPECT_EQ(menuPage.Buttons[4].Frames, 0) << "a shape is part of the page image";
    EXPECT_EQ(menuPage.Buttons[3].Frames, 1);
    const std::vector<TestSupport::MenuReply>& replies = menu().replies;
    ASSERT_EQ(replies.size(), 3u);
    ASSERT_TRUE(replies[0].image);
    EXPECT_EQ(replies[0].image->Width(), 720);
    ASSERT_TRUE(replies[1].image);
    EXPECT_EQ(replies[1].image->Width(), 2) << "the image button's own picture";
    EXPECT_FALSE(replies[2].answered) << "text buttons are drawn by the menu build";
}

// A repaint on the main thread may clear the painter's picture cache at any
// time; the worker copies a picture file's picture before the cache can drop it.
TEST_F(MenuBuild, PictureFilesSurviveARepaintClearingTheCache) {
    const auto file = std::make_shared<TestSupport::FakeImageFile>(fBackend->log);
    file->pictures["/pictures/photo.png"] = {360, 288};
    fPainter = MakeRef<TEvoPainter>(fBackend->CreateImagePaint(), fBackend->CreateImageTextStatic(), file);
    // The global is a plain pointer; fPainter is what keeps the new painter alive.
    GlobalPainter = fPainter.Get();
    // Small pages keep the page images cheap; the picture is what counts.
    fProject->SetPageSize(72, 58);
    TDVDTitleSet* titleSet = AddTitleSet("Title", {4000});
    // The two types put the pages at indices 0 and 1, which the requests below alternate between.
    for (const int32_t type : {2, 3}) {
        const Ref<TEvoImage> image = EvoTest::ContentAt<TEvoImage>(5, 5, 41, 34);
        image->image_path = "/pictures/photo.png";
        AddButton(*AddPage(*titleSet, "Page", type), 0)->SetContent(image.Get());
    }
    // Every request turns to the other page, whose picture the worker takes from the cache again.
    for (int32_t round = 0; round < 200; ++round)
        menu().script.push_back({MenuRequest::Image, round % 2, 1, 0});

    std::atomic<bool> building = true;
    std::thread repaint([&] {
        while (building) {
            fPainter->ClearImageCache();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    // Build uses only EXPECT checks, so a failure in it still reaches the join. The join has to
    // come before the first ASSERT: leaving the test with the thread unjoined would end the whole
    // program, and the thread uses the local flag.
    Build();
    building = false;
    repaint.join();
    ASSERT_EQ(menu().replies.size(), 200u);
    for (const TestSupport::MenuReply& reply : menu().replies) {
        ASSERT_TRUE(reply.image);
        // 360 is the picture's own width, not that of the page (72) or of the button (36).
        EXPECT_EQ(reply.image->Width(), 360);
    }
}

}  // namespace
