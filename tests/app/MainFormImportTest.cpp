// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "app/AppConstants.h"
#include "app/CodedMediaFixture.h"
#include "app/MainWindowFixture.h"
#include "app/ShippedHelp.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "media/MediaSources.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"
#include "utils/ProgressBox.h"

namespace {

using Strings = std::vector<std::string>;
using TestSupport::MediaClip;

// The default flags of Import below, so a test that names none runs with cancelling, a refresh
// after each file and chapters switched on together.
constexpr int32_t kAllFlags =
    TFrmMain::kImportCancellable | TFrmMain::kImportRefreshEach | TFrmMain::kImportChapters;
// The message box's answer for its first extra button.
constexpr int32_t kLearnMore = 20;
using AppTest::kCancelledOpen;
using AppTest::kProtectedDisc;

// This and the two helpers below rebuild the program's messages letter for letter, because the
// tests compare whole strings. A changed wording in the program has to be changed here as well.
std::string CannotLoad(const std::string& path) {
    return "File \"" + path + "\" can not be loaded. It has an incompatible format or is corrupt.";
}

std::string NoVideo(const std::string& path) {
    return "File \"" + path + "\" does not contain any video tracks.";
}

std::string TooSmall(const std::string& path) {
    return "File \"" + path + "\" is too small.";
}

// Follows the full stop of a message directly, with no space between. The tests expect it when
// several files were asked for: one missing file gives the bare message, while two refused files
// carry it on both.
const std::string kSkipped = "It will skipped.";
const std::string kCopyProtected =
    "This DVD contains copyright-protected content. If you wish to process an encrypted disc using our "
    "software, you should install some third party decrypting software.";

// The window shown, over the real media layer and the shared clips, with a
// title set "Movie" current; the media layer answers two paths with codes.
class MediaImport : public AppTest::WithCodedMedia<AppTest::MainWindow> {
protected:
    // The title set is added before the window is shown, and the wait for exposure comes last
    // because one test clicks a real button. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        WithCodedMedia::SetUp();
        fMovie = AddTitleSet("Movie");
        fForm->show();
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }

    // Clicks the cancel button from inside the running import, when the media layer comes to the
    // path in fCancelAt. ImportFiles has not returned at that point, so the progress box must
    // exist or fProgress would be null.
    void Opening(const std::string& path) override {
        if (path == fCancelAt) QTest::mouseClick(fForm->fProgress->BtnProgressCancel, Qt::LeftButton);
    }

    // Asks the editor at each call, so the result is the editor's project of that moment. Do not
    // keep the reference across a change of project.
    TDVDProject& Project() const { return *fForm->fEditor->GetProject(); }

    // Keeps the order of the list, so comparing the result checks the order of the imported files
    // as well as which ones arrived.
    static Strings Paths(const TMediaFileComposite& list) {
        Strings paths;
        for (const TMediaFile* file : list.fFiles) paths.push_back(file->GetFilePath());
        return paths;
    }

    // Gives the messages in the order they were shown, which the tables of expected messages rely
    // on.
    static Strings Texts(const TestSupport::ScriptedMessages& messages) {
        Strings texts;
        for (const auto& message : messages.shown) texts.push_back(message.text);
        return texts;
    }

    // ImportFiles in one step of the history, which must be recording again afterwards.
    bool Import(const Strings& paths, int32_t flags = kAllFlags) {
        fForm->BeginHistoryStep();
        const bool result = fForm->ImportFiles(paths, flags);
        // Checked before the step is closed, so it sees the state that ImportFiles itself left
        // behind.
        EXPECT_TRUE(Evo::History->IsRecording()) << "the history is unlocked";
        fForm->EndHistoryStep();
        // These checks have to be EXPECT: an ASSERT returns without a value and does not compile
        // in a function that returns bool.
        EXPECT_EQ(fForm->fProgress, nullptr) << "the box is gone";
        EXPECT_FALSE(fForm->fForwardCacheProgress);
        return result;
    }

    // Must be set before Import and equal the path exactly as it is passed to the import, since
    // Opening compares the two strings.
    std::string fCancelAt;
    // Borrowed from the project, which the tests fill through it; the fixture does not delete it.
    TDVDTitleSet* fMovie = nullptr;
};

TEST_F(MediaImport, RefusedFilesAreReportedAndSkipped) {
    const std::string missing = "/media/missing.mp4";
    const std::string random = MediaClip("random.bin");
    const std::string shortest = MediaClip("video2000.mkv");
    const std::string tooShort = MediaClip("video1990.mkv");
    const std::string shortSound = MediaClip("tone.wav");
    const std::string longSound = MediaClip("tones.wav");
    // The list of messages serves twice: as the exact texts in order, and by its size as the
    // number of answers to prepare. The list named added is what the title set must hold
    // afterwards.
    const struct {
        const char* name;
        Strings paths;
        Strings messages;
        Strings added;
    } cases[] = {
        {"one unreadable file", {missing}, {CannotLoad(missing)}, {}},
        {"two unreadable files",
         {missing, random},
         {CannotLoad(missing) + kSkipped, CannotLoad(random) + kSkipped},
         {}},
        {"exactly 2000 ms", {shortest}, {}, {shortest}},
        {"1990 ms", {tooShort}, {TooSmall(tooShort)}, {}},
        {"sound of 1.5 s and of 3 s",
         {shortSound, longSound},
         {NoVideo(shortSound) + kSkipped, NoVideo(longSound) + kSkipped},
         {}},
        {"cancelled by the media layer", {kCancelledOpen}, {}, {}},
        {"mixed",
         {tooShort, shortest, missing},
         {TooSmall(tooShort) + kSkipped, CannotLoad(missing) + kSkipped},
         {shortest}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one title set. Without this, the clip accepted by the 2000 ms row would
        // still be there when the next row expects an empty list.
        fMovie->fMediaFiles->Clear();
        // One OK for each expected message. The mixed row passes three files but has two refused,
        // so it gets two answers.
        TestSupport::ScriptedMessages messages(std::deque<int32_t>(c.messages.size(), mrOk));
        // Refused files do not make the import fail, and neither does an open that the media layer
        // cancelled. The result is false in the test that cancels through the progress box.
        EXPECT_TRUE(Import(c.paths));
        EXPECT_EQ(Texts(messages), c.messages);
        for (const auto& message : messages.shown) EXPECT_EQ(message.type, mtError);
        EXPECT_EQ(Paths(*fMovie->fMediaFiles), c.added);
        // A title set is current here, so the files must go to it and leave the first play list
        // empty.
        EXPECT_EQ(Project().fFirstPlayFiles->GetCount(), 0);
    }
}

TEST_F(MediaImport, TheMainMenuContextFillsTheFirstPlayList) {
    // With no current title set the import has to choose the first play list. The title set itself
    // stays in the project, so its list can be checked for stray files below.
    Project().fTitleSets->fCurrent = nullptr;
    const std::string clip = MediaClip("video2000.mkv");
    EXPECT_TRUE(Import({clip}));
    EXPECT_EQ(Paths(*Project().fFirstPlayFiles), Strings{clip});
    EXPECT_EQ(fMovie->fMediaFiles->GetCount(), 0);
}

// Only a web address from the settings is opened; anything else, or
// nothing, shows the shipped help page.
TEST_F(MediaImport, ACopyProtectedDiscOffersToLearnMore) {
    AppTest::ShippedHelp help(fProgram);
    const struct {
        const char* value;
        int32_t answer;
        Strings opened;
        bool help;
    } cases[] = {
        {nullptr, mrCancel, {}, false},
        {"https://x.example/e", kLearnMore, {"https://x.example/e"}, false},
        {"HTTP://x.example/", kLearnMore, {"HTTP://x.example/"}, false},
        {"/usr/bin/xterm", kLearnMore, {}, true},
        {"file:///usr/bin/xterm", kLearnMore, {}, true},
        {"https://", kLearnMore, {}, true},
        {nullptr, kLearnMore, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "no value");
        ORBRegistry registry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey));
        registry.DeleteValue("IEncryptedDVD");
        if (c.value != nullptr) registry.WriteString("IEncryptedDVD", c.value);
        // Both recorders live longer than a row, so they are emptied to count what this row alone
        // opened or started.
        fOpener.opened.clear();
        help.launcher.starts.clear();
        TestSupport::ScriptedMessages messages({c.answer});
        EXPECT_TRUE(Import({kProtectedDisc}));
        // An ASSERT, because the checks below read the first message and must not run on an empty
        // list.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kCopyProtected);
        EXPECT_EQ(messages.shown[0].type, mtInformation);
        EXPECT_EQ(messages.shown[0].buttons, MsgDlgButtons({mbCancel}));
        EXPECT_EQ(messages.shown[0].captions, Strings{"Learn More..."});
        EXPECT_EQ(fOpener.opened, c.opened);
        ASSERT_EQ(help.launcher.starts.size(), c.help ? 1u : 0u);
        if (c.help) {
            EXPECT_EQ(help.launcher.starts[0].arguments,
                      Strings{help.PageArgument("copy-protected-disc.html")});
        }
    }
}

TEST_F(MediaImport, CancelInTheCacheProgressKeepsTheFilesBefore) {
    const std::string first = MediaClip("video2000.mkv");
    const std::string second = MediaClip("seek.mkv");
    // The cancel falls on the second of three files, which leaves one file before it to keep and
    // one after it that must not be reached.
    fCancelAt = second;
    TestSupport::ScriptedMessages messages;
    EXPECT_FALSE(Import({first, second, MediaClip("random.bin")}));
    EXPECT_EQ(Paths(*fMovie->fMediaFiles), Strings{first});
    // The second file was reached but not added. Had the loop gone on to random.bin, that path
    // would appear here and an error message would have been shown.
    EXPECT_EQ(fOpened, (Strings{first, second})) << "nothing opened after the cancel";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MediaImport, TheCommandImportsTheChosenFilesInOneUndoableStep) {
    const Strings clips = {MediaClip("video2000.mkv"), MediaClip("seek.mkv")};
    // The dialog is a fake that hands back these paths and records the request, so the test can
    // inspect what the command asked for without a real file dialog.
    fFiles.answers = {TestSupport::FakeFileDialogs::Chosen(clips)};
    fForm->ImportVideoClick();
    ASSERT_EQ(fFiles.asked.size(), 1u);
    const Platform::FileDialogRequest& request = fFiles.asked[0].request;
    EXPECT_EQ(fFiles.asked[0].kind, "open");
    EXPECT_TRUE(request.multiSelect);
    EXPECT_EQ(request.filterIndex, 1);
    const Strings filters = Platform::NameFilters(request.filter);
    // The assertion protects the two reads below; with 24 filters, index 23 is the last one.
    ASSERT_EQ(filters.size(), 24u);
    EXPECT_EQ(filters[2],
              "Mpeg Files (*.mpg, *.mpeg, *.mp2, *.mpe, *.mvv, *.m2v, *.m1v, *.mod) "
              "(*.mp2 *.mpg *.mpeg *.mpe *.mvv *.m2v *.m1v *.mod)");
    EXPECT_EQ(filters[23], "All Files (*.*) (*)");
    EXPECT_EQ(Paths(*fMovie->fMediaFiles), clips);
    EXPECT_FALSE(fForm->fSaved);

    // The first undo must take out both clips, and the second must find nothing left. Together
    // they show that two files made one step and that the dialog made none.
    EXPECT_TRUE(Evo::History->Undo());
    EXPECT_EQ(fMovie->fMediaFiles->GetCount(), 0);
    EXPECT_FALSE(Evo::History->Undo()) << "one step";

    fFiles.answers = {TestSupport::FakeFileDialogs::Cancelled()};
    // The undo above left the import waiting to be redone. The count is read before the cancelled
    // dialog and must be the same after it.
    const int32_t redo = Evo::History->GetRedoCount();
    fForm->ImportVideoClick();
    EXPECT_EQ(Evo::History->GetRedoCount(), redo) << "no step for a cancelled dialog";
}

TEST_F(MediaImport, AnImportThatAddsNothingLeavesTheHistoryAsItWas) {
    // A video's extension on plain text, so the file has to be refused for its content and not for
    // its name.
    const std::string text = fProgram.WriteFile("notes.mp4", "not a video\n");
    const struct {
        const char* name;
        Strings paths;
    } cases[] = {
        {"a text file named .mp4", {text}},
        {"sound only", {MediaClip("tones.wav")}},
        {"two refused files", {text, MediaClip("random.bin")}},
    };
    // One step to undo and one to redo, which a refused import must keep.
    fFiles.answers = {TestSupport::FakeFileDialogs::Chosen({MediaClip("video2000.mkv")}),
                      TestSupport::FakeFileDialogs::Chosen({MediaClip("seek.mkv")})};
    // Two imports and one undo leave video2000.mkv in the list, one step to undo and one to redo.
    // Each row below must end with these same three counts of one.
    fForm->ImportVideoClick();
    fForm->ImportVideoClick();
    ASSERT_TRUE(Evo::History->Undo());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every file in these rows is refused, so there is one answer and one message for each
        // path.
        TestSupport::ScriptedMessages messages(std::deque<int32_t>(c.paths.size(), mrOk));
        fFiles.answers = {TestSupport::FakeFileDialogs::Chosen(c.paths)};
        fForm->ImportVideoClick();
        EXPECT_EQ(messages.shown.size(), c.paths.size());
        EXPECT_EQ(Evo::History->GetUndoCount(), 1);
        EXPECT_EQ(Evo::History->GetRedoCount(), 1);
        EXPECT_EQ(fMovie->fMediaFiles->GetCount(), 1);
    }
}

TEST_F(MediaImport, FilesOfTheCommandLineAreImportedAfterStartUp) {
    const std::string clip = MediaClip("video2000.mkv");
    fForm->fCmdLineFiles = {clip};
    // Calls the timer's handler directly, so the test does not depend on when the timer would
    // fire.
    fForm->TmPostInitTimer();
    EXPECT_EQ(Paths(*fMovie->fMediaFiles), Strings{clip});
}

TEST_F(MediaImport, TheViewsShowTheChaptersPageTheStartUpImportFilled) {
    // A title set without files, whose second page is still marked invisible when the views are
    // first drawn.
    TDVDTitleSet* const titleSet = NewTitleSetOfFiles({});
    fForm->UpdateViews(false);
    ASSERT_EQ(fForm->TsPages->count(), 2);
    const std::string hidden = fForm->TsPages->tabText(1).toStdString();
    // Proves that the mark is there to begin with. Without this, the last check would also pass if
    // the tab never showed it.
    ASSERT_NE(hidden.find("Invisible"), std::string::npos) << hidden;
    fForm->fCmdLineFiles = {MediaClip("video2000.mkv")};
    fForm->TmPostInitTimer();
    // First the page itself must have become visible, then its tab must say so. The test does not
    // update the views in between, so the start-up import has to do it.
    ASSERT_TRUE(titleSet->fPageList->GetPage(1)->fVisible);
    EXPECT_EQ(fForm->TsPages->tabText(1).toStdString().find("Invisible"), std::string::npos);
}

}  // namespace
