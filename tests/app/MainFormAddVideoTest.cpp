// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

#include "app/CodedMediaFixture.h"
#include "app/EditChunkForm.h"
#include "app/FragmentEditorScript.h"
#include "app/MainWindowFixture.h"
#include "app/ShippedHelp.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/FrameContent.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "media/MediaSources.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "timeline/Line.h"
#include "timeline/TimeLine.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"
#include "utils/ProgressBox.h"

namespace {

using Strings = std::vector<std::string>;
using TestSupport::MediaClip;

// The message box's answer for its first extra button.
constexpr int32_t kLearnMore = 20;
using AppTest::kCancelledOpen;
using AppTest::kProtectedDisc;
const std::string kCopyProtected =
    "This DVD contains copyright-protected content. If you wish to process an encrypted disc using our "
    "software, you should install some third party decrypting software.";

// The window over the real media layer, with a title set whose page "Menu"
// is current; the media layer answers two paths with codes, and every file
// it opens is counted while the progress box shows.
class AddVideo : public AppTest::WithCodedMedia<AppTest::MainWindow> {
protected:
    // The page is taken from a title set made for each test, and the window is really shown.
    // Waiting until it is exposed keeps the commands from running before it is on screen.
    void SetUp() override {
        WithCodedMedia::SetUp();
        fPage = AddTitleSet("Movie")->fPageList->GetPage(0);
        fForm->show();
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }

    // The command for the file, with the scripted answers to its messages;
    // the texts shown.
    Strings Run(const std::string& path, std::deque<int32_t> answers) {
        // Assigning the list, and not appending, drops any answer left over from an earlier run.
        fFiles.answers = {TestSupport::FakeFileDialogs::Chosen({path})};
        // The script lives only for this call, so it is set up before the command and what it
        // recorded is copied to fShown. Tests can then look at types, buttons and captions after
        // the return, while the returned texts are enough for a plain comparison.
        TestSupport::ScriptedMessages messages(std::move(answers));
        fForm->AddVideoClick();
        EXPECT_EQ(fForm->fProgress, nullptr) << "the progress box is closed";
        fShown = messages.shown;
        Strings texts;
        for (const auto& message : messages.shown) texts.push_back(message.text);
        return texts;
    }

    // Call it before Run: the fragment editor opens inside the command, so the action has to be
    // waiting by then.
    void WhenEditorShows(std::function<void(TFrmEditChunk&)> act) {
        AppTest::WhenFragmentEditorShows(*fForm, std::move(act));
    }

    std::vector<TestSupport::ScriptedMessages::Message> fShown;
    TDVDPage* fPage = nullptr;
};

TEST_F(AddVideo, AFileThatCannotBeUsedIsRefusedAndNothingIsAdded) {
    const std::string text = fProgram.WriteFile("notes.txt", "not a video\n");
    const std::string shortClip = MediaClip("pattern_1500ms.mp4");
    const std::string sound = MediaClip("tone.wav");
    // The first clip lasts 1500 ms and the limit is 2 s. The cancelled open differs from the other
    // rows in expecting no message, since the user already knows why nothing came.
    const struct {
        const char* name;
        std::string path;
        Strings messages;
    } cases[] = {
        {"shorter than 2 s", shortClip, {"File \"" + shortClip + "\" is too small."}},
        {"sound only", sound, {"File \"" + sound + "\" does not contain any video tracks."}},
        {"a text file",
         text,
         {"File \"" + text + "\" can not be loaded. It has an incompatible format or is corrupt."}},
        {"an open the user cancelled", kCancelledOpen, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records grow with each file opened, so they are cleared to make each row's counts
        // its own.
        fOpened.clear();
        fOpenedUnderProgress = 0;
        const int32_t steps = Evo::History->GetUndoCount();
        // One OK is scripted for each expected message, so the cancelled row runs with no answers
        // at all.
        EXPECT_EQ(Run(c.path, std::deque<int32_t>(c.messages.size(), mrOk)), c.messages);
        for (const auto& shown : fShown) EXPECT_EQ(shown.type, mtError);
        // The file is opened exactly once, and the next check shows that this one opening happened
        // under the progress box.
        EXPECT_EQ(fOpened, Strings{c.path});
        EXPECT_EQ(fOpenedUnderProgress, 1);
        EXPECT_EQ(fPage->fLayers->GetCount(), 0);
        EXPECT_EQ(Evo::History->GetUndoCount(), steps);
    }
    ASSERT_FALSE(fFiles.asked.empty());
    // The file dialog is asked for a single file.
    EXPECT_FALSE(fFiles.asked[0].request.multiSelect);
}

// Only a web address from the settings is opened; anything else shows the
// shipped help page.
TEST_F(AddVideo, ACopyProtectedDiscOffersToLearnMore) {
    AppTest::ShippedHelp help(fProgram);
    // OK opens nothing, whatever the value. With Learn More, an https address goes to the opener,
    // while a program path, a file address and a missing value lead to the help page.
    const struct {
        const char* value;
        int32_t answer;
        Strings opened;
        bool help;
    } cases[] = {
        {"https://x.example/e", mrOk, {}, false},
        {"https://x.example/e", kLearnMore, {"https://x.example/e"}, false},
        {"/usr/bin/xterm", kLearnMore, {}, true},
        {"file:///usr/bin/xterm", kLearnMore, {}, true},
        {nullptr, kLearnMore, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "no value");
        ORBRegistry registry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey));
        // The value outlives a row, so it is deleted first. Without this the last row, which
        // writes none, would still find the file address of the row before it.
        registry.DeleteValue("IEncryptedDVD");
        if (c.value != nullptr) registry.WriteString("IEncryptedDVD", c.value);
        // Opener and launcher keep their records between rows, so both are emptied before the
        // command runs.
        fOpener.opened.clear();
        help.launcher.starts.clear();
        EXPECT_EQ(Run(kProtectedDisc, {c.answer}), Strings{kCopyProtected});
        EXPECT_EQ(fShown[0].type, mtInformation);
        EXPECT_EQ(fShown[0].buttons, MsgDlgButtons({mbOK}));
        EXPECT_EQ(fShown[0].captions, Strings{"Learn More..."});
        EXPECT_EQ(fOpener.opened, c.opened);
        // Checked for both outcomes: exactly one start when help is expected, and none when the
        // address was opened or the message was just closed.
        ASSERT_EQ(help.launcher.starts.size(), c.help ? 1u : 0u);
        if (c.help) {
            EXPECT_EQ(help.launcher.starts[0].arguments,
                      Strings{help.PageArgument("copy-protected-disc.html")});
        }
        EXPECT_EQ(fPage->fLayers->GetCount(), 0);
    }
}

TEST_F(AddVideo, TheChosenFragmentBecomesAVideoFrameInOneStep) {
    const std::string clip = MediaClip("pattern_3s.mp4");
    std::string caption;
    ChunkLimits limits;
    ChunkRange offered;
    // The values are copied out while the dialog is open and checked after Run, when it has been
    // closed.
    WhenEditorShows([&](TFrmEditChunk& dialog) {
        caption = dialog.windowTitle().toStdString();
        limits = dialog.Limits();
        offered = dialog.Clip();
        // Moves the start from 0 to 1000 and keeps the end at 3000. The remaining 2000 ms are
        // exactly the shortest length allowed.
        dialog.TlMain->GetLines(0)->GetSelection(0)->SetPos(1000, 3000);
        dialog.BtnOkEditChunk->click();
    });
    const int32_t steps = Evo::History->GetUndoCount();
    EXPECT_EQ(Run(clip, {}), Strings{});
    EXPECT_EQ(caption, "Edit Video Fragment");
    EXPECT_EQ(limits.maxLength, 3000) << "at most the file";
    EXPECT_EQ(limits.minLength, 2000);
    EXPECT_EQ(limits.grid, 5000);
    EXPECT_EQ(limits.tolerance, 1000);
    // The editor first offers the whole clip, so the range stored below can only come from the
    // moved selection.
    EXPECT_EQ(offered, (ChunkRange{0, 3000}));

    ASSERT_EQ(fPage->fLayers->GetCount(), 1);
    Evo::TEvoLayer* layer = fPage->fLayers->GetItem(0);
    EXPECT_EQ(layer->fName, "Video 1");
    auto* frame = dynamic_cast<TFrameContent*>(layer->fContent.Get());
    ASSERT_NE(frame, nullptr);
    // The frame is 300 by 200 round the point 360, 288: 360 - 150 = 210 and 288 - 100 = 188.
    EXPECT_EQ(frame->fRect->GetLeft(), 210);
    EXPECT_EQ(frame->fRect->GetTop(), 188);
    EXPECT_EQ(frame->fRect->GetRight(), 510);
    EXPECT_EQ(frame->fRect->GetBottom(), 388);
    const TClipParams& params = *frame->fClipParams;
    EXPECT_EQ(params.fFilePath, clip);
    EXPECT_EQ(params.fStartTime, 1000);
    // The clip stores a length and not an end time: 3000 - 1000 = 2000.
    EXPECT_EQ(params.fClipDuration, 2000);
    EXPECT_EQ(params.fFadeSize, 1000);
    EXPECT_EQ(params.fVideoTrack, 0);
    EXPECT_EQ(params.fAudioTrack, 0);
    // Layer, name and clip values together must make one step, so that the single Undo below
    // removes the whole video.
    EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);

    EXPECT_TRUE(Evo::History->Undo());
    EXPECT_EQ(fPage->fLayers->GetCount(), 0);

    WhenEditorShows([](TFrmEditChunk& dialog) { dialog.BtnCancelEditChunk->click(); });
    // Counted again here because the undo above changed the count; the cancelled run must leave
    // this value as it is.
    const int32_t undone = Evo::History->GetUndoCount();
    // Cancelling the editor brings up no message either.
    EXPECT_EQ(Run(clip, {}), Strings{});
    EXPECT_EQ(fPage->fLayers->GetCount(), 0) << "Cancel adds nothing";
    EXPECT_EQ(Evo::History->GetUndoCount(), undone);
}

}  // namespace
