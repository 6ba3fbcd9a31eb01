// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "app/AutoChapterForm.h"
#include "app/ChaptersFixture.h"
#include "app/ShippedHelp.h"
#include "app/ViewModes.h"
#include "evo/EvoHistory.h"
#include "player/FramePlayer.h"
#include "skinned/DocumentView.h"
#include "support/FakeShellPorts.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "utils/AboutBox.h"

namespace {

using AppTest::Times;
using TestSupport::ScriptedMessages;
using TestSupport::WithModal;

// Times in these tests are in milliseconds, so a minute is 60000.
constexpr double kMinute = 60 * 1000;
const std::string kReplaceQuestion = "All exiting chapters will removed. Do you want to continue?";

// The spin boxes and labels the dialog shows, in the order of its rows.
struct Shown {
    bool interval;
    bool minutes;
    bool count;
    bool chapters;
    // Comparing the whole struct lets one check cover the hidden controls as well as the visible
    // ones.
    bool operator==(const Shown&) const = default;
};

// isVisibleTo asks whether a control would show if the dialog did. The form tests read it on a
// dialog that was never opened, where isVisible would be false for every control.
Shown ShownOf(const TFrmAutoChapter& dialog) {
    return {dialog.SeChaptersInterval->isVisibleTo(&dialog), dialog.LblMinutes->isVisibleTo(&dialog),
            dialog.SeChaptersCount->isVisibleTo(&dialog), dialog.LblChapters->isVisibleTo(&dialog)};
}

TEST(AutoChapterForm, FirstUseOffersAChapterEveryFiveMinutes) {
    TFrmAutoChapter dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Chapters Setup");
    EXPECT_EQ(dialog.size(), QSize(360, 128));
    EXPECT_EQ(dialog.RbChaptersInterval->text().toStdString(), "Create a new chapter every ");
    EXPECT_TRUE(dialog.RbChaptersInterval->isChecked());
    EXPECT_EQ(dialog.SeChaptersInterval->value(), 5);
    EXPECT_EQ(dialog.SeChaptersCount->value(), 5);
    EXPECT_EQ(ShownOf(dialog), (Shown{true, true, false, false}));
    // Mode 1 is the interval rule, and its value is the number of minutes.
    EXPECT_EQ(dialog.ChapterRule().mode, 1);
    EXPECT_EQ(dialog.ChapterRule().value, 5);
}

TEST(AutoChapterForm, EachChoiceShowsItsNumberAndGivesItsRule) {
    // Each row names the radio button to click, the controls then shown and the rule that results.
    // Choosing one chapter per file needs no number, so it hides both boxes and gives the value 0.
    const struct {
        const char* name;
        QRadioButton* TFrmAutoChapter::*choice;
        Shown shown;
        int32_t mode;
        int32_t value;
    } cases[] = {
        {"spread", &TFrmAutoChapter::RbChaptersSpread, {false, false, true, true}, 2, 12},
        {"per file", &TFrmAutoChapter::RbChaptersFile, {false, false, false, false}, 0, 0},
        {"interval", &TFrmAutoChapter::RbChaptersInterval, {true, true, false, false}, 1, 40},
    };
    // One dialog serves all rows. The interval is its starting choice, so having that row last
    // makes its click a real change.
    TFrmAutoChapter dialog(nullptr);
    // The two numbers differ, so the rule's value reveals which box it was read from. Both are set
    // before any click, so they must also survive the switching: the interval row still finds 40
    // at the end.
    dialog.SeChaptersInterval->setValue(40);
    dialog.SeChaptersCount->setValue(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (dialog.*c.choice)->click();
        EXPECT_EQ(ShownOf(dialog), c.shown);
        EXPECT_EQ(dialog.ChapterRule().mode, c.mode);
        EXPECT_EQ(dialog.ChapterRule().value, c.value);
    }
}

TEST(AutoChapterForm, NumbersStayInTheirRanges) {
    // The interval runs from 5 to 100 and the count from 1 to 128. A value outside is moved to the
    // nearest end, as 4 becomes 5 and 129 becomes 128, while a value on the limit is kept.
    const struct {
        QSpinBox* TFrmAutoChapter::*spin;
        int typed;
        int kept;
    } cases[] = {
        {&TFrmAutoChapter::SeChaptersInterval, 4, 5},     {&TFrmAutoChapter::SeChaptersInterval, 101, 100},
        {&TFrmAutoChapter::SeChaptersInterval, 100, 100}, {&TFrmAutoChapter::SeChaptersCount, 0, 1},
        {&TFrmAutoChapter::SeChaptersCount, 129, 128},    {&TFrmAutoChapter::SeChaptersCount, 1, 1},
    };
    TFrmAutoChapter dialog(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        (dialog.*c.spin)->setValue(c.typed);
        EXPECT_EQ((dialog.*c.spin)->value(), c.kept);
    }
}

TEST(AutoChapterForm, EscapeAndCancelGiveCancel) {
    TFrmAutoChapter dialog(nullptr);
    // exec does not return until the dialog closes, so the action that closes it has to be
    // arranged first, once for each exec.
    WithModal<TFrmAutoChapter>([](TFrmAutoChapter& open) { QTest::keyClick(&open, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), mrCancel);
    WithModal<TFrmAutoChapter>([](TFrmAutoChapter& open) { open.BtnCancel->click(); });
    EXPECT_EQ(dialog.exec(), mrCancel);
    WithModal<TFrmAutoChapter>([](TFrmAutoChapter& open) { open.BtnOK->click(); });
    EXPECT_EQ(dialog.exec(), mrOk);
}

// The window with the application's dialog, and a title set of one hour
// with chapters at 1 and 2 s.
class AutoChapters : public AppTest::Chapters {
protected:
    // The form receives a plain pointer, and the fixture keeps ownership of the dialog. The
    // chapters are added directly, so all views are marked for refresh and updated before a test
    // looks at them.
    void SetUp() override {
        Chapters::SetUp();
        fDialog = std::make_unique<TFrmAutoChapter>(fForm.get());
        fForm->fFrmAutoChapter = fDialog.get();
        NewTitleSet({60 * kMinute});
        AddChapters({1000, 2000});
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
    }
    // The order matters. The form is also the dialog's Qt parent and would delete it along with
    // its other children, so the fixture must destroy the dialog first, or it would be deleted
    // twice. The form's pointer is cleared before that, so it never refers to a destroyed dialog.
    void TearDown() override {
        fForm->fFrmAutoChapter = nullptr;
        fDialog.reset();
        Chapters::TearDown();
    }

    // Runs the command with the dialog closed by close; false when the
    // dialog did not show.
    bool Run(const std::function<void(TFrmAutoChapter&)>& close, QObject* control = nullptr) {
        // The flag is set by the handler while the command runs, so it stays false if the command
        // returns without opening the dialog.
        bool shown = false;
        WithModal<TFrmAutoChapter>([&](TFrmAutoChapter& open) {
            shown = true;
            close(open);
        });
        // An action is triggered and a tool button is clicked, as a user would do. With no control
        // given, both casts yield null and the command's handler is called directly.
        if (auto* action = qobject_cast<QAction*>(control))
            action->trigger();
        else if (auto* button = qobject_cast<QToolButton*>(control))
            button->click();
        else
            fForm->AutoChaptersClick();
        return shown;
    }

    // Twelve chapters over the one-hour title set come out exactly five minutes apart.
    static void SpreadTwelve(TFrmAutoChapter& open) {
        open.RbChaptersSpread->click();
        open.SeChaptersCount->setValue(12);
        open.BtnOK->click();
    }

    std::unique_ptr<TFrmAutoChapter> fDialog;
};

TEST_F(AutoChapters, CancellingTheDialogAsksNothingAndChangesNothing) {
    const Before before = Remember();
    ScriptedMessages messages;
    EXPECT_TRUE(Run([](TFrmAutoChapter& open) { open.BtnCancel->click(); }));
    EXPECT_TRUE(messages.shown.empty());
    // The whole project is compared as XML, so a change anywhere in it would be noticed, not just
    // one in the chapters.
    EXPECT_EQ(Xml(), before.xml);
    EXPECT_EQ(Evo::History->GetUndoCount(), before.undoCount);
}

// No, Esc and closing the question box all answer other than Yes.
TEST_F(AutoChapters, OnlyYesReplacesTheChapters) {
    // The fixture is not reset between answers, so each pass also relies on the one before having
    // left the chapters alone.
    for (const int32_t answer : {mrNo, mrCancel, 0}) {
        SCOPED_TRACE(answer);
        const Before before = Remember();
        ScriptedMessages messages({answer});
        EXPECT_TRUE(Run(SpreadTwelve));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kReplaceQuestion);
        EXPECT_EQ(messages.shown[0].type, mtConfirmation);
        EXPECT_EQ(messages.shown[0].buttons, MsgDlgButtons({mbYes, mbNo}));
        EXPECT_EQ(Xml(), before.xml);
        EXPECT_EQ(Evo::History->GetUndoCount(), before.undoCount);
        EXPECT_EQ(ChapterTimes(), (Times{1000, 2000}));
    }
}

TEST_F(AutoChapters, YesReplacesEveryChapterInOneStep) {
    const Before before = Remember();
    ScriptedMessages messages({mrYes});
    EXPECT_TRUE(Run(SpreadTwelve));
    // The chapters start at 0 and stand at each fifth minute, so the last is at 11 * 5 = 55
    // minutes and there is none at the end of the hour.
    Times spread;
    for (int i = 0; i < 12; ++i) spread.push_back(i * 5 * kMinute);
    EXPECT_EQ(ChapterTimes(), spread);
    EXPECT_EQ(fForm->LvChapters->topLevelItemCount(), 12) << "the views are refreshed";
    ExpectOneStep(before);
    ASSERT_TRUE(Evo::History->Undo());
    // The old chapters were removed in the same step that added the new ones, so one Undo brings
    // both of them back.
    EXPECT_EQ(ChapterTimes(), (Times{1000, 2000}));
}

TEST_F(AutoChapters, TheDialogKeepsTheLastChoice) {
    // The single answer goes to the first run's question. The second run is cancelled in the
    // dialog and asks nothing.
    ScriptedMessages messages({mrNo});
    Run(SpreadTwelve);
    bool spread = false;
    int count = 0;
    // The state is read before anything is clicked, so it is what the first run left behind, even
    // though its question was answered No.
    Run([&](TFrmAutoChapter& open) {
        spread = open.RbChaptersSpread->isChecked();
        count = open.SeChaptersCount->value();
        open.BtnCancel->click();
    });
    EXPECT_TRUE(spread);
    EXPECT_EQ(count, 12);
}

TEST_F(AutoChapters, EveryEntryOpensTheDialog) {
    for (const char* name : {"MiAutoChapters", "MiTLAutoChapters", "MiChaptAutoChaptersWizard",
                             "MiBtnAutoChapters", "BtnAutoChapters"}) {
        SCOPED_TRACE(name);
        // Looked up as a plain QObject because the entries are menu actions as well as tool
        // buttons; Run works out which one it was given.
        QObject* const control = fForm->findChild<QObject*>(name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(Run([](TFrmAutoChapter& open) { open.BtnCancel->click(); }, control));
    }
    EXPECT_NE(fForm->findChild<QWidget*>("BvlAutoChapters"), nullptr);
}

// Each command pauses a playing title preview before it shows anything.
TEST_F(AutoChapters, TheCommandsPauseAPlayingPreview) {
    // A real clip is needed here, as the preview has to load and play.
    ASSERT_TRUE(NewTitleSetOfClip("seek.mkv"));
    fForm->ShowTitlePreview();
    ASSERT_EQ(fForm->fPreviewState, ViewModes::kTitlePreviewLoaded);
    TestSupport::FakeUrlOpener opener;
    // Takes the web command's address, so that the test starts no browser.
    fForm->fUrlOpener = &opener;
    const AppTest::ShippedHelp help(fProgram);
    TFormAbout about(nullptr, MakeDocumentView);
    fForm->fFormAbout = &about;
    int32_t state = -1;
    // Records the player's state at the moment it is called. The two dialogs call it while they
    // are open, which shows that the pause came before the dialog and not after it closed. The
    // help and web commands return at once, so they are checked afterwards.
    const auto note = [&] { state = fForm->FramePlayer->fState; };
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"Auto Chapters",
         [&] {
             Run([&](TFrmAutoChapter& open) {
                 note();
                 open.BtnCancel->click();
             });
         }},
        {"About",
         [&] {
             WithModal<TFormAbout>([&](TFormAbout& open) {
                 note();
                 open.btnClose->click();
             });
             fForm->MiAboutClick();
         }},
        {"Help",
         [&] {
             fForm->MiHelpContentsClick();
             note();
         }},
        {"web page",
         [&] {
             fForm->MiVELTRIXWebClick();
             note();
         }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        // Each command leaves the player paused, so it is started again and checked to be playing
        // before the next one.
        fForm->FramePlayer->Play(TFramePlayer::LockWait::kWait);
        ASSERT_EQ(fForm->FramePlayer->fState, TFramePlayer::kPlaying);
        // Back to a value that is not the paused state, so a dialog that never opens cannot pass
        // on the result of the command before it.
        state = -1;
        command.run();
        EXPECT_EQ(state, TFramePlayer::kPaused);
    }
    // The About box is a local of this test, so the form must let go of it before it is destroyed.
    fForm->fFormAbout = nullptr;
}

}  // namespace
