// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoActions.h"

#include <map>
#include <regex>

#include <gtest/gtest.h>

#include "evo/EvoException.h"
#include "evo/ModelTestSupport.h"

namespace {

using Evo::EVO_LSTACTION_EXTRACT;
using Evo::EVO_LSTACTION_INSERT;
using Evo::EVO_LSTACTION_MOVE;
using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoListAction;
using EvoTest::FailsCheck;
using EvoTest::TestOwner;

// Items named by one letter, so that a list reads as a word: "abc".
class EvoHistoryListAction : public ::testing::Test {
protected:
    // The text of an item is its own letter, which is what lets Names() spell a list back.
    EvoHistoryListAction() {
        for (const char name : std::string("abcd")) {
            fItems[name] = MakeRef<TestOwner>();
            fItems[name]->fText = std::string(1, name);
        }
    }

    // The list holds plain pointers and takes no references; fItems keeps the items alive. Only
    // the letters a to d have an item, and the map's operator[] would add an empty entry for
    // another letter.
    std::vector<TestOwner*> List(const std::string& names) {
        std::vector<TestOwner*> list;
        for (const char name : names) list.push_back(fItems[name].Get());
        return list;
    }

    static std::string Names(const std::vector<TestOwner*>& list) {
        std::string names;
        for (const TestOwner* item : list) names += item->fText;
        return names;
    }

    // A move returns no item, so null needs a printable form to be compared in the same table as
    // the letters.
    static std::string Name(const TestOwner* item) { return item ? item->fText : "NULL"; }

    // The action of a change made to the list before, as its owner records it.
    Ref<TEvoListAction> Recorded(uint8_t type, int32_t oldIndex, int32_t newIndex,
                                 const std::string& before) {
        const Ref<TEvoListAction> action = MakeRef<TEvoListAction>(nullptr);
        // The inserted item is d in each case and oldIndex is ignored, which is why the insert
        // rows carry a 0 there.
        if (type == EVO_LSTACTION_INSERT) action->InsertChange(fItems['d'].Get(), newIndex);
        // The extracted item is looked up in the list as it was before the change: index 2 of
        // "abc" gives c. The index must therefore be valid in that list.
        if (type == EVO_LSTACTION_EXTRACT)
            action->ExtractChange(fItems[before[static_cast<std::size_t>(oldIndex)]].Get(), oldIndex);
        if (type == EVO_LSTACTION_MOVE) action->MoveChange(oldIndex, newIndex);
        return action;
    }

    std::map<char, Ref<TestOwner>> fItems;
};

TEST_F(EvoHistoryListAction, ReplaysTheChangeBothWays) {
    struct Case {
        uint8_t type;
        int32_t oldIndex;
        int32_t newIndex;
        std::string before;
        std::string after;
        std::string returned;
    };
    // For a move, newIndex counts in the list with the item already taken out: moving 0 to 2 in
    // "abc" leaves "bc", and a put back at 2 gives "bca".
    const Case cases[] = {
        {EVO_LSTACTION_INSERT, 0, 3, "abc", "abcd", "d"}, {EVO_LSTACTION_INSERT, 0, 0, "abc", "dabc", "d"},
        {EVO_LSTACTION_EXTRACT, 2, -1, "abc", "ab", "c"}, {EVO_LSTACTION_EXTRACT, 0, -1, "abc", "bc", "a"},
        {EVO_LSTACTION_MOVE, 0, 2, "abc", "bca", "NULL"}, {EVO_LSTACTION_MOVE, 2, 0, "abc", "cab", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " -> " + c.after);
        const Ref<TEvoListAction> action = Recorded(c.type, c.oldIndex, c.newIndex, c.before);
        EXPECT_EQ(action->GetActionType(), c.type);
        // Replay starts from the list after the change, because an action is recorded for a change
        // that has been made. The forward step then works on what the backward step left, so the
        // two calls cannot be swapped.
        std::vector<TestOwner*> list = List(c.after);
        EXPECT_EQ(Name(action->RestoreBackward(list)), c.returned);
        EXPECT_EQ(Names(list), c.before);
        EXPECT_EQ(Name(action->RestoreForward(list)), c.returned);
        EXPECT_EQ(Names(list), c.after);
    }
}

TEST_F(EvoHistoryListAction, RefusesIndicesThatNoLongerFit) {
    struct Case {
        uint8_t type;
        int32_t oldIndex;
        int32_t newIndex;
        std::string list;
        bool backward;
        std::string check;
    };
    // An insertion may go at the end, so index 3 needs a count of at least 3 when redone, but
    // undoing it needs an item at 3 and "abc" stops at 2. Extraction is the mirror image: 2 must
    // exist for redo and may equal the count for undo. In the last row, -1 is expected to fail the
    // upper bound check, so that comparison has to catch negative indices as well.
    const Case cases[] = {
        {EVO_LSTACTION_INSERT, 0, 3, "ab", false, "Act->NewIndex <= ShareObjectList->Count"},
        {EVO_LSTACTION_INSERT, 0, 3, "abc", true, "Act->NewIndex < ShareObjectList->Count"},
        {EVO_LSTACTION_EXTRACT, 2, -1, "ab", false, "Act->OldIndex < ShareObjectList->Count"},
        {EVO_LSTACTION_EXTRACT, 2, -1, "a", true, "Act->OldIndex <= ShareObjectList->Count"},
        {EVO_LSTACTION_MOVE, 0, 2, "ab", false, "Act->NewIndex < ShareObjectList->Count"},
        {EVO_LSTACTION_MOVE, 2, 0, "ab", false, "Act->OldIndex < ShareObjectList->Count"},
        {EVO_LSTACTION_MOVE, 0, 2, "ab", true, "Act->NewIndex < ShareObjectList->Count"},
        {EVO_LSTACTION_MOVE, 2, 0, "ab", true, "Act->OldIndex < ShareObjectList->Count"},
        {EVO_LSTACTION_MOVE, -1, 0, "ab", true, "Act->OldIndex < ShareObjectList->Count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check + (c.backward ? " backward" : " forward"));
        // Recorded against the full "abc", where the indices of the extractions exist; only the
        // list used for the replay is too short.
        const Ref<TEvoListAction> action = Recorded(c.type, c.oldIndex, c.newIndex, "abc");
        std::vector<TestOwner*> list = List(c.list);
        const std::string function =
            c.backward ? "TEvoListAction::RestoreBackward" : "TEvoListAction::RestoreForward";
        EXPECT_TRUE(
            FailsCheck([&] { c.backward ? action->RestoreBackward(list) : action->RestoreForward(list); },
                       c.check, function));
        // The indices have to be checked before the list is touched. A move that took its item out
        // first and then failed on the other index would lose the item.
        EXPECT_EQ(Names(list), c.list);
    }
}

TEST_F(EvoHistoryListAction, DescribesOneChangeOnly) {
    TestOwner* const d = fItems['d'].Get();
    const Ref<TEvoListAction> action = MakeRef<TEvoListAction>(nullptr);
    action->InsertChange(d, 3);
    EXPECT_EQ(EvoTest::RefCount(d), 2) << "the record holds the item";
    // The first record wins: these three calls must neither replace the insertion of d at 3 nor
    // add to it, so the undo below still takes d out of "abcd".
    action->InsertChange(fItems['a'].Get(), 0);
    action->ExtractChange(fItems['b'].Get(), 1);
    action->MoveChange(0, 1);
    EXPECT_EQ(action->GetActionType(), EVO_LSTACTION_INSERT);

    std::vector<TestOwner*> list = List("abcd");
    EXPECT_EQ(action->RestoreBackward(list), d);
    EXPECT_EQ(Names(list), "abc");

    // Releasing the record gives up its reference, so the count falls from 2 to the one held by
    // fItems, and the type goes back to none.
    action->ReleaseData();
    EXPECT_EQ(action->GetActionType(), Evo::EVO_LSTACTION_NONE);
    EXPECT_EQ(EvoTest::RefCount(d), 1);
}

TEST_F(EvoHistoryListAction, WithoutARecordOnlyUndoComplains) {
    const Ref<TEvoListAction> action = MakeRef<TEvoListAction>(nullptr);
    std::vector<TestOwner*> list = List("abc");
    // Redo treats a missing record as nothing to do and returns null, whereas undo below throws.
    EXPECT_EQ(action->RestoreForward(list), nullptr);
    EXPECT_EQ(Names(list), "abc");
    try {
        action->RestoreBackward(list);
        FAIL() << "no check failed";
    } catch (const Evo::TEvoException& error) {
        // The message is matched whole and word for word, carriage returns and tabs included. Only
        // the line number is left open, so that editing the source above the check does not break
        // the test.
        const std::regex expected(
            "EVO Assertion faled:fData!=NULL\r\nLocation:\r\n\tFile:\t src/evo/EvoActions\\.cpp"
            "\r\n\tFunction: TEvoListAction::RestoreBackward\r\n\tLine: \t[1-9][0-9]*");
        EXPECT_TRUE(std::regex_match(std::string(error.what()), expected)) << error.what();
    }
    EXPECT_EQ(Names(list), "abc");
}

class EvoHistoryActions : public EvoTest::HistoryFixture {};

TEST_F(EvoHistoryActions, RestoreValuesObjectsListsAndXML) {
    // Objects and items are compared by address, so undo must bring back the very same objects and
    // not equal copies.
    struct State {
        int32_t number;
        std::string text;
        Evo::IEvoShareObject* object;
        std::vector<TestOwner*> items;
        bool operator==(const State&) const = default;
    };
    const Ref<TestOwner> owner = MakeRef<TestOwner>();
    const Ref<TestOwner> object = MakeRef<TestOwner>();
    const Ref<TestOwner> a = MakeRef<TestOwner>();
    const Ref<TestOwner> b = MakeRef<TestOwner>();
    // Takes a snapshot by value. The copied list holds plain pointers and adds nothing to the
    // reference counts checked further down.
    const auto state = [&] {
        return State{owner->fNumber, owner->fText, owner->fObject.Get(), owner->fItems};
    };

    Evo::TEvoHistory& h = history();
    const State initial = state();
    h.BeginOperation("");
    owner->SetNumber(5);
    owner->SetText("five");
    owner->SetObject(object.Get());
    h.EndOperation();
    const State first = state();
    h.BeginOperation("");
    // The XML names no object and no items, and the third state still expects the object set
    // before, so loading must leave alone what it does not mention.
    ASSERT_TRUE(owner->Load("<owner><number>7</number><text>seven</text></owner>"));
    h.EndOperation();
    const State second = state();
    h.BeginOperation("");
    // The list goes from a to ab, the move makes it ba, and extracting index 0 removes b, which
    // leaves just a. Four records thus form a single undo step.
    owner->Insert(0, a.Get());
    owner->Insert(1, b.Get());
    owner->Move(0, 1);
    owner->Extract(0);
    h.EndOperation();
    const State third = state();
    ASSERT_EQ(third, (State{7, "seven", object.Get(), {a.Get()}}));

    struct Step {
        bool undo;
        const State& expected;
    };
    // The steps depend on each other: three undos walk back to the start, then three redos walk
    // forward again over the same records.
    const Step steps[] = {{true, second}, {true, first},   {true, initial},
                          {false, first}, {false, second}, {false, third}};
    for (const Step& step : steps) {
        ASSERT_TRUE(step.undo ? h.Undo() : h.Redo());
        EXPECT_EQ(state(), step.expected);
        // Item a appears in one record, its insertion, and b in two, its insertion and its
        // extraction; the move holds no item. With everything redone a counts 2 + 1 = 3 and b
        // counts 1 + 2 = 3. With the list operation undone a drops to 1 + 1 = 2, while b stays at
        // 3.
        for (TestOwner* item : {a.Get(), b.Get()}) {
            const bool listed =
                std::find(owner->fItems.begin(), owner->fItems.end(), item) != owner->fItems.end();
            EXPECT_EQ(item->fParent, listed ? owner.Get() : nullptr);
            // The test's reference, the list's when listed, and those of the operation's records.
            EXPECT_EQ(EvoTest::RefCount(item), (listed ? 2 : 1) + (item == a.Get() ? 1 : 2));
        }
    }

    h.BeginOperation("");
    owner->Notify(1);
    h.EndOperation();
    h.Undo();
    owner->SetObject(nullptr);
    owner->Extract(0);
    // The owner has let go of the object by now, so what is counted beyond the test's own
    // reference belongs to the history.
    EXPECT_GT(EvoTest::RefCount(object.Get()), 1);
    // Clearing must drop the references of undone operations as well as done ones; one record left
    // behind would show as a count above 1.
    h.Clear();
    for (TestOwner* held : {owner.Get(), object.Get(), a.Get(), b.Get()})
        EXPECT_EQ(EvoTest::RefCount(held), 1);
}

TEST_F(EvoHistoryActions, ValueChangeNeedsItsBeginning) {
    // No change was begun on this action, so its property is still unknown and ending a change has
    // nothing to complete.
    const Ref<Evo::TEvoValueAction> action = MakeRef<Evo::TEvoValueAction>(nullptr);
    EXPECT_TRUE(FailsCheck([&] { action->EndValueChange(int32_t{1}); }, "fPropID!=EVO_PROPID_UNK",
                           "TEvoValueAction::EndValueChange"));
}

}  // namespace
