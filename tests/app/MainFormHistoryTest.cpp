// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "evo/EvoActions.h"
#include "evo/EvoHistory.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoStyles.h"

namespace {

using AppTest::MainWindow;

// Records each rebuild of the chapter list with the name the title set's
// first page had at that moment.
class CountingForm : public TFrmMain {
public:
    using TFrmMain::TFrmMain;
    // The name comes from the editor's current page, or is empty when there is none. The base
    // method is not called, so the list itself is not rebuilt.
    void RefreshChapterList() override {
        TDVDPage* const page = fEditor->GetCurrentPage();
        rebuilds.push_back(page != nullptr ? page->fName : "");
    }
    std::vector<std::string> rebuilds;
};

// Gives each test a counting window with one title set of known pages. Tests open and close a step
// on the form, then replay it through the global Evo::History and look at the model, the refresh
// flags and the recorded rebuilds.
class MainWindowHistory : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // The first window is closed beforehand because make_unique builds the new one before the
        // assignment would destroy the old, and both would exist at once.
        CloseForm();
        fForm = std::make_unique<CountingForm>(nullptr, &fFiles, &fCountry);
        fTitleSet = AddTitleSet("Titles");
        fMenu = fTitleSet->fPageList->GetPage(0);
        fExtra = fTitleSet->fPageList->GetPage(1);
        // Building the title set may mark views. Clearing here leaves the flags to what the test
        // itself does.
        Editor().fRefresh.Clear();
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    // The cast holds because SetUp replaced the fixture's form with a CountingForm.
    CountingForm& Form() const { return static_cast<CountingForm&>(*fForm); }
    // The operation the step opened, kept to read after the step closed.
    Evo::Ref<Evo::TEvoOperation> OpenOperation() const {
        // Call this between the opening and the closing of a step; once the step is closed, the
        // history has no current operation to share.
        return Evo::Ref<Evo::TEvoOperation>::Share(Evo::History->GetOperation());
    }
    // Each action of the operation in recording order: the window's markers
    // by code, the editor's snapshot and its own marker, and model actions.
    std::vector<std::string> Recorded(const Evo::TEvoOperation& operation) const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < operation.GetCount(); ++i) {
            Evo::TEvoAction* const action = operation.GetAction(i);
            const auto* notify = dynamic_cast<Evo::TEvoNotifyAction*>(action);
            // The order of the checks matters: the window's markers are picked out by owner first,
            // with -1 for an action that carries no code, and an editor snapshot is named as such
            // before the editor's delegate is compared.
            if (action->GetOwner() == fForm->fHistoryDelegate)
                names.push_back("marker " + std::to_string(notify != nullptr ? notify->fNotifyCode : -1));
            else if (dynamic_cast<TEditorAction*>(action) != nullptr)
                names.push_back("snapshot");
            else if (action->GetOwner() == Editor().fHistoryDelegate)
                names.push_back("editor marker");
            else
                names.push_back("model");
        }
        return names;
    }

    TDVDTitleSet* fTitleSet = nullptr;
    TDVDPage* fMenu = nullptr;
    TDVDPage* fExtra = nullptr;
};

// An array lets the tests compare all the flags at once. A flag added to the struct has to be
// added here too, or the comparisons will not notice it.
std::array<bool, 9> Flags(const TEditorRefreshFlags& flags) {
    return {flags.fDiscUsageChanged,   flags.fTitleSetListChanged, flags.fCurrentTitleSetChanged,
            flags.fMediaListChanged,   flags.fPageListChanged,     flags.fCurrentPageChanged,
            flags.fPageObjectsChanged, flags.fPageImageChanged,    flags.fSelectionChanged};
}

// Undo replays last to first: the snapshot, the closing marker, the model's
// actions, then the opening marker.
TEST_F(MainWindowHistory, AStepIsOneUndoThatBringsBackTheNameTheStateAndTheFlags) {
    fForm->BeginHistoryStep();
    // Taken while the step is open, so that its actions can still be listed after EndHistoryStep.
    const Evo::Ref<Evo::TEvoOperation> operation = OpenOperation();
    ASSERT_TRUE(operation);
    fMenu->SetName("Intro");
    // The page change adds no model action of its own, so the list below has a single "model"
    // entry, for the rename.
    Editor().SetCurrentPage(fExtra);
    EXPECT_TRUE(fForm->fSaved) << "until the step closes";
    fForm->EndHistoryStep();
    EXPECT_FALSE(fForm->fSaved);
    EXPECT_EQ(Recorded(*operation),
              (std::vector<std::string>{"editor marker", "marker 0", "model", "marker 1", "snapshot"}))
        << "the editor's own marker opens its bracket; the page changed is in the snapshot";
    EXPECT_EQ(Evo::History->GetUndoCount(), 1);
    // This is a copy, so it survives the Clear below and can be compared with what Undo marks.
    const std::array<bool, 9> stepFlags = Flags(Editor().fRefresh);
    // Without this check, the comparison after Undo could pass with nothing marked at all.
    EXPECT_NE(stepFlags, Flags(TEditorRefreshFlags{})) << "changing the page marks views";
    Editor().fRefresh.Clear();

    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(fMenu->fName, "Menu");
    EXPECT_EQ(Editor().GetCurrentPage(), fMenu);
    EXPECT_EQ(Flags(Editor().fRefresh), stepFlags);
    ASSERT_TRUE(Evo::History->Redo());
    EXPECT_EQ(fMenu->fName, "Intro");
    EXPECT_EQ(Editor().GetCurrentPage(), fExtra);
}

TEST_F(MainWindowHistory, WhatIsBuiltWithTheHistoryLockedIsNotRecorded) {
    fForm->BeginHistoryStep();
    const Evo::Ref<Evo::TEvoOperation> operation = OpenOperation();
    // Opening the step already records markers, so the count is compared with this value and not
    // with zero.
    const int32_t opened = operation->GetCount();
    fForm->LockHistory();
    const auto page = Evo::MakeRef<TDVDPage>();
    page->SetName("Built");
    page->SetVisible(false);
    fForm->UnlockHistory();
    EXPECT_EQ(operation->GetCount(), opened);
    fMenu->SetName("Recorded");
    EXPECT_EQ(operation->GetCount(), opened + 1) << "unlocked, the step records again";
    fForm->EndHistoryStep();
    ASSERT_TRUE(Evo::History->Undo());
    // The setters ran while the history was locked, so Undo has nothing to reverse on this page
    // and takes back just the rename of fMenu.
    EXPECT_EQ(page->fName, "Built");
    EXPECT_EQ(fMenu->fName, "Menu");
}

TEST_F(MainWindowHistory, AFrameGestureIsOneStepMarkingThePageImageAndTheSelection) {
    const auto pen = Evo::MakeRef<Evo::TEvoPen>();
    // Set before the gesture begins, so 1.0 is the width that Undo has to bring back.
    pen->SetWidth(1.0f);
    // Any value other than zero would do; it shows that beginning the gesture resets the request.
    fForm->fPreviewRequest = 5;
    fForm->FrameBeginEdit(nullptr);
    EXPECT_EQ(fForm->fPreviewRequest, 0);
    const Evo::Ref<Evo::TEvoOperation> operation = OpenOperation();
    ASSERT_TRUE(operation);
    pen->SetWidth(4.0f);
    pen->SetColor(0xFF);
    fForm->FrameEndEdit(nullptr);
    EXPECT_EQ(Evo::History->GetOperation(), nullptr);
    EXPECT_EQ(Evo::History->GetUndoCount(), 1);
    EXPECT_FALSE(fForm->fSaved);
    // A reference, not a copy: the checks after Undo read the same flags again and see what the
    // replay marked.
    const TEditorRefreshFlags& flags = Editor().fRefresh;
    EXPECT_TRUE(flags.IsClear()) << "the views were refreshed";
    bool pageRedrawn = false;
    for (int32_t i = 0; i < operation->GetCount(); ++i)
        pageRedrawn = pageRedrawn || operation->GetAction(i)->GetOwner() == fMenu;
    // The gesture changed nothing but the pen, so an action owned by the page must have been added
    // by the step itself.
    EXPECT_TRUE(pageRedrawn) << "the current page is drawn again, also after Undo and Redo";

    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(pen->fWidth, 1.0f);
    EXPECT_EQ(pen->fColor, 0);
    EXPECT_TRUE(flags.fPageImageChanged) << "the step marked the page image";
    EXPECT_TRUE(flags.fSelectionChanged) << "the step marked the selection views";
    // The gesture stayed on the same page, so the flag for a page change must remain unset.
    EXPECT_FALSE(flags.fCurrentPageChanged);
}

// Redo rebuilds the list where each marker stands; Undo rebuilds it once,
// at the step's opening marker, after the model's actions were undone.
TEST_F(MainWindowHistory, ChapterListMarkersRebuildTheListOnRedoAndOnceOnUndo) {
    fForm->BeginHistoryStep();
    Evo::Notify(*fForm->fHistoryDelegate, 2);
    fMenu->SetName("Intro");
    Evo::Notify(*fForm->fHistoryDelegate, 2);
    fForm->EndHistoryStep();
    // Recording a marker does not rebuild anything; that happens on replay.
    EXPECT_TRUE(Form().rebuilds.empty());

    ASSERT_TRUE(Evo::History->Undo());
    // Going backward, both code 2 markers just leave a rebuild pending. The opening marker, code
    // 0, then carries it out once, when the name is "Menu" again.
    EXPECT_EQ(Form().rebuilds, std::vector<std::string>{"Menu"});
    EXPECT_FALSE(fForm->fChapterListPending);

    Form().rebuilds.clear();
    ASSERT_TRUE(Evo::History->Redo());
    // Going forward, the first marker stands before the rename and sees "Menu", the second stands
    // after it and sees "Intro".
    EXPECT_EQ(Form().rebuilds, (std::vector<std::string>{"Menu", "Intro"}));
    EXPECT_FALSE(fForm->fChapterListPending);
}

TEST_F(MainWindowHistory, HistoryNotifyByCodeAndDirection) {
    // Code 0 acts on undo, where it carries out a pending rebuild and clears the mark. Code 2 sets
    // the mark on undo, but on redo rebuilds at once and leaves the mark as it was. Codes 1 and 7
    // change nothing.
    const struct {
        int32_t code;
        bool backward;
        bool pendingBefore;
        size_t rebuilds;
        bool pendingAfter;
    } rows[] = {
        {0, true, true, 1, false},   {0, true, false, 0, false},  {0, false, true, 0, true},
        {1, true, true, 0, true},    {1, false, false, 0, false}, {2, true, false, 0, true},
        {2, false, false, 1, false}, {2, false, true, 1, true},   {7, true, true, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "code " << row.code << (row.backward ? " undo" : " redo")
                                        << (row.pendingBefore ? ", pending" : ""));
        const auto action = Evo::MakeRef<Evo::TEvoNotifyAction>(fForm->fHistoryDelegate);
        action->fNotifyCode = row.code;
        // HistoryNotify is called directly on one shared form, so the record and the pending mark
        // are set afresh for each row.
        Form().rebuilds.clear();
        fForm->fChapterListPending = row.pendingBefore;
        fForm->HistoryNotify(action.Get(), row.backward);
        EXPECT_EQ(Form().rebuilds.size(), row.rebuilds);
        EXPECT_EQ(fForm->fChapterListPending, row.pendingAfter);
    }
    // Same owner and direction as the row that does rebuild, but a plain action without a code.
    const auto other = Evo::MakeRef<Evo::TEvoAction>(fForm->fHistoryDelegate);
    Form().rebuilds.clear();
    fForm->fChapterListPending = true;
    fForm->HistoryNotify(other.Get(), true);
    EXPECT_TRUE(Form().rebuilds.empty()) << "only notify actions count";
    EXPECT_TRUE(fForm->fChapterListPending);
}

// Once the window is gone, its markers left in the history replay nothing.
TEST_F(MainWindowHistory, MarkersOutliveTheWindowHarmlessly) {
    // Taken before the window closes, so the test holds the history itself and need not reach it
    // through the global afterwards.
    const auto history = Evo::Ref<Evo::TEvoHistory>::Share(Evo::History);
    fForm->BeginHistoryStep();
    Evo::Notify(*fForm->fHistoryDelegate, 2);
    fForm->EndHistoryStep();
    CloseForm();
    EXPECT_TRUE(history->Undo());
    // On redo a code 2 marker would rebuild the chapter list at once, which must not reach the
    // closed window.
    EXPECT_TRUE(history->Redo());
}

TEST_F(MainWindowHistory, CanvasLocksNestAndTurnRepaintOffAndOnOnce) {
    std::vector<bool> autoRefresh;
    fForm->fCanvasAutoRefresh = [&](bool on) { autoRefresh.push_back(on); };
    fForm->LockCanvasRedraw();
    fForm->LockCanvasRedraw();
    EXPECT_EQ(fForm->fCanvasLockCount, 2);
    fForm->UnlockCanvasRedraw();
    // The second lock adds no call, and the first unlock does not turn repainting on, because one
    // lock is still held.
    EXPECT_EQ(autoRefresh, std::vector<bool>{false});
    fForm->UnlockCanvasRedraw();
    // One unlock more than there were locks. The count has to stop at zero, or later pairs of lock
    // and unlock would be out of step.
    fForm->UnlockCanvasRedraw();
    EXPECT_EQ(autoRefresh, (std::vector<bool>{false, true})) << "an extra unlock does nothing";
    EXPECT_EQ(fForm->fCanvasLockCount, 0);

    // With no callback set there is nothing to call, yet locks and unlocks must still balance.
    fForm->fCanvasAutoRefresh = nullptr;
    fForm->LockCanvasRedraw();
    EXPECT_EQ(fForm->fCanvasLockCount, 1) << "without a canvas the count is kept";
    fForm->UnlockCanvasRedraw();
    EXPECT_EQ(fForm->fCanvasLockCount, 0);
}

}  // namespace
