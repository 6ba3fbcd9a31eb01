// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The converter authors a title set only through the authoring it is given,
// which here records what it is asked and answers as each case says.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "platform/av/Staging.h"
#include "platform/av/TitlesetAuthoring.h"
#include "platform/av/ffmpeg/FFmpegConverter.h"
#include "support/TempFolder.h"

namespace {

// Stands in for the authoring of title sets and keeps a record of how the converter uses it.
// Recording builds the two callbacks, which write into an Asked and answer as they were told. The
// tests hand them to a converter, run a task to its end and compare the record, the events and the
// error text.
struct Asked {
    std::vector<int32_t> checked;
    std::vector<int32_t> authored;
    std::vector<std::string> staged;
};

// The callbacks hold a reference to asked, which must therefore outlive the converter that gets
// them; the two answers are copied.
AV::TitlesetAuthoring Recording(Asked& asked, bool canAuthor, bool authors) {
    AV::TitlesetAuthoring authoring;
    authoring.canAuthorAs = [&asked, canAuthor](const std::string&, int32_t number, std::string& why) {
        asked.checked.push_back(number);
        if (!canAuthor) why = "no room for the set";
        return canAuthor;
    };
    authoring.author = [&asked, authors](const std::string&, const std::string& staging,
                                         const AV::TitlesetManifest& manifest, AV::WorkGate&,
                                         const std::function<void(double)>& progress, std::string& why) {
        asked.authored.push_back(manifest.number);
        // Whether the stream exists is looked up during the call, because it is gone from the
        // staging folder when the conversion has ended. An empty name records that it was missing.
        asked.staged.push_back(
            std::filesystem::exists(std::filesystem::path(staging) / manifest.stream) ? manifest.stream : "");
        progress(1.0);
        if (!authors) why = "the authoring tool failed";
        return authors;
    };
    return authoring;
}

// The cases differ in where the authoring says no. A refusal by canAuthorAs must keep author from
// being called at all, hence the count of 0; a failure in author comes after one call. In both,
// the reason given through why must become the converter's error text.
TEST(ConverterAuthoring, GoesThroughTheAuthoringItIsGiven) {
    const struct {
        const char* name;
        bool canAuthor;
        bool authors;
        std::vector<std::string> events;
        std::string error;
        size_t authored;
    } cases[] = {
        {"refused before converting", false, true, {"error", "stop"}, "no room for the set", 0},
        {"authoring fails", true, false, {"error", "stop"}, "the authoring tool failed", 1},
        {"authored", true, true, {"stop"}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder folder;
        const std::string output = (folder.Path() / "VIDEO_TS").string();
        std::filesystem::create_directories(output);
        // Declared before the converter so that it is destroyed after it, as the callbacks write
        // into it.
        Asked asked;
        AV::FFmpeg::FFmpegConverter converter(Recording(asked, c.canAuthor, c.authors));
        converter.setAuthorTitleSet(true);
        EXPECT_EQ(ConversionTest::Convert(converter, ConversionTest::TaskText("titles_one.xml", output)),
                  c.events);
        EXPECT_EQ(converter.lastErrorText(), c.error);
        // The question comes exactly once, for title set 1, whatever the answer.
        EXPECT_EQ(asked.checked, std::vector<int32_t>{1});
        // Fatal on a mismatch, because the checks below index the first element.
        ASSERT_EQ(asked.authored.size(), c.authored);
        if (c.authored > 0) {
            EXPECT_EQ(asked.authored[0], 1);
            EXPECT_FALSE(asked.staged[0].empty()) << "the stream is staged when authoring starts";
            // The staged stream has to be gone after a failed authoring as well as after a
            // successful one.
            EXPECT_FALSE(
                std::filesystem::exists(std::filesystem::path(AV::StagingFolder(output)) / asked.staged[0]));
        }
    }
}

// Both callbacks are empty here, so start itself must refuse, before anything could call them.
TEST(ConverterAuthoring, RefusesToAuthorWithoutAuthoring) {
    TestSupport::TempFolder folder;
    const std::string output = (folder.Path() / "VIDEO_TS").string();
    AV::FFmpeg::FFmpegConverter converter{AV::TitlesetAuthoring{}};
    converter.setAuthorTitleSet(true);
    EXPECT_NE(converter.start(ConversionTest::TaskText("titles_one.xml", output)), 0);
    EXPECT_EQ(converter.lastErrorText(), "this converter cannot author title sets");
}

}  // namespace
