// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoHistory.h"

#include <memory>

#include <gtest/gtest.h>

#include "evo/ModelTestSupport.h"

namespace {

using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoHistory;
using EvoTest::TestOwner;
using Log = std::vector<std::string>;

// Drives the undo history with TestOwner objects, whose setters record an action when an operation
// is open and whose log shows what a replay did: "<" for undo, ">" for redo. A test brackets its
// changes with BeginOperation and EndOperation, replays them with Undo and Redo, then compares the
// log, the number and the list counts. Owners record through the global Evo::History, so a test
// that makes its own history has to install it there first. TestOwner::Live counts living owners
// and so shows what the recorded actions keep alive.
class EvoHistory : public EvoTest::HistoryFixture {
protected:
    Ref<TestOwner> fOwner = MakeRef<TestOwner>();
};

// One row for each rule. The counts and the number are what the script leaves behind; undone is
// what the owner logs when everything still on the undo list is then taken back, newest first.
TEST_F(EvoHistory, RecordsOperationsAsTheCallerBracketsThem) {
    struct Script {
        const char* name;
        std::function<void(TEvoHistory&, TestOwner&)> run;
        int32_t undoCount;
        int32_t redoCount;
        // The changes are made whether recorded or not.
        int32_t number;
        Log undone;
    };
    const Script scripts[] = {
        {"an empty operation keeps the redo list",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             o.Notify(1);
             h.EndOperation();
             // Leaves one operation on the redo list. A non-empty operation would empty that list;
             // the one that follows records nothing and must not.
             h.Undo();
             h.BeginOperation("");
             h.EndOperation();
         },
         0,
         1,
         0,
         {}},
        {"a second BeginOperation joins the open one; the second EndOperation does nothing",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             o.Notify(1);
             // Both notifications end up in one operation, so the undo count is 1 and a single
             // Undo replays 2, then 1.
             h.BeginOperation("");
             o.Notify(2);
             h.EndOperation();
             h.EndOperation();
         },
         1,
         0,
         0,
         {"<notify 2", "<notify 1"}},
        {"a locked setter changes without recording",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             o.Notify(1);
             // Between Lock and Unlock the number changes to 5 with no action recorded, so undoing
             // later replays the two notifications and no value.
             h.Lock();
             EXPECT_FALSE(o.CanRecord());
             o.SetNumber(5);
             h.Unlock();
             o.Notify(2);
             h.EndOperation();
         },
         1,
         0,
         5,
         {"<notify 2", "<notify 1"}},
        {"Lock outside an operation has no effect",
         [](TEvoHistory& h, TestOwner& o) {
             // No operation is open for the lock to apply to, so the SetNumber that follows is
             // recorded as usual.
             h.Lock();
             h.BeginOperation("");
             o.SetNumber(5);
             h.EndOperation();
         },
         1,
         0,
         5,
         {"<value 1"}},
        {"Clear keeps the open operation",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             o.Notify(1);
             h.EndOperation();
             h.BeginOperation("");
             o.Notify(2);
             // Drops the closed operation with notification 1. The open one keeps 2, goes on to
             // take 3, and is the single operation counted at the end.
             h.Clear();
             EXPECT_EQ(h.GetUndoCount(), 0);
             o.Notify(3);
             h.EndOperation();
         },
         1,
         0,
         0,
         {"<notify 3", "<notify 2"}},
        {"without a current history nothing is recorded",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             // The owner finds the history through this global, so the operation open in h
             // receives nothing. It is empty when closed and is not kept.
             Evo::History = nullptr;
             EXPECT_FALSE(o.CanRecord());
             o.SetNumber(5);
             Evo::History = &h;
             h.EndOperation();
         },
         0,
         0,
         5,
         {}},
        {"an object with its history off records nothing",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             // Only this object is switched off; the history itself stays open and unlocked.
             o.fHistoryOn = false;
             EXPECT_FALSE(o.CanRecord());
             o.SetNumber(5);
             h.EndOperation();
         },
         0,
         0,
         5,
         {}},
        {"a lock around an empty operation stays in force",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             // The operation closes empty and the lock outlives it. The next operation is
             // therefore locked as well, records nothing, and the undo count stays 0.
             h.Lock();
             h.EndOperation();
             h.BeginOperation("");
             o.SetNumber(5);
             h.EndOperation();
         },
         0,
         0,
         5,
         {}},
        {"closing a non-empty operation ends the lock",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             o.Notify(1);
             // The counterpart of the row above: with one notification recorded, closing the
             // operation lifts the lock. The second operation records its value and the count is
             // 2.
             h.Lock();
             h.EndOperation();
             h.BeginOperation("");
             o.SetNumber(5);
             h.EndOperation();
         },
         2,
         0,
         5,
         {"<value 1", "<notify 1"}},
        {"a cancelled operation is taken back and kept nowhere; the redo list stays",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             o.Notify(1);
             h.EndOperation();
             h.Undo();
             h.BeginOperation("");
             o.SetNumber(5);
             o.SetNumber(7);
             // Undoes both changes, from 7 by way of 5 to 0. Nothing is added to either list, so
             // the one operation undone earlier can still be redone.
             h.CancelOperation();
         },
         0,
         1,
         0,
         {}},
        {"a cancel outside an operation does nothing",
         [](TEvoHistory& h, TestOwner& o) {
             h.BeginOperation("");
             o.Notify(1);
             h.EndOperation();
             // Nothing is open, and the operation already closed must not be taken back in its
             // place.
             h.CancelOperation();
         },
         1,
         0,
         0,
         {"<notify 1"}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        const Ref<TEvoHistory> history = MakeRef<TEvoHistory>();
        // Each script gets a history and an owner of its own, so no lock or recorded action passes
        // from one row to the next.
        Evo::History = history.Get();
        const Ref<TestOwner> owner = MakeRef<TestOwner>();
        script.run(*history, *owner);
        EXPECT_EQ(history->GetOperation(), nullptr);
        EXPECT_EQ(history->GetUndoCount(), script.undoCount);
        EXPECT_EQ(history->GetRedoCount(), script.redoCount);
        EXPECT_EQ(owner->fNumber, script.number);
        // Scripts that call Undo have already written to the log; only the replay below is to be
        // compared.
        owner->fLog.clear();
        // Empties the undo list, so the counts and the number have to be checked before it.
        while (history->Undo()) {
        }
        EXPECT_EQ(owner->fLog, script.undone);
    }
}

TEST_F(EvoHistory, UndoesBackwardAndRedoesForward) {
    history().BeginOperation("");
    fOwner->Notify(1);
    history().EndOperation();
    history().BeginOperation("");
    for (const int32_t code : {2, 3, 4}) fOwner->Notify(code);
    history().EndOperation();

    EXPECT_TRUE(history().Undo());
    EXPECT_EQ(fOwner->fLog, (Log{"<notify 4", "<notify 3", "<notify 2"}));
    EXPECT_EQ(history().GetUndoCount(), 1);
    EXPECT_EQ(history().GetRedoCount(), 1);

    fOwner->fLog.clear();
    // Both operations are now on the redo list. The next Redo must replay 1, undone last, and not
    // the operation with 2, 3 and 4.
    EXPECT_TRUE(history().Undo());
    EXPECT_TRUE(history().Redo());
    EXPECT_EQ(fOwner->fLog, (Log{"<notify 1", ">notify 1"})) << "Redo takes the operation undone last";

    fOwner->fLog.clear();
    // Within an operation, redo runs in the order of recording, the reverse of undo. The call
    // after it finds the list empty and returns false.
    EXPECT_TRUE(history().Redo());
    EXPECT_FALSE(history().Redo());
    EXPECT_EQ(fOwner->fLog, (Log{">notify 2", ">notify 3", ">notify 4"}));
    EXPECT_EQ(history().GetUndoCount(), 2);
    EXPECT_EQ(history().GetRedoCount(), 0);
}

TEST_F(EvoHistory, ANewOperationEmptiesTheRedoList) {
    for (const int32_t code : {1, 2}) {
        history().BeginOperation("");
        fOwner->Notify(code);
        history().EndOperation();
    }
    history().Undo();
    history().Undo();
    ASSERT_EQ(history().GetRedoCount(), 2);

    history().BeginOperation("");
    fOwner->Notify(3);
    history().EndOperation();
    // Only the new operation is left: the two undone ones are dropped, not put back on the undo
    // list.
    EXPECT_EQ(history().GetUndoCount(), 1);
    EXPECT_EQ(history().GetRedoCount(), 0);
    EXPECT_FALSE(history().Redo());
}

TEST_F(EvoHistory, KeepsTheNewest255Operations) {
    const int32_t liveBefore = TestOwner::Live;
    std::vector<TestOwner*> owners;
    for (int32_t i = 1; i <= 256; ++i) {
        const Ref<TestOwner> owner = MakeRef<TestOwner>();
        // Plain pointers on purpose: the Ref ends with each round, which leaves the recorded
        // action as the owner's only holder.
        owners.push_back(owner.Get());
        history().BeginOperation("");
        owner->SetNumber(i);
        history().EndOperation();
    }
    // Only the recorded actions hold the owners now; the oldest went with its operation.
    EXPECT_EQ(TestOwner::Live - liveBefore, 255);
    EXPECT_EQ(history().GetUndoCount(), 255);

    for (int32_t i = 0; i < 255; ++i) EXPECT_TRUE(history().Undo());
    EXPECT_FALSE(history().Undo());
    EXPECT_EQ(history().GetRedoCount(), 255);
    // Starts at 1 because owners[0] was destroyed with the oldest operation and must not be read.
    // The others are held by the redo list and are back at 0, their number before SetNumber.
    for (std::size_t i = 1; i < owners.size(); ++i) EXPECT_EQ(owners[i]->fNumber, 0);
}

TEST_F(EvoHistory, RefusesToBeChangedWhileReplaying) {
    // This operation is a witness: a nested Undo that got through would replay it and write to the
    // owner's log.
    history().BeginOperation("");
    fOwner->Notify(1);
    history().EndOperation();

    auto* const delegate = new Evo::TEvoHistoryDelegate;
    int32_t calls = 0;
    // Runs in the middle of a replay and tries each call that would change the lists. The counts
    // are read first, because the operation being replayed may be on neither list at this point.
    delegate->OnRestore = [&](Evo::TEvoAction*, bool) {
        ++calls;
        TEvoHistory& h = history();
        const int32_t undoCount = h.GetUndoCount();
        const int32_t redoCount = h.GetRedoCount();
        h.BeginOperation("");
        EXPECT_EQ(h.GetOperation(), nullptr);
        h.EndOperation();
        h.Clear();
        EXPECT_FALSE(h.Undo());
        EXPECT_FALSE(h.Redo());
        EXPECT_EQ(h.GetUndoCount(), undoCount);
        EXPECT_EQ(h.GetRedoCount(), redoCount);
    };
    history().BeginOperation("");
    history().AddAction(MakeRef<Evo::TEvoNotifyAction>(delegate).Get());
    history().EndOperation();

    fOwner->fLog.clear();
    EXPECT_TRUE(history().Undo());
    EXPECT_TRUE(history().Redo());
    // Once for the Undo and once for the Redo.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(fOwner->fLog.empty()) << "the nested Undo replayed nothing";
    EXPECT_EQ(history().GetUndoCount(), 2);
    // OnRestore refers to a local of this test, while the fixture's history still holds the action
    // after the test body ends.
    delegate->Detach();
}

TEST_F(EvoHistory, StaysUsableAfterAnActionFails) {
    // Outside an operation, so these three inserts are not recorded and the history knows only of
    // the fourth.
    for (int32_t i = 0; i < 3; ++i) fOwner->Insert(i, MakeRef<TestOwner>().Get());
    const Ref<TestOwner> added = MakeRef<TestOwner>();
    history().BeginOperation("");
    fOwner->Insert(3, added.Get());
    history().EndOperation();

    // The list loses its last item behind the history's back.
    fOwner->fItems.pop_back();
    // Taking the pointer out of fItems does not give up the reference the list held, so it is
    // released by hand.
    added->Release();

    // The action wants to remove the item at index 3, but the list now has 3 items, and 3 < 3
    // fails the check.
    EXPECT_TRUE(EvoTest::FailsCheck([&] { history().Undo(); }, "Act->NewIndex < ShareObjectList->Count",
                                    "TEvoListAction::RestoreBackward"));
    // The failed operation has still moved to the redo list, and the next new operation clears it
    // from there.
    EXPECT_EQ(history().GetUndoCount(), 0);
    EXPECT_EQ(history().GetRedoCount(), 1);

    history().BeginOperation("");
    fOwner->SetNumber(4);
    history().EndOperation();
    EXPECT_EQ(history().GetRedoCount(), 0);
    EXPECT_TRUE(history().Undo());
    EXPECT_EQ(fOwner->fNumber, 0);
}

TEST_F(EvoHistory, ReleasesEverythingItHolds) {
    const int32_t liveBefore = TestOwner::Live;
    {
        const Ref<TEvoHistory> history = MakeRef<TEvoHistory>();
        Evo::History = history.Get();
        // The first round closes its operation, the second leaves it open, so that both kinds are
        // held when the history goes.
        for (const bool close : {true, false}) {
            history->BeginOperation("");
            // The owner is a temporary; after this line only the recorded action keeps it alive.
            MakeRef<TestOwner>()->SetNumber(1);
            if (close) history->EndOperation();
        }
        history->Undo();
        EXPECT_EQ(TestOwner::Live - liveBefore, 2);
        // Cleared before the history is released at the end of the block, so that the global does
        // not point to a destroyed object.
        Evo::History = nullptr;
    }
    EXPECT_EQ(TestOwner::Live, liveBefore) << "the open operation goes with the history";
}

TEST_F(EvoHistory, ADetachedDelegateRestoresNothing) {
    auto* const delegate = new Evo::TEvoHistoryDelegate;
    int32_t calls = 0;
    // Stands for an object that goes away before the history does. The callback keeps only a plain
    // pointer to it.
    auto editor = std::make_unique<Log>();
    delegate->OnRestore = [&calls, target = editor.get()](Evo::TEvoAction*, bool backward) {
        ++calls;
        target->push_back(backward ? "undo" : "redo");
    };
    history().BeginOperation("");
    ASSERT_TRUE(delegate->CanRecord());
    history().AddAction(MakeRef<Evo::TEvoNotifyAction>(delegate).Get());
    history().EndOperation();
    history().Undo();
    history().Redo();
    EXPECT_EQ(*editor, (Log{"undo", "redo"}));

    // Gives up the creator's reference as well as the callback, which leaves the action as the
    // only holder. Without it, the replays below would write through a pointer to the destroyed
    // log.
    delegate->Detach();
    editor.reset();
    EXPECT_EQ(EvoTest::RefCount(delegate), 1) << "held by its action only";
    // The operation still moves between the lists and the call reports success; only the callback
    // is left out, so calls stays 2.
    EXPECT_TRUE(history().Undo());
    EXPECT_TRUE(history().Redo());
    EXPECT_EQ(calls, 2);
}

}  // namespace
