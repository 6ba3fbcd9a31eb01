// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "timeline/AudioSelectionTestSupport.h"
#include "timeline/Line.h"
#include "timeline/LineTestSupport.h"
#include "timeline/SelectionTestSupport.h"
#include "timeline/TimelineXml.h"

using namespace TestSupport;

namespace {

// Checks how a line makes, sets up, reads and moves its audio clips. AudioLine is a line whose
// audio hooks write to a list of events; AudioClips supplies the sounds and the editors that open
// them. A test puts a sound under kFile, makes a clip, opens the file, and then drives the last
// editor by hand, with End finishing the opening. AudioClips is declared ahead of the line in each
// test, so it is destroyed after the clips that use it.
const std::string kFile = "/m/a.wav";
constexpr Platform::TColor kWave = 0x00AA00;
constexpr Platform::TColor kAudioBack = 0x0000AA;
// The editor's open in the line's format.
const std::string kOpenCall = "audio open " + kFile + " 1000 16 2 0";

// A line of the audio timeline in the sounds' format, taking one channel per
// line, with a colour set whose audio entry stands out. Its audio hooks
// write to events: "begin", "step P", "end", "need FILE", "split CHANNELS".
// The test's AudioClips serve the sounds.
struct AudioLine {
    AudioLine() : owned(MakeLine()), line(*owned) {
        colors.AudioSelection.ColorWaveForm = kWave;
        colors.AudioSelection.ColorBack = kAudioBack;
        line.Colors = &colors;
        line.WorkingDir = &workingDir;
        line.OnGetParentParametr = AudioTimeline;
        line.OnGetFloatParentParametr = AudioTimelineFloat;
        line.SetAudioRate(kSoundRate);
        line.SetAudioSampleSize(16);
        line.SetAudioChannelCount(2);
        line.SetTypeOpenAudio(oatOneChannelPerLine);
        // The audio hooks capture this object's address, so an AudioLine has to stay where it was
        // made while its line is in use.
        line.OnAudioParsingBegin = [this](QObject*) { events.push_back("begin"); };
        line.OnAudioParsingStep = [this](QObject*, int32_t percent) {
            events.push_back("step " + std::to_string(percent));
        };
        line.OnAudioParsingEnd = [this](QObject*) { events.push_back("end"); };
        line.OnNeedInterface = [this](TORBAudioSelection2*, const std::string& fileName) {
            events.push_back("need " + fileName);
            // The hook only notes that it was asked. It supplies no interface, and the sound is
            // then opened through the test's AudioClips.
            return nullptr;
        };
        line.OnChannelSplit = [this](TORBLine2* split, TORBAudioSelection2*, int channels) {
            // Compares the line it is given with its own, so a split reported for a different line
            // shows up in the events as a different text.
            events.push_back(split == &line ? "split " + std::to_string(channels) : "split elsewhere");
        };
    }

    TORBAudioSelection2* AddAudio(int64_t start, int64_t end) {
        // The clip stays with the line; the pointer is for looking at it and holds only as long as
        // the line keeps the clip.
        TORBAudioSelection2* clip = line.AddAudioSelection();
        clip->SetPos(start, end);
        return clip;
    }

    // The line holds pointers to colors and workingDir. Both are declared before owned, so they
    // are destroyed after it.
    TORBTLColors2 colors;
    std::string workingDir = "projects/work";
    std::unique_ptr<TORBLine2> owned;
    // A reference into owned, which must be declared first: members are initialised in the order
    // of their declaration.
    TORBLine2& line;
    std::vector<std::string> events;
};

TEST(LineAudioSelections, AreMadeInTheLinesAudioFormatAfterTheLastSelection) {
    const struct {
        const char* name;
        bool insertFirst;
    } cases[] = {
        {"added", false},
        {"inserted before the others", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        AudioLine test;
        TORBLine2& line = test.line;
        // These are set before the clip is made, because the test is about what a new clip takes
        // from its line at that moment.
        line.SetAudioMask(3);
        line.SetChamfer(6);
        line.SetTypeDrawAudio(datCurrentChannel);
        line.SetTypeOpenAudio(oatAllChannelPerLine);
        AddClip(line, 10, 40);
        TORBAudioSelection2* clip = c.insertFirst ? line.InsertAudioSelection(0) : line.AddAudioSelection();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(line.GetSelection(c.insertFirst ? 0 : 1), clip);
        EXPECT_EQ(clip->Index, c.insertFirst ? 0 : 1);
        EXPECT_EQ(clip->ItemKind(), ikAudioSelection);
        EXPECT_EQ(clip->OwnerItem, &line);
        // Also when inserted at index 0, the new clip is laid one pixel right of the plain one:
        // the index gives its order in the list, not its place in the row.
        EXPECT_EQ(clip->DrawRect().left, line.GetSelection(c.insertFirst ? 1 : 0)->DrawRect().right + 1);
        EXPECT_EQ(clip->AudioRate, kSoundRate);
        EXPECT_EQ(clip->AudioSampleSize, 16);
        EXPECT_EQ(clip->AudioMask, 3);
        EXPECT_EQ(clip->AudioChannelCount, 2);
        EXPECT_EQ(clip->Chamfer(), 6);
        EXPECT_EQ(clip->DrawType(), datCurrentChannel);
        EXPECT_EQ(clip->OpenType(), oatAllChannelPerLine);
        EXPECT_EQ(clip->GetWaveColor(), kWave);
        EXPECT_EQ(clip->GetBackColor(), kAudioBack);
        EXPECT_EQ(clip->WorkingDir, "projects/work");
        EXPECT_EQ(clip->HeaderWidth(), line.HeadWidth - line.Indent);
        // The plain clip on the same line must not take on the audio colour set.
        EXPECT_NE(line.GetSelection(c.insertFirst ? 1 : 0)->GetBackColor(), kAudioBack);
    }
}

TEST(LineAudioSelections, ReportThroughTheLinesAudioHooks) {
    AudioClips clips;
    clips.backend->sounds->files[kFile] = RampSound(400, 2);
    AudioLine test;
    TORBAudioSelection2* clip = test.AddAudio(10, 30);
    clip->OpenFile(kFile);
    // The opening goes on only when the test says so, which gives the events a fixed order and
    // lets the percentage be chosen.
    clips.LastEditor()->Progress(40);
    clips.LastEditor()->End();
    EXPECT_TRUE(clip->Opened());
    // The line's need hook is asked before the parsing begins, and the split into channels is
    // reported before the end, not after it.
    EXPECT_EQ(test.events, (std::vector<std::string>{"need " + kFile, "begin", "step 40", "split 2", "end"}));
}

TEST(LineAudioSelections, AClipMovedToAnotherLineTakesThatLinesHooks) {
    AudioClips clips;
    clips.backend->sounds->files[kFile] = RampSound(400, 2);
    AudioLine from;
    AudioLine to;
    TORBAudioSelection2* clip = from.AddAudio(10, 30);
    // With false, DeleteSelection takes the clip out of its line and hands it back still alive,
    // for the other line to take over. The file is opened only after the move, so the events show
    // whose hooks the clip has now.
    to.line.InsertSelection(0, from.line.DeleteSelection(0, false));
    clip->OpenFile(kFile);
    clips.LastEditor()->End();
    EXPECT_TRUE(from.events.empty());
    EXPECT_EQ(to.events, (std::vector<std::string>{"need " + kFile, "begin", "split 2", "end"}));
}

// A line with a plain clip, a clip with a stereo file open and a clip
// without a file, each of the given kinds of drawing and opening.
struct LineOfThreeClips {
    // The kinds of drawing and opening set here differ from those that the settings test applies
    // later; otherwise its checks would hold before anything was set.
    LineOfThreeClips() {
        clips.backend->sounds->files[kFile] = RampSound(400, 2);
        test.line.SetTypeDrawAudio(datAllChannels);
        test.line.SetTypeOpenAudio(oatAllChannelPerLine);
        plain = AddClip(test.line, 0, 5);
        opened = test.AddAudio(10, 30);
        // Open sees the opening through, unlike OpenFile in the tests above, so the file's
        // channels are known from here on.
        clips.Open(*opened, kFile);
        named = test.AddAudio(40, 60);
        // The prefix gives the clip a file name without opening the file, so it has no channel to
        // show.
        named->OpenFile("$NOOPEN$/m/b.wav");
        // Taken once all three clips are in place, as the state a later setting must leave alone.
        plainText = plain->GetFullXMLStrings();
    }

    AudioClips clips;
    AudioLine test;
    TORBSelection2* plain = nullptr;
    TORBAudioSelection2* opened = nullptr;
    TORBAudioSelection2* named = nullptr;
    std::string plainText;
};

// Each case starts from fresh clips, so one setting cannot hide what another did. The clip whose
// file is not open has to take the setting too, and the plain clip is compared by its whole text,
// so a change to anything written there would show.
TEST(LineAudioSelections, TheLinesAudioSettingsReachOnlyItsAudioClips) {
    const struct {
        const char* name;
        std::function<void(TORBLine2&)> apply;
        std::function<bool(const TORBAudioSelection2&)> taken;
    } cases[] = {
        {"rate", [](TORBLine2& l) { l.SetAudioRate(2000); },
         [](const TORBAudioSelection2& a) { return a.AudioRate == 2000; }},
        {"sample size", [](TORBLine2& l) { l.SetAudioSampleSize(24); },
         [](const TORBAudioSelection2& a) { return a.AudioSampleSize == 24; }},
        {"mask", [](TORBLine2& l) { l.SetAudioMask(0x3F); },
         [](const TORBAudioSelection2& a) { return a.AudioMask == 0x3F; }},
        {"channel count", [](TORBLine2& l) { l.SetAudioChannelCount(6); },
         [](const TORBAudioSelection2& a) { return a.AudioChannelCount == 6; }},
        {"chamfer", [](TORBLine2& l) { l.SetChamfer(9); },
         [](const TORBAudioSelection2& a) { return a.Chamfer() == 9; }},
        {"drawing", [](TORBLine2& l) { l.SetTypeDrawAudio(datCurrentChannel); },
         [](const TORBAudioSelection2& a) { return a.DrawType() == datCurrentChannel; }},
        {"opening", [](TORBLine2& l) { l.SetTypeOpenAudio(oatCustomChannelPerLine); },
         [](const TORBAudioSelection2& a) { return a.OpenType() == oatCustomChannelPerLine; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineOfThreeClips three;
        c.apply(three.test.line);
        EXPECT_TRUE(c.taken(*three.opened));
        EXPECT_TRUE(c.taken(*three.named));
        EXPECT_EQ(three.plain->GetFullXMLStrings(), three.plainText);
    }
}

// The file has two channels. Asked for channel 3, its clip stays on 2 instead of falling back to
// another one; asked for 1, it changes, which shows that the request does arrive. The clip without
// an open file stays at -1 throughout.
TEST(LineAudioSelections, AChannelGoesToEveryClipWhoseFileHasIt) {
    const struct {
        int32_t channel;
        int64_t shown;
    } cases[] = {
        {2, 2},
        {1, 1},
        {3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("channel " + std::to_string(c.channel));
        LineOfThreeClips three;
        // Starts on channel 2, so that a refused request can be told from one that resets the clip
        // to channel 1.
        three.opened->SetChannel(2);
        three.test.line.SetAudioChannel(c.channel);
        EXPECT_EQ(three.opened->GetChannel(), c.shown);
        EXPECT_EQ(three.named->GetChannel(), -1);
    }
}

// The depth decides whether the selections in the document are read. At 0 the line has one plain
// clip and no audio clip; at 1 the document's audio clip stands first, with a plain one after it.
TEST(LineAudioSelections, TheLineReadsAnAudioClipChildOnlyWithItsSelections) {
    const struct {
        int depth;
        std::vector<TORBTLItemKind> kinds;
    } cases[] = {
        {0, {ikSelection}},
        {1, {ikAudioSelection, ikSelection}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        AudioClips clips;
        clips.backend->sounds->files[kFile] = RampSound(400, 2);
        AudioLine test;
        test.line.Indent = 5;
        AddClip(test.line, 0, 5);
        Dom::Document document;
        test.line.SetXMLString(TimelineXml::ParseDocument(Golden("LineWithAudio.xml"), document), c.depth);
        std::vector<TORBTLItemKind> kinds;
        for (int i = 0; i < test.line.GetSelectionCount(); ++i)
            kinds.push_back(test.line.GetSelection(i)->ItemKind());
        EXPECT_EQ(kinds, c.kinds);
        // At depth 0 there is no audio clip whose values could be checked.
        if (c.depth == 0) continue;
        auto* clip = dynamic_cast<TORBAudioSelection2*>(test.line.GetSelection(0));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Caption(), "Sound");
        EXPECT_EQ(clip->StartPos(), 10);
        EXPECT_EQ(clip->EndPos(), 30);
        EXPECT_EQ(clip->GetFadeIn(), 4);
        EXPECT_EQ(clip->DrawType(), datCurrentChannel);
        EXPECT_EQ(clip->UseSelection, 1);
        EXPECT_EQ(clip->FileName(), kFile);
        EXPECT_EQ(clip->AudioOrigin(), clip->SelectionStartSample() + 120);
        EXPECT_EQ(clip->HeaderWidth(), 76);
        // The read has only started the opening: the clip is busy until the editor's End below.
        EXPECT_TRUE(clip->Busy());
        // Reading sets several values that bear on the sound, yet the file must be opened just
        // once, in the line's format.
        EXPECT_EQ(CountLines(clips.log, kOpenCall), 1);
        clips.LastEditor()->End();
        EXPECT_TRUE(clip->Opened());
        // Read from a file, a clip keeps to its line.
        EXPECT_EQ(test.events, (std::vector<std::string>{"need " + kFile, "begin", "end"}));
        // The selected clip is found by its place among all the selections, the audio clip counted
        // too.
        EXPECT_EQ(test.line.SelectedSelection(), test.line.GetSelection(1));
    }
}

// Given text instead of a clip, InsertSelection has to choose the class by the document's element;
// the cast fails if it made a plain selection. The new clip goes in before the old one, which
// keeps its identity and moves to index 1.
TEST(LineAudioSelections, InsertSelectionMakesAnAudioClipOfAnAudioSelectionDocument) {
    AudioClips clips;
    clips.backend->sounds->files[kFile] = RampSound(400, 2);
    AudioLine test;
    TORBSelection2* old = AddClip(test.line, 100, 110);
    TORBSelection2* inserted = test.line.InsertSelection(0, Golden("AudioSelectionOpen.xml"));
    ASSERT_NE(inserted, nullptr);
    auto* clip = dynamic_cast<TORBAudioSelection2*>(inserted);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(test.line.GetSelectionCount(), 2);
    EXPECT_EQ(test.line.GetSelection(0), clip);
    EXPECT_EQ(test.line.GetSelection(1), old);
    EXPECT_EQ(clip->StartPos(), 10);
    EXPECT_EQ(clip->EndPos(), 30);
    EXPECT_EQ(clip->Caption(), "Sound");
    EXPECT_EQ(clip->DrawType(), datAllChannels);
    EXPECT_EQ(clip->FileName(), kFile);
    // Inserting a document opens its file once, as reading a whole line does, and leaves the end
    // of the opening to the editor.
    EXPECT_EQ(CountLines(clips.log, kOpenCall), 1);
    clips.LastEditor()->End();
    EXPECT_TRUE(clip->Opened());
}

}  // namespace
