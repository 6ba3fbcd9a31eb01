// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The menu builder draws with the components and encodes into the streams it
// is given; here they record what reaches them.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/av/MenuStream.h"
#include "platform/av/dvdauthor/DvdauthorMenuBuilder.h"
#include "support/EventLog.h"
#include "support/FakeDrawing.h"
#include "support/TempFolder.h"

namespace {

// Logs "open NAME", "picture group" or "picture", "sound", "close"; its
// close fails, so the build stops before spumux.
class RecordingStream final : public AV::MenuStream {
public:
    // The log is shared with the fixture, so its lines can still be read after the builder has
    // destroyed the stream.
    explicit RecordingStream(TestSupport::EventLog log) : fLog(std::move(log)) {}

    bool Open(const std::string& path) override {
        // Only the file name is logged; the full path contains the temporary folder and differs
        // from run to run.
        fLog->push_back("open " + std::filesystem::path(path).filename().string());
        return true;
    }
    bool EncodePicture(const AV::Frame& picture, bool startGroup) override {
        // The size is part of the line, so a test sees both where a group starts and which frame
        // size the builder drew.
        fLog->push_back(std::string(startGroup ? "picture group " : "picture ") +
                        std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()));
        return true;
    }
    bool EncodeSound(const AV::AudioBuffer&) override {
        fLog->push_back("sound");
        return true;
    }
    bool Close() override {
        fLog->push_back("close");
        return false;
    }

private:
    TestSupport::EventLog fLog;
};

// Keeps two logs, one for what the fake drawing components were asked to draw and one for what
// reached the stream. Keeping them apart lets a test check each side without fixing how drawing
// and encoding interleave.
class MenuStream : public ::testing::Test {
protected:
    MenuStream() { std::filesystem::create_directories(Output()); }
    std::string Output() const { return (fFolder.Path() / "VIDEO_TS").string(); }

    // Three frames: a background and a text.
    static AV::MenuPage Page() {
        // The background is entry 0 and the text entry 1. Nothing here answers image requests, so
        // the text is the only content known to be drawn.
        AV::MenuPage page = MenuTest::MovingPage(3);
        AV::MenuButton text = MenuTest::Button("", -1, 40, 300, 140, 400);
        text.Text = "Play";
        page.Buttons.push_back(text);
        return page;
    }

    TestSupport::TempFolder fFolder;
    TestSupport::EventLog fDrawn = std::make_shared<std::vector<std::string>>();
    TestSupport::EventLog fStream = std::make_shared<std::vector<std::string>>();
};

TEST_F(MenuStream, PagesAreDrawnAndEncodedWithWhatTheBuilderIsGiven) {
    AV::Dvdauthor::DvdauthorMenuBuilder builder(
        [this](const AV::DvdFormat&) { return std::make_unique<RecordingStream>(fStream); },
        std::make_shared<TestSupport::FakeImagePaint>(fDrawn),
        std::make_shared<TestSupport::FakeImageTextStatic>(fDrawn));
    MenuTest::ScriptedRequests requests;
    requests.audio = [](int32_t, double ms) -> MenuTest::AudioAnswer { return {MenuTest::Sine(ms), false}; };
    // No standard is set on this builder, so the 720x576 expected below is its starting size. The
    // build has to fail because Close() returns false, and the error must name the file that was
    // being written.
    EXPECT_FALSE(builder.build(Output(), AV::MenuSetup(), {Page()}, requests));
    EXPECT_NE(builder.lastErrorText().find("menu-00-plain.mpg cannot be written"), std::string::npos)
        << builder.lastErrorText();

    // Only the first picture opens a group; the two after it continue it.
    const std::vector<std::string> pictures = {"picture group 720x576", "picture 720x576", "picture 720x576"};
    std::vector<std::string> encoded;
    // Sound lines are filtered out, so the test fixes the order of the pictures without fixing
    // where sound falls between them.
    std::copy_if(fStream->begin(), fStream->end(), std::back_inserter(encoded),
                 [](const std::string& line) { return line.starts_with("picture"); });
    EXPECT_EQ(encoded, pictures);
    // One open, three pictures and one close make five lines at least. The assertion also keeps
    // front() and back() from being called on an empty log.
    ASSERT_GE(fStream->size(), 5u);
    EXPECT_EQ(fStream->front(), "open menu-00-plain.mpg");
    EXPECT_EQ(fStream->back(), "close");
    EXPECT_NE(std::find(fStream->begin(), fStream->end(), "sound"), fStream->end());
    // The text does not change, yet it is drawn anew for each of the three frames.
    EXPECT_EQ(std::count(fDrawn->begin(), fDrawn->end(), "text.Draw(Play,40,300,140,400)"), 3);
}

TEST_F(MenuStream, WithoutAStreamNoPageIsBuilt) {
    // Two ways of having no stream: no maker at all, and a maker that returns a null pointer.
    // Calling the first would throw if the builder did not test it beforehand. Both must end in
    // the same error as a stream that fails to close.
    const AV::MenuStreamMaker makers[] = {
        nullptr,
        [](const AV::DvdFormat&) { return std::unique_ptr<AV::MenuStream>(); },
    };
    for (const AV::MenuStreamMaker& maker : makers) {
        AV::Dvdauthor::DvdauthorMenuBuilder builder(
            maker, std::make_shared<TestSupport::FakeImagePaint>(fDrawn),
            std::make_shared<TestSupport::FakeImageTextStatic>(fDrawn));
        MenuTest::ScriptedRequests requests;
        EXPECT_FALSE(builder.build(Output(), AV::MenuSetup(), {Page()}, requests));
        EXPECT_NE(builder.lastErrorText().find("menu-00-plain.mpg cannot be written"), std::string::npos)
            << builder.lastErrorText();
        // An empty request log shows that the builder gets its stream before it asks for sound or
        // pictures, so no work is spent on a page that cannot be written.
        EXPECT_TRUE(requests.log.empty());
    }
    // Checked after the loop because both builders draw into the same log.
    EXPECT_TRUE(fDrawn->empty());
}

}  // namespace
