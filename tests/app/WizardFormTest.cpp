// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CodedMediaLayer.h"
#include "app/MainForm.h"
#include "app/MainWindowFixture.h"
#include "app/WizardForm.h"
#include "app/WizardParams.h"
#include "media/MediaSources.h"
#include "media/TimeLineEditing.h"
#include "support/FakeFileDialogs.h"
#include "support/MediaClips.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"
#include "utils/MessageDlg.h"

namespace {

using Strings = std::vector<std::string>;
using TestSupport::FakeFileDialogs;
using TestSupport::MediaClip;
using TestSupport::ScriptedMessages;

// The message box's answer for its first extra button.
constexpr int32_t kLearnMore = 20;

std::string Text(const QWidget* widget) {
    // QAbstractButton covers push, tool, radio and check buttons alike; any other widget gives an
    // empty string.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().toStdString();
    return {};
}

// The wizard over the main window's shipped profiles, with scripted file
// dialogs and three usable copies of a two-second clip.
class Wizard : public AppTest::MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // The profiles are put in place first and the form is then closed and made anew, so the
        // form that the wizard works with starts with them.
        ShipProfiles(1);
        CloseForm();
        MakeForm();
        fWizard = std::make_unique<TFrmWizard>(fForm.get(), &fWizardFiles);
        // Points into the main form, so the record is usable only while that form lives.
        fParams.profiles = &fForm->fProfiles;
        for (const char* name : {"a.mkv", "b.mkv", "c.mkv"}) {
            const std::filesystem::path copy = fClips.Path() / name;
            // The same clip under three names: all are accepted, and their order can still be told
            // apart.
            std::filesystem::copy_file(MediaClip("video2000.mkv"), copy);
            fCopies.push_back(copy.string());
        }
    }

    void TearDown() override {
        // The wizard was made with the main form, so it has to go before the base class takes that
        // form down.
        fWizard.reset();
        MainWindow::TearDown();
    }

    // Runs the wizard; act works in it while it shows, and the wizard is
    // cancelled afterwards when act left it open.
    bool Run(std::function<void(TFrmWizard&)> act) {
        // Queued before Run, which blocks while the wizard shows; the timer fires once the
        // wizard's own event loop is running. With the wizard as context, the call is dropped if
        // the wizard is destroyed first.
        QTimer::singleShot(0, fWizard.get(), [this, act = std::move(act)] {
            act(*fWizard);
            if (fWizard->isVisible()) fWizard->reject();
        });
        return fWizard->Run(&fParams);
    }

    Strings Rows() const {
        Strings rows;
        // Reads the rows in display order, from the first column.
        for (int i = 0; i < fWizard->LvVideoFiles->topLevelItemCount(); ++i)
            rows.push_back(fWizard->LvVideoFiles->topLevelItem(i)->text(0).toStdString());
        return rows;
    }

    Strings MediaPaths() const {
        Strings paths;
        for (const auto& file : fWizard->MediaFiles()) paths.push_back(file->GetFilePath());
        return paths;
    }

    static Strings Texts(const ScriptedMessages& messages) {
        Strings texts;
        for (const auto& message : messages.shown) texts.push_back(message.text);
        return texts;
    }

    // Rows, record and media list stay parallel; the rows name the files.
    void ExpectParallel(const Strings& paths) const {
        // Compares all three with the same expected list, so a change that reaches only one or two
        // of them fails.
        EXPECT_EQ(fParams.files, paths);
        EXPECT_EQ(MediaPaths(), paths);
        Strings names;
        for (const std::string& path : paths)
            names.push_back(std::filesystem::path(path).filename().string());
        EXPECT_EQ(Rows(), names);
    }

    int SelectedRow() const {
        const auto selected = fWizard->LvVideoFiles->selectedItems();
        // -1 when nothing is selected.
        return selected.isEmpty() ? -1 : fWizard->LvVideoFiles->indexOfTopLevelItem(selected.front());
    }

    TestSupport::TempFolder fClips;
    Strings fCopies;
    // Answers are queued here before the wizard asks, and each request is kept in asked.
    FakeFileDialogs fWizardFiles;
    TWizardParams fParams;
    std::unique_ptr<TFrmWizard> fWizard;
};

TEST_F(Wizard, PagesFollowEachOtherWithTheirTexts) {
    struct Page {
        std::string title;
        std::string step;
        bool back;
        std::string next;
    };
    const struct {
        bool withoutProjectSettings;
        std::vector<Page> pages;
    } rows[] = {
        {false,
         {{"Start", "Step 1 of 4", false, "Next >>"},
          {"Select video sources", "Step 2 of 4", true, "Next >>"},
          {"DVD Menu settings", "Step 3 of 4", true, "Next >>"},
          {"Project settings", "Step 4 of 4", true, "Finish"}}},
        {true,
         {{"Start", "Step 1 of 3", false, "Next >>"},
          {"Select video sources", "Step 2 of 3", true, "Next >>"},
          {"DVD Menu settings", "Step 3 of 3", true, "Finish"}}},
    };
    for (const auto& row : rows) {
        // Without the project settings the wizard is one page shorter, and the menu page becomes
        // the one with Finish.
        fParams.withoutProjectSettings = row.withoutProjectSettings;
        std::vector<Page> seen;
        // Pages are only collected while the wizard shows and compared after Run. An ASSERT inside
        // the lambda would leave just the lambda, not the test.
        const bool finished = Run([&](TFrmWizard& wizard) {
            EXPECT_EQ(wizard.PageCount(), static_cast<int>(row.pages.size()));
            for (size_t i = 0; i < row.pages.size(); ++i) {
                EXPECT_EQ(wizard.CurrentPage(), static_cast<int>(i) + 1);
                // isHidden() reports the button's own state, whether or not its parents are
                // showing.
                seen.push_back({Text(wizard.LblHead), Text(wizard.LblStep), !wizard.BtnBack->isHidden(),
                                Text(wizard.BtnNext)});
                // The first page has no Back button, so the detour starts with the second.
                if (i > 0) {
                    // Back and forth again lands on the same page.
                    wizard.BtnBack->click();
                    // Pages count from 1, so page i + 1 goes back to page i.
                    EXPECT_EQ(wizard.CurrentPage(), static_cast<int>(i));
                    wizard.BtnNext->click();
                }
                // On the last page this is Finish, which closes the wizard and makes Run return
                // true.
                wizard.BtnNext->click();
            }
        });
        EXPECT_TRUE(finished) << row.withoutProjectSettings;
        ASSERT_EQ(seen.size(), row.pages.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].title, row.pages[i].title) << i;
            EXPECT_EQ(seen[i].step, row.pages[i].step) << i;
            EXPECT_EQ(seen[i].back, row.pages[i].back) << i;
            EXPECT_EQ(seen[i].next, row.pages[i].next) << i;
        }
    }
}

TEST_F(Wizard, AdvancedModeAndCancelLeaveItUnfinished) {
    const bool advanced = Run([](TFrmWizard& wizard) {
        // The mode changes the button's text at once, in both directions, without leaving the
        // page.
        wizard.RbAdvancedMode->click();
        EXPECT_EQ(Text(wizard.BtnNext), "Finish");
        wizard.RbWizardMode->click();
        EXPECT_EQ(Text(wizard.BtnNext), "Next >>");
        wizard.RbAdvancedMode->click();
        // The button says Finish and the wizard closes, yet Run returns false: choosing the
        // advanced mode does not count as finishing the wizard.
        wizard.BtnNext->click();
        EXPECT_FALSE(wizard.isVisible());
    });
    EXPECT_FALSE(advanced);
    EXPECT_FALSE(Run([](TFrmWizard& wizard) {
        wizard.BtnNext->click();
        wizard.BtnCancel->click();
    }));
    // The next run starts in the wizard mode again.
    EXPECT_FALSE(Run([](TFrmWizard& wizard) { EXPECT_TRUE(wizard.RbWizardMode->isChecked()); }));
}

TEST_F(Wizard, AddFilesReportsRefusedFilesAndKeepsTheOthers) {
    const std::string tooShort = MediaClip("video1990.mkv");
    const std::string unreadable = MediaClip("random.bin");
    const std::string sound = MediaClip("tone.wav");
    const std::string cannotLoad = "can not be loaded. It has an incompatible format or is corrupt.";
    const struct {
        const char* name;
        Strings paths;
        Strings messages;
        Strings accepted;
    } rows[] = {
        {"too short among three",
         {fCopies[0], tooShort, fCopies[2]},
         {"File \"" + tooShort + "\" is too small.It will skipped."},
         {fCopies[0], fCopies[2]}},
        {"one unreadable", {unreadable}, {"File \"" + unreadable + "\" " + cannotLoad}, {}},
        {"no video", {sound}, {"File \"" + sound + "\" does not contain any video tracks."}, {}},
    };
    for (const auto& row : rows) {
        // One OK for each message expected, so a row states both how many boxes come and what they
        // say.
        ScriptedMessages messages(std::deque<int32_t>(row.messages.size(), mrOk));
        fParams.files = row.paths;
        // Leaving the start page is what loads the files named in the record; the run is then
        // cancelled.
        Run([](TFrmWizard& wizard) { wizard.BtnNext->click(); });
        EXPECT_EQ(Texts(messages), row.messages) << row.name;
        for (const auto& message : messages.shown) EXPECT_EQ(message.type, mtError) << row.name;
        // The accepted files are in the record although the run was cancelled, and they keep their
        // order around the refused one.
        EXPECT_EQ(fParams.files, row.accepted) << row.name;
    }
}

TEST_F(Wizard, CopyProtectedDiscOffersLearnMore) {
    int learnMore = 0;
    fWizard->OnLearnMore = [&] { ++learnMore; };
    // Replaces the function that opens media files, so the case needs no real disc.
    fWizard->fCreateMediaFile = AppTest::CodedMediaLayer([](const std::string&) {});
    // Both answers leave the file refused. Only the second calls OnLearnMore, so the count after
    // the two runs is 1.
    for (const int32_t answer : {mrCancel, kLearnMore}) {
        ScriptedMessages messages({answer});
        fParams.files = {AppTest::kProtectedDisc};
        Run([](TFrmWizard& wizard) { wizard.BtnNext->click(); });
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].type, mtInformation);
        EXPECT_EQ(messages.shown[0].captions, Strings{"Learn More..."});
        EXPECT_TRUE(fParams.files.empty());
    }
    EXPECT_EQ(learnMore, 1);
}

TEST_F(Wizard, FileListEditingKeepsRowsFilesAndMediaParallel) {
    fParams.files = fCopies;
    // Names for the strings in fCopies, not copies of them.
    const auto& [a, b, c] = std::tie(fCopies[0], fCopies[1], fCopies[2]);
    Run([&](TFrmWizard& wizard) {
        wizard.BtnNext->click();
        ExpectParallel({a, b, c});
        EXPECT_EQ(SelectedRow(), 2) << "the last row is selected";
        // The preview asks for the source of the selected row, so this field shows whether it
        // follows the selection.
        EXPECT_EQ(wizard.fRequestedSource, wizard.MediaFiles()[2]->GetSourceXML());
        EXPECT_TRUE(wizard.BtnPrevFile->isEnabled());
        EXPECT_FALSE(wizard.BtnNextFile->isEnabled());
        EXPECT_FALSE(wizard.BtnMoveDown->isEnabled());
        // Clicking a disabled button does nothing in Qt, so the list must stay as it was.
        wizard.BtnMoveDown->click();
        ExpectParallel({a, b, c});

        wizard.BtnPrevFile->click();
        EXPECT_EQ(SelectedRow(), 1);
        EXPECT_EQ(wizard.fRequestedSource, wizard.MediaFiles()[1]->GetSourceXML());
        EXPECT_TRUE(wizard.BtnNextFile->isEnabled());
        // Swaps rows 1 and 0, and the selection moves along with the file, which makes it the
        // first row and disables both upward buttons.
        wizard.BtnMoveUp->click();
        ExpectParallel({b, a, c});
        EXPECT_EQ(SelectedRow(), 0);
        EXPECT_FALSE(wizard.BtnMoveUp->isEnabled());
        EXPECT_FALSE(wizard.BtnPrevFile->isEnabled());

        // A drop of row 0 onto row 2 puts it after row 2.
        const QRect target = wizard.LvVideoFiles->visualItemRect(wizard.LvVideoFiles->topLevelItem(2));
        EXPECT_TRUE(wizard.LvVideoFilesDragOver(target.center()));
        // A point near the bottom of the list lies below the last row, and without a row beneath
        // it the drop is refused.
        EXPECT_FALSE(wizard.LvVideoFilesDragOver(QPoint(5, wizard.LvVideoFiles->viewport()->height() - 2)));
        wizard.LvVideoFilesEndDrag(target.center());
        // b leaves row 0, the others move up, and b lands at index 2, still selected.
        ExpectParallel({a, c, b});
        EXPECT_EQ(SelectedRow(), 2);

        wizard.BtnRemoveVideo->click();
        ExpectParallel({a, c});
        // After removing row i the selection goes to i - 1, but not below 0: removing row 2
        // selects 1, and removing row 0 selects the new row 0.
        EXPECT_EQ(SelectedRow(), 1) << "i - 1";
        wizard.BtnPrevFile->click();
        wizard.BtnRemoveVideo->click();
        ExpectParallel({c});
        EXPECT_EQ(SelectedRow(), 0) << "0 when the first went";
        EXPECT_TRUE(wizard.BtnRemoveAll->isEnabled());
        wizard.BtnRemoveVideo->click();
        ExpectParallel({});
        EXPECT_EQ(wizard.fRequestedSource, "") << "the preview empties";
        EXPECT_FALSE(wizard.BtnRemoveAll->isEnabled());
        EXPECT_FALSE(wizard.BtnRemoveVideo->isEnabled());

        // The answer must be queued before the click, since the button opens the dialog at once.
        fWizardFiles.answers.push_back(FakeFileDialogs::Chosen({a, b}));
        wizard.BtnAddVideo->click();
        ExpectParallel({a, b});
        wizard.BtnRemoveAll->click();
        ExpectParallel({});
        EXPECT_EQ(wizard.fRequestedSource, "");
    });
    // The whole session opened one file dialog, for the Add button, and that one allows several
    // files.
    ASSERT_EQ(fWizardFiles.asked.size(), 1u);
    EXPECT_TRUE(fWizardFiles.asked[0].request.multiSelect);
}

TEST_F(Wizard, ProjectPageStartsOnTheStoredProfile) {
    const struct {
        int32_t stored;
        const char* system;
        const char* profile;
        int32_t result;
    } rows[] = {
        {-1, "DVD NTSC", "DVD NTSC High Quality", 4},
        {99, "DVD NTSC", "DVD NTSC High Quality", 4},
        {1, "DVD PAL", "DVD PAL Best Quality", 1},
        {6, "DVD NTSC", "DVD NTSC Standard Quality", 6},
    };
    for (const auto& row : rows) {
        // -1 and 99 name no profile and both end on index 4; 1 and 6 exist and are kept.
        fParams.profileIndex = row.stored;
        Run([&](TFrmWizard& wizard) {
            EXPECT_EQ(wizard.CbxSystem->currentText().toStdString(), row.system) << row.stored;
            EXPECT_EQ(wizard.CbxProfile->currentText().toStdString(), row.profile) << row.stored;
            EXPECT_EQ(wizard.CbxProfile->count(), 4);
            // The tool tip must describe the profile shown, which for -1 and 99 is not the stored
            // index.
            EXPECT_EQ(wizard.CbxProfile->toolTip().toStdString(),
                      fForm->fProfiles.Profiles.Get(row.result)->Description());
        });
        // The choice is written back although the run is cancelled, so the fallback replaces an
        // invalid index in the record.
        EXPECT_EQ(fParams.profileIndex, row.result) << row.stored;
    }
    // Another system offers its own profiles, from its first.
    Run([](TFrmWizard& wizard) {
        // The record still holds 6, an NTSC profile, from the last row, so this really changes the
        // system. The handler is called directly after the index is set, and index 0 is the first
        // profile of the other system.
        wizard.CbxSystem->setCurrentIndex(1);
        wizard.CbxSystemChange();
    });
    EXPECT_EQ(fParams.profileIndex, 0);
}

TEST_F(Wizard, ChapterChoicesAndIndexesComeBack) {
    const struct {
        // A pointer to member, so the table can name each button before a wizard is at hand.
        QRadioButton* TFrmWizard::*button;
        int8_t mode;
        // The value comes from the box that belongs to the mode: 7 minutes' worth of input for
        // mode 1 is replaced by the count for mode 2, and the other two modes give 0 whatever the
        // boxes hold.
        int32_t value;
    } rows[] = {
        {&TFrmWizard::RbNoCreateChapters, -1, 0},
        {&TFrmWizard::RbChaptersFile, 0, 0},
        {&TFrmWizard::RbChaptersInterval, 1, 7},
        {&TFrmWizard::RbChaptersSpread, 2, 128},
    };
    // Index 1 is valid and must come back unchanged, while the disc index 5 set below lies outside
    // its table and becomes 0.
    fParams.aspectIndex = 1;
    fParams.discIndex = 5;
    for (const auto& row : rows) {
        Run([&](TFrmWizard& wizard) {
            EXPECT_EQ(wizard.SeChaptersInterval->value(), 10) << "reset on each run";
            EXPECT_EQ(wizard.SeChaptersCount->value(), 20);
            EXPECT_TRUE(wizard.RbChaptersFile->isChecked());
            wizard.SeChaptersInterval->setValue(7);
            // Above the maximum of 128, so the spin box holds 128, which is the value expected for
            // mode 2.
            wizard.SeChaptersCount->setValue(500);
            (wizard.*row.button)->click();
            // Each box shows only while its own mode is chosen; modes -1 and 0 hide both.
            EXPECT_EQ(!wizard.SeChaptersInterval->isHidden(), row.mode == 1);
            EXPECT_EQ(!wizard.SeChaptersCount->isHidden(), row.mode == 2);
            wizard.CbNoShowNextTime->setChecked(true);
        });
        EXPECT_EQ(fParams.chapterMode, row.mode);
        EXPECT_EQ(fParams.chapterValue, row.value);
        EXPECT_EQ(fParams.aspectIndex, 1);
        EXPECT_EQ(fParams.discIndex, 0) << "out of the table";
        // The check box is honoured even though the run was cancelled.
        EXPECT_TRUE(fParams.doNotShowAgain);
        EXPECT_EQ(fParams.menuStyleIndex, -1) << "no collection";
    }
    EXPECT_EQ(fWizard->SeChaptersInterval->minimum(), 5);
    EXPECT_EQ(fWizard->SeChaptersInterval->maximum(), 100);
    EXPECT_EQ(fWizard->SeChaptersCount->minimum(), 1);
    EXPECT_EQ(fWizard->SeChaptersCount->maximum(), 128);
}

TEST_F(Wizard, MusicIsCheckedBeforeItIsTaken) {
    const std::string shortSound = MediaClip("tone.wav");
    const std::string longSound = MediaClip("tones.wav");
    // Accepted as a video elsewhere in these tests, but refused as music because it has no audio
    // track.
    const std::string silent = MediaClip("video2000.mkv");
    const std::string unreadable = MediaClip("random.bin");
    const struct {
        std::string path;
        std::string message;
        std::string music;
    } rows[] = {
        {shortSound, "File \"" + shortSound + "\" is too small.", ""},
        {silent, "File \"" + silent + "\" does not contain any audio tracks.", ""},
        {unreadable,
         "File \"" + unreadable + "\" can not be loaded. It has an incompatible format or is corrupt.", ""},
        {longSound, "", longSound},
    };
    auto* dispatcher = TimeLineEditing::VideoFilesCacheInstance->GetEventsDispatcher();
    // The accepted file comes last. Until then the record's music is empty, so a refused file that
    // was taken anyway would show.
    for (const auto& row : rows) {
        // No answer is scripted for the accepted file, as no message is expected.
        ScriptedMessages messages(row.message.empty() ? std::deque<int32_t>{} : std::deque<int32_t>{mrOk});
        fWizardFiles.answers.push_back(FakeFileDialogs::Chosen({row.path}));
        Run([](TFrmWizard& wizard) {
            wizard.BrowseBgMusicClick();
            // Loading is already over when the call returns, so the test need not wait for it.
            EXPECT_FALSE(wizard.IsLoading());
        });
        EXPECT_EQ(Texts(messages), row.message.empty() ? Strings{} : Strings{row.message}) << row.path;
        EXPECT_EQ(fParams.backgroundMusic, row.music) << row.path;
        EXPECT_EQ(dispatcher->Find(fWizard.get()), -1) << "observes only while loading";
    }
    // The record still holds the accepted file from the last row, so there is something to clear.
    Run([](TFrmWizard& wizard) { wizard.BtnClearBgMusic->click(); });
    EXPECT_EQ(fParams.backgroundMusic, "");
}

TEST_F(Wizard, ObservesTheCacheOnlyWhileLoading) {
    auto* dispatcher = TimeLineEditing::VideoFilesCacheInstance->GetEventsDispatcher();
    // Starts at the value that means not registered, so the test also fails if the opener is never
    // called.
    int32_t seenWhileOpening = -1;
    // Opens the file as usual, but first notes whether the wizard is registered at that very
    // moment.
    fWizard->fCreateMediaFile = [&](const std::string& path, bool thumbnail, int32_t* result) {
        seenWhileOpening = dispatcher->Find(fWizard.get());
        return TMediaFile::CreateFromFile(path, thumbnail, result);
    };
    fParams.files = {fCopies[0]};
    Run([](TFrmWizard& wizard) { wizard.BtnNext->click(); });
    EXPECT_GE(seenWhileOpening, 0);
    EXPECT_EQ(dispatcher->Find(fWizard.get()), -1);
    // A wizard that never ran goes without a trace under the sanitizers.
    int16_t cancel = 0;
    // The assignment destroys the wizard that ran, and the reset below destroys one that never
    // did.
    fWizard = std::make_unique<TFrmWizard>(fForm.get(), &fWizardFiles);
    fWizard.reset();
    // Sends an event once both wizards are gone; had either stayed registered, this would call
    // into freed memory.
    TimeLineEditing::VideoFilesCacheInstance->GetEventsDispatcher()->ProcessVideoFile(0, 50, &cancel);
}

}  // namespace
