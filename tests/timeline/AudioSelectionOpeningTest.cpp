// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How an audio clip opens its file: the name prefixes, the chain of clips
// that share one decoded copy, the extraction of a video's sound (real, on
// generated clips), and stopping, refreshing and closing. The audio editor
// is the fake one, ended by the tests.
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "skinned/ShellChangeNotify.h"
#include "support/AudioProbe.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "support/TempFolder.h"
#include "timeline/AudioSelectionTestSupport.h"

using namespace TestSupport;

namespace {

using Events = std::vector<std::string>;

// What the parsing hooks report, in order: "NAME begin", "NAME end".
struct Parsing {
    // The hooks keep a pointer to this recorder and a copy of the name, so the recorder must still
    // exist whenever a clip reports. That includes a clip's destruction, which tells the end of
    // work still under way.
    void Watch(TORBAudioSelection2& clip, const std::string& name) {
        clip.OnAudioParsingBegin = [this, name](QObject*) { events.push_back(name + " begin"); };
        clip.OnAudioParsingEnd = [this, name](QObject*) { events.push_back(name + " end"); };
    }

    Events events;
};

// One clip on the audio timeline, its parsing watched; "/m/a.wav" has 400
// mono samples.
struct OneClip {
    // The members are built first, in declaration order: the clip comes from clips.MakeClip, so
    // clips must stand above it. The clip is last and therefore destroyed first, while parsing can
    // still take an end that it reports.
    OneClip() {
        clips.backend->sounds->files["/m/a.wav"] = RampSound(400, 1);
        parsing.Watch(*clip, "clip");
    }

    AudioClips clips;
    Parsing parsing;
    std::unique_ptr<TORBAudioSelection2> clip = clips.MakeClip(10, 30);
};

// Lets the clips find their partners among each other by file name, as the
// line container does.
void Share(const std::vector<TORBAudioSelection2*>& clips) {
    for (TORBAudioSelection2* clip : clips) {
        // The list is captured by value, since the handler is called long after Share has
        // returned. It holds plain pointers and owns none of the clips.
        clip->OnNeedInterface = [clips](TORBAudioSelection2* asking, const std::string& name) {
            // The first match in list order wins and the asking clip is skipped, so it can't be
            // linked to itself. With three clips of one file the third is given the first, not the
            // second; that it still ends up behind the second is the work of the opening code.
            const auto found = std::ranges::find_if(clips, [&](const TORBAudioSelection2* other) {
                return other != asking && TORBAudioSelection2::SameFile(other->FileName(), name);
            });
            return found == clips.end() ? nullptr : *found;
        };
    }
}

// The clip must hold an editor: one that waits in a chain has none, so the tests call this on the
// parsing head. The reference cast throws std::bad_cast if the editor isn't the fake one.
FakeAudioEditor& EditorOf(const TORBAudioSelection2& clip) {
    return dynamic_cast<FakeAudioEditor&>(*clip.Editor());
}

// Counts by prefix, so "audio open" takes in the openings of all files and "audio open
// /m/missing.wav" just those of names that begin that way.
int64_t Lines(const EventLog& log, const std::string& start) {
    return std::ranges::count_if(*log, [&](const std::string& line) { return line.starts_with(start); });
}

// Registrations of a full file name with the watcher.
int Registrations(const TNCTShellChangeNotify& watcher, const std::string& path) {
    const int dir = watcher.FindDirElement(std::filesystem::path(path).parent_path().string());
    if (dir < 0) return 0;
    const TNCTDirElement* element = watcher.GetDirElement(dir);
    const int index = element->FindFileElement(path);
    return index < 0 ? 0 : element->GetFileElement(index)->GetRefCount();
}

// Only the text after the last dot of the file name counts. Dots in folder names are ignored,
// "a.mp4.mp3" is audio, and a trailing space makes the extension a different one. "/m/.avi" counts
// as video, though std::filesystem would report no extension for that name.
TEST(AudioSelectionVideo, TellsVideoByTheLastExtensionInAnyLetterCase) {
    const struct {
        const char* path;
        bool video;
    } cases[] = {
        {"/m/clip.avi", true},
        {"CLIP.AVI", true},
        {"/m/a.Mp4", true},
        {"/m/a.mpeg", true},
        {"/m/a.ms-dvr", true},
        {"/m/a.3gp2", true},
        {"/m/a.rmvb", true},
        {"/m/a.dv", true},
        {"/m/VIDEO_TS/VTS_01_1.VOB", true},
        {"/m/a.tar.mpg", true},
        {"/m/.avi", true},
        {"/m/My.dvd/a.mp3", false},
        {"/m/a.avi/b.wav", false},
        {"/m/a.mp4.mp3", false},
        {"/m/a.mp3", false},
        {"/m/a.divx2", false},
        {"/m/a.dvd", false},
        {"/m/avi", false},
        {"/m/a.", false},
        {"", false},
        {"/m/a.mp4 ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TORBAudioSelection2::ItIsVideo(c.path), c.video) << c.path;
}

// The prefix acts by the clip's state: an open clip takes the new name without touching its data,
// a closed one opens the file as if no prefix were there. The prefix alone stands for an empty
// name.
TEST(AudioSelectionOpening, NoReopenRenamesAnOpenClipAndOpensAClosedOne) {
    const struct {
        const char* name;
        bool openFirst;
        const char* given;
        const char* fileName;
        bool opened, busy;
        int64_t opens;
    } cases[] = {
        {"open: renamed, the data kept", true, "$NOREOPEN$/m/b.wav", "/m/b.wav", true, false, 0},
        {"closed: opened", false, "$NOREOPEN$/m/b.wav", "/m/b.wav", false, true, 1},
        {"open, the prefix alone: an empty name", true, "$NOREOPEN$", "", true, false, 0},
        {"empty, the prefix alone: the same empty name", false, "$NOREOPEN$", "", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneClip one;
        if (c.openFirst) one.clips.Open(*one.clip, "/m/a.wav");
        // Holding a shared pointer keeps the first editor alive, so a new editor could not get the
        // same address and pass the comparison below by accident.
        const std::shared_ptr<AV::AudioEditor> before = one.clip->Editor();
        const size_t events = one.parsing.events.size();
        // The baseline is taken after the optional first opening. An open clip already has one
        // "audio open" line, and renaming must leave it at 1 + 0; the closed clip goes from 0 to 0
        // + 1.
        const int64_t opensBefore = Lines(one.clips.log, "audio open");
        one.clip->OpenFile(c.given);
        EXPECT_EQ(one.clip->FileName(), c.fileName);
        EXPECT_EQ(one.clip->Opened(), c.opened);
        EXPECT_EQ(one.clip->Busy(), c.busy);
        EXPECT_EQ(Lines(one.clips.log, "audio open"), opensBefore + c.opens);
        // A new opening adds exactly one event here, its begin, because nothing ends that parsing.
        // The number of openings therefore serves as the number of new events too.
        EXPECT_EQ(one.parsing.events.size(), events + c.opens);
        // An open clip keeps its data under the new name.
        if (c.opened) {
            EXPECT_EQ(one.clip->Editor(), before);
        }
    }
}

// A rename has to move three things together: the watch goes from the old name to the new one, the
// chain is unlinked on both sides, and the decoded samples stay with the renamed clip.
TEST(AudioSelectionOpening, NoReopenMovesTheWatchToTheNewNameAndLeavesTheChain) {
    AudioClips clips;
    const TempFolder folder;
    const std::string a = (folder.Path() / "a.wav").string();
    const std::string b = (folder.Path() / "b.wav").string();
    clips.backend->sounds->files[a] = RampSound(400, 1);
    TNCTShellChangeNotify watcher;
    auto first = clips.MakeClip(10, 30);
    auto second = clips.MakeClip(40, 60);
    // The watcher is set through the first clip alone, yet the count of 2 below expects the second
    // clip's opening to be registered with it as well.
    first->ChangeNotify = &watcher;
    Share({first.get(), second.get()});
    clips.Open(*first, a);
    second->OpenFile(a);
    // Without this link the later checks for null neighbours would pass without proving that the
    // clip left a chain.
    ASSERT_EQ(second->PrevShared(), first.get());
    EXPECT_EQ(Registrations(watcher, a), 2);
    second->OpenFile("$NOREOPEN$" + b);
    // One of the two registrations of the old name goes with the renamed clip. The other belongs
    // to the first clip, which must go on being told of changes to its file.
    EXPECT_EQ(Registrations(watcher, a), 1);
    EXPECT_EQ(Registrations(watcher, b), 1);
    EXPECT_EQ(second->PrevShared(), nullptr);
    EXPECT_EQ(first->NextShared(), nullptr);
    EXPECT_TRUE(second->Opened());
    // The file b has no sound in the fake backend, so the 400 samples can only be those decoded
    // from a.
    EXPECT_EQ(second->SamplesCount(), 400);
}

// Unlike the rename, this prefix also drops what an open clip holds: the editor is released and
// just the name remains.
TEST(AudioSelectionOpening, NoOpenRemembersTheNameAndOpensNothing) {
    const struct {
        const char* name;
        bool openFirst;
        const char* given;
        const char* fileName;
    } cases[] = {
        {"on an empty clip", false, "$NOOPEN$/m/a.wav", "/m/a.wav"},
        {"on an open clip", true, "$NOOPEN$/m/b.wav", "/m/b.wav"},
        {"the prefix alone on an open clip", true, "$NOOPEN$", ""},
        {"the prefix alone on an empty clip", false, "$NOOPEN$", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneClip one;
        if (c.openFirst) one.clips.Open(*one.clip, "/m/a.wav");
        const int64_t opens = Lines(one.clips.log, "audio open");
        // An open clip has two events by now, its begin and end. Dropping its data must add no
        // third, as no parsing was under way.
        const size_t events = one.parsing.events.size();
        one.clip->OpenFile(c.given);
        EXPECT_EQ(one.clip->FileName(), c.fileName);
        EXPECT_FALSE(one.clip->Opened());
        EXPECT_FALSE(one.clip->Busy());
        EXPECT_EQ(one.clip->Editor(), nullptr);
        // The name is taken already, so opening it changes nothing either.
        one.clip->OpenFile(c.fileName);
        EXPECT_EQ(one.clip->Editor(), nullptr);
        EXPECT_EQ(Lines(one.clips.log, "audio open"), opens);
        EXPECT_EQ(one.parsing.events.size(), events);
    }
}

// Names are compared after "." and ".." are resolved, and letter case matters. A clip given
// another spelling of its own file keeps the spelling it had: "/m/x/../a.wav" leaves the name
// "/m/a.wav".
TEST(AudioSelectionOpening, TheSameFileChangesNothingAnotherLetterCaseIsAnotherFile) {
    const struct {
        const char* path;
        bool reopens;
    } cases[] = {{"/m/a.wav", false}, {"/m/./a.wav", false}, {"/m/x/../a.wav", false},
                 {"/m/A.wav", true},  {"/m/a.WAV", true},    {"/m/b.wav", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        OneClip one;
        one.clips.Open(*one.clip, "/m/a.wav");
        // The count is taken after the first opening, so a single further line in the log shows
        // that the audio layer was used again.
        const size_t lines = one.clips.log->size();
        one.clip->OpenFile(c.path);
        EXPECT_EQ(one.clip->FileName(), c.reopens ? c.path : "/m/a.wav");
        EXPECT_EQ(one.clip->Busy(), c.reopens);
        EXPECT_EQ(one.clips.log->size() > lines, c.reopens);
        // The first parsing was already over, so a reopening adds only a begin; the second end is
        // missing because the test never ends that parsing.
        EXPECT_EQ(one.parsing.events, (c.reopens ? Events{"clip begin", "clip end", "clip begin"}
                                                 : Events{"clip begin", "clip end"}));
    }
}

// ---- The chain of clips of one file ----

// Three clips of one stereo file, each asking to be split over lines: the
// split requests show the order in which they complete.
struct Chain {
    // All clips must exist before Share is called, since each handler copies the complete list.
    // The names are copied into the hooks as strings, because the array they come from is gone
    // when the constructor returns.
    Chain() {
        clips.backend->sounds->files["/m/a.wav"] = RampSound(400, 2);
        const char* names[] = {"first", "second", "third"};
        for (int i = 0; i < 3; ++i) {
            // The three clips lie at 10 to 30, 40 to 60 and 70 to 90, so they don't overlap on the
            // timeline.
            all.push_back(clips.MakeClip(10 + 30 * i, 30 + 30 * i));
            TORBAudioSelection2& clip = *all.back();
            parsing.Watch(clip, names[i]);
            // This open type makes a clip ask for a split when it completes. For the stereo file
            // the request carries 2 channels and is recorded as "first 2", "second 2" and so on.
            clip.SetOpenType(oatOneChannelPerLine);
            clip.OnChannelSplit = [this, name = std::string(names[i])](TORBLine2*, TORBAudioSelection2*,
                                                                       int channels) {
                splits.push_back(name + " " + std::to_string(channels));
            };
            clip.OnAudioParsingStep = [this, name = std::string(names[i])](QObject*, int32_t percent) {
                parsing.events.push_back(name + " step " + std::to_string(percent));
            };
        }
        Share({all[0].get(), all[1].get(), all[2].get()});
    }

    // The first starts parsing, the others wait for it.
    void OpenAll(const std::string& path) {
        // The order matters: when the first clip opens, no other has the name yet, so it finds no
        // partner and becomes the head that parses.
        for (auto& clip : all) clip->OpenFile(path);
    }

    AudioClips clips;
    std::vector<std::unique_ptr<TORBAudioSelection2>> all;
    Parsing parsing;
    Events splits;
};

// A partner that is already open costs one copy and no opening, and the clip is ready when
// OpenFile returns. It tells neither begin nor end, but still asks for its own split, because its
// channels need lines as well.
TEST(AudioSelectionSharing, ASecondClipOfAnOpenFileSharesItAtOnceWithoutParsing) {
    Chain chain;
    chain.clips.Open(*chain.all[0], "/m/a.wav");
    const int64_t opens = Lines(chain.clips.log, "audio open");
    chain.all[1]->OpenFile("/m/a.wav");
    EXPECT_EQ(chain.all[1]->PrevShared(), chain.all[0].get());
    EXPECT_TRUE(chain.all[1]->Opened());
    EXPECT_FALSE(chain.all[1]->Busy());
    EXPECT_EQ(chain.all[1]->GetChannel(), 1);
    EXPECT_EQ(chain.all[1]->GetChannelCount(), 2);
    EXPECT_EQ(Lines(chain.clips.log, "audio open"), opens);
    EXPECT_EQ(Lines(chain.clips.log, "audio copy"), 1);
    EXPECT_EQ(chain.splits, (Events{"first 2", "second 2"}));
    EXPECT_EQ(chain.parsing.events, (Events{"first begin", "first end"}));
}

// Only the head has an editor and reports begin, steps and end. The waiting clips stay busy
// without an editor, and the end of the head's parsing completes them one after another along the
// chain.
TEST(AudioSelectionSharing, ClipsThatWaitForAParsingOneCompleteInChainOrder) {
    Chain chain;
    chain.OpenAll("/m/a.wav");
    const TORBAudioSelection2* first = chain.all[0].get();
    const TORBAudioSelection2* second = chain.all[1].get();
    const TORBAudioSelection2* third = chain.all[2].get();
    EXPECT_EQ(second->PrevShared(), first);
    EXPECT_EQ(third->PrevShared(), second);
    for (const auto& clip : chain.all) EXPECT_TRUE(clip->Busy());
    EXPECT_EQ(second->Editor(), nullptr);
    EXPECT_EQ(Lines(chain.clips.log, "audio open"), 1);
    // Progress goes to the hook of the head alone: the 40 percent appear once, not once for each
    // waiting clip.
    EditorOf(*first).Progress(40);
    EditorOf(*first).End();
    for (const auto& clip : chain.all) {
        EXPECT_TRUE(clip->Opened());
        EXPECT_FALSE(clip->Busy());
        EXPECT_EQ(clip->SamplesCount(), 400);
    }
    EXPECT_EQ(chain.splits, (Events{"first 2", "second 2", "third 2"}));
    EXPECT_EQ(chain.parsing.events, (Events{"first begin", "first step 40", "first end"}));
}

// Clips leave here by being destroyed. If the head goes, its running editor passes to the next
// clip, which then tells the end. The events thus read "first begin", "second end": one begin and
// one end for the chain, though from different clips.
TEST(AudioSelectionSharing, WhoeverLeavesTheChainWhileItParsesTheRestCompletes) {
    const struct {
        const char* name;
        size_t leaving;
        Events splits, events;
    } cases[] = {
        {"the parsing head hands its work to the next",
         0,
         {"second 2", "third 2"},
         {"first begin", "second end"}},
        {"a waiting clip drops out", 1, {"first 2", "third 2"}, {"first begin", "first end"}},
        {"the last waiting clip drops out", 2, {"first 2", "second 2"}, {"first begin", "first end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain;
        chain.OpenAll("/m/a.wav");
        // This is kept just to compare addresses: the parser must be the same object after the
        // head has gone, not a new one started in its place.
        AV::AudioEditor* parser = chain.all[0]->Editor().get();
        // Erasing destroys the clip and moves the others up. With leaving = 0 the former second
        // clip is now all[0] and the third all[1], so the checks below always look at the two that
        // remain, in chain order.
        chain.all.erase(chain.all.begin() + static_cast<std::ptrdiff_t>(c.leaving));
        EXPECT_EQ(chain.all[0]->PrevShared(), nullptr);
        EXPECT_EQ(chain.all[1]->PrevShared(), chain.all[0].get());
        ASSERT_EQ(chain.all[0]->Editor().get(), parser);
        // Handing over must not interrupt the work: a stop here would mean that the file had to be
        // parsed from the beginning.
        EXPECT_EQ(Lines(chain.clips.log, "audio stop"), 0);
        EditorOf(*chain.all[0]).End();
        for (const auto& clip : chain.all) EXPECT_TRUE(clip->Opened());
        EXPECT_EQ(chain.splits, c.splits);
        EXPECT_EQ(chain.parsing.events, c.events);
    }
}

// Having the same name isn't enough for sharing. The failed clip is neither open nor busy, so it
// has nothing to give, and the second clip must start a parsing of its own.
TEST(AudioSelectionSharing, AClipOfAFileThatFailedParsesItAgainOnItsOwn) {
    Chain chain;
    chain.clips.Open(*chain.all[0], "/m/missing.wav");
    ASSERT_FALSE(chain.all[0]->Opened());
    ASSERT_FALSE(chain.all[0]->Busy());
    // The sound is added only after the first attempt has failed, so the second attempt can
    // succeed where the first could not.
    chain.clips.backend->sounds->files["/m/missing.wav"] = RampSound(400, 1);
    chain.clips.Open(*chain.all[1], "/m/missing.wav");
    EXPECT_EQ(chain.all[1]->PrevShared(), nullptr);
    EXPECT_EQ(chain.all[0]->NextShared(), nullptr);
    EXPECT_TRUE(chain.all[1]->Opened());
    EXPECT_EQ(Lines(chain.clips.log, "audio open /m/missing.wav"), 2);
    EXPECT_EQ(chain.parsing.events, (Events{"first begin", "first end", "second begin", "second end"}));
}

// The clips share one parsing, so a stop at any place has to reach the head and ends the wait of
// all three. The editor is stopped once, and the head alone tells the end.
TEST(AudioSelectionSharing, StoppingAnyClipOfTheChainStopsTheParsingHead) {
    for (size_t stopped = 0; stopped < 3; ++stopped) {
        SCOPED_TRACE(stopped);
        Chain chain;
        chain.OpenAll("/m/a.wav");
        chain.all[stopped]->Stop();
        EXPECT_EQ(Lines(chain.clips.log, "audio stop"), 1);
        for (const auto& clip : chain.all) {
            EXPECT_FALSE(clip->Busy());
            EXPECT_FALSE(clip->Opened());
        }
        EXPECT_EQ(chain.parsing.events, (Events{"first begin", "first end"}));
    }
}

// A refresh may be asked of any clip, but the head does the reopening and the others wait for it
// again. A parsing that is restarted before its end tells no second begin, so the listener sees
// one pair.
TEST(AudioSelectionSharing, RefreshReopensTheFileAtTheHeadAndTheChainFollows) {
    const struct {
        const char* name;
        bool parsedBefore;
        size_t refreshed;
        Events events;
    } cases[] = {
        {"opened, refreshed at the head", true, 0, {"first begin", "first end", "first begin", "first end"}},
        {"opened, refreshed at the last clip",
         true,
         2,
         {"first begin", "first end", "first begin", "first end"}},
        {"still parsing: announced once", false, 1, {"first begin", "first end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain;
        chain.OpenAll("/m/a.wav");
        if (c.parsedBefore) EditorOf(*chain.all[0]).End();
        chain.splits.clear();
        // Splits and log are emptied so that they show the refresh alone. The parsing events are
        // kept, which is why the expected lists include the first opening.
        chain.clips.log->clear();
        chain.all[c.refreshed]->RefreshAudio();
        for (const auto& clip : chain.all) {
            EXPECT_TRUE(clip->Busy());
            EXPECT_FALSE(clip->Opened());
        }
        EXPECT_EQ(Lines(chain.clips.log, "audio open /m/a.wav"), 1);
        ASSERT_FALSE(chain.clips.log->empty());
        // The opening must be the last entry: whatever is done to the old editor has to come
        // before it, or it could hit the new parsing.
        EXPECT_TRUE(chain.clips.log->back().starts_with("audio open"));
        // The file now has 300 samples instead of 400. Clips that kept old data, or copied it from
        // a partner not yet renewed, would still show 400.
        chain.clips.backend->sounds->files["/m/a.wav"] = RampSound(300, 2);
        EditorOf(*chain.all[0]).End();
        for (const auto& clip : chain.all) {
            EXPECT_TRUE(clip->Opened());
            EXPECT_EQ(clip->SamplesCount(), 300);
        }
        // The channels were laid over lines at the first opening.
        EXPECT_TRUE(chain.splits.empty());
        for (const auto& clip : chain.all) EXPECT_EQ(clip->OpenType(), oatOneChannelPerLine);
        EXPECT_EQ(chain.parsing.events, c.events);
    }
}

// A name alone isn't enough for a refresh. After "$NOOPEN$" the clip has a name but was told not
// to open it, and a refresh must not do so by the back door.
TEST(AudioSelectionSharing, RefreshWithoutAnOpenFileDoesNothing) {
    OneClip one;
    one.clip->RefreshAudio();
    one.clip->OpenFile("$NOOPEN$/m/a.wav");
    one.clip->RefreshAudio();
    EXPECT_TRUE(one.clips.log->empty());
    EXPECT_TRUE(one.parsing.events.empty());
    EXPECT_FALSE(one.clip->Busy());
}

// Both cases expect the same events but by different ways: the opened clip had told its end before
// the close, while the parsing one tells it during CloseFile.
TEST(AudioSelectionClosing, CloseEmptiesTheClipInEveryState) {
    const struct {
        const char* name;
        bool parse;
        Events events;
    } cases[] = {
        {"opened", true, {"clip begin", "clip end"}},
        {"parsing alone: its end is told", false, {"clip begin", "clip end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneClip one;
        const TempFolder folder;
        const std::string path = (folder.Path() / "a.wav").string();
        one.clips.backend->sounds->files[path] = RampSound(400, 1);
        TNCTShellChangeNotify watcher;
        one.clip->ChangeNotify = &watcher;
        one.clip->OpenFile(path);
        if (c.parse) EditorOf(*one.clip).End();
        // The count is 1 in both cases, so the file is watched from the start of its opening and
        // not just once it is parsed.
        ASSERT_EQ(Registrations(watcher, path), 1);
        one.clip->CloseFile();
        EXPECT_EQ(one.clip->FileName(), "");
        EXPECT_FALSE(one.clip->Opened());
        EXPECT_FALSE(one.clip->Busy());
        EXPECT_FALSE(one.clip->EndSnapped());
        EXPECT_EQ(one.clip->Editor(), nullptr);
        EXPECT_EQ(Registrations(watcher, path), 0);
        EXPECT_EQ(one.parsing.events, c.events);
    }
}

// A clip that closes in the middle links its neighbours to each other. The end of the parsing then
// reaches the third clip and must not open the closed one again.
TEST(AudioSelectionClosing, AClosedClipLeavesItsChainWhichGoesOn) {
    Chain chain;
    chain.OpenAll("/m/a.wav");
    chain.all[1]->CloseFile();
    EXPECT_EQ(chain.all[2]->PrevShared(), chain.all[0].get());
    EditorOf(*chain.all[0]).End();
    EXPECT_TRUE(chain.all[0]->Opened());
    EXPECT_FALSE(chain.all[1]->Opened());
    EXPECT_TRUE(chain.all[2]->Opened());
    EXPECT_EQ(chain.parsing.events, (Events{"first begin", "first end"}));
}

// ---- The extraction of a video's sound ----

// The fake backend, but the extraction reads and writes real files through
// the backend that was in place before.
class ExtractingBackend final : public FakeBackend {
public:
    // Only the two calls below go to the real backend. The parsing of the finished MP3 still uses
    // the fake editor, so the tests decide when it ends.
    explicit ExtractingBackend(std::shared_ptr<AV::Backend> real) : fReal(std::move(real)) {}

    std::unique_ptr<AV::AudioFileWriter> CreateAudioFileWriter() override {
        return fReal->CreateAudioFileWriter();
    }
    std::shared_ptr<AV::MediaFile> OpenMediaFile(const std::string& path, int32_t& result) override {
        return fReal->OpenMediaFile(path, result);
    }

private:
    std::shared_ptr<AV::Backend> fReal;
};

class AudioSelectionExtraction : public ::testing::Test {
protected:
    // The audio file is for the tests that switch from a video to plain sound. Extracted MP3s have
    // no sound here yet, as their names aren't known beforehand; EndParsing adds it.
    AudioSelectionExtraction() { clips.backend->sounds->files["/m/a.wav"] = RampSound(400, 1); }

    // A mono clip at 44.1 kHz extracting below the test's folder.
    std::unique_ptr<TORBAudioSelection2> MakeVideoClip() {
        std::unique_ptr<TORBAudioSelection2> made = clips.MakeClip(10, 60);
        parsing.Watch(*made, "clip");
        // Rate and channel count decide the format of the MP3 and come back in the log line of its
        // opening, as 44100 and 1. The working folder is where the extraction creates its own
        // subfolder.
        made->AudioRate = 44100;
        made->AudioChannelCount = 1;
        made->WorkingDir = folder.Path().string();
        return made;
    }

    // Runs the GUI thread until the extraction's end has been handled.
    void AwaitExtraction() {
        // The wait must let events run, as the thread's end is handled on the GUI thread. State 0
        // also follows a stop or an earlier run, so call this after OpenFile has started an
        // extraction. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(TestSupport::WaitFor([this] { return clip->ConvertState() == 0; }));
    }

    // Extracts the mono clip's sound and waits for it; the MP3 then parses.
    void Extract() {
        clip->OpenFile(MediaClip("pattern_mono.mp4"));
        AwaitExtraction();
        ASSERT_TRUE(clip->Busy());
    }

    // Gives the MP3 a sound and ends its parsing.
    void EndParsing() {
        // The sound has to be there before End, and its key is the clip's current name: after the
        // extraction that is the path of the MP3, no longer that of the video.
        clips.backend->sounds->files[clip->FileName()] = RampSound(400, 1);
        EditorOf(*clip).End();
    }

    const TempFolder folder;
    // The current backend is fetched as an argument, thus before the AudioClips constructor runs.
    // Fetched later, it could be the fake one itself.
    AudioClips clips{std::make_shared<ExtractingBackend>(AV::CurrentBackend())};
    Parsing parsing;
    // The clip must stay the last member: its creation uses the folder, the clips and the recorder
    // above, and it is destroyed before them.
    std::unique_ptr<TORBAudioSelection2> clip = MakeVideoClip();
};

// The clip passes through two phases: while the thread extracts, the state is 1, the name is still
// the video's and Busy is false; then the name changes to the MP3 and Busy covers its parsing. To
// the listener both are one piece of work with one begin and one end.
TEST_F(AudioSelectionExtraction, AVideoIsConvertedThenItsMp3ParsedThenOpened) {
    const std::string video = MediaClip("pattern_mono.mp4");
    clip->OpenFile(video);
    EXPECT_EQ(clip->ConvertState(), 1);
    EXPECT_EQ(clip->FileName(), video);
    EXPECT_NE(clip->ConvertThread(), nullptr);
    EXPECT_FALSE(clip->Busy());
    EXPECT_FALSE(clip->Opened());
    EXPECT_EQ(parsing.events, Events{"clip begin"});
    AwaitExtraction();
    const std::filesystem::path mp3(clip->FileName());
    // The MP3 lies two levels below the working folder's path: a subfolder named after the time of
    // the conversion, then the file, named after the video with "_1" added.
    EXPECT_EQ(mp3.parent_path().parent_path(), folder.Path());
    EXPECT_TRUE(std::regex_match(mp3.parent_path().filename().string(),
                                 std::regex(R"(Converted Audio \(\d{4}-\d\d-\d\d_\d\d\.\d\d\.\d\d\))")));
    EXPECT_EQ(mp3.filename(), "pattern_mono_1.mp3");
    ExpectMp3(mp3.string(), 44100, 1, 2.0);
    // Comparing the whole log proves that the video itself was never given to the audio editor,
    // only the MP3.
    EXPECT_EQ(*clips.log, Events{"audio open " + mp3.string() + " 44100 16 1 0"});
    EXPECT_TRUE(clip->Busy());
    EXPECT_EQ(clip->VideoStart, 0);
    EXPECT_EQ(clip->VideoEnd, -1);
    EndParsing();
    EXPECT_TRUE(clip->Opened());
    EXPECT_FALSE(clip->Busy());
    EXPECT_EQ(clip->SamplesCount(), 400);
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip end"}));
}

// All cases use the same clip. Each failure leaves it with an empty name, so the next video counts
// as a new file.
TEST_F(AudioSelectionExtraction, AFailedExtractionEmptiesTheClipWithOneEnd) {
    const std::string garbage = folder.WriteFile("broken.avi", std::string(4096, '\x5a'));
    const struct {
        const char* name;
        std::string video;
        bool workingDir;
    } cases[] = {
        {"a video without sound", MediaClip("pattern_silent.mp4"), true},
        {"garbage", garbage, true},
        {"a missing file", (folder.Path() / "missing.mp4").string(), true},
        {"no working folder", MediaClip("pattern_mono.mp4"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parsing.events.clear();
        // The folder isn't set again afterwards, so the case without one has to be the last in the
        // table.
        if (!c.workingDir) clip->WorkingDir.clear();
        clip->OpenFile(c.video);
        AwaitExtraction();
        EXPECT_EQ(clip->FileName(), "");
        EXPECT_FALSE(clip->Busy());
        EXPECT_FALSE(clip->Opened());
        EXPECT_EQ(parsing.events, (Events{"clip begin", "clip end"}));
        // Runs the event loop a little longer, so that a second end still waiting in the queue
        // would arrive and be counted.
        QTest::qWait(20);
        EXPECT_EQ(parsing.events.size(), 2u);
        // The finished thread waits to be freed; Stop frees it and tells nothing.
        EXPECT_NE(clip->ConvertThread(), nullptr);
        clip->Stop();
        EXPECT_EQ(clip->ConvertThread(), nullptr);
        EXPECT_EQ(parsing.events.size(), 2u);
    }
    EXPECT_TRUE(clips.log->empty());
}

// Stop does its work before it returns: thread, state and the end event are settled without the
// event loop. What the thread may still have queued must then be ignored, which the wait checks.
TEST_F(AudioSelectionExtraction, StopDuringTheExtractionEndsItOnce) {
    const std::string video = MediaClip("pattern_mono.mp4");
    clip->OpenFile(video);
    clip->Stop();
    EXPECT_EQ(clip->ConvertThread(), nullptr);
    EXPECT_EQ(clip->ConvertState(), 0);
    EXPECT_EQ(clip->FileName(), video);
    EXPECT_FALSE(clip->Busy());
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip end"}));
    QTest::qWait(50);
    EXPECT_EQ(parsing.events.size(), 2u);
    EXPECT_TRUE(clips.log->empty());
    // The video's name stays, so opening it again changes nothing.
    clip->OpenFile(video);
    EXPECT_EQ(clip->ConvertThread(), nullptr);
}

TEST_F(AudioSelectionExtraction, StopAfterTheExtractionStopsTheParsingOfItsMp3) {
    Extract();
    // The finished thread is still held while the MP3 parses, so this Stop has two things to
    // clear: the thread object and the running parsing. The end is still told just once.
    ASSERT_NE(clip->ConvertThread(), nullptr);
    clip->Stop();
    EXPECT_EQ(clip->ConvertThread(), nullptr);
    EXPECT_EQ(clip->ConvertState(), 0);
    EXPECT_EQ(Lines(clips.log, "audio stop"), 1);
    EXPECT_FALSE(clip->Busy());
    EXPECT_FALSE(clip->Opened());
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip end"}));
}

// A switch to plain audio or to a name that isn't opened tells the old end first and then, if
// there is something to parse, the new begin. With "$NOOPEN$" even a video's name starts no
// extraction.
TEST_F(AudioSelectionExtraction, OpeningAnotherFileEndsTheExtraction) {
    const struct {
        const char* given;
        const char* fileName;
        bool busy;
        Events events;
    } cases[] = {
        {"/m/a.wav", "/m/a.wav", true, {"clip begin", "clip end", "clip begin"}},
        {"$NOOPEN$/m/a.wav", "/m/a.wav", false, {"clip begin", "clip end"}},
        {"$NOOPEN$/m/v.avi", "/m/v.avi", false, {"clip begin", "clip end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // The first case leaves the clip parsing, so closing it tells an end. The events are
        // cleared after the close and not before, or that end would count in the next case.
        clip->CloseFile();
        parsing.events.clear();
        clip->OpenFile(MediaClip("pattern_stereo.mp4"));
        clip->OpenFile(c.given);
        EXPECT_EQ(clip->ConvertThread(), nullptr);
        EXPECT_EQ(clip->ConvertState(), 0);
        EXPECT_EQ(clip->FileName(), c.fileName);
        EXPECT_EQ(clip->Busy(), c.busy);
        EXPECT_EQ(parsing.events, c.events);
        QTest::qWait(50);
        EXPECT_EQ(clip->FileName(), c.fileName);
        EXPECT_EQ(parsing.events, c.events);
    }
}

// From video to video the two runs overlap for the listener: begin, begin, end, and a last end
// when the second MP3 is parsed. A listener that counts goes 1, 2, 1, 0 and reaches 0 only when
// all is done.
TEST_F(AudioSelectionExtraction, AnotherVideoTakesOverTheExtraction) {
    clip->OpenFile(MediaClip("pattern_stereo.mp4"));
    clip->OpenFile(MediaClip("pattern_mono.mp4"));
    EXPECT_EQ(clip->ConvertState(), 1);
    // The new start comes before the old end, so the parsing never seems over.
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip begin", "clip end"}));
    AwaitExtraction();
    EXPECT_EQ(std::filesystem::path(clip->FileName()).filename(), "pattern_mono_1.mp3");
    EndParsing();
    EXPECT_TRUE(clip->Opened());
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip begin", "clip end", "clip end"}));
}

// Once extracted, the clip's file is the MP3, so a refresh reads that again and doesn't convert
// the video anew. The two openings are the one after the extraction and the one by the refresh.
TEST_F(AudioSelectionExtraction, RefreshAfterTheExtractionReopensItsMp3) {
    Extract();
    EndParsing();
    const std::string mp3 = clip->FileName();
    clip->RefreshAudio();
    EXPECT_EQ(clip->ConvertState(), 0);
    EXPECT_TRUE(clip->Busy());
    EXPECT_EQ(Lines(clips.log, "audio open " + mp3), 2);
    EditorOf(*clip).End();
    EXPECT_TRUE(clip->Opened());
    EXPECT_EQ(clip->FileName(), mp3);
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip end", "clip begin", "clip end"}));
}

// The name is still the video's at this point, so a refresh has to begin the extraction afresh. It
// tells the same overlapping events as a change to another video.
TEST_F(AudioSelectionExtraction, RefreshDuringTheExtractionStartsItAgain) {
    clip->OpenFile(MediaClip("pattern_mono.mp4"));
    clip->RefreshAudio();
    EXPECT_EQ(clip->ConvertState(), 1);
    EXPECT_EQ(clip->FileName(), MediaClip("pattern_mono.mp4"));
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip begin", "clip end"}));
    AwaitExtraction();
    EXPECT_EQ(std::filesystem::path(clip->FileName()).extension(), ".mp3");
    // Only the second run leads to an opening; a result of the run that was given up must not be
    // taken for the clip's file.
    EXPECT_EQ(Lines(clips.log, "audio open"), 1);
    EndParsing();
    EXPECT_TRUE(clip->Opened());
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip begin", "clip end", "clip end"}));
}

// The wait at the end checks that a late result of the ended thread doesn't bring back a name or
// an opening to the emptied clip.
TEST_F(AudioSelectionExtraction, CloseDuringTheExtractionEndsItAndEmptiesTheClip) {
    clip->OpenFile(MediaClip("pattern_mono.mp4"));
    clip->CloseFile();
    EXPECT_EQ(clip->FileName(), "");
    EXPECT_EQ(clip->ConvertThread(), nullptr);
    EXPECT_EQ(parsing.events, (Events{"clip begin", "clip end"}));
    QTest::qWait(50);
    EXPECT_EQ(parsing.events.size(), 2u);
    EXPECT_TRUE(clips.log->empty());
}

TEST_F(AudioSelectionExtraction, ADestroyedClipEndsWhatItWasDoingOnce) {
    const struct {
        const char* name;
        bool extracted;
    } cases[] = {{"while extracting", false}, {"while parsing the MP3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parsing.events.clear();
        // In the first round this replaces the idle clip of the fixture, whose destruction must
        // tell nothing, as the events were cleared just before.
        clip = MakeVideoClip();
        clip->OpenFile(MediaClip("pattern_stereo.mp4"));
        if (c.extracted) AwaitExtraction();
        clip.reset();
        EXPECT_EQ(parsing.events, (Events{"clip begin", "clip end"}));
        // Events may still be queued for the clip that is gone. Running the loop shows that none
        // of them leads to a second end.
        QTest::qWait(50);
        EXPECT_EQ(parsing.events.size(), 2u);
    }
}

}  // namespace
