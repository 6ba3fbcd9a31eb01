// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/ChaptersFixture.h"
#include "app/ViewModes.h"
#include "dvd/ButtonActions.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoHistory.h"
#include "media/MediaSources.h"
#include "player/FramePlayer.h"
#include "support/MediaClips.h"
#include "support/ScriptedMessages.h"
#include "timeline/ScaleSlider.h"

namespace {

using AppTest::Chapters;
using AppTest::CountingForm;
using AppTest::Times;
using AppTest::TSlot;
using TestSupport::ScriptedMessages;
using Flag = TEditorRefreshFlags;

// Files of 3, 4 and 5 s: on the strip, clips of frames 0-75, 75-175 and 175-300.
const Times kFiles = {3000, 4000, 5000};
// The strip counts frames of 40 ms: the 12000 ms of the three files are 300 frames.
constexpr int64_t kStripEnd = 300;
const std::string kChapterExists = "Chapter at this position already exist.";
const std::string kChapterAtEnd = "Chapter at this position is too close to the end of the title.";
const std::string kRemoveAll = "Are you sure you want to remove all chapters?";
const std::string kRemoveEmptyPage = "Page \"Chapters 1\" is empty. Do you want to remove it?";

// A chapter: a file of the title set and a time in it.
struct FileTime {
    int32_t file;
    // In milliseconds from the start of the file, not of the title: {2, 3000} is 3000 + 4000 +
    // 3000 = 10000 in the title.
    double time;
};

// Notes what the player was doing whenever the chapter list is rebuilt,
// which a command does inside its step.
class PlayerWatchingForm : public CountingForm {
public:
    using CountingForm::CountingForm;
    // The state is noted before the base class rebuilds the list, so it is the one the command had
    // set at that moment.
    void RefreshChapterList() override {
        fPlayerStates.push_back(FramePlayer->fState);
        CountingForm::RefreshChapterList();
    }
    // Oldest first, and it grows with every rebuild; a test clears it just before the command it
    // wants to watch.
    std::vector<int32_t> fPlayerStates;
};

class ChapterCommands : public Chapters {
protected:
    // Puts the watching form in place of the fixture's own. Watcher relies on this, as its cast is
    // not checked.
    void MakeForm() override {
        fForm = std::make_unique<PlayerWatchingForm>(nullptr, &fFiles, &fCountry);
        if (fEmptyProject) EmptyProject();
    }

    PlayerWatchingForm& Watcher() const { return static_cast<PlayerWatchingForm&>(*fForm); }

    // The title set of kFiles with these chapters, every view shown.
    void NewTitleSetWith(const std::vector<FileTime>& chapters) {
        NewTitleSet(kFiles);
        for (const FileTime& chapter : chapters) AddChapters({chapter.time}, chapter.file);
        ShowAll();
    }

    // Sets every refresh flag, so the update does not depend on what the steps before it had
    // marked. Afterwards the controls match the project, which tests of enabled items and rows
    // need.
    void ShowAll() const {
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
    }

    // The row's chapter selected, the views shown.
    void SelectRow(int32_t row) const {
        fForm->SelectChapter(row);
        ShowAll();
    }

    // Gives -1 when no row is current, the value that the tables use for an empty list.
    int32_t CurrentRow() const {
        return fForm->LvChapters->indexOfTopLevelItem(fForm->LvChapters->currentItem());
    }

    // Both checks are needed: the XML shows a changed project, and the undo count shows a step
    // that was recorded without changing anything.
    void ExpectUnchanged(const Before& before) const {
        EXPECT_EQ(Xml(), before.xml);
        EXPECT_EQ(Evo::History->GetUndoCount(), before.undoCount);
    }

    // The chapter the selected button stands for.
    TPlayAction* SelectedChapter() const {
        // Null when no button is selected, so callers assert the result before they read it.
        const TDVDButton* const button = Editor().GetSelectedButton();
        return button != nullptr ? Play(button) : nullptr;
    }

    template <typename Control>
    Control* Find(const char* name) const {
        // A missing control fails the test but does not end it, so the caller still has to handle
        // null.
        auto* const control = fForm->findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
};

TEST_F(ChapterCommands, CreatingAChapterAtTheCursor) {
    // The cursor is in frames and the chapters are title times in milliseconds. Frame 289 is
    // 11560, just 440 before the end, and is refused; frame 288 is 11520, 480 before it, and is
    // taken as 11520 - 7000 = 4520 in the third file. Likewise frame 105 is 200 ms from the
    // chapter at 4000, while frame 112 is 480 ms away. Frame 75, shared by two clips, counts as
    // the end of the first file.
    const struct {
        const char* name;
        std::vector<FileTime> existing;
        int64_t cursor;
        // The new chapter; none when file is -1.
        FileTime made;
        Times chapters;
        // The warning given; none when empty.
        std::string warning;
    } rows[] = {
        {"inside the second clip, before a chapter", {{2, 3000}}, 100, {1, 1000}, {4000, 10000}, ""},
        {"on the boundary of the first two clips", {}, 75, {0, 3000}, {3000}, ""},
        {"at the start", {}, 0, {0, 0}, {0}, ""},
        {"at the end of the last clip", {}, kStripEnd, {-1, 0}, {}, kChapterAtEnd},
        {"within 450 ms of the end", {}, kStripEnd - 11, {-1, 0}, {}, kChapterAtEnd},
        {"more than 450 ms before the end", {}, kStripEnd - 12, {2, 4520}, {11520}, ""},
        {"past the last clip", {}, kStripEnd + 10, {-1, 0}, {}, ""},
        {"within 450 ms of a chapter", {{1, 1000}}, 105, {-1, 0}, {4000}, kChapterExists},
        {"450 ms away", {{1, 1000}}, 100 + 12, {1, 1480}, {4000, 4480}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NewTitleSetWith(row.existing);
        // The range reaches 100 frames past the last clip, so that the cursor of the row at 310 is
        // a position the slider can take.
        fForm->SsMain->SetMaxPos(kStripEnd + 100);
        fForm->SsMain->SetPos(row.cursor);
        // One flag is left set on purpose: finding the flags clear afterwards proves that the
        // command refreshed the views.
        Editor().fRefresh.Set({Flag::Selection});
        const Before before = Remember();
        const bool warned = !row.warning.empty();
        // An answer is scripted just for the rows that expect a warning.
        ScriptedMessages messages(warned ? std::deque<int32_t>{mrOk} : std::deque<int32_t>{});
        fForm->CreateChapterClick();
        EXPECT_EQ(ChapterTimes(), row.chapters);
        if (warned) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, row.warning);
        }
        if (row.made.file < 0) {
            ExpectUnchanged(before);
            // Past the last clip there is neither a chapter nor a warning, yet the views are still
            // refreshed.
            if (!warned) {
                EXPECT_TRUE(Editor().fRefresh.IsClear()) << "the views are refreshed";
            }
            continue;
        }
        EXPECT_TRUE(Editor().fRefresh.IsClear());
        TPlayAction* const made = SelectedChapter();
        ASSERT_NE(made, nullptr) << "the new chapter is selected";
        EXPECT_EQ(made->GetSource(), File(row.made.file));
        EXPECT_EQ(made->GetTime(), row.made.time);
        EXPECT_EQ(fForm->LvChapters->topLevelItemCount(), static_cast<int>(row.chapters.size()));
        // The row is looked up by title time, since the list is sorted by time and not by when a
        // chapter was made: with one at 10000 in place, the new one at 4000 is row 0.
        const auto sorted =
            std::find(row.chapters.begin(), row.chapters.end(), TFrmMain::GetChapterTime(made));
        EXPECT_EQ(CurrentRow(), sorted - row.chapters.begin()) << "its row, in time order";
        ExpectOneStep(before);
    }
}

TEST_F(ChapterCommands, CreatingAChapterAtTheStartOfTheCurrentFile) {
    // The second file starts at 3000 in the title. The chapter at 2600 is only 400 ms before that,
    // so it blocks the new one although it belongs to the first file.
    const struct {
        const char* name;
        std::vector<FileTime> existing;
        bool fileCurrent;
        Times chapters;
        bool warned;
    } rows[] = {
        {"the second file", {{2, 0}}, true, {3000, 7000}, false},
        {"a chapter near its start", {{0, 2600}}, true, {2600}, true},
        {"no file current", {}, false, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NewTitleSetWith(row.existing);
        // The command takes its file from the editor's selection, not from the cursor.
        if (row.fileCurrent) Editor().SelectObject(File(1), false);
        ShowAll();
        const Before before = Remember();
        ScriptedMessages messages(row.warned ? std::deque<int32_t>{mrOk} : std::deque<int32_t>{});
        fForm->CreateChapterFileBeginClick();
        EXPECT_EQ(ChapterTimes(), row.chapters);
        EXPECT_EQ(messages.shown.size(), row.warned ? 1u : 0u);
        if (row.warned || !row.fileCurrent) {
            ExpectUnchanged(before);
            continue;
        }
        TPlayAction* const made = SelectedChapter();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetSource(), File(1));
        // The time is stored relative to the file, so it is 0 here and not 3000.
        EXPECT_EQ(made->GetTime(), 0);
        ExpectOneStep(before);
    }
}

// The selection stays on its button, which then holds the next chapter.
TEST_F(ChapterCommands, RemovingTheSelectedChapter) {
    // Removing a chapter moves the later ones up a button, so the row number stays and stands for
    // the next chapter. Without a next one the row before it is taken, and -1 when none is left. A
    // chapters page has four buttons, so the fifth chapter sits alone on a second page, and
    // removing it brings up the question about the empty page.
    const struct {
        const char* name;
        Times chapters;
        int32_t row;
        std::deque<int32_t> answers;
        Times left;
        int32_t rowAfter;
    } rows[] = {
        {"the first", {0, 1000, 2000}, 0, {}, {1000, 2000}, 0},
        {"a middle one", {0, 1000, 2000}, 1, {}, {0, 2000}, 1},
        {"the last", {0, 1000, 2000}, 2, {}, {0, 1000}, 1},
        {"the only one", {1000}, 0, {}, {}, -1},
        {"the last, alone on its page, which goes",
         {0, 500, 1000, 1500, 2000},
         4,
         {mrYes},
         {0, 500, 1000, 1500},
         3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NewTitleSet(kFiles);
        AddChapters(row.chapters);
        SelectRow(row.row);
        // Checks the start, as a selection that did not take would make the row after the command
        // meaningless.
        ASSERT_EQ(CurrentRow(), row.row);
        const Before before = Remember();
        ScriptedMessages messages(row.answers);
        fForm->RemoveChapterClick();
        EXPECT_EQ(ChapterTimes(), row.left);
        for (const auto& message : messages.shown) EXPECT_EQ(message.text, kRemoveEmptyPage);
        EXPECT_EQ(CurrentRow(), row.rowAfter);
        if (row.rowAfter >= 0) {
            // Chapters fill the slots in order, so the row number is also the slot number. The
            // page is checked too, because the last row ends on another page than it began.
            EXPECT_EQ(Editor().GetSelectedLayer(), Slots()[row.rowAfter].layer);
            EXPECT_EQ(Editor().GetCurrentPage(), Slots()[row.rowAfter].page);
        }
        ExpectOneStep(before);
    }
}

TEST_F(ChapterCommands, RemoveChapterLeavesOtherSelectionsAlone) {
    enum class Selected { Nothing, EmptyChapterButton, GoToPageChapterButton, TitleSetPageButton };
    const struct {
        const char* name;
        Selected selected;
        // Delete too: it removes a chapter button's chapter.
        bool chapterButton;
    } rows[] = {
        {"nothing", Selected::Nothing, false},
        {"a chapter button without a chapter", Selected::EmptyChapterButton, true},
        {"a chapter button that goes to a page", Selected::GoToPageChapterButton, true},
        {"a button of the title set's page", Selected::TitleSetPageButton, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NewTitleSet(kFiles);
        AddChapters({0});
        // There is one chapter, in slot 0, so slot 1 is a chapter button that holds none.
        const TSlot empty = Slots()[1];
        switch (row.selected) {
            case Selected::Nothing:
                Editor().ClearSelection();
                break;
            case Selected::EmptyChapterButton:
                Editor().SelectObject(empty.layer, false);
                break;
            case Selected::GoToPageChapterButton:
                // The button now has an action, but one that plays no chapter, so having an action
                // must not be enough for the removal.
                empty.button->SetAction(Evo::MakeRef<TGotoPageAction>().Get());
                Editor().SelectObject(empty.layer, false);
                break;
            case Selected::TitleSetPageButton: {
                TDVDPage* const page = Pages().GetPage(0);
                // The page must have a button, or item 0 would not exist.
                ASSERT_GT(page->fButtons->GetCount(), 0);
                Editor().SetCurrentPage(page);
                Editor().SelectObject(page->fButtons->GetItem(0), false);
                break;
            }
        }
        ShowAll();
        const Before before = Remember();
        fForm->RemoveChapterClick();
        // Delete runs just where a chapter button is selected; the button must survive it even
        // when there is no chapter to take.
        if (row.chapterButton) fForm->RemoveClick();
        ExpectUnchanged(before);
    }
}

TEST_F(ChapterCommands, DeleteOnAChapterButtonRemovesItsChapter) {
    NewTitleSet(kFiles);
    AddChapters({0, 1000, 2000});
    SelectRow(1);
    const Before before = Remember();
    QAction* const remove = Find<QAction>("MiDeleteM");
    ASSERT_NE(remove, nullptr);
    // Triggering a disabled action does nothing in Qt, so this tells a disabled item from a
    // command that failed.
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    EXPECT_EQ(ChapterTimes(), (Times{0, 2000}));
    EXPECT_EQ(Slots().size(), 4u) << "the button stays";
    // The selection is still on the second button, which now holds the chapter at 2000.
    EXPECT_EQ(Editor().GetSelectedLayer(), Slots()[1].layer);
    ExpectOneStep(before);
}

TEST_F(ChapterCommands, RemovingAllChaptersAsksFirst) {
    const struct {
        // The same two chapters are set up for each answer: No must leave the project and the
        // history as they were, and Yes must take both chapters in a single step.
        int32_t answer;
        Times left;
    } rows[] = {{mrNo, {0, 1000}}, {mrYes, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        NewTitleSet(kFiles);
        AddChapters({0, 1000});
        ShowAll();
        const Before before = Remember();
        ScriptedMessages messages({row.answer});
        fForm->RemoveAllChaptersClick();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kRemoveAll);
        EXPECT_EQ(ChapterTimes(), row.left);
        if (row.answer == mrNo)
            ExpectUnchanged(before);
        else
            ExpectOneStep(before);
    }
}

// A custom project has no chapters pages of the program's making: none of
// the ways to make a chapter makes one, or a page for it.
TEST_F(ChapterCommands, ACustomProjectMakesNoChapters) {
    const struct {
        const char* name;
        std::function<void(TFrmMain&)> command;
    } paths[] = {
        {"Create Chapter", [](TFrmMain& form) { form.CreateChapterClick(); }},
        {"Create Chapter At File Begin", [](TFrmMain& form) { form.CreateChapterFileBeginClick(); }},
        {"F8", [](TFrmMain& form) { form.HandleMainShortcut(Qt::Key_F8, Qt::NoModifier); }},
    };
    NewTitleSetWith({});
    // The flag is set directly in the project, so the controls have to be told of it by the call
    // that follows.
    Project().fCustomMode = true;
    fForm->UpdateCustomModeControls();
    // The cursor is inside the second clip and the second file is selected, so the commands have
    // all they need and the custom mode is what holds them back.
    fForm->SsMain->SetPos(100);
    Editor().SelectObject(File(1), false);
    ShowAll();
    const int32_t pages = Pages().GetCount();
    // A name may belong to an action or to a widget, so both kinds are searched. For an action it
    // is enough to be hidden or disabled; a widget has to be disabled.
    for (const char* item : {"BtnCreateChapter", "MiCreateChapter", "MiCreateChapterFileBegin",
                             "MiTLCreateChapter", "MiTLCreateChapterFileBegin"}) {
        for (QAction* const action : fForm->findChildren<QAction*>(item))
            EXPECT_FALSE(action->isVisible() && action->isEnabled()) << item;
        for (QWidget* const widget : fForm->findChildren<QWidget*>(item))
            EXPECT_FALSE(widget->isEnabled()) << item;
    }
    // Each path alone, as the first one changes nothing.
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        // Taken again for each path, so a failure is reported under the path that caused it.
        const Before before = Remember();
        path.command(*fForm);
        EXPECT_TRUE(ChapterTimes().empty());
        // The page count shows a chapters page that was added without a chapter on it.
        EXPECT_EQ(Pages().GetCount(), pages);
        ExpectUnchanged(before);
    }
}

// Each control of a command runs it.
TEST_F(ChapterCommands, TheControlsRunTheirCommands) {
    enum class Setup { Cursor, FileCurrent, ChapterSelected };
    // Each row starts with chapters at 0 and 1000. The cursor at frame 100 adds 4000, the start of
    // the second file adds 3000, and removing row 0 leaves 1000.
    const struct {
        const char* control;
        Setup setup;
        std::deque<int32_t> answers;
        Times chapters;
    } rows[] = {
        {"BtnCreateChapter", Setup::Cursor, {}, {0, 1000, 4000}},
        {"MiCreateChapter", Setup::Cursor, {}, {0, 1000, 4000}},
        {"MiCreateChapterFileBegin", Setup::FileCurrent, {}, {0, 1000, 3000}},
        {"BtnRemoveChapter", Setup::ChapterSelected, {}, {1000}},
        {"MiRemoveChapter", Setup::ChapterSelected, {}, {1000}},
        {"MiLVRemoveChapter", Setup::ChapterSelected, {}, {1000}},
        {"BtnRemoveAllChapters", Setup::Cursor, {mrYes}, {}},
        {"MiRemoveAllChapters", Setup::Cursor, {mrYes}, {}},
        {"MiLVRemoveAllChapters", Setup::Cursor, {mrYes}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        NewTitleSetWith({{0, 0}, {0, 1000}});
        switch (row.setup) {
            case Setup::Cursor:
                fForm->SsMain->SetPos(100);
                break;
            case Setup::FileCurrent:
                Editor().SelectObject(File(1), false);
                break;
            case Setup::ChapterSelected:
                fForm->SelectChapter(0);
                break;
        }
        // The views have to be updated before the control is used, as the asserts below expect it
        // to be enabled for the new selection.
        ShowAll();
        ScriptedMessages messages(row.answers);
        // Tool buttons are looked for first, without a failure when there is none. Menu items go
        // through Find, so a name that is neither one is reported.
        if (auto* const tool = fForm->findChild<QToolButton*>(row.control)) {
            ASSERT_TRUE(tool->isEnabled());
            tool->click();
        } else if (QAction* const item = Find<QAction>(row.control)) {
            ASSERT_TRUE(item->isEnabled());
            item->trigger();
        }
        EXPECT_EQ(ChapterTimes(), row.chapters);
        // The scripted answer has to be used up, which shows that the control led to the
        // confirmation.
        EXPECT_TRUE(messages.answers.empty());
    }
}

TEST_F(ChapterCommands, APlayingTitlePreviewPausesForANewChapter) {
    ASSERT_TRUE(NewTitleSetOfClip("seek.mkv"));
    // Frame 50 is 2000 ms, the lower limit checked after the command.
    fForm->SsMain->SetPos(50);
    fForm->ShowTitlePreview();
    ASSERT_EQ(fForm->fPreviewState, ViewModes::kTitlePreviewLoaded);
    fForm->FramePlayer->Play(TFramePlayer::LockWait::kWait);
    ASSERT_EQ(fForm->FramePlayer->fState, TFramePlayer::kPlaying);
    // Drops the states noted during the set-up, so the first entry is from the command.
    Watcher().fPlayerStates.clear();

    fForm->CreateChapterClick();
    ASSERT_EQ(ChapterTimes().size(), 1u);
    EXPECT_GE(ChapterTimes()[0], 2000);
    // The title goes on playing until the command pauses it, so the chapter may be later than the
    // cursor was set; the upper limit leaves room for that.
    EXPECT_LT(ChapterTimes()[0], 5000);
    ASSERT_FALSE(Watcher().fPlayerStates.empty());
    // The first rebuild of the list comes while the command works, so its state shows the pause
    // that is over again when the command returns.
    EXPECT_EQ(Watcher().fPlayerStates.front(), TFramePlayer::kPaused) << "while the chapter is made";
    EXPECT_EQ(fForm->fViewMode, ViewModes::kTitlePreview);
    EXPECT_EQ(fForm->FramePlayer->fState, TFramePlayer::kPlaying) << "playing on";

    // Paused, it stays paused.
    fForm->FramePlayer->Pause(TFramePlayer::LockWait::kWait);
    // Frame 100 is 4000 ms. This half shows that the command resumes a player that it found
    // playing and leaves a paused one alone.
    fForm->SsMain->SetPos(100);
    fForm->CreateChapterClick();
    EXPECT_EQ(ChapterTimes().size(), 2u);
    EXPECT_EQ(fForm->FramePlayer->fState, TFramePlayer::kPaused);
}

TEST_F(ChapterCommands, SelectingARowSelectsItsChapter) {
    // Five chapters fill the four buttons of the first page, so row 4 is on the second one and
    // selecting it also has to change the page.
    const struct {
        const char* name;
        int32_t row;
        bool suppressed;
    } rows[] = {
        {"on the first page", 1, false},
        {"on the second page", 4, false},
        {"while events are suppressed", 4, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NewTitleSetWith({{0, 0}, {0, 500}, {0, 1000}, {0, 1500}, {0, 2000}});
        Editor().ClearSelection();
        ShowAll();
        fForm->PnChapters->show();
        // The panel has to be shown and its events handled before the row's rectangle is asked
        // for, or the click could miss the row.
        QCoreApplication::processEvents();
        const TSlot chapter = Slots()[static_cast<size_t>(row.row)];
        QTreeWidgetItem* const item = fForm->LvChapters->topLevelItem(row.row);
        // The flag is up for the click alone: earlier it could disturb the set-up, and left set it
        // would reach into the next row.
        fForm->fSuppressEvents = row.suppressed;
        // The click goes to the viewport, the widget that shows the rows and in whose coordinates
        // visualItemRect answers.
        QTest::mouseClick(fForm->LvChapters->viewport(), Qt::LeftButton, {},
                          fForm->LvChapters->visualItemRect(item).center());
        fForm->fSuppressEvents = false;
        if (row.suppressed) {
            EXPECT_EQ(Editor().GetSelectedLayer(), nullptr);
            continue;
        }
        EXPECT_EQ(Editor().GetCurrentPage(), chapter.page);
        EXPECT_EQ(Editor().GetSelectedLayer(), chapter.layer);
        EXPECT_EQ(CurrentRow(), row.row);
        EXPECT_TRUE(Editor().fRefresh.IsClear()) << "the views are refreshed";
    }
}

// Row 4 is the chapter on the second page, so the double click has to leave the preview, change
// the page and select the button.
TEST_F(ChapterCommands, DoubleClickingARowShowsItsPageInsteadOfTheTitlePreview) {
    NewTitleSetWith({{0, 0}, {0, 500}, {0, 1000}, {0, 1500}, {0, 2000}});
    fForm->PnChapters->show();
    QCoreApplication::processEvents();
    fForm->ShowTitlePreview();
    ASSERT_EQ(fForm->fViewMode, ViewModes::kTitlePreview);
    QTreeWidgetItem* const item = fForm->LvChapters->topLevelItem(4);
    QTest::mouseDClick(fForm->LvChapters->viewport(), Qt::LeftButton, {},
                       fForm->LvChapters->visualItemRect(item).center());
    EXPECT_EQ(fForm->fViewMode, ViewModes::kPageView);
    // No request for the preview may remain, or it could come back over the page view.
    EXPECT_EQ(fForm->fPreviewRequest, 0);
    EXPECT_EQ(Editor().GetCurrentPage(), Slots()[4].page);
    EXPECT_EQ(Editor().GetSelectedLayer(), Slots()[4].layer);
}

TEST_F(ChapterCommands, TheChapterListsMenu) {
    // Removing one chapter needs a selected chapter, while removing all needs just a chapter in
    // the list; the middle row tells the two conditions apart.
    const struct {
        const char* name;
        Times chapters;
        bool selected;
        bool canRemove;
        bool canRemoveAll;
    } rows[] = {
        {"a chapter selected", {0, 1000}, true, true, true},
        {"none selected", {0, 1000}, false, false, true},
        {"no chapters", {}, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NewTitleSet(kFiles);
        AddChapters(row.chapters);
        if (row.selected)
            fForm->SelectChapter(0);
        else
            Editor().ClearSelection();
        ShowAll();
        fForm->PnChapters->show();
        QCoreApplication::processEvents();
        const QPoint point(5, 5);
        // The event carries the same point twice, in viewport and in screen coordinates, as a real
        // right click would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                fForm->LvChapters->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(fForm->LvChapters->viewport(), &event);
        QMenu& menu = *fForm->PmChapters;
        EXPECT_TRUE(menu.isVisible());
        ASSERT_EQ(menu.actions().size(), 3);
        EXPECT_EQ(menu.actions()[0]->objectName(), "MiChaptAutoChaptersWizard");
        EXPECT_EQ(menu.actions()[1]->objectName(), "MiLVRemoveChapter");
        EXPECT_EQ(menu.actions()[1]->isEnabled(), row.canRemove);
        EXPECT_EQ(menu.actions()[2]->objectName(), "MiLVRemoveAllChapters");
        EXPECT_EQ(menu.actions()[2]->isEnabled(), row.canRemoveAll);
        // Hidden again so that the visibility check of the next row tests its own event.
        menu.hide();
    }
}

}  // namespace
