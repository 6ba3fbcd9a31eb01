// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoLayers.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "evo/ContentTestSupport.h"
#include "evo/EvoUtils.h"

namespace {

using namespace Evo;
using EvoTest::Lines;
using EvoTest::NamedLayer;
using EvoTest::RectAt;
using EvoLayers = EvoTest::ContentFixture;

// The names of the list's layers, "A,B,C".
std::string Names(const TEvoLayerList& list) {
    std::string names;
    for (int32_t i = 0; i < list.GetCount(); ++i) names += (i > 0 ? "," : "") + list.GetItem(i)->fName;
    return names;
}

// Every layer of the tree is owned by its list and owns its content.
::testing::AssertionResult Consistent(TEvoLayerList& list) {
    // The check goes down through the sub-layers and returns the first mismatch it meets. A layer
    // without content passes, and so does an empty list.
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        TEvoLayer* const layer = list.GetItem(i);
        if (layer->fOwner != &list)
            return ::testing::AssertionFailure() << layer->fName << " has another owner";
        if (layer->fContent && layer->fContent->Owner != layer)
            return ::testing::AssertionFailure() << layer->fName << "'s content names another layer";
        if (auto sub = Consistent(*layer->fLayerList); !sub) return sub;
    }
    return ::testing::AssertionSuccess();
}

// A list of new layers with these names, added without recording.
Ref<TEvoLayerList> ListOf(std::initializer_list<const char*> names) {
    Ref<TEvoLayerList> list = MakeRef<TEvoLayerList>();
    // The temporary reference ends with each statement, so afterwards the list alone holds the new
    // layer. The reference counts in the tests below rely on this.
    for (const char* name : names) list->Add(NamedLayer(name).Get());
    return list;
}

// The steps form a chain: each one is done, undone and redone, so its result stays in place and is
// the start of the next. Owners are checked after each direction, since undo has to restore them
// along with the order.
TEST_F(EvoLayers, ListChangesUndoWithOwnersAndReferences) {
    const Ref<TEvoLayerList> list = ListOf({"A", "B"});
    const Ref<TEvoLayer> c = NamedLayer("C");
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* before;
        const char* after;
    };
    // Move takes the layer out and puts it back at the second index, so the layers between shift
    // down: A,B,C becomes B,C,A. Exchanging the two would give C,B,A. Insert accepts the index
    // just past the last layer.
    const Step steps[] = {
        {"add", [&] { EXPECT_EQ(list->Add(c.Get()), 2); }, "A,B", "A,B,C"},
        {"insert at the end", [&] { list->Insert(3, NamedLayer("D").Get()); }, "A,B,C", "A,B,C,D"},
        {"extract the last", [&] { list->ExtractAt(3); }, "A,B,C,D", "A,B,C"},
        {"move", [&] { list->Move(0, 2); }, "A,B,C", "B,C,A"},
        {"extract C", [&] { list->Extract(c.Get()); }, "B,C,A", "B,A"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        history().BeginOperation(step.name);
        step.change();
        // One change records a single list action, whichever method made it.
        EXPECT_EQ(RecordedIDs(), std::vector<int32_t>{kListAction});
        history().EndOperation();
        EXPECT_EQ(Names(*list), step.after);
        EXPECT_TRUE(Consistent(*list));
        // This stops the test on failure, since the later steps would start from the wrong list.
        ASSERT_TRUE(history().Undo());
        EXPECT_EQ(Names(*list), step.before);
        EXPECT_TRUE(Consistent(*list));
        ASSERT_TRUE(history().Redo());
        EXPECT_EQ(Names(*list), step.after);
        EXPECT_TRUE(Consistent(*list));
    }
    // C is out: this test's reference and those of the add and extract actions.
    EXPECT_EQ(c->fOwner, nullptr);
    EXPECT_EQ(EvoTest::RefCount(c.Get()), 3);
    // This takes back the last step, "extract C", so B,A becomes B,C,A again with C at index 1.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(c->fOwner, list.Get());
    EXPECT_EQ(c->GetIndex(), 1);
    EXPECT_EQ(EvoTest::RefCount(c.Get()), 4) << "the list's reference is back";
    // Clearing the history lets go of the references in the add and extract actions. Of the four,
    // those of this test and the list remain.
    history().Clear();
    EXPECT_EQ(EvoTest::RefCount(c.Get()), 2);
    EXPECT_EQ(EvoTest::RefCount(list->GetItem(0)), 1) << "the list holds B alone";
}

// An undone delete brings back the same layer object with its content, not a copy.
TEST_F(EvoLayers, AnExtractedLayerLivesInItsAction) {
    const Ref<TEvoLayerList> list = ListOf({"A", "B", "C"});
    // A plain pointer adds no reference, so the count below shows what the history holds. It stays
    // usable after Extract just because the recorded action keeps the layer alive.
    TEvoLayer* const b = list->GetItem(1);
    const Ref<TEvoRect> content = RectAt(0, 0, 1, 1);
    b->SetContent(content.Get());
    history().BeginOperation("delete");
    list->Extract(b);
    history().EndOperation();
    EXPECT_EQ(EvoTest::RefCount(b), 1) << "only the action holds it";
    EXPECT_EQ(b->fContent.Get(), content.Get());
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(list->GetItem(1), b);
    EXPECT_EQ(b->fOwner, list.Get());
    EXPECT_TRUE(Consistent(*list));
}

TEST_F(EvoLayers, ChangesThatChangeNothingRecordNothing) {
    const Ref<TEvoLayerList> list = ListOf({"A", "B"});
    const Ref<TEvoLayerList> empty = MakeRef<TEvoLayerList>();
    const Ref<TEvoLayer> stranger = NamedLayer("S");
    // Extracting a layer that is not in the list does nothing, and an empty list also ignores null
    // and indexes it does not have. On a list with layers, the same kind of index makes Move fail
    // a check, as the next test shows.
    history().BeginOperation("nothing");
    list->Extract(stranger.Get());
    empty->Extract(stranger.Get());
    empty->Extract(nullptr);
    empty->ExtractAt(0);
    empty->Move(0, 3);
    EXPECT_TRUE(RecordedIDs().empty());
    list->Clear();
    EXPECT_TRUE(RecordedIDs().empty()) << "clearing is not undoable";
    history().EndOperation();
    EXPECT_TRUE(list->IsEmpty());
    // An operation in which nothing was recorded leaves no undo step, so there is nothing to take
    // back, not even the Clear.
    EXPECT_FALSE(history().Undo());
    EXPECT_EQ(EvoTest::RefCount(stranger.Get()), 1);
}

// Refused calls must leave the list, the layer's owner, its reference count and the open operation
// as they were. All of these are checked after the failures.
TEST_F(EvoLayers, RefusalsChangeNothing) {
    const Ref<TEvoLayerList> list = ListOf({"A", "B"});
    const Ref<TEvoLayerList> other = ListOf({"O"});
    const Ref<TEvoLayer> layer = NamedLayer("L");
    history().BeginOperation("refused");
    // With two layers, Insert takes 0 to 2, so -1 and 3 are the nearest indexes on either side
    // that it refuses.
    for (int32_t index : {-1, 3}) {
        // The exception is caught by hand because its text, which includes the index, is checked
        // too.
        try {
            list->Insert(index, layer.Get());
            ADD_FAILURE() << index << " was inserted";
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    EXPECT_EQ(layer->fOwner, nullptr);
    EXPECT_EQ(EvoTest::RefCount(layer.Get()), 1);
    EXPECT_TRUE(EvoTest::FailsCheck([&] { list->Add(nullptr); }, "Layer!=NULL", "TEvoLayerList::Add"));
    // A layer belongs to one list at a time. It has to be extracted from its list before another
    // will take it.
    EXPECT_TRUE(EvoTest::FailsCheck([&] { list->Add(other->GetItem(0)); }, "fOwner==NULL",
                                    "TEvoLayer::OnInsertToList"));
    // Unlike Insert, Move does not accept the index just past the end: with two layers, 2 is
    // already refused.
    EXPECT_TRUE(EvoTest::FailsCheck([&] { list->Move(0, 2); }, "Index2>=0 && Index2<fItems->Count",
                                    "TEvoLayerList::Move"));
    EXPECT_TRUE(EvoTest::FailsCheck([&] { list->Move(-1, 0); }, "Index1>=0 && Index1<fItems->Count",
                                    "TEvoLayerList::Move"));
    // The two ends are refused in different ways: a negative index fails a check, while one past
    // the last layer throws out_of_range.
    EXPECT_TRUE(EvoTest::FailsCheck([&] { list->GetItem(-1); }, "Index>=0", "TEvoLayerList::GetItem"));
    EXPECT_THROW(list->GetItem(2), std::out_of_range);
    EXPECT_EQ(MakeRef<TEvoLayerList>()->GetItem(5), nullptr) << "an empty list has no items to be out of";
    EXPECT_TRUE(RecordedIDs().empty());
    history().EndOperation();
    EXPECT_EQ(Names(*list), "A,B");
    EXPECT_TRUE(Consistent(*list));
    EXPECT_TRUE(Consistent(*other));

    // The action names the list as the object to restore, but it is not a list action. The list
    // has to notice this and refuse it before changing anything.
    const auto notAList = MakeRef<TEvoValueAction>(list.Get());
    EXPECT_TRUE(EvoTest::FailsCheck([&] { notAList->RestoreBackward(); }, "Act!=NULL",
                                    "TEvoLayerList::OnRestoreAction"));
}

// Replacing content also moves the owner link: the old content loses its owner and the new one
// gets the layer. Undo and redo have to swap both links together with the content itself.
TEST_F(EvoLayers, ContentIsReplacedUndoably) {
    const Ref<TEvoRect> first = RectAt(0, 0, 1, 1);
    const Ref<TEvoRect> second = RectAt(0, 0, 2, 2);
    const Ref<TEvoLayer> layer = NamedLayer("L", first.Get());
    const Ref<TEvoLayer> other = NamedLayer("O", MakeRef<TEvoRect>().Get());
    history().BeginOperation("replace");
    layer->SetContent(second.Get());
    history().EndOperation();
    EXPECT_EQ(layer->fContent.Get(), second.Get());
    EXPECT_EQ(first->Owner, nullptr);
    EXPECT_EQ(second->Owner, layer.Get());
    // The layer no longer holds the first content. The action's reference is what lets undo put
    // the same object back.
    EXPECT_EQ(EvoTest::RefCount(first.Get()), 2) << "this test and the action";
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(layer->fContent.Get(), first.Get());
    EXPECT_EQ(first->Owner, layer.Get());
    EXPECT_EQ(second->Owner, nullptr);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(second->Owner, layer.Get());

    EXPECT_TRUE(
        EvoTest::FailsCheck([&] { layer->SetContent(nullptr); }, "Content!=NULL", "TEvoLayer::SetContent"));
    // Content belongs to one layer at a time, so content that still has an owner is refused. The
    // owner it had stays in place.
    EXPECT_TRUE(EvoTest::FailsCheck([&] { layer->SetContent(other->fContent.Get()); }, "Content->Owner==NULL",
                                    "TEvoLayer::SetContent"));
    EXPECT_EQ(other->fContent->Owner, other.Get());
}

// Layers added later lie on top, and sub-layers lie above the content of their group. The search
// therefore has to go from last to first and into a group before trying its own content.
TEST_F(EvoLayers, HitTestFindsTheTopmostDeepestEnabledLayer) {
    const Ref<TEvoLayerList> list = MakeRef<TEvoLayerList>();
    list->Add(NamedLayer("A", RectAt(0, 0, 100, 100).Get()).Get());
    list->Add(NamedLayer("B", RectAt(50, 50, 150, 150).Get()).Get());
    const Ref<TEvoLayer> group = NamedLayer("G", RectAt(180, 0, 400, 100).Get());
    group->fLayerList->Add(NamedLayer("G1", RectAt(200, 0, 300, 100).Get()).Get());
    group->fLayerList->Add(NamedLayer("G2", RectAt(250, 0, 350, 100).Get()).Get());
    list->Add(group.Get());
    const Ref<TEvoLayer> hidden = NamedLayer("D", RectAt(0, 0, 500, 500).Get());
    hidden->fEnabled = false;
    list->Add(hidden.Get());

    // A and B both cover (75,75), and B was added later. At x = 275 both G1 and G2 lie inside the
    // group and G2 is on top, at 210 there is just G1, and at 190 nothing but the group's own
    // content. The point (450,450) is covered by the disabled layer alone, so nothing is hit.
    const std::pair<std::pair<float, float>, const char*> probes[] = {
        {{75, 75}, "B"},   {{25, 25}, "A"},  {{275, 50}, "G2"},
        {{210, 50}, "G1"}, {{190, 50}, "G"}, {{450, 450}, ""},
    };
    for (const auto& [point, name] : probes) {
        TEvoLayer* const hit = list->HitTest(point.first, point.second);
        // A miss is compared as an empty name.
        EXPECT_EQ(hit != nullptr ? hit->fName : "", name) << point.first << "," << point.second;
    }
    // G1 and G2 stay enabled themselves, so a miss at a point they both cover must come from the
    // group.
    group->fEnabled = false;
    EXPECT_EQ(list->HitTest(275, 50), nullptr) << "a disabled group hides its sub-layers";

    const auto bounds = MakeRef<TEvoBoundRect>();
    list->GetBounds(bounds.Get());
    EXPECT_EQ(bounds->fRight, 500) << "disabled layers still count";
    EXPECT_EQ(bounds->fBottom, 500);
}

// The left edge of each rectangle serves as its label, 0 to 5, so the log shows the order of
// drawing. Labels must stay single digits, as one character is read back.
TEST_F(EvoLayers, TreeDrawsFirstToLastContentBeforeSubLayers) {
    const Ref<TEvoLayerList> list = MakeRef<TEvoLayerList>();
    const Ref<TEvoLayer> group = NamedLayer("G", RectAt(1, 0, 1, 0).Get());
    group->fLayerList->Add(NamedLayer("G1", RectAt(2, 0, 2, 0).Get()).Get());
    const Ref<TEvoLayer> off = NamedLayer("Off", RectAt(3, 0, 3, 0).Get());
    off->fEnabled = false;
    group->fLayerList->Add(off.Get());
    group->fLayerList->Add(NamedLayer("G3", RectAt(4, 0, 4, 0).Get()).Get());
    list->Add(NamedLayer("A", RectAt(0, 0, 0, 0).Get()).Get());
    list->Add(group.Get());
    list->Add(NamedLayer("Empty").Get());
    list->Add(NamedLayer("Z", RectAt(5, 0, 5, 0).Get()).Get());

    Lines fills;
    // The prefix is 20 characters long, so the character at 20 is the first digit of the left
    // edge. Keeping just the lines that end in ",1)" leaves one entry for each rectangle.
    for (const std::string& line : Drawn(*list))
        if (line.starts_with("paint.DrawRectangle(") && line.ends_with(",1)"))
            fills.push_back(line.substr(20, 1));
    // The missing 3 belongs to the disabled layer. The layer without content draws nothing and
    // does not stop those after it.
    EXPECT_EQ(fills, (Lines{"0", "1", "2", "4", "5"}));

    GlobalPainter = nullptr;
    list->Draw();
    EXPECT_TRUE(Logged().empty());
}

// The tree is A(A1, target), B(B1(Target), Target). The search finishes B1 with all its sub-layers
// before it reaches B's second child, so the deeper Target is found first. The one in A differs in
// case and does not match.
TEST_F(EvoLayers, FindByNameSearchesDepthFirstAndExactly) {
    const Ref<TEvoLayerList> list = ListOf({"A", "B"});
    list->GetItem(0)->fLayerList->Add(NamedLayer("A1").Get());
    list->GetItem(0)->fLayerList->Add(NamedLayer("target").Get());
    const Ref<TEvoLayer> deep = NamedLayer("Target");
    list->GetItem(1)->fLayerList->Add(NamedLayer("B1").Get());
    list->GetItem(1)->fLayerList->GetItem(0)->fLayerList->Add(deep.Get());
    list->GetItem(1)->fLayerList->Add(NamedLayer("Target").Get());
    EXPECT_EQ(list->FindByName("Target"), deep.Get()) << "a sub-layer before its parent's next sibling";
    // The owner tells which list the hit came from, here the sub-layers of A.
    EXPECT_EQ(list->FindByName("target")->fOwner, list->GetItem(0)->fLayerList.Get());
    EXPECT_EQ(list->FindByName("B"), list->GetItem(1));
    EXPECT_EQ(list->FindByName("TARGET"), nullptr);
}

TEST_F(EvoLayers, LayerSettersAndElements) {
    EXPECT_EQ(MakeRef<TEvoLayer>()->GetXML(""), EvoTest::ReadData("layer_new.xml"));
    // The argument names the element around the list, and an empty list still writes both tags.
    EXPECT_EQ(MakeRef<TEvoLayerList>()->GetXML("group"), "<group>\r\n</group>\r\n");

    // The name goes beyond ASCII and the options are negative, so both have to survive being
    // written and read. The name stands in the XML as Base64.
    const Ref<TEvoLayer> layer = NamedLayer("Menü – 1");
    layer->fOptions = -5;
    layer->SetContent(RectAt(1, 2, 3, 4).Get());
    layer->fLayerList->Add(NamedLayer("Sub").Get());
    const std::string xml = layer->GetXML("");
    EXPECT_TRUE(
        xml.starts_with("<layer name=\"" + EncodeBase64("Menü – 1") +
                        "\" enabled=\"1\" options=\"-5\">\r\n<content content_id=\"2\" >\r\n<rect>\r\n"));
    const Ref<TEvoLayer> read = MakeRef<TEvoLayer>();
    ASSERT_TRUE(read->SetXML(xml));
    // Writing the layer again after reading has to give the same text. Owners are not part of that
    // text, so they are checked separately below.
    EXPECT_EQ(read->GetXML(""), xml);
    EXPECT_EQ(read->fContent->Owner, read.Get());
    EXPECT_TRUE(Consistent(*read->fLayerList));

    // The byte 0xFC alone is no valid UTF-8, which is how a name in the old encoding can be told
    // apart.
    const std::string old = "<layer name=\"" + EncodeBase64("Men\xFC") +
                            "\" enabled=\"1\"><content content_id=\"0\" /><layer_list/></layer>";
    // The layer still holds the content and the sub-layer of the first reading. This second one
    // has to replace them: content id 0 leaves it without content, and the empty list element
    // removes "Sub".
    ASSERT_TRUE(read->SetXML(old));
    EXPECT_EQ(read->fName, "Menü") << "old single-byte names read as Windows-1252";
    EXPECT_FALSE(read->fContent);
    EXPECT_TRUE(read->fLayerList->IsEmpty());
}

}  // namespace
