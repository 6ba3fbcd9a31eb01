// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "skinned/ShellChangeNotify.h"
#include "support/Patience.h"
#include "support/TempFolder.h"
#include "timeline/AudioSelectionTestSupport.h"
#include "timeline/LineContainerTestSupport.h"

using namespace TestSupport;

namespace {

// Checks how audio clips on a container's lines open files: they share data already decoded,
// report parsing as one job, lock the audio format, stop, reload, and spread a file's channels
// over new lines. AudioClips supplies the sounds by path and a log of backend calls. A test starts
// with OpenFile, which leaves a clip busy, then drives the decoding by hand through the fake
// editor's Progress and End. AudioClips has to be declared ahead of AudioContainer, so that the
// container is destroyed while the backend still exists.
const std::string kFile = "/m/a.wav";

// The cast is unchecked, so the clip must have an editor made by the fake backend. The returned
// pointer is borrowed and does not keep the editor alive.
FakeAudioEditor* EditorOf(const TORBAudioSelection2& clip) {
    return static_cast<FakeAudioEditor*>(clip.Editor().get());
}

// A container of the given shape on the audio timeline, in the sounds'
// format, one channel per line. Its parsing events go to events as "start",
// "progress P" and "end". Declared after the test's AudioClips, so it goes
// first.
struct AudioContainer {
    // The reference binds to the container held by test, which works because test is declared
    // first and so is built first.
    explicit AudioContainer(const std::string& shape) : container(*test.container) {
        container.OnGetParentParametr = AudioTimeline;
        container.OnGetFloatParentParametr = AudioTimelineFloat;
        // The format is set before a clip can open a file, since the container refuses to change
        // it once one is open or opening. The 16 and 2 set here come back in the "audio open" log
        // lines that the tests count.
        container.SetAudioRate(kSoundRate);
        container.SetAudioSampleSize(16);
        container.SetAudioChannelCount(2);
        // The handlers capture this, so the struct must stay where it was built; a copy or move
        // would leave them writing to the old object's events.
        container.OnStartAudioParsing = [this](QObject*) { events.push_back("start"); };
        container.OnEndAudioParsing = [this](QObject*) { events.push_back("end"); };
        container.OnAudioParsing = [this](QObject*, int32_t percent) {
            events.push_back("progress " + std::to_string(percent));
        };
        Build(container, shape);
    }

    // The clip gets a range but no file, which leaves room to set a caption or fade before the
    // opening copies or shares anything.
    TORBAudioSelection2* AddAudio(int lineIndex, int64_t start, int64_t end) {
        TORBAudioSelection2* clip = container.GetLine(lineIndex)->AddAudioSelection();
        clip->SetPos(start, end);
        return clip;
    }

    // An audio clip over frames 10 to 30 of the line whose file's decoding
    // has ended: open, or failed for a path without a sound.
    TORBAudioSelection2* AddDecoded(int lineIndex, const std::string& path) {
        // OpenFile starts the decoding and End finishes it at once, so the clip's state is settled
        // on return and no event loop has to run.
        TORBAudioSelection2* clip = AddAudio(lineIndex, 10, 30);
        clip->OpenFile(path);
        EditorOf(*clip)->End();
        return clip;
    }

    // Before the container, which may still report the end of a parsing as it goes.
    std::vector<std::string> events;
    TestContainer test;
    TORBLineContainer2& container;
};

TEST(LineContainerAudio, NeedInterfaceNamesTheFirstOtherClipThatHasOrGetsTheFilesData) {
    AudioClips clips;
    clips.backend->sounds->files[kFile] = RampSound(400, 1);
    AudioContainer test("T T T");
    TORBAudioSelection2* open = test.AddDecoded(0, kFile);
    test.AddDecoded(1, "/m/missing.wav");
    // The $NOOPEN$ prefix gives a clip its file name without opening it. This clip therefore has
    // no data to offer, and the search for b.wav has to go on to the one on the next line.
    test.AddAudio(1, 40, 45)->OpenFile("$NOOPEN$/m/b.wav");
    // End is not called for this clip, so it stays in the middle of opening for the whole table.
    TORBAudioSelection2* opening = test.AddAudio(2, 10, 30);
    opening->OpenFile("/m/b.wav");
    TORBAudioSelection2* asker = test.AddAudio(2, 40, 50);
    // Paths are matched after normalising, so "/m/./x/../a.wav" finds the clip of "/m/a.wav", but
    // by exact letter case. The last row shows that a clip is not offered to itself.
    const struct {
        const char* name;
        TORBAudioSelection2* asking;
        std::string file;
        TORBAudioSelection2* partner;
    } cases[] = {
        {"an open clip's file", asker, kFile, open},
        {"the same file spelt otherwise", asker, "/m/./x/../a.wav", open},
        {"another letter case", asker, "/m/A.wav", nullptr},
        {"a failed clip's file", asker, "/m/missing.wav", nullptr},
        {"a named clip's file, then one being opened", asker, "/m/b.wav", opening},
        {"no clip's file", asker, "/m/c.wav", nullptr},
        {"the only open clip of the file asking", open, kFile, nullptr},
    };
    TNCTShellChangeNotify* watcher = test.container.ChangeNotify();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row without a partner leaves the watcher on the asking clip. Without this reset the
        // fifth row, which expects null, would see the value left by the fourth.
        c.asking->ChangeNotify = nullptr;
        EXPECT_EQ(test.container.NeedInterface(c.asking, c.file), c.partner);
        // Without a partner the clip registers the file itself, with the container's watcher.
        EXPECT_EQ(c.asking->ChangeNotify, c.partner == nullptr ? watcher : nullptr);
    }
}

TEST(LineContainerAudio, ASecondClipOfAFileSharesTheFirstOnesDataAndWatcher) {
    AudioClips clips;
    clips.backend->sounds->files[kFile] = RampSound(400, 1);
    AudioContainer test("T T");
    TORBAudioSelection2* first = test.AddDecoded(0, kFile);
    TORBAudioSelection2* second = test.AddAudio(1, 40, 60);
    second->OpenFile(kFile);
    // The second clip is open with no End of its own, because the first one's data is already
    // decoded.
    EXPECT_TRUE(second->Opened());
    EXPECT_EQ(second->PrevShared(), first);
    EXPECT_EQ(first->ChangeNotify, test.container.ChangeNotify());
    EXPECT_EQ(second->ChangeNotify, test.container.ChangeNotify());
    EXPECT_EQ(CountLines(clips.log, "audio open " + kFile + " 1000 16 2 0"), 1);
}

TEST(LineContainerAudio, ParsingIsReportedOnceAtEitherEndWithTheAverageProgressBetween) {
    AudioClips clips;
    // Neither path has a sound, which does not matter here: the events follow the decoding's
    // course, whatever its result.
    AudioContainer test("T T");
    TORBAudioSelection2* a = test.AddAudio(0, 10, 30);
    TORBAudioSelection2* b = test.AddAudio(1, 10, 30);
    a->OpenFile("/m/a.wav");
    b->OpenFile("/m/b.wav");
    // The other clip has not reported yet and does not pull the average down: the event says 40,
    // not 20.
    EditorOf(*a)->Progress(40);
    EditorOf(*b)->Progress(81);
    EditorOf(*a)->Progress(45);
    // No "end" comes here because b is still busy. From now on a is out of the average too, so b's
    // 90 is reported as 90 and not as (45 + 90) / 2 = 67.
    EditorOf(*a)->End();
    EditorOf(*b)->Progress(90);
    EditorOf(*b)->End();
    test.container.AudioParsing(nullptr, 0);
    // (40 + 81) / 2 and (45 + 81) / 2 in whole numbers; none busy is all done.
    EXPECT_EQ(test.events, (std::vector<std::string>{"start", "progress 40", "progress 60", "progress 63",
                                                     "progress 90", "end", "progress 100"}));
    EXPECT_EQ(test.container.AudioParsingCount(), 0);
}

TEST(LineContainerAudio, TheAudioFormatCannotChangeWhileAFileIsOpenOrOpening) {
    struct Case {
        const char* name;
        std::function<void(AudioContainer&)> prepare;
        bool refused;
    };
    const Case cases[] = {
        {"no clip", [](AudioContainer&) {}, false},
        {"a clip without a file", [](AudioContainer& t) { t.AddAudio(0, 10, 30); }, false},
        {"a named clip", [](AudioContainer& t) { t.AddAudio(0, 10, 30)->OpenFile("$NOOPEN$" + kFile); },
         false},
        {"a failed clip", [](AudioContainer& t) { t.AddDecoded(1, "/m/missing.wav"); }, false},
        {"a clip being opened", [](AudioContainer& t) { t.AddAudio(1, 10, 30)->OpenFile(kFile); }, true},
        {"an open clip", [](AudioContainer& t) { t.AddDecoded(1, kFile); }, true},
        // Its end is not handled before the container asks.
        {"a clip extracting a video's sound",
         [](AudioContainer& t) { t.AddAudio(1, 10, 30)->OpenFile("/m/v.mp4"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh backend and container for each case, since a file left open by one case would
        // make the container refuse the format in the next.
        AudioClips clips;
        clips.backend->sounds->files[kFile] = RampSound(400, 1);
        AudioContainer test("T T");
        c.prepare(test);
        TORBLineContainer2& container = test.container;
        // Asked before the setters run, as this is the condition under which they are expected to
        // refuse.
        EXPECT_EQ(container.OpenAudioFileIsExist(), c.refused);
        // Each new value differs from the fixture's, so a setter that ignored the lock, or one
        // that did nothing on an unlocked container, would show up below.
        container.SetAudioRate(2000);
        container.SetAudioSampleSize(24);
        container.SetAudioMask(3);
        container.SetAudioChannelCount(6);
        // The lines carry the format as well. They must agree with the container whether the
        // change was taken or refused, so that neither side is left with half of it.
        const TORBLine2* line = container.GetLine(1);
        EXPECT_EQ(container.AudioRate, c.refused ? kSoundRate : 2000);
        EXPECT_EQ(line->AudioRate(), container.AudioRate);
        EXPECT_EQ(container.AudioSampleSize, c.refused ? 16 : 24);
        EXPECT_EQ(line->AudioSampleSize(), container.AudioSampleSize);
        EXPECT_EQ(container.AudioMask, c.refused ? 0 : 3);
        EXPECT_EQ(line->AudioMask(), container.AudioMask);
        EXPECT_EQ(container.AudioChannelCount, c.refused ? 2 : 6);
        EXPECT_EQ(line->AudioChannelCount(), container.AudioChannelCount);
    }
}

TEST(LineContainerAudio, StopOpeningAudioStopsEveryClipBeingOpenedAndNoOther) {
    AudioClips clips;
    clips.backend->sounds->files[kFile] = RampSound(400, 1);
    clips.backend->sounds->files["/m/b.wav"] = RampSound(400, 1);
    AudioContainer test("T T T");
    TORBAudioSelection2* open = test.AddDecoded(0, kFile);
    // Placed over 40 to 60 on the same line as the open clip, clear of its 10 to 30.
    TORBAudioSelection2* extracting = test.AddAudio(0, 40, 60);
    extracting->OpenFile("/m/v.mp4");
    TORBAudioSelection2* head = test.AddAudio(1, 10, 30);
    head->OpenFile("/m/b.wav");
    // Waits for the head's decoding.
    TORBAudioSelection2* waiting = test.AddAudio(2, 10, 30);
    waiting->OpenFile("/m/b.wav");
    ASSERT_EQ(waiting->PrevShared(), head);
    // Drops the events of the openings above, so that what remains comes from the stop alone.
    test.events.clear();
    test.container.StopOpeningAudio();
    EXPECT_TRUE(open->Opened());
    // The sound extraction is wound up too: no conversion state and no thread are left behind.
    EXPECT_EQ(extracting->ConvertState(), 0);
    EXPECT_EQ(extracting->ConvertThread(), nullptr);
    for (const TORBAudioSelection2* stopped : {extracting, head, waiting}) {
        EXPECT_FALSE(stopped->Busy());
        EXPECT_FALSE(stopped->Opened());
    }
    // Three clips stop but one decoding does: the waiting clip relies on the head's, and the
    // extracting one has not come to decoding yet.
    EXPECT_EQ(CountLines(clips.log, "audio stop"), 1);
    // One "end" closes the parsing for the three clips together, as at a normal finish.
    EXPECT_EQ(test.events, std::vector<std::string>{"end"});
}

TEST(LineContainerAudio, RewritingAnOpenFileReopensItThroughTheWatcher) {
    AudioClips clips;
    const TempFolder folder;
    const std::string path = folder.WriteFile("a.wav", "sound");
    // The time is set a day back so that the rewrite below surely changes it, even where file
    // times are coarse. "sound" and "saved" are equally long, so the size gives no hint of the
    // change.
    std::filesystem::last_write_time(path,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    // The backend finds the sound by path and the bytes on disk are just text; the real file is
    // there for the watcher to observe.
    clips.backend->sounds->files[path] = RampSound(400, 1);
    AudioContainer test("T T");
    TORBAudioSelection2* first = test.AddDecoded(0, path);
    TORBAudioSelection2* second = test.AddDecoded(1, path);
    ASSERT_EQ(second->PrevShared(), first);
    const std::string openCall = "audio open " + path + " 1000 16 2 0";
    folder.WriteFile("a.wav", "saved");
    // The change arrives some time after the write, so the test waits for the second open call in
    // the log instead of checking at once.
    EXPECT_TRUE(TestSupport::WaitFor([&] { return CountLines(clips.log, openCall) == 2; }));
    // One reopening puts both sharing clips back to busy, and the single End below opens them
    // both.
    EXPECT_TRUE(first->Busy());
    EXPECT_TRUE(second->Busy());
    EditorOf(*first)->End();
    EXPECT_TRUE(first->Opened());
    EXPECT_TRUE(second->Opened());
}

TEST(LineContainerAudio, AFileWithMoreChannelsIsSpreadOverLinesBelowItsLine) {
    const struct {
        const char* name;
        const char* shape;
        int lineIndex;
        int channels;
        const char* shapeAfter;
        std::vector<int> newRows;
    } cases[] = {
        {"a top-level line", "T T", 0, 2, "T T T", {1}},
        {"a line of a group above another", "G L L T", 0, 2, "G L L L T", {2}},
        {"a top-level line below a group", "G L T", 1, 2, "G L T T", {3}},
        {"six channels", "T T", 0, 6, "T T T T T T T", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        clips.backend->sounds->files[kFile] = RampSound(400, c.channels);
        AudioContainer test(c.shape);
        TORBLineContainer2& container = test.container;
        TORBLine2* line = container.GetLine(c.lineIndex);
        // The captions are set before the file opens, because the new lines and clips take them
        // over when the channels are spread.
        line->SetCaption("Source");
        TORBAudioSelection2* source = test.AddAudio(c.lineIndex, 10, 30);
        source->SetCaption("Sound");
        clips.Open(*source, kFile);
        EXPECT_EQ(Shape(container), c.shapeAfter);
        EXPECT_TRUE(container.CheckConsistency());
        // The source line keeps its one clip for the first channel; the others go to new lines, so
        // six channels add five.
        EXPECT_EQ(line->GetSelectionCount(), 1);
        for (size_t k = 0; k < c.newRows.size(); ++k) {
            SCOPED_TRACE("channel " + std::to_string(k + 2));
            // GetRow may also give a group. The cast yields null then, and the assertion ends the
            // test before the pointer is used.
            const auto* copy = dynamic_cast<const TORBLine2*>(container.GetRow(c.newRows[k]));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->Group, line->Group);
            EXPECT_EQ(copy->Caption(), "Source");
            ASSERT_EQ(copy->GetSelectionCount(), 1);
            const auto* clip = dynamic_cast<const TORBAudioSelection2*>(copy->GetSelection(0));
            ASSERT_NE(clip, nullptr);
            EXPECT_TRUE(clip->Opened());
            // The first new line has the second channel, hence the 2: with six channels k runs
            // from 0 to 4 and the channels from 2 to 6.
            EXPECT_EQ(clip->GetChannel(), static_cast<int64_t>(k) + 2);
            EXPECT_EQ(clip->FileName(), kFile);
            EXPECT_EQ(clip->Caption(), "Sound");
            EXPECT_EQ(clip->StartPos(), 10);
            EXPECT_EQ(clip->EndPos(), 30);
            EXPECT_NE(clip->PrevShared(), nullptr);
        }
        // However many lines the file is spread over, it is opened once and the clips share its
        // data.
        EXPECT_EQ(CountLines(clips.log, "audio open " + kFile + " 1000 16 2 0"), 1);
    }
}

TEST(LineContainerAudio, AFileSpreadOverLinesIsNotSpreadAgainWhenItReloads) {
    AudioClips clips;
    clips.backend->sounds->files[kFile] = RampSound(400, 2);
    AudioContainer test("T T");
    TORBAudioSelection2* source = test.AddAudio(0, 10, 30);
    clips.Open(*source, kFile);
    ASSERT_EQ(Shape(test.container), "T T T");
    // The reload makes the clip busy again and needs its own End, the point at which a second
    // spreading would add another line.
    source->RefreshAudio();
    EditorOf(*source)->End();
    EXPECT_TRUE(source->Opened());
    EXPECT_EQ(Shape(test.container), "T T T");
    // The type still asks for one channel per line, so the unchanged shape is not due to a switch
    // to another type.
    EXPECT_EQ(source->OpenType(), oatOneChannelPerLine);
}

TEST(LineContainerAudio, AFileIsNotSpreadFromXmlOrWhenItsLineTakesAllChannels) {
    struct Case {
        const char* name;
        int channels;
        std::function<void(TORBLineContainer2&, TORBAudioSelection2&)> open;
    };
    const auto openFile = [](TORBLineContainer2&, TORBAudioSelection2& clip) { clip.OpenFile(kFile); };
    const Case cases[] = {
        {"a stereo file read from XML", 2,
         [](TORBLineContainer2&, TORBAudioSelection2& clip) {
             clip.SetXMLStrings("<AudioSelection><FileName>" + kFile + "</FileName></AudioSelection>");
         }},
        {"a stereo file on a line of all channels", 2,
         [](TORBLineContainer2& container, TORBAudioSelection2& clip) {
             // The type is set on the container before the opening, which is when it decides about
             // spreading.
             container.SetTypeOpenAudio(oatAllChannelPerLine);
             clip.OpenFile(kFile);
         }},
        {"a mono file", 1, openFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        clips.backend->sounds->files[kFile] = RampSound(400, c.channels);
        AudioContainer test("T T");
        TORBAudioSelection2* clip = test.AddAudio(0, 10, 30);
        c.open(test.container, *clip);
        EditorOf(*clip)->End();
        // Rules out that the shape stayed the same merely because the file failed to open.
        EXPECT_TRUE(clip->Opened());
        EXPECT_EQ(Shape(test.container), "T T");
    }
}

TEST(LineContainerAudio, ADuplicatedAudioClipSharesItsFile) {
    AudioClips clips;
    clips.backend->sounds->files[kFile] = RampSound(400, 2);
    AudioContainer test("T T");
    // With one channel per line the stereo file would add a line below the first, and GetLine(1)
    // would no longer be the empty target.
    test.container.SetTypeOpenAudio(oatAllChannelPerLine);
    TORBAudioSelection2* source = test.AddAudio(0, 10, 30);
    source->SetCaption("Sound");
    source->SetFadeIn(4);
    clips.Open(*source, kFile);
    TORBLine2* target = test.container.GetLine(1);
    TORBSelection2* copy = test.container.DuplicateSelection(target, source);
    auto* audio = dynamic_cast<TORBAudioSelection2*>(copy);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(target->GetSelection(0), audio);
    EXPECT_EQ(audio->OwnerItem, target);
    EXPECT_TRUE(audio->Opened());
    EXPECT_EQ(audio->FileName(), kFile);
    EXPECT_EQ(audio->PrevShared(), source);
    EXPECT_EQ(audio->StartPos(), 10);
    EXPECT_EQ(audio->EndPos(), 30);
    EXPECT_EQ(audio->GetFadeIn(), 4);
    EXPECT_EQ(audio->Caption(), "Sound");
    EXPECT_EQ(Shape(test.container), "T T");
    // The duplicate is open without a second call to the backend, as it uses the source's data.
    EXPECT_EQ(CountLines(clips.log, "audio open " + kFile + " 1000 16 2 0"), 1);
}

TEST(LineContainerAudio, AFileThatCannotBeReadIsIgnoredAndNeverMade) {
    AudioClips clips;
    const TempFolder folder;
    const std::string path = folder.WriteFile("a.wav", "sound");
    clips.backend->sounds->files[path] = RampSound(400, 1);
    AudioContainer test("T");
    TORBAudioSelection2* clip = test.AddAudio(0, 10, 30);
    clips.Open(*clip, path);
    std::filesystem::remove(path);
    TORBLineContainer2& container = test.container;
    // Reports the change directly, so the case is covered even if the watcher itself says nothing
    // about the removal.
    container.IsAudioFileChange(container.ChangeNotify(), folder.Path().string() + "/", path, 1);
    // Whatever the watcher makes of the removal.
    QTest::qWait(200);
    // An attempt to probe the file by opening it for writing would have created it again.
    EXPECT_FALSE(std::filesystem::exists(path));
    // The clip keeps the data it had loaded, and the count below shows that no reopening was
    // tried.
    EXPECT_TRUE(clip->Opened());
    EXPECT_EQ(CountLines(clips.log, "audio open " + path + " 1000 16 2 0"), 1);
}

}  // namespace
