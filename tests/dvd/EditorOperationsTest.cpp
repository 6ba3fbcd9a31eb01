// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvd/EditorTestSupport.h"
#include "evo/ContentTestSupport.h"
#include "evo/EvoLinks.h"

namespace {

using namespace Evo;
using DvdTest::AddButton;
using DvdTest::AddPage;
using DvdTest::NamesOf;
using DvdTest::TreeIsConsistent;
using EvoTest::RectAt;
using Names = std::vector<std::string>;

class EditorOperations : public DvdTest::EditorFixture {};

// One removal: how many drawings the page gets, which of them are selected, and what should remain
// and be selected afterwards. Layer names are L followed by the index, so L0 is the backmost.
struct RemoveCase {
    const char* name;
    int32_t layers;
    // Indices in the order in which they are selected, which need not be ascending; the Several
    // row selects 3 before 1.
    std::vector<int32_t> selected;
    Names left;
    Names selectedAfter;
};

class EditorRemoveSelection : public EditorOperations, public ::testing::WithParamInterface<RemoveCase> {};

// The user deletes and goes on with a neighbour selected; Undo brings the
// layers and the selection back.
TEST_P(EditorRemoveSelection, SelectsTheNextLayer) {
    const RemoveCase& remove = GetParam();
    const std::vector<TEvoLayer*> layers = Drawings(remove.layers);
    // Adding one by one with true builds up a multiple selection from a single removal case's
    // list.
    for (const int32_t index : remove.selected) fEditor->SelectObject(layers[index], true);
    // The names are recorded before the removal, because the same layers in the same order and the
    // same selection must return after Undo.
    const Names before = NamesOf(*fPage->fLayers);
    const Names selectedBefore = SelectedNames();

    // The removal and the choice of the neighbour happen inside one Step, so the single Undo below
    // has to reverse both.
    Step([&] { fEditor->RemoveSelection(); });
    EXPECT_EQ(NamesOf(*fPage->fLayers), remove.left);
    EXPECT_EQ(SelectedNames(), remove.selectedAfter);
    EXPECT_TRUE(fEditor->fRefresh.fPageObjectsChanged && fEditor->fRefresh.fPageImageChanged);

    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(NamesOf(*fPage->fLayers), before);
    EXPECT_EQ(SelectedNames(), selectedBefore);
}

// The new selection is the layer before the removed one, or the new backmost if there is none
// before. Removing L3 of five selects L2, removing L0 of three selects L1, and removing L3 and L1
// together selects L0. An emptied page ends with no selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRemoveSelection,
    ::testing::Values(RemoveCase{"AtIndexThree", 5, {3}, {"L0", "L1", "L2", "L4"}, {"L2"}},
                      RemoveCase{"AtIndexZero", 3, {0}, {"L1", "L2"}, {"L1"}},
                      RemoveCase{"TheOnlyLayer", 1, {0}, {}, {}},
                      RemoveCase{"Several", 5, {3, 1}, {"L0", "L2", "L4"}, {"L0"}}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

TEST_F(EditorOperations, DeletingAButtonDropsItsLinkUntilUndo) {
    TDVDButton* const button = AddButton(*fPage, "Play", RectAt(0, 0, 10, 10).Get());
    // Gives the button an id that LinkManager can resolve. Without one the lookups below would
    // have nothing to look for.
    const uint32_t id = button->EnsureLinkID();
    fEditor->SelectObject(button->Owner, false);
    ASSERT_TRUE(fEditor->fCanDelete);

    Step([&] { fEditor->RemoveSelection(); });
    EXPECT_EQ(fPage->fButtons->GetCount(), 0);
    // While the button is deleted its id must not resolve, or a link could still lead to a button
    // that is no longer on the page.
    EXPECT_EQ(LinkManager->FindValidObjectByID(id), nullptr);

    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(fPage->fButtons->GetCount(), 1);
    // Undo restores the same object and not a copy, so the pointer taken at the start compares
    // equal and the old id finds it again.
    EXPECT_EQ(LinkManager->FindValidObjectByID(id), button);
    EXPECT_EQ(fEditor->GetSelectedButton(), button);
}

TEST_F(EditorOperations, RemovingTheLastMediaFileChoosesTheList) {
    TMediaFileComposite& files = *fTitleSet->fMediaFiles;
    TMediaFile* const first = AddMediaFile(files);
    TMediaFile* const second = AddMediaFile(files);
    // Selecting the second file makes the first removal fall back on the file before it. The
    // second removal empties the list, and then the list itself becomes the current media object.
    fEditor->SelectObject(second, false);
    Step([&] { fEditor->RemoveSelection(); });
    EXPECT_EQ(fEditor->GetCurrentMediaObject(), first);
    Step([&] { fEditor->RemoveSelection(); });
    EXPECT_EQ(files.GetCount(), 0);
    EXPECT_EQ(fEditor->GetCurrentMediaObject(), &files);
    EXPECT_TRUE(fEditor->fRefresh.fMediaListChanged && fEditor->fRefresh.fDiscUsageChanged);

    // Undoes the second removal alone, so one file is back and is current again; the first removal
    // stays in effect.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(files.GetCount(), 1);
    EXPECT_EQ(fEditor->GetCurrentMediaObject(), first);
}

TEST_F(EditorOperations, RemovingATitleSetChoosesTheOneBefore) {
    TDVDTitleSet* const second = AddTitleSet("Second");
    TDVDTitleSet* const third = AddTitleSet("Third");
    // Keeps the page of the title set that is about to go. Its link id must stop resolving
    // together with its title set and resolve to this same page after the undo.
    TDVDPage* const menu = fPage;
    const uint32_t menuID = menu->GetLinkID();

    // Brings fCanRemoveTitleSet up to date with the three title sets before the first removal.
    fEditor->UpdateCommandStates();
    Step([&] { fEditor->RemoveTitleSet(); });
    EXPECT_EQ(fEditor->GetCurrentTitleSet(), second) << "the new first one";
    EXPECT_EQ(LinkManager->FindValidObjectByID(menuID), nullptr) << "its title-set page";

    // Third is now at index 1 behind Second, so removing it takes the branch with a title set
    // before it. The first removal, at index 0, had none before it.
    fEditor->SetCurrentTitleSet(third);
    Step([&] { fEditor->RemoveTitleSet(); });
    EXPECT_EQ(fEditor->GetCurrentTitleSet(), second);
    EXPECT_FALSE(fEditor->fCanRemoveTitleSet) << "the last one";
    EXPECT_TRUE(TreeIsConsistent(*fProject));

    // Undo goes backwards through the two steps. The first one returns to Third, which was made
    // current before its step began, and the next one returns to the fixture's title set.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(fEditor->GetCurrentTitleSet(), third);
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(fEditor->GetCurrentTitleSet(), fTitleSet);
    EXPECT_EQ(LinkManager->FindValidObjectByID(menuID), menu);
    EXPECT_TRUE(TreeIsConsistent(*fProject));
}

// Where a move code or an index takes the single selected layer, or the
// current media file; -1 when nothing moves.
struct MoveCase {
    const char* name;
    int32_t count;
    int32_t index;
    // Zero and above is an index to move to. Below zero are codes, as the table shows: -1 one
    // forward, -2 one back, -3 to the front, -4 to the back.
    int32_t target;
    // The index afterwards, or -1 when the call must leave both the order and the refresh flag
    // alone.
    int32_t moved;
    bool button = false;
};

// Both tests of EditorMove run on these rows, layers and media files alike. With four items, index
// 2 and code -1 end at 3, while index 3 and -1 stay put. With five items the valid targets are 0
// to 4, so target 5 moves nothing.
const MoveCase kMoveCases[] = {
    {"ToTheBack", 4, 2, -4, 0},
    {"ToTheFront", 4, 1, -3, 3},
    {"OneBack", 4, 2, -2, 1},
    {"OneForward", 4, 2, -1, 3},
    {"BackmostOneBack", 4, 0, -2, -1},
    {"FrontmostOneForward", 4, 3, -1, -1},
    {"FrontmostToTheFront", 4, 3, -3, -1},
    {"ToAnIndex", 4, 3, 1, 1},
    {"ToItsOwnIndex", 4, 2, 2, -1},
    {"PastTheEnd", 5, 2, 5, -1},
    {"UnknownCode", 4, 2, -5, -1},
};

// The codes never move a button, an index does.
const MoveCase kButtonMoveCases[] = {
    {"OneForward", 3, 0, -1, -1, true},
    {"ToTheBack", 3, 2, -4, -1, true},
    {"ToAnIndex", 3, 0, 2, 2, true},
};

// MoveSelectedLayer is protected so that EditorButtonMove can run it over its own table. Button
// rows do not belong in kMoveCases, because the MediaFile test ignores the button field and would
// expect a code not to move a file.
class EditorMove : public EditorOperations, public ::testing::WithParamInterface<MoveCase> {
protected:
    void MoveSelectedLayer(const MoveCase& move) {
        std::vector<TEvoLayer*> layers;
        for (int32_t i = 0; i < move.count; ++i)
            layers.push_back(move.button ? AddButton(*fPage, "B", RectAt(0, 0, 9, 9).Get())->Owner
                                         : AddDrawing(*fPage, "L", RectAt(0, 0, 9, 9).Get()));
        TEvoLayer* const layer = layers[move.index];
        fEditor->SelectObject(layer, false);
        // Selecting may set refresh flags of its own. Clearing them leaves fPageImageChanged to
        // report on the move alone.
        fEditor->fRefresh.Clear();
        Step([&] { fEditor->MoveLayer(move.target); });
        // A row with moved at -1 expects the starting index, so a move that should be refused is
        // checked by position and not merely by the flag.
        EXPECT_EQ(layer->GetIndex(), move.moved < 0 ? move.index : move.moved);
        EXPECT_EQ(fEditor->fRefresh.fPageImageChanged, move.moved >= 0);
    }
};

TEST_P(EditorMove, Layer) {
    MoveSelectedLayer(GetParam());
}

TEST_P(EditorMove, MediaFile) {
    const MoveCase& move = GetParam();
    TMediaFileComposite& files = *fTitleSet->fMediaFiles;
    std::vector<TMediaFile*> added;
    for (int32_t i = 0; i < move.count; ++i) added.push_back(AddMediaFile(files));
    TMediaFile* const file = added[move.index];
    fEditor->SelectObject(file, false);
    fEditor->fRefresh.Clear();
    // Uses the same codes and indices as MoveLayer, applied to the current media file in its list.
    Step([&] { fEditor->MoveMediaFile(move.target); });
    EXPECT_EQ(files.IndexOf(file), move.moved < 0 ? move.index : move.moved);
    EXPECT_EQ(fEditor->fRefresh.fMediaListChanged, move.moved >= 0);
}

const auto kMoveName = [](const ::testing::TestParamInfo<MoveCase>& info) {
    return std::string(info.param.name);
};
INSTANTIATE_TEST_SUITE_P(Cases, EditorMove, ::testing::ValuesIn(kMoveCases), kMoveName);

// A suite of its own, so gtest runs just the Layer test over the button table and not the
// MediaFile test inherited by name from EditorMove.
class EditorButtonMove : public EditorMove {};

TEST_P(EditorButtonMove, Layer) {
    MoveSelectedLayer(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorButtonMove, ::testing::ValuesIn(kButtonMoveCases), kMoveName);

TEST_F(EditorOperations, NoPageInEitherContext) {
    const bool mainPageHidden = fEditor->fMainPageHidden;
    // In a title set no page is a valid state: the page list simply has no current one, and the
    // flag that hides the main page keeps its value.
    fEditor->SetCurrentPage(nullptr);
    EXPECT_EQ(fEditor->GetCurrentPage(), nullptr);
    EXPECT_EQ(fTitleSet->fPageList->fCurrent, nullptr);
    EXPECT_EQ(fEditor->fMainPageHidden, mainPageHidden) << "only the main menu hides its page";

    fEditor->SetCurrentTitleSet(nullptr);
    ASSERT_TRUE(fEditor->IsMainMenuMode());
    TDVDPage* const mainPage = fProject->fMainPage.Get();
    // The page passed belongs to a title set, but in the main menu the argument matters merely as
    // null or not null, so the main page is shown.
    fEditor->SetCurrentPage(fPage);
    EXPECT_EQ(fEditor->GetCurrentPage(), mainPage) << "any page shows the main page";
    // Gives the editor a current media object to lose. Hiding the page must drop it, which is why
    // the refresh names below include the selection.
    fEditor->SelectObject(fProject->fFirstPlayFiles.Get(), false);
    fEditor->fRefresh.Clear();
    fEditor->SetCurrentPage(nullptr);
    EXPECT_TRUE(fEditor->fMainPageHidden);
    EXPECT_EQ(fEditor->GetCurrentPage(), nullptr);
    EXPECT_EQ(fEditor->GetCurrentMediaObject(), nullptr);
    EXPECT_EQ(DvdTest::RefreshNames(fEditor->fRefresh), (Names{"current page", "selection"}));
}

TEST_F(EditorOperations, TheBackgroundIsAlwaysSelectedAlone) {
    const std::vector<TEvoLayer*> layers = Drawings(2);
    TEvoLayer* const background = fPage->fBackground.Get();
    fEditor->SelectObject(layers[0], false);
    // True asks for an addition, yet the background replaces L0. In the next step it gives way in
    // turn when a layer is added.
    fEditor->SelectObject(background, true);
    EXPECT_EQ(SelectedNames(), (Names{"Background"}));
    fEditor->SelectObject(layers[1], true);
    EXPECT_EQ(SelectedNames(), (Names{"L1"}));
    // L1 is still selected, so this makes two. Adding L1 once more toggles it off and leaves L0.
    fEditor->SelectObject(layers[0], true);
    fEditor->SelectObject(layers[1], true);
    EXPECT_EQ(SelectedNames(), (Names{"L0"})) << "a second add takes it out";
}

TEST_F(EditorOperations, MediaAndLayersExcludeEachOther) {
    TMediaFile* const file = AddMediaFile(*fTitleSet->fMediaFiles);
    TEvoLayer* const layer = Drawings(1)[0];
    fEditor->SelectObject(layer, false);
    fEditor->SelectObject(file, false);
    EXPECT_TRUE(fPage->fSelection->IsEmpty());
    EXPECT_EQ(fEditor->GetCurrentMediaObject(), file);
    fEditor->SelectObject(layer, false);
    EXPECT_EQ(fEditor->GetCurrentMediaObject(), nullptr);
    EXPECT_EQ(SelectedNames(), (Names{"L0"}));
}

// Attaching a project keeps a media choice and drops a layer selection for
// it; a page chosen in the tree gives way to the layers.
TEST_F(EditorOperations, AttachingAProjectNormalisesTheSelection) {
    TEvoLayer* const layer = Drawings(1)[0];
    // Written straight into the model, because SelectObject clears one kind of selection when it
    // makes the other. This builds the mixed state that SetProject has to settle.
    fPage->fSelection->Add(layer);
    fTitleSet->fCurrentMediaObject = AddMediaFile(*fTitleSet->fMediaFiles);
    fEditor->SetProject(fProject.Get());
    EXPECT_TRUE(fPage->fSelection->IsEmpty());
    EXPECT_NE(fEditor->GetCurrentMediaObject(), nullptr);

    fPage->fSelection->Add(layer);
    // Now the current object is a page and not a media file. The outcome is reversed: the layer
    // selection is kept and the current media object becomes null.
    fTitleSet->fCurrentMediaObject = fPage;
    fEditor->SetProject(fProject.Get());
    EXPECT_EQ(fPage->fSelection->GetCount(), 1);
    EXPECT_EQ(fEditor->GetCurrentMediaObject(), nullptr);
}

TEST_F(EditorOperations, AddingSelectsWhatWasAdded) {
    const Ref<TEvoLayer> layer = EvoTest::NamedLayer("Play", RectAt(0, 0, 10, 10).Get());
    // The second argument asks for a button, so the layer lands in fButtons and not among the
    // drawings.
    Step([&] { fEditor->AddLayer(layer.Get(), true); });
    EXPECT_EQ(layer->fOwner, fPage->fButtons);
    EXPECT_EQ(fEditor->GetSelectedLayer(), layer.Get());

    const Ref<TDVDPage> page = MakeRef<TDVDPage>();
    Step([&] { fEditor->AddPage(page.Get()); });
    EXPECT_EQ(fEditor->GetCurrentPage(), page.Get());

    const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
    Step([&] { fEditor->AddTitleSet(titleSet.Get()); });
    EXPECT_EQ(fEditor->GetCurrentTitleSet(), titleSet.Get());
    EXPECT_EQ(fEditor->GetCurrentPage(), nullptr) << "a new title set has no page yet";

    const Ref<TMediaFile> file = MakeRef<TMediaFile>();
    // The file goes to the current title set, which is by now the one just added and not the
    // fixture's.
    Step([&] { fEditor->AddMediaFile(file.Get()); });
    EXPECT_EQ(fEditor->GetCurrentMediaFile(), file.Get());
    EXPECT_EQ(file->fOwner, titleSet->fMediaFiles.Get());

    // One undo for each of the four steps above: layer, page, title set and media file.
    for (int32_t i = 0; i < 4; ++i) ASSERT_TRUE(history().Undo());
    EXPECT_EQ(fEditor->GetCurrentTitleSet(), fTitleSet);
    EXPECT_EQ(fEditor->GetCurrentPage(), fPage);
    EXPECT_EQ(fPage->fButtons->GetCount(), 0);
    EXPECT_TRUE(TreeIsConsistent(*fProject));
}

// Without a project every operation returns and records nothing.
TEST_F(EditorOperations, NothingHappensWithoutAProject) {
    const Ref<TEvoLayer> layer = EvoTest::NamedLayer("Star", RectAt(0, 0, 10, 10).Get());
    const Ref<TDVDPage> page = MakeRef<TDVDPage>();
    const Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
    const Ref<TMediaFile> file = MakeRef<TMediaFile>();
    fEditor->SetProject(nullptr);
    // The flags are forced on so that no removal can return early because its command is off; it
    // has to notice the missing project itself.
    fEditor->fCanDelete = fEditor->fCanRemoveMedia = fEditor->fCanRemovePage = fEditor->fCanRemoveTitleSet =
        true;
    // An operation is kept open around the calls, so that a change recorded by one of them would
    // show up in the IsEmpty check at the end.
    history().BeginOperation("detached");
    fEditor->BeginUpdate();
    fEditor->SetCurrentTitleSet(nullptr);
    fEditor->SetCurrentPage(page.Get());
    fEditor->AddTitleSet(titleSet.Get());
    fEditor->AddPage(page.Get());
    fEditor->AddLayer(layer.Get(), false);
    fEditor->AddMediaFile(file.Get());
    fEditor->SelectObject(layer.Get(), false);
    fEditor->SelectLayer(layer.Get(), false);
    fEditor->RemoveSelection();
    fEditor->RemoveTitleSet();
    fEditor->RemovePage();
    fEditor->MoveLayer(0);
    fEditor->MoveMediaFile(0);
    fEditor->ClearSelection();
    fEditor->NormalizeSelection();
    fEditor->EndUpdate();
    EXPECT_TRUE(history().GetOperation()->IsEmpty());
    history().EndOperation();
    // The fixture still holds the detached project, so it can be checked that the calls did not
    // reach it through an old pointer.
    EXPECT_EQ(fProject->fTitleSets->GetCount(), 1);
    EXPECT_EQ(fTitleSet->fCurrentMediaObject, nullptr);
    EXPECT_EQ(layer->fOwner, nullptr);
    EXPECT_EQ(file->fOwner, nullptr);
    EXPECT_EQ(fEditor->GetCurrentPage(), nullptr);
}

}  // namespace
