// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvd/EditorTestSupport.h"
#include "evo/ContentTestSupport.h"
#include "evo/ModelTestSupport.h"

namespace {

using namespace Evo;
using DvdTest::AddPage;
using DvdTest::TreeIsConsistent;
using EvoTest::FailsCheck;
using EvoTest::RectAt;
using EvoTest::RefCount;

// Checks what the editor's BeginUpdate and EndUpdate put into a history operation, and what Undo
// and Redo then make of it. The outermost BeginUpdate records an opening notification and the
// matching EndUpdate adds an editor action holding the state before and after, so the model's own
// actions lie between the two. Recorded() reads the operation that is still open, so it has to be
// called before EndOperation. The remaining tests go through the history and read the editor's
// fields directly: current page, selection, command flags, refresh flags and the pending state.
class EditorBracket : public DvdTest::EditorFixture {
protected:
    // The open operation's actions as kinds: "notify 0" for the editor's
    // notifications, "editor" for its state action, "model" for the rest.
    std::vector<std::string> Recorded() {
        std::vector<std::string> kinds;
        TEvoOperation* const operation = history().GetOperation();
        // With no open operation the loop is skipped and the result is empty, the same as for an
        // open operation without actions.
        for (int32_t i = 0; operation != nullptr && i < operation->GetCount(); ++i) {
            TEvoAction* const action = operation->GetAction(i);
            // The owner is compared as well as the type, so a notification that belongs to another
            // object counts as "model".
            const bool editors = action->GetOwner() == fEditor->fHistoryDelegate;
            if (editors && dynamic_cast<TEditorAction*>(action) != nullptr)
                kinds.push_back("editor");
            else if (auto* notify = dynamic_cast<TEvoNotifyAction*>(action); editors && notify != nullptr)
                kinds.push_back("notify " + std::to_string(notify->fNotifyCode));
            else
                kinds.push_back("model");
        }
        return kinds;
    }
};

TEST_F(EditorBracket, OnlyTheOutermostPairRecordsTheState) {
    const Ref<TEvoLayer> layer = EvoTest::NamedLayer("Star", RectAt(0, 0, 10, 10).Get());
    history().BeginOperation("add");
    fEditor->BeginUpdate();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"notify 0"}));
    // The count goes from 1 to 2 here and the first EndUpdate takes it back to 1, so this pair
    // adds no entry of its own. The outer EndUpdate reaches 0 and appends "editor".
    fEditor->BeginUpdate();
    fEditor->AddLayer(layer.Get(), false);
    fEditor->EndUpdate();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"notify 0", "model", "model"}))
        << "the insertion and the page's redraw";
    fEditor->EndUpdate();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"notify 0", "model", "model", "editor"}));
    EXPECT_EQ(fEditor->fUpdateCount, 0);
    EXPECT_FALSE(fEditor->fAction);
    history().EndOperation();
    EXPECT_EQ(history().GetUndoCount(), 1);
}

// The page goes, then Undo: the model comes back first, then where the user
// was; Redo goes forward to where the step left the user.
TEST_F(EditorBracket, UndoAndRedoBringBackWhereTheUserWas) {
    AddPage(*fTitleSet->fPageList, "Chapters 1")->fType = 3;
    TDVDPage* const chapters = AddPage(*fTitleSet->fPageList, "Chapters 2");
    chapters->fType = 3;
    AddDrawing(*chapters, "Back", RectAt(0, 0, 10, 10).Get());
    TEvoLayer* const star = AddDrawing(*chapters, "Star", RectAt(0, 0, 10, 10).Get());
    TEvoLayer* const moon = AddDrawing(*chapters, "Moon", RectAt(0, 0, 10, 10).Get());
    fEditor->SetCurrentPage(chapters);
    // Moon is selected before Star although Star was added first, so the expected "Moon", "Star"
    // shows that the order of selection is restored, not the stacking order.
    fEditor->SelectObject(moon, false);
    fEditor->SelectObject(star, true);
    ASSERT_TRUE(fEditor->fCanRemovePage) << "a chapters page of three";

    // Cleared so that the flags read after the step come from the removal alone.
    fEditor->fRefresh.Clear();
    Step([&] { fEditor->RemovePage(); });
    TDVDPage* const after = fTitleSet->fPageList->GetPage(1);
    ASSERT_EQ(fEditor->GetCurrentPage(), after);
    EXPECT_FALSE(fEditor->fCanRemovePage) << "two pages left";
    // Taken as a copy, because fRefresh is cleared on the next line and filled again by Undo.
    const TEditorRefreshFlags recorded = fEditor->fRefresh;

    fEditor->fRefresh.Clear();
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(fEditor->GetCurrentPage(), chapters);
    EXPECT_EQ(chapters->GetIndex(), 2);
    EXPECT_TRUE(TreeIsConsistent(*fProject));
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Moon", "Star"}));
    EXPECT_TRUE(fEditor->fCanRemovePage) << "the commands follow the page list as undone";
    EXPECT_TRUE(fEditor->fCanRedo);
    EXPECT_FALSE(fEditor->fCanUndo);
    EXPECT_FALSE(fEditor->fRestoring);
    EXPECT_FALSE(fEditor->fPendingState);
    EXPECT_EQ(DvdTest::RefreshNames(recorded),
              (std::vector<std::string>{"disc usage", "media list", "page list", "current page",
                                        "page objects", "page image", "selection"}));
    // Undoing the step has to ask for the same refreshes as doing it, or a part of the display
    // would keep showing the state after the removal.
    EXPECT_EQ(DvdTest::RefreshNames(fEditor->fRefresh), DvdTest::RefreshNames(recorded));

    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(fEditor->GetCurrentPage(), after);
    // Off the list the page has no owner, yet it has to stay alive, since the next Undo makes it
    // current again.
    EXPECT_EQ(chapters->fOwner, nullptr);
    EXPECT_FALSE(fEditor->fCanRemovePage);
    EXPECT_TRUE(fEditor->fCanUndo);
    EXPECT_TRUE(TreeIsConsistent(*fProject));

    // A second round shows that restoring a state does not use it up.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(fEditor->GetCurrentPage(), chapters);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Moon", "Star"}));
}

// While the editor restores a state its own bracket and the clean-up of the
// context setters stay out of the way.
TEST_F(EditorBracket, RestoringBlocksReEntry) {
    TDVDPage* const other = AddPage(*fTitleSet->fPageList, "Other");
    TEvoLayer* const star = AddDrawing(*other, "Star", RectAt(0, 0, 10, 10).Get());
    fEditor->SelectObject(fTitleSet, false);
    // Set by hand to put the editor in the condition it is in while it replays a state.
    fEditor->fRestoring = true;
    history().BeginOperation("replay");
    fEditor->BeginUpdate();
    EXPECT_EQ(fEditor->fUpdateCount, 0);
    EXPECT_FALSE(fEditor->fAction);
    // Added to the page's selection directly, not through the editor, so the count of 1 checked
    // below tells whether SetCurrentPage touched that selection.
    other->fSelection->Add(star);
    fEditor->SetCurrentPage(other);
    EXPECT_EQ(fEditor->GetCurrentPage(), other);
    EXPECT_EQ(fEditor->GetCurrentMediaObject(), fTitleSet) << "no clean-up";
    EXPECT_EQ(other->fSelection->GetCount(), 1);
    EXPECT_TRUE(fEditor->fCanRenameItem) << "no command update";
    // BeginUpdate did not count, so EndUpdate must not count down either; otherwise fUpdateCount
    // would end at -1.
    fEditor->EndUpdate();
    EXPECT_EQ(fEditor->fUpdateCount, 0);
    EXPECT_TRUE(Recorded().empty());
    history().EndOperation();
    fEditor->fRestoring = false;
}

TEST_F(EditorBracket, WithoutAHistoryOnlyCounts) {
    // Without a history the pairs still have to balance, here up to 2 and back to 0, but there is
    // no operation to put an action in.
    History = nullptr;
    fEditor->BeginUpdate();
    fEditor->BeginUpdate();
    EXPECT_EQ(fEditor->fUpdateCount, 2);
    EXPECT_FALSE(fEditor->fAction);
    fEditor->EndUpdate();
    fEditor->EndUpdate();
    EXPECT_EQ(fEditor->fUpdateCount, 0);
    fProject->MakeCurrent();
    EXPECT_EQ(history().GetUndoCount(), 0);

    // An editor without a project leaves BeginUpdate before counting, unlike the case above, where
    // the count rises without a history.
    const Ref<TDVDEditor> detached = MakeRef<TDVDEditor>();
    detached->BeginUpdate();
    EXPECT_EQ(detached->fUpdateCount, 0) << "no project";
}

TEST_F(EditorBracket, AnActionTakesEachStateOnce) {
    const Ref<TEditorAction> action = MakeRef<TEditorAction>(fEditor->fHistoryDelegate);
    action->BeginUpdate(MakeRef<TEditorState>());
    EXPECT_TRUE(FailsCheck([&] { action->BeginUpdate(MakeRef<TEditorState>()); }, "fOldEditorState==NULL",
                           "TEditorAction::BeginUpdate"));
    action->EndUpdate(MakeRef<TEditorState>(), std::make_unique<TEditorRefreshFlags>());
    EXPECT_TRUE(FailsCheck([&] { action->EndUpdate(MakeRef<TEditorState>(), nullptr); },
                           "fNewEditorState==NULL", "TEditorAction::EndUpdate"));
    // The check of fNewEditorState comes first, so that field is emptied to reach the check of
    // fUpdateState, which still holds the flags from the first EndUpdate.
    action->fNewEditorState.Reset();
    EXPECT_TRUE(FailsCheck([&] { action->EndUpdate(MakeRef<TEditorState>(), nullptr); }, "fUpdateState==NULL",
                           "TEditorAction::EndUpdate"));
}

// A step whose opening notification the history dropped leaves its state
// pending after Undo; the editor holds it, so dropping the history frees
// nothing the editor still reads, and the next Undo restores its own state.
TEST_F(EditorBracket, APendingStateOutlivesItsAction) {
    TDVDPage* const other = AddPage(*fTitleSet->fPageList, "Other");
    Step([&] { fEditor->SetCurrentPage(other); });
    history().BeginOperation("locked start");
    // The lock covers BeginUpdate only: its opening notification is lost, while the page change
    // and the closing action are recorded as usual.
    history().Lock();
    fEditor->BeginUpdate();
    history().Unlock();
    fEditor->SetCurrentPage(fPage);
    fEditor->EndUpdate();
    history().EndOperation();

    ASSERT_TRUE(history().Undo());
    ASSERT_TRUE(fEditor->fPendingState);
    const TEditorState* const pending = fEditor->fPendingState.Get();
    history().Clear();
    // Clearing the history released the action's reference, so the one left is the editor's own.
    EXPECT_EQ(RefCount(fEditor->fPendingState.Get()), 1);
    // The state was taken at BeginUpdate, when other was still the current page.
    EXPECT_EQ(pending->fPage.Get(), other);

    // This step starts from fPage. Had Undo used the stale pending state, the editor would end on
    // other instead.
    Step([&] { fEditor->SetCurrentPage(other); });
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(fEditor->GetCurrentPage(), fPage);
    EXPECT_FALSE(fEditor->fPendingState);
}

// Actions left in a history after the editor went restore nothing.
TEST_F(EditorBracket, ActionsOutliveTheEditor) {
    TDVDPage* const other = AddPage(*fTitleSet->fPageList, "Other");
    Step([&] { fEditor->SetCurrentPage(other); });
    // The step's actions stay in the history and are replayed without an editor. Both replays have
    // to succeed, and the list's current page has to end where the step put it.
    fEditor.Reset();
    ASSERT_TRUE(history().Undo());
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(fTitleSet->fPageList->fCurrent, other);
}

}  // namespace
