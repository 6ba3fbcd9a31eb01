// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Menu pages drawn, encoded and given their highlight by the menu builder,
// read back from the staged stream.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "MenuTestSupport.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/MenusManifest.h"
#include "platform/av/Staging.h"
#include "support/DecodedPicture.h"
#include "support/TempFolder.h"

namespace {

using MenuTest::Button;
using MenuTest::ScriptedRequests;

// A grey ramp from black at the left to white at the right.
QImage Gradient() {
    QImage picture(720, 576, QImage::Format_RGB32);
    for (int x = 0; x < 720; ++x) {
        // Integer division maps column 0 to 0 and column 719 to exactly 255. In between it rounds
        // down: x = 250 gives 63750 / 719 = 88. The expected greys in the page test use the same
        // formula, so both have to change together.
        const int level = x * 255 / 719;
        for (int y = 0; y < 576; ++y) picture.setPixel(x, y, qRgb(level, level, level));
    }
    return picture;
}

// 40 × 20 in four columns: green, red, blue, yellow.
QImage Quarters() {
    QImage picture(40, 20, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int x = 0; x < 40; ++x) {
        // Each colour is ten columns wide: x = 0 to 9 picks index 0, x = 30 to 39 picks index 3. A
        // width above 40 would read past the array.
        for (int y = 0; y < 20; ++y) picture.setPixel(x, y, colours[x / 10]);
    }
    return picture;
}

// Gives each test a temporary disc folder, a builder from the default backend already set to PAL,
// and a highlight setup. Tests pass Output() to build() and look for results under Staging(),
// which is derived from it, so they inspect the files the builder left rather than its internal
// state.
class MenuBuild : public ::testing::Test {
protected:
    MenuBuild() {
        std::filesystem::create_directories(Output());
        fBuilder->setStandard("PAL");
        fSetup.MaskColor = 0x0000FF;
        fSetup.MaskAlpha = 255;
        fSetup.MaskSize = 2;
    }
    std::string Output() const { return (fFolder.Path() / "disc" / "VIDEO_TS").string(); }
    std::string Staging() const { return AV::StagingFolder(Output()); }
    // The staged files of the menus.
    std::vector<std::string> Staged() const {
        std::vector<std::string> names;
        std::error_code error;
        // With the error code passed, a missing staging folder makes an empty range instead of
        // throwing. The list is therefore empty both when the folder was never made and when it
        // holds nothing. Directory order is unspecified, so a comparison with several names would
        // need sorting first.
        for (const auto& entry : std::filesystem::directory_iterator(Staging(), error))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // A moving page of 30 frames (1.2 s): the ramp behind, pictures fitted
    // three ways, a text, and a default rectangle nobody draws.
    AV::MenuPage PictureTestPage() const {
        AV::MenuPage page = MenuTest::MovingPage(30);
        const char* resizes[] = {"stretch", "shrink", "crop"};
        for (int at = 0; at < 3; ++at) {
            // MovingPage has already put the background at entry 0, so these become entries 1 to
            // 3. The rectangles are 100 × 100 and start at x = 40, 200 and 360, leaving 60 columns
            // of background between them. The 2:1 test picture does not fit a square, which is
            // what makes the three ways of fitting look different.
            AV::MenuButton picture = Button("", -1, 40 + 160 * at, 40, 140 + 160 * at, 140);
            picture.Frames = 1;
            picture.ImageResize = resizes[at];
            page.Buttons.push_back(picture);
        }
        AV::MenuButton text = Button("", -1, 40, 300, 140, 400);
        // A full block fills its cell with the brush colour, so the centre of the rectangle at
        // (90, 350) can be checked for white. An ordinary letter could leave a gap at that point.
        text.Text = "\u2588";
        text.TextFontName = "DejaVu Sans";
        text.TextFontSize = 80;
        text.TextBrushType = 1000;
        text.TextBrushColor1 = 0xFFFFFF;
        page.Buttons.push_back(text);
        // Entry 5 has neither text nor an answer to its image request, so the ramp must stay
        // visible inside its rectangle.
        AV::MenuButton placeholder = Button("", -1, 200, 300, 300, 400);
        placeholder.Frames = 1;
        page.Buttons.push_back(placeholder);
        return page;
    }

    // Declared before the builder, so it is destroyed after it and the folder outlives whatever
    // the builder still holds.
    TestSupport::TempFolder fFolder;
    std::shared_ptr<AV::DvdMenuBuilder> fBuilder = AV::MakeDefaultBackend()->CreateDvdMenuBuilder();
    AV::MenuSetup fSetup;
};

TEST_F(MenuBuild, StandardsSetTheMenuFrame) {
    EXPECT_EQ(fBuilder->frameRateText(), "25");
    EXPECT_EQ(fBuilder->videoHeight(), 576);
    ASSERT_TRUE(fBuilder->setStandard("NTSC"));
    // This is 30000 / 1001 written with all its digits; a rounded 29.97 would fail.
    EXPECT_EQ(fBuilder->frameRateText(), "29.97002997002997");
    EXPECT_EQ(fBuilder->videoWidth(), 720);
    EXPECT_EQ(fBuilder->videoHeight(), 480);
    EXPECT_FALSE(fBuilder->setStandard("SECAM"));
    // A refused standard must leave the earlier one in force, so the height is still that of NTSC
    // and not the 576 set by the fixture.
    EXPECT_EQ(fBuilder->videoHeight(), 480);
}

TEST_F(MenuBuild, PageIsDrawnAsAskedAndItsRequestsComeInOrder) {
    const std::shared_ptr<AV::Frame> gradient = MenuTest::FrameOf(Gradient());
    const std::shared_ptr<AV::Frame> quarters = MenuTest::FrameOf(Quarters());
    ScriptedRequests requests;
    // Entry 0 gets the ramp for every frame and entries 1 to 3 the four columns. Only entry 5
    // reaches the last return, because the text at entry 4 is drawn by the builder and never
    // requested.
    requests.image = [&](int32_t, int32_t entry, int32_t) -> MenuTest::ImageAnswer {
        if (entry == 0) return {gradient, false};
        if (entry <= 3) return {quarters, false};
        return {};
    };
    requests.audio = [](int32_t, double ms) -> MenuTest::AudioAnswer { return {MenuTest::Sine(ms), false}; };
    ASSERT_TRUE(fBuilder->build(Output(), fSetup, {PictureTestPage()}, requests))
        << fBuilder->lastErrorText();

    // Sound first, then the pictures of frame 0; a kept picture is asked for once.
    ASSERT_GE(requests.log.size(), 6u);
    // The page lasts 30 × 40 = 1200 ms, yet the first sound request is for 1000 ms. Entry 4 is
    // absent from the list because it is text, while entry 5 is asked even though no answer will
    // come.
    EXPECT_EQ(std::vector<std::string>(requests.log.begin(), requests.log.begin() + 6),
              (std::vector<std::string>{"audio 0 1000", "image 0 0 0", "image 0 1 0", "image 0 2 0",
                                        "image 0 3 0", "image 0 5 0"}));
    std::vector<std::string> rest(requests.log.begin() + 6, requests.log.end());
    std::vector<std::string> expected;
    // Only the background has 30 frames, so it alone is asked again. The entries with Frames = 1
    // do not return, not even the unanswered entry 5. At 40 ms a frame, 1000 ms of sound covers
    // frames 0 to 24, so the remaining 200 ms are requested just before the image of frame 25.
    for (int frame = 1; frame < 30; ++frame) {
        // The sound runs out after frame 24 (1000 ms).
        if (frame == 25) expected.push_back("audio 0 200");
        expected.push_back("image 0 0 " + std::to_string(frame));
    }
    EXPECT_EQ(rest, expected);
    EXPECT_EQ(requests.progressCalls, 30);

    const std::string stream = Staging() + "/menu-00.mpg";
    const ConversionTest::StreamFacts facts = ConversionTest::Probe(stream);
    EXPECT_EQ(facts.audioCodec, "ac3");
    EXPECT_EQ(facts.sampleRate, 48000);
    EXPECT_EQ(facts.channels, 2);
    const QImage picture = TestSupport::FirstPicture(stream).image;
    // The size is asserted before any pixel is read, since the points below are positions in a 720
    // × 576 picture.
    ASSERT_EQ(picture.size(), QSize(720, 576));
    struct Point {
        int x;
        int y;
        QRgb colour;
        const char* what;
    };
    const auto grey = [](int x) { return qRgb(x * 255 / 719, x * 255 / 719, x * 255 / 719); };
    // The points lie inside the colour areas, away from their edges. Stretching makes each column
    // 25 wide, so x = 77 falls in the red one from 65 to 89. Shrinking to the width gives a
    // picture 50 high, centred on rows 65 to 114, which leaves (250, 50) to the background.
    // Cropping scales to 200 × 100 and keeps the middle 100 columns: red from 360 and blue from
    // 410, with green and yellow cut off.
    const Point points[] = {
        {20, 500, grey(20), "background at the left"},
        {650, 500, grey(650), "background at the right"},
        {50, 90, qRgb(0, 255, 0), "stretched: first column"},
        {77, 90, qRgb(255, 0, 0), "stretched: second column"},
        {102, 90, qRgb(0, 0, 255), "stretched: third column"},
        {130, 90, qRgb(255, 255, 0), "stretched: last column"},
        {210, 90, qRgb(0, 255, 0), "shrunk: first column"},
        {290, 90, qRgb(255, 255, 0), "shrunk: last column"},
        {250, 50, grey(250), "shrunk: background above"},
        {372, 90, qRgb(255, 0, 0), "cropped: second column at the left"},
        {448, 90, qRgb(0, 0, 255), "cropped: third column at the right"},
        {90, 350, qRgb(255, 255, 255), "text"},
        {250, 350, grey(250), "unanswered rectangle"},
    };
    for (const Point& point : points) {
        const QRgb seen = picture.pixel(point.x, point.y);
        // Video coding is lossy and converts the colours, so exact equality cannot be expected. A
        // tolerance of 40 still separates the test colours, whose differing channels are 255
        // apart, and the two ends of the ramp, at 7 and 230.
        EXPECT_NEAR(qRed(seen), qRed(point.colour), 40) << point.what;
        EXPECT_NEAR(qGreen(seen), qGreen(point.colour), 40) << point.what;
        EXPECT_NEAR(qBlue(seen), qBlue(point.colour), 40) << point.what;
    }
}

TEST_F(MenuBuild, CancelOrTooManyButtonsStageNothing) {
    struct Case {
        const char* name;
        int32_t stopAtProgress;
        bool cancelImage;
        bool cancelAudio;
        bool cancelInfo;
        int32_t buttons;
    };
    // Each case has a single reason to fail. The four cancelling cases keep one button, which is
    // within the limit and gives the video info request something to ask about; the last case
    // cancels nothing and goes one over the 36 buttons a DVD menu can hold.
    const Case cases[] = {
        {"image", 0, true, false, false, 1},        {"sound", 0, false, true, false, 1},
        {"video info", 0, false, false, true, 1},   {"progress", 3, false, false, false, 1},
        {"37 buttons", 0, false, false, false, 37},
    };
    for (const Case& test : cases) {
        ScriptedRequests requests;
        requests.stopAtProgress = test.stopAtProgress;
        requests.cancelVideoInfo = test.cancelInfo;
        // Cancelling at frame 2 stops the build after earlier frames have already been requested,
        // so partly made output has to be removed too.
        requests.image = [&](int32_t, int32_t, int32_t frame) {
            return test.cancelImage && frame == 2 ? MenuTest::ImageAnswer::Cancel() : MenuTest::ImageAnswer{};
        };
        requests.audio = [&](int32_t, double) {
            return test.cancelAudio ? MenuTest::AudioAnswer::Cancel() : MenuTest::AudioAnswer{};
        };
        AV::MenuPage first;
        first.Buttons.resize(1);
        AV::MenuPage second = PictureTestPage();
        // Cuts the page back to its background, so the buttons added below are the only ones on
        // it.
        second.Buttons.resize(1);
        // The buttons are 8 wide and 10 apart, so they never overlap, and the 37th ends at x =
        // 368, well inside the frame. Their number is then the only thing wrong with the page.
        for (int32_t button = 0; button < test.buttons; ++button)
            second.Buttons.push_back(Button("Button::Video", -1, 10 * button, 10, 10 * button + 8, 20));
        EXPECT_FALSE(fBuilder->build(Output(), fSetup, {first, second}, requests)) << test.name;
        EXPECT_FALSE(fBuilder->lastErrorText().empty()) << test.name;
        EXPECT_EQ(Staged(), std::vector<std::string>{}) << test.name;
    }
}

TEST_F(MenuBuild, ButtonsAreNumberedByTheirKeysAndLeadWhereAnswered) {
    AV::MenuPage page;
    page.Buttons.resize(1);
    // This names an entry, not a key or a final number. Entry 2 has key 1 and so becomes button 1,
    // which is why firstButton is expected to be 1.
    page.FirstSelectedButton = 2;
    page.Buttons.push_back(Button("Button::Page", 1, 100, 100, 200, 150));
    page.Buttons.back().ActionKey = 2;
    // Also an entry: entry 2 becomes button 1, so the staged button for entry 1 has right = 1.
    // Read as a key, 2 would point the button at itself.
    page.Buttons.back().ActionRight = 2;
    page.Buttons.push_back(Button("Button::Video", -1, 300, 100, 400, 150));
    page.Buttons.back().ActionKey = 1;
    page.Buttons.push_back(Button("Button::Video", -1, 500, 100, 600, 150));
    // The gap in the keys is deliberate: sorted keys 1, 2, 5 must give the consecutive numbers 1,
    // 2, 3.
    page.Buttons.back().ActionKey = 5;
    AV::MenuPage other;
    other.Buttons.resize(1);
    other.Domain = 2;
    ScriptedRequests requests;
    // Only entry 2 is answered. In the staged target the first value is one higher and the second
    // unchanged: {1, 3} becomes 2 and 3.
    requests.videoInfo[{0, 2}] = {1, 3};
    ASSERT_TRUE(fBuilder->build(Output(), fSetup, {page, other}, requests)) << fBuilder->lastErrorText();
    // Entry 3 asked, not answered: it leads back to its page.
    EXPECT_EQ(std::vector<std::string>(requests.log.begin(), requests.log.begin() + 2),
              (std::vector<std::string>{"info 0 2", "info 0 3"}));
    std::string why;
    const std::optional<AV::MenusManifest> manifest = AV::ReadMenusManifest(Staging(), why);
    ASSERT_TRUE(manifest) << why;
    ASSERT_EQ(manifest->pages.size(), 2u);
    const AV::StagedMenuPage& staged = manifest->pages[0];
    EXPECT_TRUE(staged.still);
    EXPECT_EQ(staged.firstButton, 1);
    using Kind = AV::MenuTarget::Kind;
    // number, entry, up, down, left, right, target
    const std::vector<AV::StagedMenuButton> buttons = {
        {1, 2, 1, 1, 1, 1, {Kind::Chapter, -1, 2, 3}},
        {2, 1, 2, 2, 2, 1, {Kind::Page, 1, 0, 0}},
        {3, 3, 3, 3, 3, 3, {}},
    };
    EXPECT_EQ(staged.buttons, buttons);
    EXPECT_EQ(manifest->pages[1].domain, 2);
    // A page without buttons has nothing to select, which is staged as 0 because button numbers
    // start at 1.
    EXPECT_EQ(manifest->pages[1].firstButton, 0);
}

}  // namespace
