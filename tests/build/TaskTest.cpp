// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "build/BuildTestSupport.h"
#include "evo/EvoNumberText.h"
#include "evo/ModelTestSupport.h"
#include "support/QtWarnings.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"

namespace {

using namespace Evo;

constexpr uint32_t kPlayTitleSet = 0xC0000005;

class ChapterPoints : public BuildTest::BuilderFixture {
protected:
    // A play point reduced to plain values, with the title set given by name, so that whole lists
    // can be compared member by member.
    struct Point {
        std::string titleSet;
        int32_t number;
        int32_t chapter;
        double time;
        bool operator==(const Point&) const = default;
    };

    // Returns copies, which stay valid after Stop has emptied the builder's own list.
    std::vector<Point> Points() const {
        std::vector<Point> points;
        for (const TDVDBuilder::PlayPoint& point : fBuilder->GetPlayPoints())
            points.push_back(
                {point.fTitleSet->fName, point.fTitleSetNumber, point.fChapterIndex, point.fTime});
        return points;
    }
};

// Points are listed in the order of the title sets and their buttons, not by time. A point joins a
// chapter when it lies within 300 of a point already in it; otherwise it opens the next one.
TEST_F(ChapterPoints, PointsCloseTogetherShareAChapter) {
    TDVDTitleSet* apart = AddTitleSet("Apart", {60000});
    TMediaFile* file = apart->fMediaFiles->GetFile(0);
    TDVDPage* chapters = AddPage(*apart, "Chapters", 3);
    // 1200 is 200 after 1000 and shares chapter 0. 1501 is 301 after 1200 and opens chapter 1.
    // 1300 is exactly 300 after 1000, so it joins chapter 0 although it was added after 1501.
    AddButton(*chapters, 0, file, 1000);
    AddButton(*chapters, 0, file, 1200);
    AddButton(*chapters, 0, file, 1501);
    AddButton(*chapters, 0, file, 1300);

    TDVDTitleSet* play = AddTitleSet("Play", {4000});
    AddButton(*AddPage(*play, "Menu", 2), kPlayTitleSet);

    TDVDTitleSet* both = AddTitleSet("Both", {4000});
    // This button both plays the title set and names a file at time 0, and it yields two points,
    // as the expected list shows.
    AddButton(*AddPage(*both, "Menu", 2), kPlayTitleSet, both->fMediaFiles->GetFile(0), 0);

    TDVDTitleSet* third = AddTitleSet("Third", {60000, 30000, 10000});
    // The two files before this one last 90000 together, which puts the point near 95000 within
    // the title. The expected 94800 is 200 less than the plain sum.
    AddButton(*AddPage(*third, "Chapters", 3), 0, third->fMediaFiles->GetFile(2), 5000);

    TDVDTitleSet* hidden = AddTitleSet("Hidden", {4000});
    // A button on a page created with false gives no point, and neither does the button on the
    // main page below, even though it names a file and a time.
    AddButton(*AddPage(*hidden, "Chapters", 3, false), 0, hidden->fMediaFiles->GetFile(0), 1000);
    AddButton(*SetMainPage("Main"), kPlayTitleSet, file, 3000);

    const std::vector<Point> expected = {
        {"Apart", 1, 0, 1000}, {"Apart", 1, 0, 1200}, {"Apart", 1, 1, 1501}, {"Apart", 1, 0, 1300},
        {"Play", 2, 0, 0},     {"Both", 3, 0, 0},     {"Both", 3, 0, 0},     {"Third", 4, 0, 94800},
    };
    ASSERT_TRUE(Start(false, true));
    // Runs this step alone, so the points can be inspected before the rest of the build takes
    // place.
    fBuilder->CollectPlayPoints();
    EXPECT_EQ(Points(), expected);
    EXPECT_EQ(fBuilder->GetState(), bsStepDone);
    EXPECT_EQ(fBuilder->GetTaskProgress(), 100);
    EXPECT_EQ(fBuilder->FindPlayPoint(apart, 1450), 1);
    // The only points of this title set are at 0, and 301 is just beyond the reach of 300, so the
    // search reports -1.
    EXPECT_EQ(fBuilder->FindPlayPoint(play, 301), -1);
    fBuilder->Stop(false);
    EXPECT_TRUE(fBuilder->GetPlayPoints().empty());

    // With first-play media the title sets count from 2.
    const Ref<TMediaFile> intro = File("/media/intro.mkv", 2000);
    fProject->fFirstPlayFiles->Add(intro.Get());
    ASSERT_TRUE(Start(false, true));
    fBuilder->CollectPlayPoints();
    std::vector<Point> shifted = expected;
    // Only the number moves up, because the first-play video takes number 1. Chapters and times
    // must stay as they were.
    for (Point& point : shifted) ++point.number;
    EXPECT_EQ(Points(), shifted);
    fBuilder->Stop(false);
}

class ConverterTask : public BuildTest::BuilderFixture {
protected:
    void SetUp() override {
        BuilderFixture::SetUp();
        fProject->SetAspectIndex(1);
    }

    // The golden with the output folder in place.
    std::string Golden(const std::string& name) const {
        // Replaces the first token only, and the golden must contain one: without it the position
        // is invalid and replace throws.
        std::string text = EvoTest::ReadData(name);
        const std::string token = "@FOLDER@";
        return text.replace(text.find(token), token.size(), fOutput);
    }

    // Runs a whole build and returns the descriptions handed to the fake converter, one for each
    // title set. Tasks and events pile up over builds, so a test that calls this again has to
    // clear both first.
    std::vector<std::string> Tasks() {
        EXPECT_TRUE(Start(false, true));
        RunToEnd();
        EXPECT_EQ(fEvents, (std::vector<std::string>{"finished"}));
        return converter().tasks;
    }

    // Cuts out the text from the first marker through the second, both included, or gives an empty
    // string when the first is not found. The second is searched from the start of the first, so
    // it must not occur inside it.
    static std::string Between(const std::string& text, const std::string& from, const std::string& to) {
        const size_t start = text.find(from);
        if (start == std::string::npos) return {};
        return text.substr(start, text.find(to, start) + to.size() - start);
    }
};

// The first-play video is converted as a title set of its own and comes first, so two tasks are
// expected for one title set of the project.
TEST_F(ConverterTask, DescribesTheTitleSetAndItsChapters) {
    TDVDTitleSet* title = AddTitleSet("Title", {60000, 30000, 10000});
    TDVDPage* chapters = AddPage(*title, "Chapters", 3);
    AddButton(*chapters, kPlayTitleSet);
    AddButton(*chapters, 0, title->fMediaFiles->GetFile(1), 2000);
    AddButton(*chapters, 0, title->fMediaFiles->GetFile(2), 5000);
    const Ref<TMediaFile> intro = File("/media/intro.mkv", 2000);
    fProject->fFirstPlayFiles->Add(intro.Get());

    const std::vector<std::string> tasks = Tasks();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0], Golden("task_first_play.xml"));
    EXPECT_EQ(tasks[1], Golden("task_title_set.xml"));
}

// A profile that asks for more than a DVD player takes is told in the log,
// once a build, with the rates its titles are encoded at instead; one
// within the limits is not.
TEST_F(ConverterTask, SaysOnceWhenTheProfilesRatesAreHeldToAPlayersLimits) {
    AddTitleSet("Title", {60000, 30000});
    const TestSupport::QtWarnings within;
    Tasks();
    EXPECT_EQ(within.warnings, std::vector<std::string>{});

    // Average and peak are both set above the limit, and the message shows both brought down to
    // 8297. The sound goes from 640 to 448.
    fProfile.VideoHandler().Format()->Bitrate = 12000000;
    fProfile.VideoHandler().Format()->MaxBitrate = 15000000;
    fProfile.AudioHandler().Format()->Bitrate = 640000;
    converter().tasks.clear();
    fEvents.clear();
    const TestSupport::QtWarnings beyond;
    EXPECT_EQ(Tasks().size(), 1u);
    EXPECT_EQ(beyond.warnings, std::vector<std::string>{
                                   "The profile \"" + fProfile.Name() +
                                   "\" asks for 12000 kbit/s of video (at most 15000) and 640 kbit/s of "
                                   "sound; its titles are encoded at 8297 kbit/s of video (at most 8297) and "
                                   "448 kbit/s of sound, what a DVD player takes."});
}

// Every title set whose conversion encoded pictures again to keep a
// player's buffer from running dry, or that ended over its average, is told
// in the log, which shows by default, and kept for the build's end; the
// builder keeps every title set's figures, each its own, in the order
// converted.
TEST_F(ConverterTask, SaysWhichTitleSetsHadPicturesEncodedAgain) {
    AddTitleSet("Holiday", {60000});
    AddTitleSet("Party", {30000});
    const Ref<TMediaFile> intro = File("/media/intro.mkv", 2000);
    fProject->fFirstPlayFiles->Add(intro.Get());
    // The wording shared by the expected notes; the two counts that go around it differ from case
    // to case.
    const std::string again =
        " pictures were encoded again to keep a DVD player's video buffer from running dry and "
        "the title within its average rate. Softened pictures among them, which can look coarse: ";
    const std::string softened = ".";
    // The expected notes show how the figures are used: the fourth is the number of pictures
    // encoded again, the fifth how many were softened, and the last two are the average aimed at
    // and the average reached.
    const AV::EncodedAgain calm{4, 0, 0, 0, 0, 0, 6000000, 6000000};
    const AV::EncodedAgain softening{5, 2, 3, 120, 40, 1, 6000000, 6100000};
    const AV::EncodedAgain lowerAim{5, 1, 1, 25, 0, 0, 6000000, 5900000};
    const AV::EncodedAgain overAverage{4, 0, 0, 0, 0, 0, 2500000, 2580000};
    const struct {
        const char* what;
        std::vector<AV::EncodedAgain> again;
        std::vector<std::string> notes;
    } cases[] = {
        {"none encoded again", {calm, calm, calm}, {}},
        {"each title set its own",
         {softening, calm, lowerAim},
         {"Title set \"First Play Video\": 120" + again + "40" + softened,
          "Title set \"Party\": 25" + again + "0" + softened}},
        {"over its average by more than 3 %",
         {calm, overAverage, {4, 0, 0, 0, 0, 0, 2500000, 2575000}},
         {"Title set \"Holiday\" averages 2.58 Mbit/s of video where its profile aims at 2.50 Mbit/s, so the "
          "disc "
          "takes more room than estimated. A profile of lower average rate, chosen in the project settings, "
          "makes "
          "it smaller."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        converter().encodedAgain = c.again;
        converter().tasks.clear();
        fEvents.clear();
        const TestSupport::QtWarnings log;
        EXPECT_EQ(Tasks().size(), 3u);
        EXPECT_EQ(log.warnings, c.notes);
        // The notes kept for the end of the build must match the log and hold this build only, not
        // those of the case before.
        EXPECT_EQ(fBuilder->GetEncodingNotes(), c.notes);
        const std::vector<TDVDBuilder::TitleSetEncoding>& kept = fBuilder->GetEncodedAgain();
        ASSERT_EQ(kept.size(), 3u);
        for (size_t i = 0; i < kept.size(); ++i) {
            // Title set numbers start at 1, and here the first-play video has that number.
            EXPECT_EQ(kept[i].fTitleSetNumber, static_cast<int32_t>(i) + 1);
            EXPECT_EQ(kept[i].fEncoding, c.again[i]);
        }
    }
}

// The ampersand in the folder name would break the task's XML if written as it is, so it must
// appear escaped. The fractional time shows which decimal separator is used.
TEST_F(ConverterTask, FolderAndNumbersAreWrittenSafely) {
    std::filesystem::create_directory(fTemp.Path() / "Films & Music");
    fOutput = (fTemp.Path() / "Films & Music").string();
    TDVDTitleSet* title = AddTitleSet("Title", {60000});
    AddButton(*AddPage(*title, "Chapters", 3), 0, title->fMediaFiles->GetFile(0), 1500.5);
    const char saved = DecimalSeparator;
    DecimalSeparator = ',';
    const std::vector<std::string> tasks = Tasks();
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // would pass the comma on to later tests.
    DecimalSeparator = saved;
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(Between(tasks[0], "<Destination ", ">"), "<Destination FilePath=\"" +
                                                           (fTemp.Path() / "Films &amp; Music").string() +
                                                           "\" FileType = \"11\" >");
    EXPECT_EQ(Between(tasks[0], "<Chapters>", "</Chapters>"),
              "<Chapters><Chapter TimeStamp =\"1500,5\" /></Chapters>");
}

// Values from -1 to 2 are taken as they are in the cases tried here, and both 5 and -2 fall back
// to -1, as does a value that was never stored.
TEST_F(ConverterTask, ThreadTypeComesFromTheSettings) {
    AddTitleSet("Title", {4000});
    const std::string key(kProductRegistryKey);
    const struct {
        const char* what;
        std::optional<int32_t> stored;
        int32_t used;
    } cases[] = {
        {"missing", std::nullopt, -1}, {"too large", 5, -1}, {"too small", -2, -1},
        {"all cores", 2, 2},           {"one", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        converter().tasks.clear();
        fEvents.clear();
        ORBRegistry registry(Platform::RegistryRoot::LocalMachine, key);
        // Removes what the case before left behind, so that the case without a stored value really
        // has none.
        registry.DeleteValue("ThreadType");
        if (c.stored) registry.WriteInteger("ThreadType", *c.stored);
        const std::vector<std::string> tasks = Tasks();
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].substr(0, tasks[0].find('>') + 1),
                  "<VideoConverter ThreadType=\"" + std::to_string(c.used) + "\" ThreadPriority=\"0\">");
        // An unusable value is replaced for the build only and stays in the registry: 5 is still
        // 5. The fallback of 99 differs from every expected value, so a value that was not written
        // cannot pass.
        EXPECT_EQ(registry.ReadInteger("ThreadType", 99), c.stored.value_or(-1))
            << "a missing value is written";
    }
}

// A finished disc whose files take more than the project's disc holds is
// told in the log with both sizes and what to do; one that fits is not.
using FinishedDisc = BuildTest::BuilderFixture;

// The limit is inclusive: exactly 4465000000 bytes fit, and one more byte is told. The size in the
// message is rounded up, to 4466 MB, since rounding down would claim that 4465 is more than 4465.
TEST_F(FinishedDisc, SaysInTheLogWhenItTakesMoreThanTheDiscHolds) {
    AddTitleSet("Holiday", {60000});
    const struct {
        const char* what;
        int32_t disc;
        // The sizes exceed what 32 bits can count, which ends at 4294967295.
        std::uintmax_t bytes;
        std::vector<std::string> warnings;
    } cases[] = {
        {"fits a single layer", 0, 4465000000, {}},
        {"a byte over a single layer",
         0,
         4465000001,
         {"The built disc takes 4466 MB, more than the 4465 MB a \"4.7 GB Single Layer\" disc holds. "
          "Choose a larger disc, or a profile of lower average rate, in the project settings and build "
          "again."}},
        {"the same on a double layer", 1, 4465000001, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fProject->SetDiskFormatIndex(c.disc);
        // A sparse file has the length without the data, so a disc of several gigabytes costs
        // hardly any space. It is written before the build starts, because the finished folder is
        // measured at its end.
        fTemp.WriteSparseFile("VIDEO_TS/VTS_01_1.VOB", "", c.bytes);
        fEvents.clear();
        const TestSupport::QtWarnings log;
        ASSERT_TRUE(Start(false, true));
        RunToEnd();
        EXPECT_EQ(fEvents, std::vector<std::string>{"finished"});
        EXPECT_EQ(log.warnings, c.warnings);
    }
}

}  // namespace
