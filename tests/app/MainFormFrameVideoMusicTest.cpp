// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QPushButton>

#include "app/AppConstants.h"
#include "app/CodedMediaFixture.h"
#include "app/EditChunkForm.h"
#include "app/FragmentEditorScript.h"
#include "app/MainWindowFixture.h"
#include "dvd/ButtonActions.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/FrameContent.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "media/ClipParams.h"
#include "media/MediaSources.h"
#include "support/EditorConsistency.h"
#include "support/MediaClips.h"
#include "support/ScriptedMessages.h"
#include "timeline/Line.h"
#include "timeline/Marker.h"
#include "timeline/TimeLine.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"

namespace {

using Dialogs = std::deque<Platform::FileDialogResult>;
using Strings = std::vector<std::string>;
using TestSupport::FakeFileDialogs;
using TestSupport::MediaClip;

// The message box's answer for "Learn More...".
constexpr int32_t kLearnMore = 20;
// When the button's playback starts in the long clip.
constexpr double kPlayTime = 12000;

// What the frame commands work on, selected before they run.
enum class Target {
    // A video layer showing 4 to 10 s of the long clip.
    Video,
    // A button whose face shows the long clip and whose action plays it.
    SameFile,
    // A button whose face shows the long clip while its action plays the short one.
    OtherFile,
    // The page background, a frame of the long clip.
    Background,
    // A layer that is not a video frame.
    Drawing,
};

// What the fragment editor does: not shown, OK as offered, OK with 5 to 9 s, Cancel.
enum class Answer { Absent, Keep, Pick, Cancel };

// The page "Menu" of a title set whose media list holds the long clip; its
// layers, buttons and background show fragments of the generated clips.
class FrameVideoMusic : public AppTest::WithCodedMedia<AppTest::ShownMainWindow> {
protected:
    // The base goes first because the title set, the editor and the media readers used here belong
    // to the window it brings up.
    void SetUp() override {
        WithCodedMedia::SetUp();
        fPage = AddTitleSet("Movie")->fPageList->GetPage(0);
        fLong = MediaClip("pattern_30s.mp4");
        fShort = MediaClip("pattern_3s.mp4");
        int32_t result = 0;
        fLongFile = TMediaFile::CreateFromFile(fLong, false, &result);
        fShortFile = TMediaFile::CreateFromFile(fShort, false, &result);
        // Without both files the rest makes no sense. A fatal failure in SetUp also keeps the
        // test's body from running.
        ASSERT_TRUE(fLongFile && fShortFile);
        Editor().AddMediaFile(fLongFile.Get());
        Editor().AddMediaFile(fShortFile.Get());
        fPage->fLayers->Add(Layer("Video", Frame(fLong).Get()).Get());
        fPage->fLayers->Add(Layer("Drawing", Evo::MakeRef<Evo::TEvoRect>().Get()).Get());
        fPage->fButtons->Add(Layer("Same", PlayingButton(fLongFile.Get()).Get()).Get());
        fPage->fButtons->Add(Layer("Other", PlayingButton(fShortFile.Get()).Get()).Get());
        fPage->fBackground->SetContent(Frame(fLong).Get());
        // Drops the steps made while the page was put together, so the tests can count from zero
        // and an undo cannot take the setup apart.
        Evo::History->Clear();
        fForm->UpdateViews(false);
    }

    void TearDown() override {
        // These references are given up while the window and its project still exist, before the
        // base takes them down.
        fLongFile.Reset();
        fShortFile.Reset();
        WithCodedMedia::TearDown();
    }

    // Each call makes a frame with a clip of its own, so a command on one target cannot change
    // another. The clip runs from 4000 for 6000 ms, that is to 10000. Its fade of 500 differs from
    // the 1000 a new video gets, which shows whether a command kept it or set it.
    static Evo::Ref<TFrameContent> Frame(const std::string& path) {
        auto frame = Evo::MakeRef<TFrameContent>();
        frame->fRect->SetRect(10, 10, 170, 130);
        TClipParams& clip = *frame->fClipParams;
        clip.fFilePath = path;
        clip.fStartTime = 4000;
        clip.fClipDuration = 6000;
        clip.fFadeSize = 500;
        clip.fVideoTrack = 0;
        clip.fAudioTrack = 0;
        return frame;
    }

    // Its face shows the long clip.
    Evo::Ref<TDVDButton> PlayingButton(TMediaFile* played) const {
        auto button = Evo::MakeRef<TDVDButton>();
        button->SetContent(Frame(fLong).Get());
        const auto play = Evo::MakeRef<TPlayAction>();
        play->SetTime(kPlayTime);
        play->SetSource(played);
        button->SetAction(play.Get());
        return button;
    }

    // The name given here is what LayerOf searches for, so the two have to agree.
    static Evo::Ref<Evo::TEvoLayer> Layer(const std::string& name, Evo::TEvoContent* content) {
        auto layer = Evo::MakeRef<Evo::TEvoLayer>();
        layer->SetName(name);
        layer->SetContent(content);
        return layer;
    }

    // Layers and buttons are looked up by name on each call, while the background is a single
    // layer the page holds directly.
    Evo::TEvoLayer* LayerOf(Target target) const {
        switch (target) {
            case Target::Video:
                return fPage->fLayers->FindByName("Video");
            case Target::Drawing:
                return fPage->fLayers->FindByName("Drawing");
            case Target::SameFile:
                return fPage->fButtons->FindByName("Same");
            case Target::OtherFile:
                return fPage->fButtons->FindByName("Other");
            case Target::Background:
                return fPage->fBackground.Get();
        }
        return nullptr;
    }

    void Select(Target target) const { Editor().SelectObject(LayerOf(target), false); }

    // The clip of the frame the target shows.
    TClipParams& ClipOf(Target target) const {
        Evo::TEvoContent* content = LayerOf(target)->fContent.Get();
        // A button stands between its layer and the frame: the layer's content is the button, and
        // the button's own content is the frame. The other targets have the frame as the layer's
        // content.
        if (auto* const button = dynamic_cast<TDVDButton*>(content)) content = button->GetContent();
        // A cast to a reference throws when the content is no frame, so asking for the drawing's
        // clip ends the test with an error instead of reading through null.
        return *dynamic_cast<TFrameContent&>(*content).fClipParams;
    }

    // Acts in the fragment editor when it shows, after noting its markers
    // and the range it offers.
    void Script(Answer answer) {
        // Cleared first, so the notes of an earlier run cannot pass for this one. With Absent they
        // stay empty and nothing waits for the editor.
        fMarkers.clear();
        fOffered.reset();
        if (answer == Answer::Absent) return;
        // Has to be set up before the command runs, since the command does not come back to the
        // test while the editor is open. The lambda writes into the fixture, where the test reads
        // the notes afterwards.
        AppTest::WhenFragmentEditorShows(*fForm, [this, answer](TFrmEditChunk& dialog) {
            for (int i = 0; i < dialog.MkMarkers->GetCount(); ++i)
                fMarkers.push_back(dialog.MkMarkers->GetMarker(i));
            // Read before any answer is given, because Pick changes the range that Clip reports.
            fOffered = dialog.Clip();
            if (answer == Answer::Cancel) {
                dialog.BtnCancelEditChunk->click();
                return;
            }
            // From 5000 to 9000, a range inside the 4000 to 10000 of the frames made in SetUp.
            if (answer == Answer::Pick) dialog.TlMain->GetLines(0)->GetSelection(0)->SetPos(5000, 9000);
            dialog.BtnOkEditChunk->click();
        });
    }

    // The command with the dialogs' and the messages' answers; the texts shown.
    Strings Run(void (TFrmMain::*command)(), Dialogs dialogs, std::deque<int32_t> answers = {}) {
        // The queue of dialog answers and the logs are reset here, so what a test reads afterwards
        // belongs to its last Run alone. Answers left over after the command mean that it asked
        // less often than expected.
        fFiles.answers = std::move(dialogs);
        fFiles.asked.clear();
        fOpened.clear();
        fOpenedUnderProgress = 0;
        TestSupport::ScriptedMessages messages(std::move(answers));
        (fForm.get()->*command)();
        EXPECT_TRUE(fFiles.answers.empty()) << "a dialog was not asked";
        EXPECT_EQ(fForm->fProgress, nullptr) << "the progress box is closed";
        // Copied because the scripted messages end with this function, and the tests also check
        // the type of each message.
        fShown = messages.shown;
        Strings texts;
        for (const auto& message : messages.shown) texts.push_back(message.text);
        return texts;
    }

    // The whole project as text. Comparing it before and after a command shows a change in
    // anything that is saved, not just in the fields a test names.
    std::string Xml() const { return Project().GetXML(""); }

    static std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

    std::vector<TestSupport::ScriptedMessages::Message> fShown;
    std::vector<int64_t> fMarkers;
    std::optional<ChunkRange> fOffered;
    TDVDPage* fPage = nullptr;
    std::string fLong;
    std::string fShort;
    Evo::Ref<TMediaFile> fLongFile;
    Evo::Ref<TMediaFile> fShortFile;
};

// A new video is refused with its message, or its chosen fragment replaces
// the frame's clip in one step; Cancel anywhere changes nothing.
TEST_F(FrameVideoMusic, ANewVideoIsCheckedThenItsFragmentChosen) {
    const std::string text = fProgram.WriteFile("notes.txt", "not a video\n");
    const std::string tooShort = MediaClip("video1990.mkv");
    const std::string exact = MediaClip("video2000.mkv");
    const std::string sound = MediaClip("tones.wav");
    const std::string copyProtected =
        "This DVD contains copyright-protected content. If you wish to process an encrypted disc using our "
        "software, you should install some third party decrypting software.";
    const std::string web = "https://x.example/e";
    // The address behind "Learn More" comes from the registry, so the test stores its own there
    // and expects just that one to be opened.
    ORBRegistry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey))
        .WriteString("IEncryptedDVD", web);
    const struct {
        const char* name;
        Dialogs dialog;
        Answer answer;
        Strings messages;
        bool changed;
        // The message box's answers when not OK; the addresses opened.
        std::deque<int32_t> answers = {};
        Strings opened = {};
    } rows[] = {
        {"dialog cancelled", {FakeFileDialogs::Cancelled()}, Answer::Absent, {}, false},
        {"1990 ms",
         {FakeFileDialogs::Chosen({tooShort})},
         Answer::Absent,
         {"File " + Quoted(tooShort) + " is too small."},
         false},
        {"no video",
         {FakeFileDialogs::Chosen({sound})},
         Answer::Absent,
         {"File " + Quoted(sound) + " does not contain any video tracks."},
         false},
        {"not a media file",
         {FakeFileDialogs::Chosen({text})},
         Answer::Absent,
         {"File " + Quoted(text) + " can not be loaded. It has an incompatible format or is corrupt."},
         false},
        {"an open the user cancelled",
         {FakeFileDialogs::Chosen({AppTest::kCancelledOpen})},
         Answer::Absent,
         {},
         false},
        {"a copy-protected disc, Learn More",
         {FakeFileDialogs::Chosen({AppTest::kProtectedDisc})},
         Answer::Absent,
         {copyProtected},
         false,
         {kLearnMore},
         {web}},
        {"editor cancelled", {FakeFileDialogs::Chosen({fShort})}, Answer::Cancel, {}, false},
        {"2000 ms", {FakeFileDialogs::Chosen({exact})}, Answer::Keep, {}, true},
        {"3 s", {FakeFileDialogs::Chosen({fShort})}, Answer::Keep, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Selected again for each row, as the command works on the editor's current object.
        Select(Target::Video);
        Script(row.answer);
        const std::string before = Xml();
        const int32_t steps = Evo::History->GetUndoCount();
        // Stays empty when the dialog is cancelled; the checks below then expect that no file was
        // opened.
        const std::string path = row.dialog.front().chosen ? row.dialog.front().paths.front() : "";
        fOpener.opened.clear();
        // A row without answers of its own gets one OK for each message it expects, so an
        // additional message finds no answer.
        const std::deque<int32_t> answers =
            row.answers.empty() ? std::deque<int32_t>(row.messages.size(), mrOk) : row.answers;
        EXPECT_EQ(Run(&TFrmMain::SelectFrameContentVideo, row.dialog, answers), row.messages);
        // The row that opens an address is the copy protection notice, shown as information; the
        // other messages are errors.
        for (const auto& shown : fShown) EXPECT_EQ(shown.type, row.opened.empty() ? mtError : mtInformation);
        EXPECT_EQ(fOpener.opened, row.opened);
        ASSERT_EQ(fFiles.asked.size(), 1u);
        EXPECT_EQ(fFiles.asked[0].request.filter, Formmain::kVideoFilter);
        EXPECT_FALSE(fFiles.asked[0].request.multiSelect);
        // The chosen file is opened once, with the progress box up, and this also holds for the
        // files that are then refused.
        EXPECT_EQ(fOpened, path.empty() ? Strings{} : Strings{path});
        EXPECT_EQ(fOpenedUnderProgress, path.empty() ? 0 : 1);
        if (!row.changed) {
            EXPECT_EQ(Xml(), before);
            EXPECT_EQ(Evo::History->GetUndoCount(), steps);
            // The rest is about an accepted video. A refused or cancelled one has been shown to
            // leave the text and the history as they were.
            continue;
        }
        // The start goes back to 0 and the frame's length of 6000 is cut to the new file: 2000 for
        // the shortest video accepted, 3000 for the other.
        EXPECT_EQ(fOffered, (ChunkRange{0, path == exact ? 2000 : 3000})) << "0 to 6 s, as the file allows";
        EXPECT_TRUE(fMarkers.empty());
        const TClipParams& clip = ClipOf(Target::Video);
        EXPECT_EQ(clip.fFilePath, path);
        EXPECT_EQ(clip.fStartTime, 0);
        EXPECT_EQ(clip.fClipDuration, path == exact ? 2000 : 3000);
        // A new video sets the fade to 1000 instead of keeping the frame's 500.
        EXPECT_EQ(clip.fFadeSize, 1000);
        EXPECT_EQ(clip.fVideoTrack, 0);
        // The 2000 ms file has no sound, which is stored as track -1, not as track 0.
        EXPECT_EQ(clip.fAudioTrack, path == exact ? -1 : 0);
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
        EXPECT_EQ(TestSupport::EditorProblems(Editor()), "");
        // Clears what the command itself marked, so the flag checked next can only come from the
        // undo.
        Editor().fRefresh.Clear();
        // Also puts the long clip back, so the next row again starts from 4000 with a length of
        // 6000.
        ASSERT_TRUE(Evo::History->Undo());
        EXPECT_TRUE(Editor().fRefresh.fDiscUsageChanged) << "a new file changes the disc usage";
        EXPECT_EQ(Xml(), before);
    }
}

// Another fragment of the frame's own file: the edit starts from the clip,
// a button playing that file marks its play time, and OK changes only the
// fragment, in one step.
TEST_F(FrameVideoMusic, AFragmentEditStartsFromTheClipAndMarksThePlayTime) {
    // The markers depend on the target: just the button that plays the file its face shows gets
    // one. A button playing another file has a play time that means nothing in this clip.
    const struct {
        Target target;
        std::vector<int64_t> markers;
    } rows[] = {
        {Target::Video, {}},
        {Target::SameFile, {static_cast<int64_t>(kPlayTime)}},
        {Target::OtherFile, {}},
        {Target::Background, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.target));
        Select(row.target);
        // Held across both runs and read after the second, so the test relies on the edit changing
        // this clip in place instead of putting a new one in the frame.
        TClipParams& clip = ClipOf(row.target);
        const std::string path = clip.fFilePath;
        const int32_t steps = Evo::History->GetUndoCount();
        const std::string before = Xml();

        Script(Answer::Cancel);
        EXPECT_EQ(Run(&TFrmMain::EditFrameContentFragment, {}), Strings{});
        EXPECT_EQ(fOffered, (ChunkRange{4000, 10000}));
        // The play time of 12000 lies outside the offered 4000 to 10000 and is marked all the
        // same.
        EXPECT_EQ(fMarkers, row.markers);
        EXPECT_EQ(Xml(), before) << "Cancel changes nothing";
        EXPECT_EQ(Evo::History->GetUndoCount(), steps);

        Script(Answer::Pick);
        EXPECT_EQ(Run(&TFrmMain::EditFrameContentFragment, {}), Strings{});
        EXPECT_EQ(fOpened, Strings{path});
        // Opening the frame's own file again shows no progress box, unlike opening a newly chosen
        // video.
        EXPECT_EQ(fOpenedUnderProgress, 0);
        EXPECT_EQ(clip.fFilePath, path);
        EXPECT_EQ(clip.fStartTime, 5000);
        // The picked range is stored as a start and a length: 9000 less 5000 gives 4000.
        EXPECT_EQ(clip.fClipDuration, 4000);
        EXPECT_EQ(clip.fFadeSize, 500);
        EXPECT_EQ(clip.fVideoTrack, 0);
        EXPECT_EQ(clip.fAudioTrack, 0);
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
        Editor().fRefresh.Clear();
        ASSERT_TRUE(Evo::History->Undo());
        EXPECT_FALSE(Editor().fRefresh.fDiscUsageChanged) << "a fragment leaves the disc usage";
        // The page's picture shows the frame, so it has to be drawn again after an undo, although
        // the set of files is the same.
        EXPECT_TRUE(Editor().fRefresh.fPageImageChanged);
        EXPECT_EQ(Xml(), before);
    }
}

// A frame whose file has gone says so instead of doing nothing.
TEST_F(FrameVideoMusic, AFragmentOfAFileThatHasGoneIsReported) {
    const std::string gone = (fProgram.Path() / "gone.mp4").string();
    Select(Target::Video);
    // Written straight into the clip, past the history, which is why the undo count at the end has
    // to be 0. The text to compare with is taken after this line.
    ClipOf(Target::Video).fFilePath = gone;
    const std::string before = Xml();
    Script(Answer::Absent);
    EXPECT_EQ(
        Run(&TFrmMain::EditFrameContentFragment, {}, {mrOk}),
        Strings{"File " + Quoted(gone) + " can not be loaded. It has an incompatible format or is corrupt."});
    EXPECT_EQ(fShown[0].type, mtError);
    EXPECT_EQ(Xml(), before);
    EXPECT_EQ(Evo::History->GetUndoCount(), 0);
}

// Without a video frame selected the frame commands do nothing.
TEST_F(FrameVideoMusic, TheFrameCommandsNeedAVideoFrame) {
    // Both commands run in both states. An empty dialog list and no scripted answers mean that a
    // file dialog or a message would show up as a failure.
    for (const auto command : {&TFrmMain::SelectFrameContentVideo, &TFrmMain::EditFrameContentFragment}) {
        for (const bool drawing : {false, true}) {
            SCOPED_TRACE(drawing ? "a drawing" : "nothing selected");
            if (drawing)
                Select(Target::Drawing);
            else
                Editor().ClearSelection();
            const std::string before = Xml();
            EXPECT_EQ(Run(command, {}), Strings{});
            EXPECT_TRUE(fFiles.asked.empty());
            EXPECT_TRUE(fOpened.empty());
            EXPECT_EQ(Xml(), before);
        }
    }
}

// Music is checked; accepted music changes only the file and its track.
TEST_F(FrameVideoMusic, MusicIsCheckedAndChangesOnlyItsFileAndTrack) {
    const std::string text = fProgram.WriteFile("notes.txt", "not a sound\n");
    const std::string tooShort = MediaClip("tone.wav");
    // A clip with pictures but no sound, so it opens well and is refused for its tracks alone.
    const std::string silent = MediaClip("pattern_silent.mp4");
    const std::string music = MediaClip("tones.wav");
    const struct {
        const char* name;
        Platform::FileDialogResult dialog;
        Strings messages;
        bool changed;
    } rows[] = {
        {"dialog cancelled", FakeFileDialogs::Cancelled(), {}, false},
        {"1.5 s",
         FakeFileDialogs::Chosen({tooShort}),
         {"File " + Quoted(tooShort) + " is too small."},
         false},
        {"no sound",
         FakeFileDialogs::Chosen({silent}),
         {"File " + Quoted(silent) + " does not contain any audio tracks."},
         false},
        {"not a media file",
         FakeFileDialogs::Chosen({text}),
         {"File " + Quoted(text) + " can not be loaded. It has an incompatible format or is corrupt."},
         false},
        {"3 s", FakeFileDialogs::Chosen({music}), {}, true},
    };
    TClipParams& clip = *fPage->fClipParams;
    // None of these values is what the command would set for a fresh clip, so a field reset by
    // mistake shows. The length of 8000 is more than the 3 s of the accepted music and still
    // stays; a new video's fragment is cut to its file.
    clip.fFilePath = "/music/old.mp3";
    clip.fStartTime = 1500;
    clip.fClipDuration = 8000;
    clip.fFadeSize = 700;
    clip.fAudioTrack = 3;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Here the selected object is the music clip itself, not a layer holding one.
        Editor().SelectObject(fPage->fClipParams.Get(), false);
        const std::string before = Xml();
        const int32_t steps = Evo::History->GetUndoCount();
        EXPECT_EQ(
            Run(&TFrmMain::SelectClipMusic, {row.dialog}, std::deque<int32_t>(row.messages.size(), mrOk)),
            row.messages);
        for (const auto& shown : fShown) EXPECT_EQ(shown.type, mtError);
        ASSERT_EQ(fFiles.asked.size(), 1u);
        EXPECT_EQ(fFiles.asked[0].request.filter, Formmain::kAudioFilter);
        EXPECT_FALSE(fFiles.asked[0].request.multiSelect);
        if (!row.changed) {
            EXPECT_EQ(Xml(), before);
            EXPECT_EQ(Evo::History->GetUndoCount(), steps);
            continue;
        }
        EXPECT_EQ(clip.fFilePath, music);
        // The old track number, 3, belonged to the old file, so the new file starts from its own
        // first track.
        EXPECT_EQ(clip.fAudioTrack, 0);
        EXPECT_EQ(clip.fStartTime, 1500);
        EXPECT_EQ(clip.fClipDuration, 8000);
        EXPECT_EQ(clip.fFadeSize, 700);
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
        Editor().fRefresh.Clear();
        // Brings back both the old path and track 3, as the comparison of the whole text below
        // shows.
        ASSERT_TRUE(Evo::History->Undo());
        EXPECT_TRUE(Editor().fRefresh.fDiscUsageChanged) << "new music changes the disc usage";
        EXPECT_EQ(Xml(), before);
    }
}

// "Add Background Music" makes the page's music current and asks for it;
// without the music current, choosing it does nothing.
TEST_F(FrameVideoMusic, AddBackgroundMusicChoosesThePagesMusic) {
    Select(Target::Video);
    // Run with no dialog answers, so the command has to return before it asks for a file.
    EXPECT_EQ(Run(&TFrmMain::SelectClipMusic, {}), Strings{});
    EXPECT_TRUE(fFiles.asked.empty()) << "a layer is no music";

    const std::string music = MediaClip("tones.wav");
    EXPECT_EQ(Run(&TFrmMain::MiAddBgMusicClick, {FakeFileDialogs::Chosen({music})}), Strings{});
    EXPECT_EQ(Editor().GetCurrentMediaObject(), fPage->fClipParams.Get());
    EXPECT_EQ(fPage->fClipParams->fFilePath, music);
    // Making the music current adds no step of its own; the choice of the file is the single one.
    EXPECT_EQ(Evo::History->GetUndoCount(), 1);

    auto* const item = fForm->findChild<QAction*>("MiAddBgMusic");
    ASSERT_NE(item, nullptr) << "Menu Page > Add";
    // The item's state follows the editor's, and triggering a disabled action does nothing in Qt,
    // so the states are brought up to date first.
    fForm->ApplyCommandStates();
    ASSERT_TRUE(item->isEnabled());
    fFiles.answers = {FakeFileDialogs::Cancelled()};
    fFiles.asked.clear();
    item->trigger();
    EXPECT_EQ(fFiles.asked.size(), 1u) << "the item asks for the music";
}

// A double click in the tree chooses the music of the page's music node and
// the video of a video frame's layer.
TEST_F(FrameVideoMusic, ADoubleClickChoosesMusicOrVideo) {
    // The nodes are functions, so each is looked up in its own round. A null filter stands for a
    // node whose double click must not ask for a file.
    const struct {
        const char* name;
        std::function<Evo::IEvoShareObject*()> node;
        const char* filter;
    } rows[] = {
        {"the page's music", [this] { return fPage->fClipParams.Get(); }, Formmain::kAudioFilter.data()},
        {"a video layer", [this] { return LayerOf(Target::Video); }, Formmain::kVideoFilter.data()},
        {"a button showing a video", [this] { return LayerOf(Target::SameFile); },
         Formmain::kVideoFilter.data()},
        {"a drawing", [this] { return LayerOf(Target::Drawing); }, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Evo::IEvoShareObject* const node = row.node();
        Editor().SelectObject(node, false);
        // Each dialog is cancelled, since the test is about which question is asked. The project's
        // text must therefore be the same afterwards in all rows.
        fFiles.answers = row.filter != nullptr ? Dialogs{FakeFileDialogs::Cancelled()} : Dialogs{};
        fFiles.asked.clear();
        const std::string before = Xml();
        fForm->EditTreeObject(node);
        EXPECT_TRUE(fFiles.answers.empty());
        EXPECT_EQ(Xml(), before);
        ASSERT_EQ(fFiles.asked.size(), row.filter != nullptr ? 1u : 0u);
        if (row.filter != nullptr) {
            // The filter is what tells the two commands apart: sound for the page's music, video
            // for a layer or button showing a frame.
            EXPECT_EQ(fFiles.asked[0].request.filter, row.filter);
        }
    }
}

}  // namespace
