// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"
#include "support/FileSizeCap.h"
#include "support/ScriptedMessages.h"

namespace {

using AppTest::MainWindow;
using TestSupport::FakeFileDialogs;
using TestSupport::ReadBytes;
using TestSupport::ScriptedMessages;

// Closes the main window through fForm->close() and checks what the user is asked, what ends up on
// disk and what the form then says about the project. SetUp leaves the form unsaved, so a test
// that wants no save question sets fSaved to true first. The tests queue message answers in
// ScriptedMessages and file dialog results in fFiles.answers before they call close(), and the
// checks afterwards read what was shown and asked.
class MainWindowClose : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        fForm->fSaved = false;
    }
    std::string Project(const std::string& name) const { return (fFolder.Path() / name).string(); }

    TestSupport::TempFolder fFolder;
};

const std::string kQuestion = "Project has not been saved. Do you want to save?";

TEST_F(MainWindowClose, AnUnchangedProjectClosesWithoutAQuestion) {
    fForm->fSaved = true;
    ScriptedMessages messages;
    EXPECT_TRUE(fForm->close());
    EXPECT_TRUE(messages.shown.empty());
}

// The window still closes; what could not be written is told with the reason.
TEST_F(MainWindowClose, SettingsThatCannotBeSavedAreTold) {
    fForm->fSaved = true;
    const std::string settings = fForm->fEditor->fSettings->GetSettingsFileName();
    // A directory in the place of the settings file makes the write fail with "Is a directory". It
    // is removed again before the first ASSERT, because a failing ASSERT leaves the test at once.
    std::filesystem::remove(settings);
    std::filesystem::create_directories(settings);
    ScriptedMessages messages({mrOk});
    EXPECT_TRUE(fForm->close());
    std::filesystem::remove_all(settings);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "File \"" + settings + "\" could not be saved: Is a directory.");
    EXPECT_EQ(messages.shown[0].type, mtError);
}

TEST_F(MainWindowClose, AnswersToTheQuestion) {
    const struct {
        const char* name;
        std::deque<int32_t> answers;
        std::deque<Platform::FileDialogResult> dialogs;
        bool closes;
    } rows[] = {
        {"yes, saved", {mrYes}, {FakeFileDialogs::Chosen({Project("Holiday")})}, true},
        {"yes, dialog cancelled", {mrYes}, {FakeFileDialogs::Cancelled()}, false},
        {"no", {mrNo}, {}, true},
        {"cancel", {mrCancel}, {}, false},
    };
    for (const auto& row : rows) {
        // The rows close the same form in turn, and the first ends with fSaved true, so without
        // this reset the second would get no question. Clearing fFiles.asked makes its size count
        // this row's dialogs alone.
        fForm->fSaved = false;
        ScriptedMessages messages(row.answers);
        fFiles.answers = row.dialogs;
        fFiles.asked.clear();
        EXPECT_EQ(fForm->close(), row.closes) << row.name;
        ASSERT_EQ(messages.shown.size(), 1u) << row.name;
        EXPECT_EQ(messages.shown[0].text, kQuestion);
        EXPECT_EQ(messages.shown[0].type, mtConfirmation);
        EXPECT_EQ(messages.shown[0].buttons, MsgDlgButtons({mbYes, mbNo, mbCancel}));
        // Answering no closes the window but leaves fSaved false. The std::string makes this a
        // comparison of text, not of two pointers.
        EXPECT_EQ(fForm->fSaved, row.name == std::string("yes, saved")) << row.name;
        EXPECT_EQ(fFiles.asked.size(), row.dialogs.size()) << row.name;
    }
    // These are results of the first row, read after the other three, so they also show that
    // cancelling or answering no left the path and the file as they were.
    const std::string saved = Project("Holiday.dvdprj");
    EXPECT_EQ(ReadBytes(saved), fForm->fEditor->GetProject()->GetXML("")) << "the extension is added";
    EXPECT_EQ(fForm->fProjectPath, saved);
    EXPECT_TRUE(fForm->fHasName);
    EXPECT_EQ(fForm->windowTitle().toStdString(), saved + " - ORB Tessaly");
}

TEST_F(MainWindowClose, YesAlwaysOpensTheSaveDialogAlsoForANamedProject) {
    const std::string path = fFolder.WriteFile("Named.dvdprj", "old");
    fForm->fHasName = true;
    fForm->fProjectPath = path;
    // The first yes answers the save question, the second the overwrite question.
    ScriptedMessages messages({mrYes, mrYes});
    fFiles.answers = {FakeFileDialogs::Chosen({path})};
    EXPECT_TRUE(fForm->close());
    ASSERT_EQ(fFiles.asked.size(), 1u);
    EXPECT_EQ(fFiles.asked[0].kind, "save");
    EXPECT_EQ(fFiles.asked[0].request.filter, "Project Files *.dvdprj|*.dvdprj|All files|*.*");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "File \"" + path + "\" already exists. Overwrite?");
    EXPECT_NE(ReadBytes(path), "old");
}

// A failed write keeps the window open, the project unsaved and the old file whole.
TEST_F(MainWindowClose, AFailedSaveKeepsTheWindowAndTheOldFile) {
    const std::string old(64, 'x');
    const std::string path = fFolder.WriteFile("Full.dvdprj", old);
    // Yes to saving, yes to overwriting, then OK to the error message.
    ScriptedMessages messages({mrYes, mrYes, mrOk});
    fFiles.answers = {FakeFileDialogs::Chosen({path})};
    {
        // The block ends the cap's life before the checks run. The old file is 64 bytes long, so a
        // truncated or partly overwritten one would show in the last check.
        const TestSupport::FileSizeCap cap(16);
        EXPECT_FALSE(fForm->close());
    }
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, "File \"" + path + "\" could not be saved: File too large.");
    EXPECT_EQ(messages.shown[2].type, mtError);
    EXPECT_FALSE(fForm->fSaved);
    EXPECT_FALSE(fForm->fHasName);
    EXPECT_EQ(fForm->fProjectPath, "");
    EXPECT_EQ(ReadBytes(path), old);
}

// The other filter takes the name as typed; the overwrite question's No asks again.
TEST_F(MainWindowClose, TheSaveDialogUntilANameIsChosen) {
    const std::string taken = fFolder.WriteFile("Taken.dvdprj", "old");
    ScriptedMessages messages({mrYes, mrNo});
    // The scripted no turns down the taken name, so a second dialog is needed. Its 2 picks the
    // second filter, under which notes.txt gets no .dvdprj added.
    fFiles.answers = {FakeFileDialogs::Chosen({taken}), FakeFileDialogs::Chosen({Project("notes.txt")}, 2)};
    EXPECT_TRUE(fForm->close());
    EXPECT_EQ(fFiles.asked.size(), 2u);
    EXPECT_EQ(ReadBytes(taken), "old");
    EXPECT_EQ(fForm->fProjectPath, Project("notes.txt"));
}

}  // namespace
