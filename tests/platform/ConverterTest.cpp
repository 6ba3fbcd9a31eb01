// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/Converter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "platform/av/TitlesetManifest.h"
#include "platform/av/ffmpeg/SourceDescription.h"
#include "support/MediaClips.h"
#include "support/TempFolder.h"

namespace {

using ConversionTest::Events;
using ConversionTest::StreamFacts;
using ConversionTest::TaskText;

// A conversion into <temporary>/disc/VIDEO_TS.
class Conversion : public ::testing::Test {
protected:
    // Creates the parent folder only; VIDEO_TS itself does not exist when a test starts.
    Conversion() { std::filesystem::create_directories(fFolder.Path() / "disc"); }

    std::string Output() const { return (fFolder.Path() / "disc" / "VIDEO_TS").string(); }
    std::string Staging() const { return AV::StagingFolder(Output()); }
    std::string StagedStream() const { return Staging() + "/titleset-01.mpg"; }
    // The files staged for title set 1.
    std::vector<std::string> StagedFiles() const {
        std::vector<std::string> names;
        std::error_code error;
        // With an error code, a missing folder gives an empty range instead of an exception. A
        // staging folder that was removed and one that is empty thus both count as no files. The
        // order of the names is unspecified, so callers that expect several have to sort.
        for (const auto& entry : std::filesystem::directory_iterator(Staging(), error))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Adds up the sizes at this moment, which lets a test tell whether a conversion is still
    // writing. A missing folder counts as 0.
    uintmax_t StagedBytes() const {
        uintmax_t bytes = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Staging(), error))
            bytes += entry.file_size(error);
        return bytes;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the converter before the
    // folder it writes into.
    TestSupport::TempFolder fFolder;
    std::shared_ptr<AV::Converter> fConverter = AV::MakeDefaultBackend()->CreateConverter();
};

// One task and what its stream must turn out to be. The aspect is that of the display, not width
// to height: 720 × 576 occurs with both 4:3 and 16:9.
struct Compliance {
    const char* task;
    int width;
    int height;
    AVRational aspect;
    AVRational frameRate;
    int channels;
};

// Test lists show the task, not the bytes of the case.
void PrintTo(const Compliance& compliance, std::ostream* out) {
    *out << compliance.task;
}

// Inherits the folder and converter of Conversion, and googletest builds a new fixture for each
// case, so the cases share no output.
class TitleCompliance : public Conversion, public ::testing::WithParamInterface<Compliance> {};

// Converts the task, then checks the result twice: the stream as libavformat reads it, and the
// manifest written next to it. Both must agree with the same expected values.
TEST_P(TitleCompliance, StreamIsDvdLegal) {
    const Compliance& expected = GetParam();
    const std::vector<std::string> events =
        ConversionTest::Convert(*fConverter, TaskText(expected.task, Output()));
    EXPECT_EQ(events, std::vector<std::string>{"stop"}) << fConverter->lastErrorText();
    // The builder reads what was encoded again through the interface: a
    // clip of a second is shorter than a run, so it is one.
    const AV::EncodedAgain again = fConverter->lastEncodedAgain();
    EXPECT_EQ(again.runs, 1);
    EXPECT_LE(again.runsEncodedAgain, again.runs);

    const StreamFacts facts = ConversionTest::Probe(StagedStream());
    EXPECT_EQ(facts.videoCodec, "mpeg2video");
    EXPECT_EQ(facts.width, expected.width);
    EXPECT_EQ(facts.height, expected.height);
    // Compares the values of the fractions, so the result does not depend on how they are reduced.
    EXPECT_EQ(av_cmp_q(facts.aspect, expected.aspect), 0) << facts.aspect.num << ":" << facts.aspect.den;
    EXPECT_EQ(av_cmp_q(facts.frameRate, expected.frameRate), 0)
        << facts.frameRate.num << "/" << facts.frameRate.den;
    EXPECT_EQ(facts.audioCodec, "ac3");
    EXPECT_EQ(facts.sampleRate, 48000);
    EXPECT_EQ(facts.channels, expected.channels);
    // DVD-Video allows groups of at most 15 pictures at 25 fps and 18 at 29.97. The numerator
    // tells the two apart: 25 for 25/1, 30000 for 30000/1001.
    EXPECT_LE(facts.longestGroup, expected.frameRate.num == 25 ? 15 : 18);
    // A stream made of key pictures alone would pass the upper limit, so at least one group must
    // hold more than one picture.
    EXPECT_GT(facts.longestGroup, 1);
    EXPECT_LE(facts.peakBitsPerSecond, 10080000);
    EXPECT_NEAR(facts.seconds, 1.0, 0.1);

    std::string why;
    const std::optional<AV::TitlesetManifest> manifest = AV::ReadTitlesetManifest(Staging(), 1, why);
    // Must be fatal, since the lines below dereference the optional.
    ASSERT_TRUE(manifest) << why;
    EXPECT_EQ(manifest->stream, "titleset-01.mpg");
    EXPECT_EQ(manifest->ntsc, expected.frameRate.num != 25);
    EXPECT_EQ(manifest->wide, expected.aspect.num == 16);
    // A lone chapter, which starts at the first frame.
    EXPECT_EQ(manifest->dvdChapterFrames, std::vector<int64_t>{0});
    // Only the stream and its manifest stay behind.
    std::vector<std::string> staged = StagedFiles();
    std::sort(staged.begin(), staged.end());
    EXPECT_EQ(staged, (std::vector<std::string>{"titleset-01.mpg", "titleset-01.xml"}));
}

INSTANTIATE_TEST_SUITE_P(Converter, TitleCompliance,
                         ::testing::Values(
                             // 1280 × 720 H.264 becomes full PAL at 16:9.
                             Compliance{"hd_pal_wide.xml", 720, 576, {16, 9}, {25, 1}, 2},
                             // 29.97 fps with sound at 44.1 kHz: NTSC, sound resampled to 48 kHz.
                             Compliance{"ntsc_44k.xml", 720, 480, {4, 3}, {30000, 1001}, 2},
                             Compliance{"cif.xml", 352, 288, {4, 3}, {25, 1}, 2},
                             // 16:9 does not exist 352 wide: 704 × 576.
                             Compliance{"half_wide.xml", 704, 576, {16, 9}, {25, 1}, 2},
                             Compliance{"surround.xml", 720, 576, {4, 3}, {25, 1}, 6}),
                         [](const ::testing::TestParamInfo<Compliance>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, and they must differ within the suite. "hd_pal_wide.xml"
                             // loses its extension, then its underscores, and becomes "hdpalwide".
                             std::string name = info.param.task;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '_', ' ');
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// These tasks must fail inside start, with a reason in the error text but without an event. A
// caller therefore cannot wait for "stop" after a refused start.
TEST_F(Conversion, RefusesWhatCannotBeADvdTitleAtOnce) {
    const std::vector<std::string> refused = {"refused_24fps.xml",      "refused_1024.xml",
                                              "refused_filetype10.xml", "refused_titleset0.xml",
                                              "refused_no_source.xml",  "refused_bad_xml.xml"};
    for (const std::string& task : refused) {
        const Events events(*fConverter);
        EXPECT_EQ(fConverter->start(TaskText(task, Output())), AV::E_FAIL) << task;
        EXPECT_FALSE(fConverter->lastErrorText().empty()) << task;
        EXPECT_EQ(fConverter->status(), 0) << task;
        // Stopping a converter that never started must be harmless and just as silent; the count
        // is read after it for that reason.
        fConverter->stop();
        EXPECT_EQ(events.Count(), 0u) << task;
    }
    // Authoring needs the output to be a VIDEO_TS folder.
    fConverter->setAuthorTitleSet(true);
    // The same task converts in TitleCompliance, so what is refused here is the combination of
    // authoring and a folder called "disc".
    EXPECT_EQ(fConverter->start(TaskText("hd_pal_wide.xml", (fFolder.Path() / "disc").string())), AV::E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(Staging()));
}

// Puts a symbolic link where the staging folder belongs, leading to a folder with a file named
// like the staged stream. A converter that followed the link could overwrite or delete files
// outside its output.
TEST_F(Conversion, LeavesALinkInTheWayOfItsStagingAlone) {
    const std::filesystem::path elsewhere = fFolder.Path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    fFolder.WriteFile("elsewhere/titleset-01.mpg", "not ours");
    std::filesystem::create_directory_symlink(elsewhere, Staging());
    const Events events(*fConverter);
    // The start still succeeds: this obstacle is reported through the events, unlike the tasks
    // that are refused at once.
    ASSERT_EQ(fConverter->start(TaskText("cif.xml", Output())), AV::S_OK);
    ASSERT_TRUE(events.WaitForStop());
    EXPECT_EQ(events.Sequence(), (std::vector<std::string>{"error", "stop"}));
    EXPECT_EQ(events.ErrorCode(), AV::E_CONVERT_WRITE);
    EXPECT_NE(fConverter->lastErrorText().find(".tessaly-staging"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "titleset-01.mpg"));
}

// Follows one conversion from start to stop, and tries to start another in between, which must be
// turned down without disturbing the first.
TEST_F(Conversion, ProgressRisesToTheWholeThenStops) {
    const Events events(*fConverter);
    ASSERT_EQ(fConverter->start(TaskText("chapters.xml", Output())), AV::S_OK);
    EXPECT_EQ(fConverter->status(), 1);
    // A second task waits for the first.
    EXPECT_EQ(fConverter->start(TaskText("cif.xml", Output())), AV::E_FAIL);
    ASSERT_TRUE(events.WaitForStop());
    EXPECT_EQ(fConverter->status(), 0);
    const std::vector<int32_t> progress = events.Progress();
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Sorted values may still repeat, as in 0, 5, 5. Finding no equal neighbours as well makes the
    // progress strictly rising.
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end());
    EXPECT_EQ(progress.back(), 1000000);
    const std::vector<std::string> sequence = events.Sequence();
    EXPECT_EQ(sequence.back(), "stop");
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "stop"), 1);
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "error"), 0);
}

TEST_F(Conversion, ReadsTheTaskTextOnceForTheProbeEveryRunAndTheSound) {
    // 21 pieces of 1 s: long enough for a run of pictures on each of two cores.
    std::string task = TaskText("cif.xml", Output());
    const size_t from = task.find("<VideoSource ");
    const size_t to = task.find("</VideoSource>") + std::string("</VideoSource>").size();
    const std::string piece = task.substr(from, to - from);
    // The position just behind the first piece stays valid, since an insertion there moves only
    // what follows. Twenty copies and the original make the 21 pieces.
    for (int more = 0; more < 20; ++more) task.insert(to, piece);
    // The 14 is the length of ThreadType="1" with its quotes. The replacement is equally long.
    task.replace(task.find("ThreadType=\"1\""), 14, "ThreadType=\"2\"");
    // The counter may already have risen before this conversion, so only the difference is
    // checked.
    const int64_t parsed = AV::FFmpeg::DescriptionTextsParsed();
    ASSERT_EQ(ConversionTest::Convert(*fConverter, task), std::vector<std::string>{"stop"});
    EXPECT_EQ(AV::FFmpeg::DescriptionTextsParsed() - parsed, 1);
    EXPECT_NEAR(ConversionTest::Probe(StagedStream()).seconds, 21.0, 0.1);
}

// Once suspend has returned, neither events nor staged bytes may grow, so the work has to be at
// rest by then and not merely asked to rest.
TEST_F(Conversion, SuspendedWorkHoldsAndGoesOnWhenResumed) {
    const Events events(*fConverter);
    ASSERT_EQ(fConverter->start(TaskText("chapters.xml", Output())), AV::S_OK);
    ASSERT_TRUE(events.WaitForProgress());
    fConverter->suspend();
    const size_t count = events.Count();
    const uintmax_t bytes = StagedBytes();
    // Makes sure that something had been written; otherwise comparing the sizes would prove
    // nothing.
    EXPECT_GT(bytes, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(events.Count(), count);
    EXPECT_EQ(StagedBytes(), bytes);
    // A suspended conversion still counts as running.
    EXPECT_EQ(fConverter->status(), 1);
    fConverter->resume();
    ASSERT_TRUE(events.WaitForStop());
    EXPECT_EQ(events.Progress().back(), 1000000);
}

// Stops once while working and once while suspended, where the work must be ended without a
// resume. The second round also shows that a stopped converter can start again.
TEST_F(Conversion, StopEndsTheWorkWithoutEventsOrFiles) {
    for (const bool suspended : {false, true}) {
        const Events events(*fConverter);
        ASSERT_EQ(fConverter->start(TaskText("chapters.xml", Output())), AV::S_OK);
        ASSERT_TRUE(events.WaitForProgress());
        if (suspended) fConverter->suspend();
        fConverter->stop();
        // Counted after stop has returned. The pause below gives a late event time to arrive,
        // which would make the sequence longer than this.
        const size_t count = events.Count();
        EXPECT_EQ(fConverter->status(), 0) << suspended;
        EXPECT_EQ(StagedFiles(), std::vector<std::string>{}) << suspended;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::vector<std::string> sequence = events.Sequence();
        EXPECT_EQ(sequence.size(), count) << suspended;
        EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "stop"), 0) << suspended;
    }
}

TEST_F(Conversion, SourceGoneMidwayFailsAndStops) {
    // The second piece's file goes away while the first plays.
    const std::filesystem::path second = fFolder.Path() / "second.mkv";
    std::filesystem::copy_file(TestSupport::MediaClip("blue.mkv"), second);
    std::string task = TaskText("chapters.xml", Output());
    // The last mention of the clip is replaced, so earlier pieces that use it keep their source.
    const size_t at = task.rfind(TestSupport::MediaClip("seek.mkv"));
    task.replace(at, TestSupport::MediaClip("seek.mkv").size(), second.string());
    const Events events(*fConverter);
    ASSERT_EQ(fConverter->start(task), AV::S_OK);
    // Holds the conversion while the file is removed, to keep it from getting past the second
    // piece first.
    fConverter->suspend();
    std::filesystem::remove(second);
    fConverter->resume();
    ASSERT_TRUE(events.WaitForStop());
    EXPECT_EQ(events.Sequence().back(), "stop");
    const std::vector<std::string> sequence = events.Sequence();
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "error"), 1);
    // Which of the two codes comes depends on where the missing file is noticed, so either is
    // accepted.
    EXPECT_TRUE(events.ErrorCode() == AV::E_CONVERT_DECODE || events.ErrorCode() == AV::E_CONVERT_SOURCE)
        << std::hex << events.ErrorCode();
    EXPECT_FALSE(fConverter->lastErrorText().empty());
    EXPECT_EQ(fConverter->status(), 0);
    // A failed conversion must clear its staged files, just as a stopped one does.
    EXPECT_EQ(StagedFiles(), std::vector<std::string>{});
}

TEST_F(Conversion, SoundStartsWithTheSourcesFirstSample) {
    // The source's sound opens with a click, at the same time as its first picture.
    ASSERT_EQ(ConversionTest::Convert(*fConverter, TaskText("click.xml", Output())),
              std::vector<std::string>{"stop"});
    const double click = ConversionTest::LoudSoundAfterFirstPicture(StagedStream());
    std::printf("CLICK %.6f\n", click);
    // AC-3 blurs a click over less than a millisecond.
    EXPECT_NEAR(click, 0.0, 0.001);
}

// Runs the click test on the same task with different source files, to cover more than one
// container.
class SoundStart : public Conversion, public ::testing::WithParamInterface<const char*> {};

// The source's sound opens with a click, at the same time as its first picture.
TEST_P(SoundStart, TheTitlesSoundStartsWithTheSourcesFirstSample) {
    std::string task = TaskText("click.xml", Output());
    const std::string pcm = TestSupport::MediaClip("click.mkv");
    // For "click.mkv" this puts the same path back, so that case runs the task unchanged.
    task.replace(task.find(pcm), pcm.size(), TestSupport::MediaClip(GetParam()));
    ASSERT_EQ(ConversionTest::Convert(*fConverter, task), std::vector<std::string>{"stop"});
    // AC-3 blurs a click over less than a millisecond.
    EXPECT_NEAR(ConversionTest::LoudSoundAfterFirstPicture(StagedStream()), 0.0, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Converter, SoundStart, ::testing::Values("click.mkv", "click.mp4"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Skips the six characters of "click.", which leaves "mkv" or "mp4"
                             // as the name of the case.
                             return std::string(info.param).substr(6);
                         });

}  // namespace
