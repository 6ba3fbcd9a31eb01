// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/BuildForm.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "build/BuildTestSupport.h"
#include "platform/av/Result.h"
#include "platform/av/Staging.h"
#include "platform/av/WriteFailure.h"
#include "support/FakeShellPorts.h"
#include "support/ModalDialogs.h"
#include "support/QtWarnings.h"
#include "support/ScriptedMessages.h"
#include "utils/ORBHelp.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using Act = std::function<void(TFrmBuild&)>;
using TestSupport::MenuRequest;

// Runs the build dialog against a fake converter, menu builder and finalizer and checks its
// labels, messages, warnings and result. Build opens the dialog modally and hands it to the test's
// act, which moves the build on by calling the builder's TimerTick through Tick and must leave the
// dialog closed. What happened is then read from the scripted messages, the Qt warnings and the
// backend's call log. These records last for the whole test, so tests that build several times
// clear them between cases, and answers must be queued before a message can appear.
std::string Shown(const QLabel* label) {
    return label->text().toStdString();
}

// The program's reused build dialog over a builder of the fake components,
// its messages answered by the test, the shipped English as its language
// (a missing text shows as a Qt warning, which fails the test).
class BuildDialog : public BuildTest::BuilderFixture {
protected:
    void SetUp() override {
        BuilderFixture::SetUp();
        // The tests compare literal English texts, which a language left loaded by an earlier test
        // would change.
        ASSERT_EQ(LanguageData, nullptr);
        // The fakes the fixture hands out now belong to the dialog's builder.
        fBuilder.reset();
        // One dialog serves all the builds of a test, so anything a build leaves behind in it
        // meets the next one.
        fDialog = std::make_unique<TFrmBuild>(nullptr);
    }

    // The dialog goes first, while the fixture's fakes still exist, and warnings raised by its
    // destruction are still counted. A test that expects warnings has to clear the list before it
    // ends.
    void TearDown() override {
        fDialog.reset();
        EXPECT_EQ(fWarnings.warnings, Strings{});
        BuilderFixture::TearDown();
    }

    // Runs a build in the dialog; the act drives it from inside the modal
    // loop and must end it. A dialog the act left open fails the test.
    bool Build(bool menus, bool titles, const Act& act) { return Build(fOutput, menus, titles, act); }
    bool Build(const std::string& folder, bool menus, bool titles, const Act& act) {
        // Registered before Execute, which blocks in the modal loop until the dialog closes.
        TestSupport::WithModal<TFrmBuild>([act](TFrmBuild& dialog) {
            act(dialog);
            // An ASSERT that fails inside an act returns from the act only, with the dialog still
            // open. The lines below then cancel the build and close the dialog, so that Execute
            // returns and the test fails instead of hanging.
            if (!dialog.isVisible()) return;
            ADD_FAILURE() << "the build dialog stayed open";
            dialog.Builder().Cancel();
            dialog.done(0);
        });
        // Execute takes titles before menus, the reverse of Build's own order; both are bool, so
        // the compiler would not notice a swap.
        return fDialog->Execute(fProject.Get(), fProfile, folder, titles, menus);
    }

    // Ticks the dialog's builder as its timer would until the condition
    // holds; with finish, every conversion finishes at once.
    bool Tick(TFrmBuild& dialog, const std::function<bool()>& until, bool finish = true) {
        // The condition is checked before the tick, so one that already holds moves the build no
        // further, and again after it, so a change is seen at once. The result is false if the
        // condition did not come to hold while waiting.
        return BuildTest::WaitFor([&] {
            if (until()) return true;
            dialog.Builder().TimerTick();
            // Status 1 is a conversion under way. Finishing it here lets the next tick go on to
            // the following step.
            if (finish && converter().status() == 1) converter().Finish();
            return until();
        });
    }

    // The dialog hides itself when the build ends, whether it succeeded or failed, so this waits
    // for both; the outcome is what Build returns.
    bool TickToEnd(TFrmBuild& dialog) {
        return Tick(dialog, [&] { return !dialog.isVisible(); });
    }

    // Passes finish as false, so the conversion is still running on return and the test can report
    // progress, fail it or finish it.
    bool TickToConversion(TFrmBuild& dialog) {
        return Tick(
            dialog, [&] { return converter().status() == 1; }, false);
    }

    // Keeps the order of the log and drops the calls of the other fakes; rfind with position 0
    // matches only at the start of an entry.
    Strings ConverterCalls() const {
        Strings calls;
        std::copy_if(fBackend->log->begin(), fBackend->log->end(), std::back_inserter(calls),
                     [](const std::string& call) { return call.rfind("converter ", 0) == 0; });
        return calls;
    }

    TestSupport::QtWarnings fWarnings;
    TestSupport::ScriptedMessages fMessages;
    std::unique_ptr<TFrmBuild> fDialog;
};

TEST_F(BuildDialog, NamesEveryStepAndAFinishedBuildGivesTrue) {
    fProject->fFirstPlayFiles->Add(File("/media/intro.mkv", 3000).Get());
    AddPage(*AddTitleSet("Holiday", {4000}), "Menu", 2);
    Strings tasks;
    const bool succeeded = Build(true, true, [&](TFrmBuild& dialog) {
        // Taken before the first tick, when no step has a name yet; it also gives the comparison
        // below a last entry to look at.
        tasks.push_back(Shown(dialog.LblTask));
        EXPECT_TRUE(Tick(dialog, [&] {
            // Adds a label only when it differs from the last one, so a step lasting many ticks is
            // listed once.
            if (Shown(dialog.LblTask) != tasks.back()) tasks.push_back(Shown(dialog.LblTask));
            return !dialog.isVisible();
        }));
    });
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(tasks, (Strings{"Current Task: ", "Current Task: Preparing",
                              "Current Task: Converting Video ( First Play Video )",
                              "Current Task: Converting Video ( Holiday )", "Current Task: Building Menu",
                              "Current Task: Finalizing", "Current Task: "}));
    // The dialog is a member and outlives its modal run, so its labels can still be read here.
    EXPECT_EQ(Shown(fDialog->LblTotalProgress), "Total Progress: 100%");
    EXPECT_TRUE(fMessages.shown.empty()) << "the main window reports a finished build";
}

TEST_F(BuildDialog, TheMenuStepNamesThePageOnceTheMenuBuildReportsIt) {
    TDVDTitleSet* titleSet = AddTitleSet("Holiday", {4000});
    AddPage(*titleSet, "Menu", 2);
    AddPage(*titleSet, "Chapters", 3);
    AddPage(*titleSet, "More", 3);
    // The report names page 1, counted from zero, which is "Chapters", the second of the three
    // pages, at 50 percent.
    menu().script = {{MenuRequest::Progress, 1, 0, 50}};
    // Holds the menu build at that report, so the label cannot move on before it is read. Only a
    // cancel ends it, which the close below brings about with the queued Yes.
    menu().blockUntilCancel = true;
    fMessages.answers = {mrYes};
    EXPECT_FALSE(Build(true, true, [&](TFrmBuild& dialog) {
        EXPECT_TRUE(Tick(dialog, [&] {
            return Shown(dialog.LblTask) == "Current Task: Building Menu ( Holiday - Chapters )";
        })) << Shown(dialog.LblTask);
        // One page of three is done and the second is half done: 33.3 + 16.7 = 50.
        EXPECT_EQ(Shown(dialog.LblTaskProgress), "Task Progress: 50%") << "(1 / 3 + 50 / 300) * 100";
        dialog.close();
    }));
}

TEST_F(BuildDialog, GaugesAndTheirLabelsKeepToPercent) {
    AddTitleSet("Holiday", {4000});
    // 1300000 would be 130 percent and is held at 100, 420000 is 42, and -50000 would be -5 and is
    // held at 0.
    const struct {
        // As the converter reports it: a millionth of the whole.
        int32_t reported;
        const char* task;
    } cases[] = {{1300000, "100"}, {420000, "42"}, {-50000, "0"}};
    EXPECT_TRUE(Build(false, true, [&](TFrmBuild& dialog) {
        ASSERT_TRUE(TickToConversion(dialog));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.reported);
            converter().Progress(c.reported);
            // The dialog shows a reported value only after the builder's next tick.
            dialog.Builder().TimerTick();
            EXPECT_EQ(Shown(dialog.LblTaskProgress), std::string("Task Progress: ") + c.task + "%");
            EXPECT_EQ(dialog.PbTask->value(), std::stoi(c.task));
            EXPECT_EQ(Shown(dialog.LblTotalProgress),
                      "Total Progress: " + std::to_string(dialog.PbTotal->value()) + "%");
            EXPECT_GE(dialog.PbTotal->value(), 0);
        }
        // The loop ended on the negative report, so the value is raised past the whole again to
        // check the cap on the total too. The build must still run to its end afterwards.
        converter().Progress(1300000);
        dialog.Builder().TimerTick();
        EXPECT_EQ(Shown(dialog.LblTotalProgress), "Total Progress: 100%") << "126 % of the whole";
        EXPECT_TRUE(TickToEnd(dialog));
    }));
}

TEST_F(BuildDialog, ClosingAsksWithTheBuildPausedAndOnlyYesStopsIt) {
    AddTitleSet("Holiday", {4000});
    const struct {
        const char* what;
        Act close;
    } ways[] = {
        {"the window's close", [](TFrmBuild& dialog) { dialog.close(); }},
        {"Esc", [](TFrmBuild& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"Cancel", [](TFrmBuild& dialog) { dialog.BtnCancel->click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Each way of closing is tried twice in one build: the first question gets No, the second
        // Yes.
        fMessages.answers = {mrNo, mrYes};
        fMessages.shown.clear();
        const bool succeeded = Build(false, true, [&](TFrmBuild& dialog) {
            ASSERT_TRUE(TickToConversion(dialog));
            // Drops the calls made while the build started, so that only those caused by closing
            // are compared.
            fBackend->log->clear();
            way.close(dialog);
            EXPECT_TRUE(dialog.isVisible()) << "No";
            EXPECT_TRUE(dialog.Builder().IsActive());
            EXPECT_FALSE(dialog.Builder().GetPaused());
            // The question suspends the converter and No resumes it, with nothing stopped.
            EXPECT_EQ(ConverterCalls(), (Strings{"converter suspend", "converter resume"}));
            way.close(dialog);
            EXPECT_FALSE(dialog.isVisible()) << "Yes";
            EXPECT_FALSE(dialog.Builder().IsActive());
        });
        EXPECT_FALSE(succeeded);
        // After Yes the converter is also resumed before it is stopped, so a suspend is never left
        // without its resume.
        EXPECT_EQ(ConverterCalls(), (Strings{"converter suspend", "converter resume", "converter suspend",
                                             "converter resume", "converter stop"}));
        ASSERT_EQ(fMessages.shown.size(), 2u);
        for (const auto& message : fMessages.shown) {
            EXPECT_EQ(message.text, "Are you sure you want to stop the process?");
            EXPECT_EQ(message.type, mtConfirmation);
            EXPECT_EQ(message.buttons, MsgDlgButtons({mbYes, mbNo}));
        }
    }
}

TEST_F(BuildDialog, AFailedBuildShowsItsReasonUnderTheErrorOnceAndGivesFalse) {
    AddTitleSet("Holiday", {4000});
    const std::string error = "Project build error. Contact our support team.";
    std::string log = "dvdauthor failed: DVDAuthor::dvdauthor, version 0.7.2.\n\n";
    // These lines end in a carriage return alone, as a tool writes when it redraws its progress,
    // so the shortening must take that as a line end too.
    for (int vobu = 1; vobu <= 9; ++vobu) log += "STAT: VOBU " + std::to_string(vobu) + " at 1MB, 1 PGCs\r";
    log += "\nERR:  2 opening input video file\n";
    const struct {
        const char* what;
        // Called while a conversion is running; it either fails that conversion or finishes it so
        // that a later step fails.
        std::function<void()> fail;
        // Logged whole.
        std::string reason;
        // The text of the message box, which may be a shortened form of the reason or a different
        // message.
        std::string shown;
    } cases[] = {
        {"the converter's reason, asked after its error",
         [this] {
             // Set before Fail, so that the reason is there whenever the dialog asks for it.
             converter().errorText = "the title's media files cannot be read";
             converter().Fail(AV::E_CONVERT_SOURCE);
         },
         "the title's media files cannot be read", error + "\n\nthe title's media files cannot be read"},
        {"a tool's log: its first line and its last",
         [&] {
             // The conversion succeeds here and the rebuild after it fails. The flag stays false
             // for the later cases, none of which needs a rebuild that succeeds.
             finalizer().rebuildResult = false;
             finalizer().errorText = log;
             converter().Finish();
         },
         log,
         error + "\n\ndvdauthor failed: DVDAuthor::dvdauthor, version 0.7.2.\n\u2026\nSTAT: VOBU 5 at 1MB, 1 "
                 "PGCs\nSTAT: VOBU 6 at 1MB, 1 PGCs\nSTAT: VOBU 7 at 1MB, 1 PGCs\nSTAT: VOBU 8 at 1MB, 1 "
                 "PGCs\nSTAT: VOBU 9 at 1MB, 1 PGCs\nERR:  2 opening input video file"},
        {"no reason given",
         [this] {
             finalizer().rebuildResult = false;
             // The case before left its log in errorText, which would otherwise be shown as the
             // reason here.
             finalizer().errorText.clear();
             converter().Finish();
         },
         "no reason was given", error},
        {"pictures too busy for the profile: what the user can do, not the support team's error",
         [this] {
             converter().errorText =
                 "at 3.24 s even softened pictures would run a DVD player's video buffer dry";
             // This error code gets a message of its own, which names the title set and the
             // profile and sets the converter's reason between them. The warning still carries the
             // bare reason.
             converter().Fail(AV::E_CONVERT_TOO_BUSY);
         },
         "at 3.24 s even softened pictures would run a DVD player's video buffer dry",
         "The title set \"Holiday\" is too busy for the profile \"" + fProfile.Name() +
             "\": at 3.24 s even softened pictures would run a DVD player's video buffer dry. The "
             "profile's peak rate of 8.00 Mbit/s is too low for this footage. Raise the "
             "profile's peak rate, or choose one of the shipped profiles in the project settings, and build "
             "again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fMessages.answers = {mrOk};
        fMessages.shown.clear();
        // The case before left its expected warning in the list, and the check below wants exactly
        // one.
        fWarnings.warnings.clear();
        EXPECT_FALSE(Build(true, true, [&](TFrmBuild& dialog) {
            ASSERT_TRUE(TickToConversion(dialog));
            c.fail();
            EXPECT_TRUE(TickToEnd(dialog));
            // One more tick after the end: a builder that reported its failure again would raise a
            // second message and break the count below.
            dialog.Builder().TimerTick();
        }));
        ASSERT_EQ(fMessages.shown.size(), 1u);
        // For the tool's log, ten lines follow the first once blank ones are dropped: nine STAT
        // and one ERR. The last six are kept, VOBU 5 to 9 and ERR, and an ellipsis stands for VOBU
        // 1 to 4.
        EXPECT_EQ(fMessages.shown[0].text, c.shown);
        EXPECT_EQ(fMessages.shown[0].type, mtError);
        EXPECT_EQ(fMessages.shown[0].buttons, MsgDlgButtons({mbOK}));
        // The warning holds the whole reason even where the box shows it shortened.
        EXPECT_EQ(fWarnings.warnings, Strings{"The DVD build failed: " + c.reason});
    }
    // TearDown accepts no warnings, and the last case has left the one it expected.
    fWarnings.warnings.clear();
}

// A step that failed for a full disk says so, with the room the build
// needs on that disk (twice the disc, for its parts and itself), instead of
// the error for the support team.
TEST_F(BuildDialog, AFullDiskSaysHowMuchRoomTheBuildNeedsThere) {
    // Long enough for the estimate to come to at least one whole megabyte, which the check against
    // "0" below makes sure of.
    AddTitleSet("Holiday", {600000});
    const std::string chosen = fs::path(fOutput).parent_path().string();
    // Twice the estimated bytes, in millions, rounded to the nearest: an estimate of 300300000
    // gives 600.6 and so "601".
    const std::string needed = std::to_string(std::llround(2 * fProject->EstimateDiscSize(fProfile) / 1e6));
    fMessages.answers = {mrOk};
    EXPECT_FALSE(Build(true, true, [&](TFrmBuild& dialog) {
        ASSERT_TRUE(TickToConversion(dialog));
        converter().errorText = "title set 1: " + AV::NoSpaceReason(AV::StagingFolder(fOutput));
        converter().Fail(AV::E_CONVERT_WRITE);
        EXPECT_TRUE(TickToEnd(dialog));
    }));
    ASSERT_EQ(fMessages.shown.size(), 1u);
    const std::string shown = fMessages.shown[0].text;
    const std::string start = "The disk holding " + chosen + " is full. The build needs about " + needed +
                              " MB there, for the finished disc and its parts while they are made, and ";
    // The free space differs from machine to machine, so only the text before that number and the
    // text after it are compared.
    EXPECT_EQ(shown.substr(0, start.size()), start);
    EXPECT_TRUE(shown.ends_with(" MB are free.")) << shown;
    EXPECT_EQ(fMessages.shown[0].type, mtError);
    EXPECT_NE(needed, "0");
    fWarnings.warnings.clear();
}

TEST_F(BuildDialog, ABuildThatCannotStartShowsNoDialogButSaysWhy) {
    AddPage(*AddTitleSet("Holiday", {4000}), "Menu", 2);
    const std::string failed = "Project build error. Contact our support team.\n\n";
    const std::string needsTitles = "A disc needs its titles: build the titles too.";
    // The first two cases are errors that open with the support text. Menus without titles is a
    // warning that gives the bare sentence.
    const struct {
        const char* what;
        std::string folder;
        bool menus;
        bool titles;
        std::string message;
        TMsgDlgType type;
    } cases[] = {
        {"no such folder", fOutput + "/missing", true, true,
         failed + "There is no folder " + fOutput + "/missing to build into.", mtError},
        {"nothing to build", fOutput, false, false, failed + needsTitles, mtError},
        {"menus without titles", fOutput, true, false, needsTitles, mtWarning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fMessages.answers = {mrOk};
        fMessages.shown.clear();
        bool shown = false;
        // A zero timer fires only once an event loop runs. If Execute opened the dialog after all,
        // the guard would record it and close it, so the test fails instead of waiting forever; if
        // Execute refuses, the guard is destroyed without firing.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            shown = true;
            fDialog->Builder().Cancel();
            fDialog->done(0);
        });
        guard.start(0);
        EXPECT_FALSE(fDialog->Execute(fProject.Get(), fProfile, c.folder, c.titles, c.menus));
        EXPECT_FALSE(shown);
        ASSERT_EQ(fMessages.shown.size(), 1u);
        EXPECT_EQ(fMessages.shown[0].text, c.message);
        EXPECT_EQ(fMessages.shown[0].type, c.type);
        EXPECT_EQ(fMessages.shown[0].buttons, MsgDlgButtons({mbOK}));
    }
    // Checked after all three cases: none of them may have reached the menu builder or the
    // converter.
    EXPECT_EQ(menu().builds, 0);
    EXPECT_TRUE(converter().tasks.empty());
}

TEST_F(BuildDialog, ShowsTheFolderShortenedFromTheFront) {
    AddTitleSet("Holiday", {4000});
    // A folder name of 200 characters makes the path too wide for the label, while fOutput is
    // expected to fit whole.
    const fs::path deep = fTemp.Path() / std::string(200, 'd') / "VIDEO_TS";
    fs::create_directories(deep);
    for (const std::string& folder : {fOutput, deep.string()}) {
        std::string shown;
        int fits = 0;
        EXPECT_TRUE(Build(folder, false, true, [&](TFrmBuild& dialog) {
            shown = Shown(dialog.LblDestPath);
            const QFontMetrics metrics = dialog.LblDestPath->fontMetrics();
            // The room left beside the text, less 10 pixels, so zero or more means the text fits
            // with that margin. It is measured inside the act, while the dialog is on screen and
            // the label has its real width.
            fits = dialog.LblDestPath->width() - metrics.horizontalAdvance(dialog.LblDestPath->text()) - 10;
            EXPECT_TRUE(TickToEnd(dialog));
        }));
        SCOPED_TRACE(shown);
        EXPECT_EQ(shown.rfind("Destination Path: ", 0), 0u);
        EXPECT_GE(fits, 0);
        if (folder == fOutput) {
            EXPECT_EQ(shown, "Destination Path: " + fOutput);
        } else {
            EXPECT_NE(shown.find("\u2026"), std::string::npos);
            // "/VIDEO_TS" is 9 characters long; the end of the path must survive, since the
            // shortening takes from the front.
            EXPECT_EQ(shown.substr(shown.size() - 9), "/VIDEO_TS");
        }
    }
}

TEST_F(BuildDialog, F1OpensTheOverviewPageWithOneSeparator) {
    AddTitleSet("Holiday", {4000});
    fs::create_directory(fTemp.Path() / "help");
    // The path has no separator at its end, so the one slash after "::" in the expected argument
    // has to come from the help code.
    const std::string help = (fTemp.Path() / "help").string();
    TestSupport::FakeProcessLauncher launcher;
    TestSupport::FakeConnectivity connectivity;
    ORBHelp::SetMachine({&launcher, &connectivity, fTemp.WriteFile("tessaly-help", "")});
    ORBHelp::Initialize(help, 1);
    EXPECT_TRUE(Build(false, true, [&](TFrmBuild& dialog) {
        // Pressed in the middle of a build: help must neither close the dialog nor keep the build
        // from finishing.
        QTest::keyClick(&dialog, Qt::Key_F1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(TickToEnd(dialog));
    }));
    // ORBHelp keeps its settings beyond this test, while the two fakes are locals. They are
    // detached here, before the checks below, since a failed ASSERT would return early and leave
    // it pointing at dead objects.
    ORBHelp::Deinitialize();
    ORBHelp::SetMachine({});
    ORBHelp::Initialize("", 0);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments, Strings{help + "::/Tessaly/ProgramInterface/overview.htm"});
}

}  // namespace
